#include "save/save_file.h"

#include <algorithm>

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

// Problems are worded for a person reading a log: "slot 2, hero 1: ...".
struct Reader {
  const DigitMap& map;
  bool ids = false;
  SaveReadResult& result;
  std::string where;

  void problem(const std::string& what) {
    result.repaired = true;
    if (result.problems.size() < 50) result.problems.push_back(where + what);
  }

  std::int64_t number(std::u32string_view text, std::int64_t fallback, const char* what) {
    const ReadNumber n = 字转数(map, text);
    if (!n.ok) {
      problem(std::string("unreadable ") + what);
      return fallback;
    }
    if (n.overflow) problem(std::string("overflowing ") + what);
    return n.value;
  }

  // A hero name stored as its code, or (older files, owners) as the plain name.
  std::string hero_name(std::u32string_view text, bool* known) {
    const int h = map.hero_of(text);
    if (h >= 0) {
      *known = true;
      return std::string(data::k四人[static_cast<std::size_t>(h)]);
    }
    const std::string plain = u32_to_utf8(text);
    *known = data::hero_index(plain) >= 0;
    return *known ? plain : std::string();
  }

  Item item(std::u32string_view text) {
    Item it;
    if (text.empty()) return it;  // an empty bag
    const auto f = split(text, k蒂);
    const std::u32string_view name = f[0];
    if (name.empty()) return it;  // the empty item, whatever numbers it carries
    if (ids) {
      const ReadNumber id = 字转数(map, name);
      if (!id.ok || id.overflow || id.value >= static_cast<std::int64_t>(data::k掉落.size()) ||
          data::k掉落[static_cast<std::size_t>(id.value)].empty()) {
        problem("an item id that is not in the item table");
        return it;
      }
      it.item_name = std::string(data::k掉落[static_cast<std::size_t>(id.value)]);
    } else {
      it.item_name = u32_to_utf8(name);
    }
    if (f.size() < 11) problem("an item with missing fields");
    std::int64_t* numbers[9] = {&it.slot,       &it.world,          &it.bonus_hp,
                                &it.bonus_mp,   &it.bonus_attack,   &it.bonus_defense,
                                &it.bonus_crit, &it.bonus_hp_regen, &it.bonus_mp_regen};
    for (std::size_t k = 1; k <= 9 && k < f.size(); ++k)
      *numbers[k - 1] = number(f[k], 0, "item value");
    if (f.size() > 10 && !f[10].empty()) {
      bool known = false;
      it.owner_hero = hero_name(f[10], &known);
      if (!known) problem("an item owner that is no hero");
    }
    if (f.size() > 11) {
      it.has_pet_name = true;
      const std::u32string_view stored = f[11];
      std::string name_text;
      for (std::size_t k = 0; k < stored.size(); k += kPetNameStride)
        append_utf8(name_text, stored[k]);
      it.pet_given_name = std::move(name_text);
    }
    if (f.size() > kItemFields) problem("an item with extra fields");
    return it;
  }

  std::vector<Item> items(std::u32string_view text) {
    std::vector<Item> out;
    for (const auto piece : split(text, k尤)) out.push_back(item(piece));
    return out;
  }

  bool hero(std::u32string_view text, HeroRecord& h) {
    if (text.empty()) {
      problem("an empty hero");
      return false;
    }
    const auto f = split(text, k獁);
    if (f.size() < 8) problem("a hero with missing fields");
    if (f.size() > 8) problem("a hero with extra fields");
    const auto field = [&](std::size_t k) { return k < f.size() ? f[k] : std::u32string_view{}; };
    bool known = false;
    // An unknown hero keeps its name empty here; repair_slot gives it a free hero.
    h.hero = hero_name(field(4), &known);
    if (!known) problem("an unknown hero");
    h.level = number(field(0), 1, "level");
    h.exp = number(field(1), 0, "experience");
    h.equipment = items(field(2));
    h.skills.clear();
    for (const auto s : split(field(3), k尤)) h.skills.push_back(u32_to_utf8(s));
    h.souls = number(field(5), 0, "souls");
    h.bag.clear();
    for (auto& it : items(field(6))) {
      if (!it.empty()) h.bag.push_back(std::move(it));
    }
    const auto talents = split(field(7), k尤);
    if (talents.size() != h.talents.size()) problem("talents that are not five");
    for (std::size_t k = 0; k < h.talents.size(); ++k) {
      h.talents[k] = k < talents.size() ? number(talents[k], 0, "talent") : 0;
    }
    return true;
  }

