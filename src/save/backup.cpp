/*
 * Converts save slots to a JSON backup and back, and runs the two command-line operations built on
 * that. Export goes from key file to save file to slots to one atomic write. Import checks the
 * size, parses, validates through slots_from_backup, repairs values, prepares the key, copies the
 * old save aside and only then writes, so a refused backup ends before storage is touched. The
 * readers descend from slot to hero to item and pass a growing `where` text down, so a BackupError
 * names its place. Writers and readers must agree on field names, or an export would be refused on
 * import.
 */
#include "save/backup.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "app/options.h"
#include "app/rng.h"
#include "data/hero_tables.h"
#include "data/item_names.h"
#include "save/storage.h"

namespace vk {

using nlohmann::json;

namespace {

constexpr int kBackupVersion = 1;
constexpr std::size_t kMaxBagItems = 38;  // two furnace ingredients can come back over 36
// Checked against the file size before parsing, because the parser builds the whole document in
// memory. The shift gives 67,108,864 bytes.
constexpr std::uintmax_t kMaxBackupBytes = 64u << 20;
constexpr std::size_t kKeptImportCopies = 5;  // the newest save files replaced by imports

// Pairs a JSON field name with the Item member it fills, so one loop can read or write the
// numbers.
struct ItemField {
  const char* name;
  std::int64_t Item::*field;
};
// Shared by item_json and item_from, which keeps both directions in step. A number added here must
// also be added to the key list in item_from, or only_keys refuses the new field as unknown.
constexpr ItemField kItemNumbers[] = {
    {"slot", &Item::slot},
    {"world", &Item::world},
    {"bonus_hp", &Item::bonus_hp},
    {"bonus_mp", &Item::bonus_mp},
    {"bonus_attack", &Item::bonus_attack},
    {"bonus_defense", &Item::bonus_defense},
    {"bonus_crit", &Item::bonus_crit},
    {"bonus_hp_regen", &Item::bonus_hp_regen},
    {"bonus_mp_regen", &Item::bonus_mp_regen},
};

// An empty `where` means the backup as a whole, and then the message stands without a place in
// front.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw BackupError(where.empty() ? what : where + ": " + what);
}

// A text from the backup as it appears in a message: quoted as in JSON, so a line break or a
// terminal control character in the file reaches the terminal as an escape, never as itself.
std::string as_quoted(const std::string& text) {
  // The replace handler matters for text that is not valid UTF-8: with the default handler dump
  // would throw, and the intended message would be lost.
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Refuses fields nobody reads, so a misspelt name is reported instead of its value being dropped
// without a word. `j` must already be known to be an object.
void only_keys(const json& j, std::initializer_list<const char*> keys, const std::string& where) {
  for (const auto& [k, v] : j.items()) {
    bool known = false;
    for (const char* name : keys) known = known || k == name;
    if (!known) fail(where, "unknown field " + as_quoted(k));
  }
}

// The reference returned points into `j`, so it lives only as long as that document does.
const json& need(const json& j, const char* key, const std::string& where) {
  const auto it = j.find(key);
  if (it == j.end()) fail(where, std::string("missing \"") + key + "\"");
  return *it;
}

// Accepts 0 up to the largest std::int64_t. The parser stores non-negative integers as unsigned
// and negative ones as signed, hence the two paths. A number with a fraction or exponent, even
// 3.0, is a float and is refused.
std::int64_t whole(const json& v, const std::string& where, const char* what) {
  if (v.is_number_unsigned()) {
    // Compared while still unsigned: 9223372036854775808 would turn negative in the cast below and
    // escape the range check.
    if (v.get<std::uint64_t>() >
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      fail(where, std::string(what) + " is too large");
    }
    return static_cast<std::int64_t>(v.get<std::uint64_t>());
  }
  if (!v.is_number_integer()) fail(where, std::string(what) + " is not a whole number");
  const auto n = v.get<std::int64_t>();
  if (n < 0) fail(where, std::string(what) + " is negative: a save holds no negative numbers");
  return n;
}

std::string text(const json& v, const std::string& where, const char* what) {
  if (!v.is_string()) fail(where, std::string(what) + " is not a text");
  return v.get<std::string>();
}

// Skill names and pet names are written into the file as they stand.
std::string plain_text(const json& v, const std::string& where, const char* what) {
  std::string s = text(v, where, what);
  // Decoding turns each broken byte into U+FFFD, which is reserved as well, so damaged text is
  // refused by the same test. Spaces are reserved too: "Ice Bolt" would fail here.
  for (const char32_t c : utf8_to_u32(s)) {
    if (is_reserved_char(c))
      fail(where, std::string(what) + " holds a character a save cannot hold");
  }
  return s;
}

// Reads one item. Null and an object with an empty item_name both give a default Item, which is
// how a vacant position is expressed. For any other item all nine numbers and owner_hero are
// required, while owner_hero may be empty.
Item item_from(const json& j, const std::string& where) {
  Item it;
  if (j.is_null()) return it;
  if (!j.is_object()) fail(where, "an item is an object or null");
  only_keys(j,
            {"item_name", "slot", "world", "bonus_hp", "bonus_mp", "bonus_attack", "bonus_defense",
             "bonus_crit", "bonus_hp_regen", "bonus_mp_regen", "owner_hero", "pet_given_name"},
            where);
  it.item_name = text(need(j, "item_name", where), where, "item_name");
  // Returns before the other fields are looked at, so a vacant item needs nothing but its name.
  // Unknown keys have already been refused above.
  if (it.item_name.empty()) return Item{};
  bool known = false;
  for (const auto n : data::k掉落) known = known || n == it.item_name;
  if (!known) fail(where, as_quoted(it.item_name) + " is not in the item table");
  for (const auto& f : kItemNumbers) it.*f.field = whole(need(j, f.name, where), where, f.name);
  it.owner_hero = text(need(j, "owner_hero", where), where, "owner_hero");
  if (!it.owner_hero.empty() && data::hero_index(it.owner_hero) < 0) {
    fail(where, "owner_hero " + as_quoted(it.owner_hero) + " is no hero");
  }
  // Presence is kept apart from content: an empty pet name still sets has_pet_name, and item_json
  // then writes the field again, so the difference survives a round trip.
  if (const auto p = j.find("pet_given_name"); p != j.end()) {
    it.has_pet_name = true;
    it.pet_given_name = plain_text(*p, where, "pet_given_name");
  }
  return it;
}

// Keeps vacant items in the result, so an item's index stays its position in the file. The limit
// counts those vacant entries too.
std::vector<Item> items_from(const json& j, const std::string& where, const char* what,
                             std::size_t limit) {
  if (!j.is_array()) fail(where, std::string(what) + " is not a list");
  if (j.size() > limit)
    fail(where, std::string(what) + " holds more than " + std::to_string(limit) + " items");
  std::vector<Item> out;
  for (std::size_t i = 0; i < j.size(); ++i) {
    out.push_back(item_from(j[i], where + ", " + what + " item " + std::to_string(i + 1)));
  }
  return out;
}

HeroRecord hero_from(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where, "a hero is an object");
  only_keys(j, {"hero", "level", "exp", "equipment", "skills", "souls", "bag", "talents"}, where);
  HeroRecord h;
  h.hero = text(need(j, "hero", where), where, "hero");
  if (data::hero_index(h.hero) < 0) fail(where, as_quoted(h.hero) + " is no hero");
  h.level = whole(need(j, "level", where), where, "level");
  h.exp = whole(need(j, "exp", where), where, "exp");
  h.souls = whole(need(j, "souls", where), where, "souls");
  h.equipment = items_from(need(j, "equipment", where), where, "equipment", kEquipmentPositions);
  // A shorter equipment list is filled up with empty items, so code that indexes by position finds
  // every one. Longer lists were refused by the limit above.
  h.equipment.resize(kEquipmentPositions);
  h.bag = items_from(need(j, "bag", where), where, "bag", kMaxBagItems);
  // Position carries no meaning in the bag, so vacant entries are dropped here, unlike in the
  // equipment. The size limit was applied before this: 39 entries fail even if some of them are
  // null.
  std::erase_if(h.bag, [](const Item& it) { return it.empty(); });
  const json& skills = need(j, "skills", where);
  if (!skills.is_array() || skills.size() > kSkillKeys)
    fail(where, "skills is not a list of at most 10 names");
  // Starts with every key position empty and then overwrites the first ones, so a list of three
  // names leaves the remaining positions as empty strings.
  h.skills.assign(kSkillKeys, "");
  for (std::size_t i = 0; i < skills.size(); ++i)
    h.skills[i] = plain_text(skills[i], where, "a skill");
  const json& talents = need(j, "talents", where);
  // Talents are matched by position alone and have no vacant form, so the count must be exact,
  // while skills may be fewer.
  if (!talents.is_array() || talents.size() != kTalents)
    fail(where, "talents is not a list of 5 levels");
  for (std::size_t i = 0; i < kTalents; ++i) h.talents[i] = whole(talents[i], where, "a talent");
  return h;
}

std::string save_path_text(const std::string& dir) {
  return save_file_path(dir).string();
}

// Reads the save through its key and writes the backup. Each return of 2 happens before the output
// file is successfully written, and the save itself is only read.
int export_saves(const Options& o, std::ostream& out, std::ostream& err) {
  const std::string& dir = o.data_dir;
  std::optional<KeyFile> key;
  try {
    key = check_key_file(dir);
  } catch (const SaveStorageError& e) {
    err << "vornakel: " << e.what() << '\n';
    return 2;
  }
  std::vector<SaveSlot> slots;
  SaveReadResult read;
  // Without a key the digits cannot be decoded. A save with content therefore stops the export,
  // while a blank one goes on and yields a backup with zero slots.
  if (!key) {
    std::string text_in;
    std::ifstream in(save_file_path(dir), std::ios::binary);
    if (in) text_in.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!is_blank_text(text_in)) {
      err << "vornakel: the save file " << save_path_text(dir)
          << " cannot be read without its key file " << key_file_path(dir).string()
          << "; nothing was exported\n";
      return 2;
    }
  } else {
    // Read as the game reads it, but nothing is copied aside: exporting changes nothing.
    LoadedSlots loaded = load_save_file(dir, digit_map_of(*key), false);
    if (loaded.unreadable) {
      err << "vornakel: the save file " << save_path_text(dir)
          << " cannot be opened; nothing was exported\n";
      return 2;
    }
    read = std::move(loaded.result);
    // Tested before writing, so a save that belongs to another key does not replace an earlier
    // good backup with useless data.
    if (read.key_mismatch) {
      err << "vornakel: the save file " << save_path_text(dir)
          << " was not written with the key file " << key_file_path(dir).string()
          << " (restore the key file it was written with); nothing was exported\n";
      return 2;
    }
    slots = read.slots;
  }
  std::string error;
  if (!write_file_atomically(o.export_saves, backup_json(slots).dump(2) + "\n", error)) {
    err << "vornakel: " << error << '\n';
    return 2;
  }
  out << "exported " << slots.size() << " save slot" << (slots.size() == 1 ? "" : "s") << " to "
      << o.export_saves << '\n';
  // The backup is already written at this point. Damage turns the exit code into 1 but leaves the
  // file in place; repaired values only print a warning and still end with 0.
  if (read.damaged) {
    err << "vornakel: warning: the save file " << save_path_text(dir) << " is damaged ("
        << (read.problems.empty() ? std::string("unreadable") : read.problems.front())
        << "); only what could be read was exported\n";
    return 1;
  }
  if (read.repaired) {
    err << "vornakel: warning: some values of the save file were out of range and were exported "
           "repaired (first: "
        << read.problems.front() << ")\n";
  }
  return 0;
}

