#include "save/save_file.h"

#include <algorithm>
#include <optional>

#include "app/rng.h"
#include "data/hero_tables.h"
#include "data/item_names.h"
#include "data/map_tables.h"
#include "data/startup_tables.h"

namespace vk {

namespace {

constexpr char32_t k芬 = U'芬';  // between slots
constexpr char32_t k壹 = U'壹';  // between the heroes and the progress of a slot
constexpr char32_t k駝 = U'駝';  // between heroes, and between progress numbers
constexpr char32_t k獁 = U'獁';  // between the fields of a hero
constexpr char32_t k尤 = U'尤';  // between items, skills and talents
constexpr char32_t k蒂 = U'蒂';  // between the fields of an item
constexpr std::u32string_view kHeader = U"犇犇伍駝墨獵翼喰";
constexpr std::u32string_view kTrailer = U"犇犇？陆柒淼犇";
constexpr int kItemFields = 12;  // the twelfth only for pets
constexpr int kPetNameStride = 12;

// The UTF-8 bytes of one character.
std::string utf8_of(char32_t c) {
  std::string out;
  append_utf8(out, c);
  return out;
}

// The position of the first entry with this name in the item table, or -1.
int table_position(std::string_view name) {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < data::k掉落.size(); ++i) {
    if (data::k掉落[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool skill_of(std::size_t hero, std::string_view name) {
  for (const auto s : data::k技名[hero]) {
    if (s == name) return true;
  }
  return false;
}

// A pet's name is written as it stands: a separator, a mark, a blank or a broken byte in it
// would break the file, so such characters are not kept.
std::string pet_name_a_save_holds(std::string_view text) {
  std::string out;
  for (const char32_t c : utf8_to_u32(text)) {
    if (!is_reserved_char(c)) append_utf8(out, c);
  }
  return out;
}

// Repairs an item in place; returns a problem or nullptr.
const char* repair_item(Item& it) {
  if (it.item_name.empty()) {
    it = Item{};
    return nullptr;
  }
  const char* problem = nullptr;
  if (table_position(it.item_name) < 0) {
    it.item_name = std::string(data::k掉落[0]);
    problem = "an item name that is not in the item table";
  }
  if (it.slot < 0 || it.slot > 7) {
    it = Item{};
    return "an item of an unknown type";
  }
  for (std::int64_t* v :
       {&it.world, &it.bonus_hp, &it.bonus_mp, &it.bonus_attack, &it.bonus_defense, &it.bonus_crit,
        &it.bonus_hp_regen, &it.bonus_mp_regen}) {
    if (*v < 0) {
      *v = 0;
      problem = "a negative item value";
    }
  }
  if (!it.owner_hero.empty() && data::hero_index(it.owner_hero) < 0) {
    it.owner_hero.clear();
    problem = "an item owner that is no hero";
  }
  if (it.has_pet_name) {
    std::string clean = pet_name_a_save_holds(it.pet_given_name);
    if (clean != it.pet_given_name) {
      it.pet_given_name = std::move(clean);
      problem = "a pet name with characters a save cannot hold";
    }
  } else if (!it.pet_given_name.empty()) {
    it.pet_given_name.clear();
  }
  return problem;
}

// Reads the text of one file.  Nothing is believed before it is checked: a digit group, a hero
// code or an item id that this key could not have written is not read as some other value, and
// the piece it belongs to is left out (an item) or takes its slot out with it (a hero's own
// fields, a progress).  Problems are worded for a person reading a log: "slot 2, hero 1: ...".
struct Reader {
  const DigitMap& map;
  SaveReadResult& result;
  std::string where;
  // How well the key fits the file: the digit groups and hero codes of well-formed records that
  // decode with it, and those that do not.
  int fit = 0;
  int misfit = 0;
  int well_formed_heroes = 0;
  bool ids = false;  // an item was stored by id

  void note(const std::string& what) {
    if (result.problems.size() < 50) result.problems.push_back(where + what);
  }
  void repaired(const std::string& what) {
    result.repaired = true;
    note(what);
  }
  void dropped(const std::string& what) {
    result.damaged = true;
    note(what);
  }

  // A digit group, or nothing when the key could not have written it.
  std::optional<std::int64_t> number(std::u32string_view text, const char* what) {
    const ReadNumber n = 字转数(map, text);
    (n.ok ? fit : misfit) += 1;
    if (!n.ok) {
      note(std::string("an unreadable ") + what);
      return std::nullopt;
    }
    // Read as the largest whole number, then brought into range like any value out of range.
    if (n.overflow) repaired(std::string("an overflowing ") + what);
    return n.value;
  }

  // A hero name stored as its code, or (older files, owners) as the plain name; -1 if neither.
  int hero_code(std::u32string_view text) const {
    const int h = map.hero_of(text);
    if (h >= 0) return h;
    return data::hero_index(u32_to_utf8(text));
  }

  // The item table name an item piece stands for: a name as older files wrote it, or an id.  No
  // name in the table is ten characters long, so the two shapes never meet, and a file whose
  // end (with its "柒") was cut still reads its ids as ids.
  std::optional<std::string> item_name(std::u32string_view text) {
    const std::string plain = u32_to_utf8(text);
    if (table_position(plain) >= 0) return plain;
    const ReadNumber id = 字转数(map, text);
    (id.ok ? fit : misfit) += 1;
    if (!id.ok || id.overflow || id.value >= static_cast<std::int64_t>(data::k掉落.size()) ||
        data::k掉落[static_cast<std::size_t>(id.value)].empty()) {
      note("an item id that is not in the item table");
      return std::nullopt;
    }
    ids = true;
    return std::string(data::k掉落[static_cast<std::size_t>(id.value)]);
  }

  // One item, or nothing when it cannot be read.
  std::optional<Item> item(std::u32string_view text) {
    Item it;
    if (text.empty()) return it;  // an empty bag
    const auto f = split(text, k蒂);
    if (f.size() != kItemFields - 1 && f.size() != kItemFields) {
      note("an item whose fields cannot be told apart");
      return std::nullopt;
    }
    if (f[0].empty()) return it;  // the empty item, whatever numbers it carries
    bool ok = true;
    if (auto name = item_name(f[0])) {
      it.item_name = std::move(*name);
    } else {
      ok = false;
    }
    std::int64_t* numbers[9] = {&it.slot,       &it.world,          &it.bonus_hp,
                                &it.bonus_mp,   &it.bonus_attack,   &it.bonus_defense,
                                &it.bonus_crit, &it.bonus_hp_regen, &it.bonus_mp_regen};
    for (std::size_t k = 1; k <= 9; ++k) {
      if (const auto n = number(f[k], "item value")) {
        *numbers[k - 1] = *n;
      } else {
        ok = false;
      }
    }
    if (!f[10].empty()) {
      const int owner = hero_code(f[10]);
      (owner >= 0 ? fit : misfit) += 1;
      if (owner < 0) {
        note("an item owner that is no hero");
        ok = false;
      } else {
        it.owner_hero = std::string(data::k四人[static_cast<std::size_t>(owner)]);
      }
    }
    if (f.size() == kItemFields) {
      it.has_pet_name = true;
      const std::u32string_view stored = f[11];
      std::string name_text;
      bool readable = stored.size() % kPetNameStride == 0;
      for (std::size_t k = 0; readable && k < stored.size(); k += kPetNameStride) {
        readable = !is_reserved_char(stored[k]);
        append_utf8(name_text, stored[k]);
      }
      // Only the name is lost: the pet keeps its numbers and is given a new name at start-up.
      if (readable) {
        it.pet_given_name = std::move(name_text);
      } else {
        repaired("a pet name that cannot be read");
      }
    }
    if (!ok) return std::nullopt;
    return it;
  }

  std::vector<Item> equipment(std::u32string_view text) {
    std::vector<std::optional<Item>> read;
    for (const auto piece : split(text, k尤)) read.push_back(item(piece));
    // A separator gained or lost inside a broken item shifts every position after it: the broken
    // pieces give way, so the readable items stay at their own positions.
    const auto broken = [&] { return std::find(read.begin(), read.end(), std::nullopt); };
    while (read.size() > kEquipmentPositions && broken() != read.end()) read.erase(broken());
    while (read.size() < kEquipmentPositions && broken() != read.end()) {
      read.insert(broken(), std::nullopt);
    }
    std::vector<Item> out;
    for (auto& it : read) {
      if (!it) dropped("an equipped item that cannot be read is left out");
      out.push_back(it ? std::move(*it) : Item{});
    }
    if (out.size() < kEquipmentPositions) {
      repaired("fewer than seven equipment positions");
      out.resize(kEquipmentPositions);
    }
    return out;  // more than seven: repair_slot moves the rest to the bag
  }

  std::vector<Item> bag(std::u32string_view text) {
    std::vector<Item> out;
    for (const auto piece : split(text, k尤)) {
      auto it = item(piece);
      if (!it) {
        dropped("a bag item that cannot be read is left out");
      } else if (!it->empty()) {
        out.push_back(std::move(*it));
      }
    }
    return out;
  }

  // A hero, or nothing when its own fields (hero, level, experience, souls, talents) cannot all
  // be read.  Every field is looked at either way, so that the key's fit counts the whole file.
  std::optional<HeroRecord> hero(std::u32string_view text) {
    const auto f = split(text, k獁);
    if (f.size() != 8) {
      note("a hero whose fields cannot be told apart");
      return std::nullopt;
    }
    ++well_formed_heroes;
    HeroRecord h;
    bool ok = true;
    const int kind = hero_code(f[4]);
    (kind >= 0 ? fit : misfit) += 1;
    if (kind < 0) {
      note("a hero code this key does not write");
      ok = false;
    } else {
      h.hero = std::string(data::k四人[static_cast<std::size_t>(kind)]);
    }
    const auto read = [&](std::u32string_view piece, std::int64_t& out, const char* what) {
      if (const auto n = number(piece, what)) {
        out = *n;
      } else {
        ok = false;
      }
    };
    read(f[0], h.level, "level");
    read(f[1], h.exp, "experience");
    read(f[5], h.souls, "souls");
    const auto talents = split(f[7], k尤);
    if (talents.size() != h.talents.size()) {
      note("talents that are not five");
      ok = false;
    }
    for (std::size_t k = 0; k < talents.size() && k < h.talents.size(); ++k) {
      read(talents[k], h.talents[k], "talent");
    }
    h.equipment = equipment(f[2]);
    h.skills.clear();
    for (const auto s : split(f[3], k尤)) h.skills.push_back(u32_to_utf8(s));
    h.bag = bag(f[6]);
    if (!ok) return std::nullopt;
    return h;
  }

  // Older files hold three progress numbers, newer ones five.
  std::optional<std::vector<std::int64_t>> progress(std::u32string_view text) {
    const auto pieces = split(text, k駝);
    bool ok = pieces.size() == 3 || pieces.size() == 5;
    if (!ok) note("a progress that is not three or five numbers");
    std::vector<std::int64_t> out;
    for (const auto piece : pieces) {
      const auto n = number(piece, "progress number");
      ok = ok && n.has_value();
      out.push_back(n.value_or(0));
    }
    if (!ok) return std::nullopt;
    return out;
  }

  // One slot (its UTF-8 text), or nothing when it cannot be read whole.
  std::optional<SaveSlot> slot(std::string_view utf8, std::size_t number) {
    const std::string slot_where = "slot " + std::to_string(number) + ": ";
    where = slot_where;
    if (utf8.find(utf8_of(k壹)) == std::string_view::npos) {
      note("no \"壹\" between heroes and progress");
      return std::nullopt;  // not even worth decoding (a file of junk can be large)
    }
    const std::u32string text = utf8_to_u32(utf8);
    const auto parts = split(text, k壹);
    if (parts.size() != 2) {
      note(parts.size() < 2 ? "no \"壹\" between heroes and progress"
                            : "more than one \"壹\" between heroes and progress");
      return std::nullopt;
    }
    SaveSlot slot;
    bool ok = true;
    const auto hero_texts = split(parts[0], k駝);
    for (std::size_t h = 0; h < hero_texts.size(); ++h) {
      where = "slot " + std::to_string(number) + ", hero " + std::to_string(h + 1) + ": ";
      auto record = hero(hero_texts[h]);
      if (!record) {
        ok = false;
      } else if (slot.heroes.size() < kMaxHeroesPerSlot) {
        slot.heroes.push_back(std::move(*record));
      } else {
        // The next write drops this hero: the file must be kept aside before it.
        dropped("a hero past the second is left out");
      }
    }
    where = slot_where;
    const auto numbers = progress(parts[1]);
    if (!numbers || !ok) return std::nullopt;
    slot.progress = *numbers;
    return slot;
  }
};

}  // namespace

bool carries(const HeroRecord& hero, std::string_view item_name) {
  for (const auto& it : hero.bag) {
    if (it.item_name == item_name) return true;
  }
  return false;
}

bool heroes_carry(const std::vector<HeroRecord>& heroes, std::string_view item_name) {
  for (const auto& h : heroes) {
    if (carries(h, item_name)) return true;
  }
  return false;
}

std::vector<std::string> repair_slot(SaveSlot& slot) {
  std::vector<std::string> problems;
  const auto note = [&](const std::string& p) {
    if (std::find(problems.begin(), problems.end(), p) == problems.end()) problems.push_back(p);
  };
  if (slot.heroes.size() > kMaxHeroesPerSlot) {
    slot.heroes.resize(kMaxHeroesPerSlot);
    note("more than two heroes");
  }
  // Items first: the level cap depends on what the bags really hold.
  for (auto& h : slot.heroes) {
    // Equipment beyond the seven positions goes to the bag rather than being lost.
    while (h.equipment.size() > kEquipmentPositions) {
      if (!h.equipment.back().empty()) h.bag.push_back(h.equipment.back());
      h.equipment.pop_back();
      note("more than seven equipment positions");
    }
    for (auto& it : h.equipment) {
      if (const char* p = repair_item(it)) note(p);
    }
    for (auto& it : h.bag) {
      if (const char* p = repair_item(it)) note(p);
    }
    std::erase_if(h.bag, [](const Item& it) { return it.empty(); });
  }
  const std::int64_t cap =
      heroes_carry(slot.heroes, data::kPeachItem) ? data::kPeachLevelCap : data::kLevelCap;
  for (auto& h : slot.heroes) {
    int kind = data::hero_index(h.hero);
    if (kind < 0) {
      // An unknown hero becomes the first hero not already in the save.
      for (std::size_t k = 0; k < data::k四人.size() && kind < 0; ++k) {
        bool taken = false;
        for (const auto& other : slot.heroes) taken = taken || other.hero == data::k四人[k];
        if (!taken) kind = static_cast<int>(k);
      }
      if (kind < 0) kind = 0;
      h.hero = std::string(data::k四人[static_cast<std::size_t>(kind)]);
      note("an unknown hero");
    }
    if (h.level < 1 || h.level > cap) {
      h.level = std::clamp<std::int64_t>(h.level, 1, cap);
      note("a level out of range");
    }
    if (h.exp < 0) {
      h.exp = 0;
      note("negative experience");
    }
    if (h.souls < 0 || h.souls > data::kSoulsCap) {
      h.souls = std::clamp<std::int64_t>(h.souls, 0, data::kSoulsCap);
      note("souls out of range");
    }
    for (auto& t : h.talents) {
      if (t < 0 || t > data::kTalentMax) {
        t = std::clamp<std::int64_t>(t, 0, data::kTalentMax);
        note("a talent level out of range");
      }
    }
    if (h.skills.size() > kSkillKeys) {
      h.skills.resize(kSkillKeys);
      note("more than ten skills");
    }
    for (std::size_t k = 0; k < h.skills.size(); ++k) {
      auto& s = h.skills[k];
      if (s.empty()) continue;
      bool twice = false;
      for (std::size_t j = 0; j < k; ++j) twice = twice || h.skills[j] == s;
      if (twice || !skill_of(static_cast<std::size_t>(kind), s)) {
        s.clear();
        note("a skill that is not the hero's own");
      }
    }
  }
  auto& p = slot.progress;
  if (p.size() < 3) note("a progress of fewer than three numbers");
  if (p.size() > 5) {
    p.resize(5);
    note("a progress of more than five numbers");
  }
  p.resize(5, 0);
  for (std::size_t w = 0; w < 5; ++w) {
    const std::int64_t hi = w < 3 ? data::kFrontierLimits[w] : p[w];
    if (p[w] < 0 || p[w] > hi) {
      p[w] = std::clamp<std::int64_t>(p[w], 0, std::max<std::int64_t>(hi, 0));
      note("a progress number out of range");
    }
  }
  return problems;
}

SaveReadResult 取(std::string_view file_text, const DigitMap& map) {
  SaveReadResult r;
  // The marks around the slots are found among the bytes, so that only the slots are decoded
  // (a file can carry megabytes of junk after its end).  Every mark is one whole UTF-8
  // character, and UTF-8 never holds one character's bytes inside another's, so this finds
  // exactly what a search among the decoded characters would.
  std::string_view s = file_text;
  // Line ends an editor added, or a byte-order mark, are not part of the save.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  constexpr std::string_view kBlankBytes = " \t\r\n";
  for (bool more = true; more;) {
    more = false;
    if (s.starts_with(kBom)) {
      s.remove_prefix(kBom.size());
      more = true;
    }
    while (!s.empty() && kBlankBytes.find(s.front()) != std::string_view::npos) {
      s.remove_prefix(1);
      more = true;
    }
  }
  while (!s.empty() && kBlankBytes.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  if (s.empty()) return r;

  // The header: each mark only if present.
  std::size_t header = 0;
  for (const char32_t c : kHeader) {
    if (s.substr(header).starts_with(utf8_of(c))) header += utf8_of(c).size();
  }
  const bool whole_header = header == u32_to_utf8(kHeader).size();
  s.remove_prefix(header);
  // The slots end where the trailer begins: "犇" never stands inside a slot, and a trailer starts
  // with two.  Without them, at the marks the file ends with.
  const std::string k犇犇 = u32_to_utf8(U"犇犇");
  std::size_t end = s.find(k犇犇);
  if (end == std::string_view::npos) {
    end = s.size();
    for (bool more = true; more;) {
      more = false;
      for (const char32_t c : std::u32string_view(U"犇？陆柒淼")) {
        if (s.substr(0, end).ends_with(utf8_of(c))) {
          end -= utf8_of(c).size();
          more = true;
        }
      }
    }
  }
  std::string_view trailer = s.substr(end);
  Reader rd{map, r, {}};
  for (const char32_t c : kTrailer) {
    if (trailer.starts_with(utf8_of(c))) {
      r.ids = r.ids || c == U'柒';
      r.marker_陆 = r.marker_陆 || c == U'陆';
      trailer.remove_prefix(utf8_of(c).size());
    }
  }
  if (!trailer.empty()) rd.dropped("text after the end of the save is left out");
  // The writer always ends what it begins with a header: the end of this file was cut.
  if (whole_header && end == s.size()) rd.dropped("the end of the file is missing");

  const std::string_view body = s.substr(0, end);
  if (!body.empty()) {
    // Each slot is decoded on its own.
    const std::string sep = utf8_of(k芬);
    std::vector<std::string_view> slot_texts;
    for (std::size_t from = 0;;) {
      const std::size_t at = body.find(sep, from);
      slot_texts.push_back(body.substr(from, at == std::string_view::npos ? at : at - from));
      if (at == std::string_view::npos) break;
      from = at + sep.size();
    }
    for (std::size_t n = 0; n < slot_texts.size(); ++n) {
      if (r.slots.size() >= kMaxSlots) {
        rd.where.clear();
        rd.dropped("more than ten slots; the rest are left out");
        break;
      }
      auto slot = rd.slot(slot_texts[n], n + 1);
      if (!slot) {
        rd.dropped("the slot cannot be read whole and is left out");
        continue;
      }
      for (const auto& p : repair_slot(*slot)) rd.repaired(p);
      r.slots.push_back(std::move(*slot));
    }
  }
  r.ids = r.ids || rd.ids;
  rd.where.clear();
  // Written with another key, nearly nothing decodes; a damaged file still decodes mostly.
  if (rd.well_formed_heroes > 0 && rd.misfit > rd.fit) {
    r.key_mismatch = true;
    r.slots.clear();
    rd.note(
        "most numbers and hero codes do not decode with this key: the file was written "
        "with another one");
  }
  return r;
}

namespace {

struct Writer {
  const DigitMap& map;
  Rng& rng;
  std::u32string out;

  void digits(std::int64_t n) { append_digits(out, map, n, rng); }

  void hero_code(std::string_view name) {
    const int h = data::hero_index(name);
    if (h < 0) return;
    const auto& code = map.heroes[static_cast<std::size_t>(h)];
    out.push_back(code[0]);
    out.push_back(code[1]);
  }

  void plain(std::string_view text) {
    for (const char32_t c : utf8_to_u32(text)) {
      if (!is_separator_char(c)) out.push_back(c);
    }
  }

  void item(const Item& it) {
    if (!it.empty()) digits(std::max(table_position(it.item_name), 0));
    for (const std::int64_t v :
         {it.slot, it.world, it.bonus_hp, it.bonus_mp, it.bonus_attack, it.bonus_defense,
          it.bonus_crit, it.bonus_hp_regen, it.bonus_mp_regen}) {
      out.push_back(k蒂);
      digits(v);
    }
    out.push_back(k蒂);
    if (!it.empty()) hero_code(it.owner_hero);
    if (it.has_pet_name) {
      out.push_back(k蒂);
      const auto& alphabet = cipher_alphabet();
      const auto last = static_cast<std::int64_t>(alphabet.size()) - 1;
      for (const char32_t c : utf8_to_u32(it.pet_given_name)) {
        if (is_reserved_char(c)) continue;
        out.push_back(c);
        for (int k = 1; k < kPetNameStride; ++k) {
          out.push_back(alphabet[static_cast<std::size_t>(rng.randint(0, last))]);
        }
      }
    }
  }

  void items(const std::vector<Item>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) out.push_back(k尤);
      item(list[i]);
    }
  }

  void hero(const HeroRecord& h) {
    digits(h.level);
    out.push_back(k獁);
    digits(h.exp);
    out.push_back(k獁);
    items(h.equipment);
    out.push_back(k獁);
    for (std::size_t i = 0; i < h.skills.size(); ++i) {
      if (i) out.push_back(k尤);
      plain(h.skills[i]);
    }
    out.push_back(k獁);
    hero_code(h.hero);
    out.push_back(k獁);
    digits(h.souls);
    out.push_back(k獁);
    items(h.bag);
    out.push_back(k獁);
    for (std::size_t i = 0; i < h.talents.size(); ++i) {
      if (i) out.push_back(k尤);
      digits(h.talents[i]);
    }
  }

  void slot(const SaveSlot& s) {
    for (std::size_t i = 0; i < s.heroes.size(); ++i) {
      if (i) out.push_back(k駝);
      hero(s.heroes[i]);
    }
    out.push_back(k壹);
    for (std::size_t i = 0; i < s.progress.size(); ++i) {
      if (i) out.push_back(k駝);
      digits(s.progress[i]);
    }
  }
};

}  // namespace

std::string 存(const std::vector<SaveSlot>& slots, const DigitMap& map, Rng& rng) {
  Writer w{map, rng, {}};
  w.out += kHeader;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (i) w.out.push_back(k芬);
    w.slot(slots[i]);
  }
  w.out += kTrailer;
  return u32_to_utf8(w.out);
}

}  // namespace vk