  std::vector<std::int64_t> progress(std::u32string_view text) {
    std::vector<std::int64_t> out;
    for (const auto piece : split(text, k駝)) out.push_back(number(piece, 0, "progress"));
    return out;
  }
};

std::u32string_view strip_markers(std::u32string_view s, SaveReadResult& r) {
  const auto strip_last = [&](char32_t c) {
    if (!s.empty() && s.back() == c) {
      s.remove_suffix(1);
      return true;
    }
    return false;
  };
  strip_last(U'犇');
  strip_last(U'淼');
  r.ids = strip_last(U'柒');
  r.marker_陆 = strip_last(U'陆');
  strip_last(U'？');
  for (int twice = 0; twice < 2; ++twice) {
    if (!s.empty() && s.front() == U'犇') {
      s.remove_prefix(1);
      if (!s.empty()) s.remove_suffix(1);
    }
  }
  for (const char32_t c : std::u32string_view(U"伍駝墨獵翼喰")) {
    if (!s.empty() && s.front() == c) s.remove_prefix(1);
  }
  return s;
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

std::string without_separators(std::string_view text) {
  std::string out;
  for (const char32_t c : utf8_to_u32(text)) {
    if (!is_separator_char(c)) append_utf8(out, c);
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
    std::string clean = without_separators(it.pet_given_name);
    if (clean != it.pet_given_name) {
      it.pet_given_name = std::move(clean);
      problem = "a pet name with characters a save cannot hold";
    }
  } else if (!it.pet_given_name.empty()) {
    it.pet_given_name.clear();
  }
  return problem;
}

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
  const std::u32string all = utf8_to_u32(file_text);
  const std::u32string_view body = strip_markers(all, r);
  const auto slot_texts = split(body, k芬);
  if (slot_texts.size() == 1 && slot_texts[0].empty()) return r;
  Reader rd{map, r.ids, r, {}};
  for (std::size_t s = 0; s < slot_texts.size(); ++s) {
    if (r.slots.size() >= kMaxSlots) {
      r.damaged = true;
      r.problems.push_back("more than ten slots");
      break;
    }
    const auto parts = split(slot_texts[s], k壹);
    rd.where = "slot " + std::to_string(s + 1) + ": ";
    if (parts.size() < 2) {
      r.damaged = true;
      r.problems.push_back(rd.where + "no \"壹\" between heroes and progress");
      break;
    }
    if (parts.size() > 2) rd.problem("more than one \"壹\"");
    SaveSlot slot;
    const auto hero_texts = split(parts[0], k駝);
    for (std::size_t h = 0; h < hero_texts.size(); ++h) {
      rd.where = "slot " + std::to_string(s + 1) + ", hero " + std::to_string(h + 1) + ": ";
      if (slot.heroes.size() >= kMaxHeroesPerSlot) {
        // The next write drops this hero: the file must be kept aside before it.
        r.damaged = true;
        rd.problem("more than two heroes");
        break;
      }
      HeroRecord hero;
      if (rd.hero(hero_texts[h], hero)) slot.heroes.push_back(std::move(hero));
    }
    rd.where = "slot " + std::to_string(s + 1) + ": ";
    slot.progress = rd.progress(parts[1]);
    if (slot.heroes.empty()) {
      // The next write drops this slot and its progress: the file must be kept aside before it.
      r.damaged = true;
      rd.problem("no hero could be read; the slot is left out");
      continue;
    }
    for (const auto& p : repair_slot(slot)) rd.problem(p);
    r.slots.push_back(std::move(slot));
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
        if (is_separator_char(c)) continue;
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