// Replaces the save with the slots of a backup. The order is the safeguard: validation first, then
// the key, then a copy of the old save, and the write last.
int import_saves(const Options& o, std::ostream& out, std::ostream& err) {
  const std::string& file = o.import_saves;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    err << "vornakel: cannot read " << file << ": " << ec.message() << "; nothing was changed\n";
    return 2;
  }
  if (size > kMaxBackupBytes) {
    err << "vornakel: " << file << " is too large to be a save backup; nothing was changed\n";
    return 2;
  }
  std::vector<SaveSlot> slots;
  try {
    std::ifstream in(file, std::ios::binary);
    const json j = json::parse(in);
    slots = slots_from_backup(j);
  } catch (const json::exception& e) {
    err << "vornakel: " << file << " is not valid JSON (" << e.what() << "); nothing was changed\n";
    return 2;
  } catch (const BackupError& e) {
    err << "vornakel: " << file << ": " << e.what() << "; nothing was changed\n";
    return 2;
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // slots_from_backup checks form and names but not whether numbers lie within the game's
    // limits; values out of range are mended here and reported instead of failing the import.
    for (const auto& p : repair_slot(slots[i])) {
      err << "vornakel: warning: slot " << i + 1 << ": " << p << " was repaired\n";
    }
  }
  // A given seed makes the random fillers of the written save repeatable. Otherwise two 32-bit
  // draws are joined into one 64-bit seed.
  Rng rng(o.seed ? *o.seed
                 : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
  PreparedStorage prepared;
  try {
    // Runs before the old save is read below, since this step may itself set aside a save that has
    // no key file, reported through kept_save.
    prepared = jz(o.data_dir, rng);
  } catch (const SaveStorageError& e) {
    err << "vornakel: " << e.what() << '\n';
    return 2;
  }
  const auto save = save_file_path(o.data_dir);
  std::string kept;
  std::string old;
  {
    std::ifstream in(save, std::ios::binary);
    old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // A missing file reads as empty text and needs no copy. For anything else the import stops if
  // the copy fails, because the write below replaces the only other instance.
  if (!is_blank_text(old)) {
    kept = keep_aside(save, "before-import");
    if (kept.empty()) {
      err << "vornakel: the save file " << save.string()
          << " could not be copied aside; nothing was imported\n";
      return 2;
    }
    // Pruned only after the new copy exists, so a failed copy never costs an older one.
    prune_copies(save, "before-import", kKeptImportCopies);
  }
  std::string error;
  if (!write_save_file(o.data_dir, prepared.key_text, digit_map_of(prepared.key), slots, rng,
                       error)) {
    err << "vornakel: " << error << "; the save file was not changed\n";
    return 2;
  }
  out << "imported " << slots.size() << " save slot" << (slots.size() == 1 ? "" : "s") << " into "
      << save.string() << '\n';
  if (!kept.empty()) out << "the previous save file is kept at " << kept << '\n';
  if (!prepared.kept_save.empty()) {
    out << "a save file without its key file is kept at " << prepared.kept_save << '\n';
  }
  return 0;
}

}  // namespace

// Writes the numbers even for an empty item, which item_from reads back as vacant because of its
// empty name.
json item_json(const Item& it) {
  json j = {{"item_name", it.item_name}};
  for (const auto& f : kItemNumbers) j[f.name] = it.*f.field;
  j["owner_hero"] = it.owner_hero;
  if (it.has_pet_name) j["pet_given_name"] = it.pet_given_name;
  return j;
}

json hero_json(const HeroRecord& h) {
  // Explicit arrays, because a default json value is null: an empty bag would be written as null,
  // and items_from refuses anything that is not a list.
  json equipment = json::array(), bag = json::array();
  for (const auto& it : h.equipment) equipment.push_back(item_json(it));
  for (const auto& it : h.bag) bag.push_back(item_json(it));
  return {{"hero", h.hero},     {"level", h.level}, {"exp", h.exp}, {"equipment", equipment},
          {"skills", h.skills}, {"souls", h.souls}, {"bag", bag},   {"talents", h.talents}};
}

namespace {

json heroes_json(const std::vector<HeroRecord>& heroes) {
  json list = json::array();
  for (const auto& h : heroes) list.push_back(hero_json(h));
  return list;
}

}  // namespace

json slot_pair_json(const SaveSlot& slot) {
  return json::array({heroes_json(slot.heroes), slot.progress});
}

json backup_json(const std::vector<SaveSlot>& slots) {
  // Starts as an array for the same reason: with no slots the backup must hold [] to be accepted
  // again.
  json list = json::array();
  for (const auto& s : slots) {
    list.push_back({{"heroes", heroes_json(s.heroes)}, {"progress", s.progress}});
  }
  return {{"vornakel_saves", kBackupVersion}, {"slots", list}};
}

// Validates the document from the top down and returns slots only if all of it passes; the first
// problem throws and drops what was read so far.
std::vector<SaveSlot> slots_from_backup(const json& j) {
  if (!j.is_object()) fail("", "a save backup is an object with \"slots\"");
  only_keys(j, {"vornakel_saves", "slots"}, "the backup");
  // The version may be absent, and such a backup is read as the current format. If present, it
  // must equal kBackupVersion.
  if (const auto v = j.find("vornakel_saves"); v != j.end() && *v != kBackupVersion) {
    fail("", "this backup has a format version this game does not know");
  }
  const json& list = need(j, "slots", "the backup");
  if (!list.is_array()) fail("", "\"slots\" is not a list");
  if (list.size() > kMaxSlots) fail("", "more than ten save slots");
  std::vector<SaveSlot> out;
  for (std::size_t s = 0; s < list.size(); ++s) {
    const std::string where = "slot " + std::to_string(s + 1);
    const json& js = list[s];
    if (!js.is_object()) fail(where, "a slot is an object with \"heroes\" and \"progress\"");
    only_keys(js, {"heroes", "progress"}, where);
    SaveSlot slot;
    const json& heroes = need(js, "heroes", where);
    if (!heroes.is_array() || heroes.empty() || heroes.size() > kMaxHeroesPerSlot) {
      fail(where, "\"heroes\" is not a list of one or two heroes");
    }
    for (std::size_t h = 0; h < heroes.size(); ++h) {
      slot.heroes.push_back(hero_from(heroes[h], where + ", hero " + std::to_string(h + 1)));
    }
    const json& progress = need(js, "progress", where);
    if (!progress.is_array() || progress.size() < 3 || progress.size() > 5) {
      fail(where, "\"progress\" is not a list of three to five numbers");
    }
    // Emptied first so the list holds the file's numbers alone, whatever a new SaveSlot starts
    // with.
    slot.progress.clear();
    for (const auto& p : progress) slot.progress.push_back(whole(p, where, "a progress number"));
    out.push_back(std::move(slot));
  }
  return out;
}

// Expects one of the two options to be set. With neither, the import branch runs on an empty file
// name and ends with 2.
int run_save_backup(const Options& o, std::ostream& out, std::ostream& err) {
  if (!o.export_saves.empty() && !o.import_saves.empty()) {
    err << "vornakel: --export-saves and --import-saves cannot be used together\n";
    return 2;
  }
  return o.export_saves.empty() ? import_saves(o, out, err) : export_saves(o, out, err);
}

}  // namespace vk
