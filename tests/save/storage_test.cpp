/*
 * Checks saving and loading against real folders: what a start creates, what survives a damaged
 * save or key file, and when a write is refused. A test usually prepares storage, writes sample
 * slots, alters the files on disk and then starts a second game on the same folder, so state
 * passes between the two games through the files alone. prepare_save_storage comes before
 * read_save_slots, and each new game needs its data_dir set before either. The damage cases are a
 * table: an edit based on the intact file, paired with the slots, tip, copy and write refusal
 * expected from the next start.
 */
#include "save/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/game.h"
#include "data/hero_tables.h"
#include "save_samples.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

using test::slurp;

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the next
// line of a test can already read the full content. The parent folder must exist, because opening
// a stream does not create one.
void spit(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no defined order, so the names are sorted to let tests compare them with
// a literal list. Subfolders are listed by name but not entered.
std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// rfind with position 0 can match only at the start of the name, which makes it a prefix test. The
// order of the result is undefined, so callers check that there is exactly one copy before they
// look at element 0.
std::vector<fs::path> copies(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  }
  return out;
}

// A game whose data directory is a fresh folder, storage prepared.
struct StorageGame {
  // Declared before the game, so it is destroyed after it and the folder object outlives
  // everything that uses its path.
  test::TempDir dir;
  test::TestGame t{21};
  Game& g = t.g;
  std::string data() const { return dir.path.string(); }
  // Only sets the path. Storage stays untouched until prepare(), which lets a test put files into
  // the folder before the game first sees it.
  StorageGame() { g.opts.data_dir = data(); }
  void prepare() { prepare_save_storage(g); }
  // Writes slots the way the game does, with the key of this folder.
  void write(const std::vector<SaveSlot>& slots) {
    g.saves.存档 = slots;
    // A failed ASSERT returns from write() only; the calling test carries on and its later checks
    // fail as well.
    ASSERT_TRUE(write_save(g));
  }
};

// Two missing levels, "new" and "place", show that parent folders are created too. The save file
// exists but is empty, and an empty file must count as no slots rather than as damage.
TEST(Storage, FirstStartMakesTheFolderAndBothFiles) {
  test::TempDir dir;
  test::TestGame t(1);
  t.g.opts.data_dir = (dir.path / "new" / "place").string();
  prepare_save_storage(t.g);
  read_save_slots(t.g);
  EXPECT_TRUE(fs::is_regular_file(key_file_path(t.g.opts.data_dir)));
  EXPECT_EQ(slurp(save_file_path(t.g.opts.data_dir)), "");
  EXPECT_TRUE(t.g.saves.存档.empty());
  EXPECT_EQ(t.g.fb.tip.text, "") << "a first start has nothing to report";
}

TEST(Storage, WrittenSlotsReadBackInTheNextRun) {
  StorageGame a;
  a.prepare();
  const auto slots = test::ten_slots();
  a.write(slots);
  EXPECT_EQ(listing(a.dir.path), (std::vector<std::string>{"jm.txt", "qzvmjm.txt"}))
      << "no temporary file is left behind";

  // A second game with another seed: it can decode the slots only through the key stored in the
  // folder, not through anything left in the first game's memory.
  test::TestGame next(22);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  EXPECT_EQ(next.g.saves.存档, slots);
  EXPECT_TRUE(next.g.settings.三点一);
}

TEST(Storage, DamagedFileKeepsReadableSlotsAndACopyOfEverything) {
  StorageGame a;
  a.prepare();
  const auto slots = test::ten_slots();
  a.write(slots);
  const std::string key_before = slurp(key_file_path(a.data()));
  // Cut the "壹" out of the fourth slot.
  std::u32string text = utf8_to_u32(slurp(save_file_path(a.data())));
  // The slots are counted by their "壹", one in each, so the fourth one found belongs to index 3.
  // That is why begin() + 3 is the slot removed from the expected list below.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'壹' && ++seen == 4) {
      text.erase(i, 1);
      break;
    }
  }
  const std::string damaged = u32_to_utf8(text);
  spit(save_file_path(a.data()), damaged);
  auto readable = slots;
  readable.erase(readable.begin() + 3);

  test::TestGame next(23);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  EXPECT_EQ(next.g.saves.存档, readable);
  EXPECT_EQ(next.g.fb.tip.text, kTipSaveDamaged);
  EXPECT_EQ(slurp(key_file_path(a.data())), key_before) << "the key file is left alone";
  EXPECT_EQ(slurp(save_file_path(a.data())), damaged) << "nothing is written before the map";
  const auto kept = copies(a.dir.path, "qzvmjm.txt.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(slurp(kept[0]), damaged);

  // The next write holds the readable slots; the copy keeps the rest.
  ASSERT_TRUE(write_save(next.g));
  // A third start proves that the rewritten file is whole: the same nine slots load, and no tip
  // appears.
  test::TestGame third(24);
  third.g.opts.data_dir = a.data();
  prepare_save_storage(third.g);
  read_save_slots(third.g);
  EXPECT_EQ(third.g.saves.存档, readable);
  EXPECT_EQ(third.g.fb.tip.text, "");
  EXPECT_EQ(slurp(kept[0]), damaged);
}

// --- damage of every everyday kind -------------------------------------------------------

// Where a piece of a save file stands among its characters.
struct Span {
  // Half-open: begin is the first character, end is one past the last. Both count characters of
  // the whole text, not bytes.
  std::size_t begin = 0, end = 0;
};

// Splits a range at a separator and leaves the separators out. Positions stay relative to the
// whole text, so a result can be passed in again as the next range. For "ab芬cd" with the range {0,
// 5} it gives {0, 2} and {3, 5}. There is always at least one piece, and an empty range gives one
// empty piece.
std::vector<Span> pieces(std::u32string_view text, Span within, char32_t sep) {
  std::vector<Span> out;
  std::size_t start = within.begin;
  for (std::size_t i = within.begin; i < within.end; ++i) {
    if (text[i] == sep) {
      out.push_back({start, i});
      start = i + 1;
    }
  }
  out.push_back({start, within.end});
  return out;
}

// The file as the game wrote it, before the damage.
struct Original {
  // The same file twice: bytes for damage below the level of characters, code points for finding
  // fields. The map lets a case encode a wrong number with the right key, and data is the folder,
  // for the case that swaps the key file.
  std::string text;
  std::u32string chars;
  DigitMap map;
  std::string data;

  // Skips the 8 header characters and the 7 of the trailer, then splits at the slot separator.
  // Slots count from 0, and at() throws if the layout has fewer, so a changed format fails loudly.
  Span slot(std::size_t n) const { return pieces(chars, {8, chars.size() - 7}, U'芬').at(n); }
  // Narrows down step by step: the part of the slot before "壹" holds the heroes, "駝" divides them
  // and "獁" divides the fields of the first one. The cases use field 0 for the level, 1 for the
  // experience, 2 for the equipment, 5 for the souls and 6 for the bag.
  Span hero_field(std::size_t slot_index, std::size_t field) const {
    const Span heroes = pieces(chars, slot(slot_index), U'壹').at(0);
    return pieces(chars, pieces(chars, heroes, U'駝').at(0), U'獁').at(field);
  }
  // The byte at which a character starts.
  std::size_t byte_of(std::size_t index) const {
    // Encodes the text before the character and counts its bytes. Hence byte_of(i + 1) - 1 is the
    // last byte of character i, which the bit flip cases rely on.
    return u32_to_utf8(std::u32string_view(chars).substr(0, index)).size();
  }
  // The change works on a copy, so spans computed from chars match it until the first insertion or
  // removal.
  std::string with_chars(const std::function<void(std::u32string&)>& change) const {
    std::u32string c = chars;
    change(c);
    return u32_to_utf8(c);
  }
  // The XOR is done on unsigned char because plain char may be signed and these bytes are above
  // 0x7F.
  std::string flipped(std::size_t byte, unsigned char mask) const {
    std::string t = text;
    t[byte] = static_cast<char>(static_cast<unsigned char>(t[byte]) ^ mask);
    return t;
  }
  std::string cut_at(std::size_t index) const { return u32_to_utf8(chars.substr(0, index)); }
};

using Slots = std::vector<SaveSlot>;
using Survivors = std::function<Slots(const Slots&)>;

Slots all(const Slots& slots) {
  return slots;
}
// The indexes are those of the full list, counted from 0 before anything is removed: without({5,
// 6}) drops the sixth and the seventh slot.
Survivors without(std::vector<std::size_t> gone) {
  return [gone](const Slots& slots) {
    Slots out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (std::find(gone.begin(), gone.end(), i) == gone.end()) out.push_back(slots[i]);
    }
    return out;
  };
}
// What a cut file leaves: the slots before the cut. n must not exceed the number of slots.
Survivors first(std::size_t n) {
  return [n](const Slots& slots) { return Slots(slots.begin(), slots.begin() + long(n)); };
}
// The second slot, index 1, is used because ten_slots leaves the bag empty at indexes divisible by
// 3; erasing from an empty bag would be undefined.
Slots without_first_bag_item_of_slot_2(const Slots& slots) {
  auto out = slots;
  out[1].heroes[0].bag.erase(out[1].heroes[0].bag.begin());
  return out;
}

// One kind of damage: what it does to the file, which slots must load unchanged, and what the
// game does about it.
struct DamageCase {
  const char* name;
  // Returns the bytes to store as the save file. It may also change the folder itself, as the case
  // with the foreign key does.
  std::function<std::string(const Original&)> damage;
  Survivors survives;
  std::string_view tip;  // what the player is told at start ("" nothing)
  bool kept;             // the original bytes are copied aside
  bool refused;          // no write of the run replaces the file
};

// GoogleTest prints a failing parameter through this operator; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const DamageCase& c) {
  return out << c.name;
}

std::vector<DamageCase> damage_cases() {
  // A default string_view is empty and compares equal to "", so it stands for a start without a
  // tip.
  const std::string_view kNone;
  return {
      {"TrailingNewline", [](const Original& o) { return o.text + "\n"; }, all, kNone, false,
       false},
      {"CrlfLineEnd", [](const Original& o) { return o.text + "\r\n"; }, all, kNone, false, false},
      {"ByteOrderMarkAndBlankLines",
       [](const Original& o) { return "\xEF\xBB\xBF" + o.text + " \r\n\r\n"; }, all, kNone, false,
       false},
      {"NoHeader",
       [](const Original& o) { return o.text.substr(std::string("犇犇伍駝墨獵翼喰").size()); }, all,
       kNone, false, false},
      {"CutInsideTheTrailer", [](const Original& o) { return o.cut_at(o.chars.size() - 3); }, all,
       kNone, false, false},
      {"CutBeforeTheTrailer", [](const Original& o) { return o.cut_at(o.chars.size() - 7); }, all,
       kTipSaveDamaged, true, false},
      {"CutInsideABag",
       [](const Original& o) {
         // Index 7 has a filled bag, so the middle of the field falls inside item data. The cut
         // slot is dropped whole, leaving indexes 0 to 6.
         const Span bag = o.hero_field(7, 6);
         return o.cut_at((bag.begin + bag.end) / 2);
       },
       first(7), kTipSaveDamaged, true, false},
      {"CutInsideTheLastProgressNumber",
       [](const Original& o) { return o.cut_at(o.chars.size() - 7 - 5); }, first(9),
       kTipSaveDamaged, true, false},
      {"CutRightAfterASlotSeparator", [](const Original& o) { return o.cut_at(o.slot(5).begin); },
       first(5), kTipSaveDamaged, true, false},
      {"KeyFileOfAnotherInstallation",
       [](const Original& o) {
         // The save text is returned unchanged; the damage is a side effect on the key file. The
         // fixed seed makes the foreign key the same on each run.
         Rng rng(99);
         KeyFile other = 加密(rng);
         other.selector = encode_selector(static_cast<int>(other.selector));
         spit(key_file_path(o.data), key_file_text(other));
         return o.text;
       },
       [](const Slots&) { return Slots{}; }, kTipKeyMismatch, true, true},
      {"ThreeCharactersInsideTheSouls",
       [](const Original& o) {
         // Damage in a field of the hero itself costs the whole slot, while the same insertion in
         // a bag item, in the next case, costs that item alone.
         return o.with_chars([&](auto& c) { c.insert(o.hero_field(0, 5).begin + 5, U"天地玄"); });
       },
       without({0}), kTipSaveDamaged, true, false},
      {"ThreeCharactersInsideABagItem",
       [](const Original& o) {
         return o.with_chars([&](auto& c) { c.insert(o.hero_field(1, 6).begin + 3, U"天地玄"); });
       },
       without_first_bag_item_of_slot_2, kTipSaveDamaged, true, false},
      {"ExtraFieldSeparatorInAHero",
       [](const Original& o) {
         // One more "獁" gives the hero an extra field and shifts those after it, so the values can
         // no longer be assigned and the slot is left out.
         return o.with_chars([&](auto& c) { c.insert(o.hero_field(8, 1).begin + 4, U"獁"); });
       },
       without({8}), kTipSaveDamaged, true, false},
      {"LostSlotSeparator",
       [](const Original& o) {
         // Removes the separator just before index 6. Indexes 5 and 6 run together into one piece,
         // so both are lost and their neighbours are not.
         return o.with_chars([&](auto& c) { c.erase(o.slot(6).begin - 1, 1); });
       },
       without({5, 6}), kTipSaveDamaged, true, false},
      {"BitFlipBreakingACharacterOfALevel",
       [](const Original& o) { return o.flipped(o.byte_of(o.hero_field(2, 0).begin) + 1, 0x40); },
       without({2}), kTipSaveDamaged, true, false},
      {"BitFlipTurningADigitIntoAnotherCharacter",
       [](const Original& o) {
         // Flips the lowest bit in the last byte of the first character of the souls. The byte
         // remains a continuation byte, so the result is valid UTF-8 but a different character.
         return o.flipped(o.byte_of(o.hero_field(4, 5).begin + 1) - 1, 0x01);
       },
       without({4}), kTipSaveDamaged, true, false},
      {"BitFlipInAFiller",
       [](const Original& o) {
         // The same flip on the second character of the experience, which carries no value:
         // everything loads, and the start reports nothing.
         return o.flipped(o.byte_of(o.hero_field(3, 1).begin + 2) - 1, 0x01);
       },
       all, kNone, false, false},
      {"InvalidUtf8InsideAnExperience",
       [](const Original& o) {
         std::string t = o.text;
         // The byte 0xFF occurs nowhere in valid UTF-8. It is inserted by byte position because a
         // u32string could not hold it as a broken byte.
         t.insert(o.byte_of(o.hero_field(3, 1).begin + 4), "\xff");
         return t;
       },
       without({3}), kTipSaveDamaged, true, false},
      {"ItemIdTheKeyCannotHaveWritten",
       [](const Original& o) {
         return o.with_chars([&](auto& c) {
           const Span bag = o.hero_field(1, 6);
           // The first "蒂" after the start of the bag ends the id of its first item, so the
           // replacement touches the id and leaves the item's other fields alone.
           const std::size_t id_end = c.find(U'蒂', bag.begin);
           Rng rng(5);
           c.replace(bag.begin, id_end - bag.begin, 数转字(o.map, 400, rng));
         });
       },
       without_first_bag_item_of_slot_2, kTipSaveDamaged, true, false},
      {"LevelOutOfRange",
       [](const Original& o) {
         return o.with_chars([&](auto& c) {
           const Span level = o.hero_field(5, 0);
           Rng rng(6);
           // Encoded with the file's own map, 900 is perfectly readable and merely out of range.
           // That is why the slot stays, with its level brought down to the cap, and the tip
           // speaks of a repair instead of damage.
           c.replace(level.begin, level.end - level.begin, 数转字(o.map, 900, rng));
         });
       },
       [](const Slots& slots) {
         auto out = slots;
         out[5].heroes[0].level = data::kLevelCap;
         return out;
       },
       kTipSaveRepaired, true, false},
      {"JunkAfterTheTrailer",
       [](const Original& o) { return o.text + std::string(3, '\0') + "junk"; }, all,
       kTipSaveDamaged, true, false},
      {"JunkPastTheSizeCap",
       [](const Original& o) { return o.text + std::string(kMaxSaveFileBytes, 'j'); }, all,
       kTipSaveDamaged, true, false},
  };
}

// Whether a file holds exactly these bytes (compared piece by piece: some are large).
bool holds(const fs::path& file, const std::string& bytes) {
  // The size is compared first, so a longer file cannot pass on a matching beginning. The error
  // code keeps a missing file from throwing; it simply counts as not equal.
  std::error_code ec;
  if (fs::file_size(file, ec) != bytes.size() || ec) return false;
  std::ifstream in(file, std::ios::binary);
  // Reads pieces of 1 << 20 bytes, 1048576 each. A read that yields nothing before the end ends
  // the loop with false instead of repeating forever.
  std::vector<char> buf(1 << 20);
  for (std::size_t at = 0; at < bytes.size();) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n == 0 || bytes.compare(at, n, buf.data(), n) != 0) return false;
    at += n;
  }
  return true;
}

class SaveDamage : public testing::TestWithParam<DamageCase> {};

// Whatever the damage: every slot that can be read loads unchanged, the original bytes are kept
// aside (once) whenever anything was left out or repaired, the player is told, and the next
// arrival on the map never writes away what was read, nor replaces a file it could not read.
TEST_P(SaveDamage, KeepsWhatCanBeReadAndTheOriginalAndNoWriteLosesIt) {
  const DamageCase& c = GetParam();
  const Slots slots = test::ten_slots();
  StorageGame a;
  a.prepare();
  a.write(slots);
  const fs::path save = save_file_path(a.data());
  // Taken before the damage runs, since a case may replace the key file. The key read after it is
  // the one the game must leave alone.
  const std::string original_key = slurp(key_file_path(a.data()));
  const Original o{slurp(save), utf8_to_u32(slurp(save)), a.g.saves.map, a.data()};
  const std::string damaged = c.damage(o);
  spit(save, damaged);
  const std::string key = slurp(key_file_path(a.data()));
  const Slots expected = c.survives(slots);

  // Two starts with the same file make one copy of it.
  for (int start = 0; start < 2; ++start) {
    // Only the second start goes on to write. The first one ends after its checks, so the second
    // meets the same damaged file and must not add another copy.
    test::TestGame t(30 + start);
    t.g.opts.data_dir = a.data();
    prepare_save_storage(t.g);
    read_save_slots(t.g);
    EXPECT_EQ(t.g.saves.存档, expected);
    EXPECT_EQ(t.g.fb.tip.text, c.tip);
    EXPECT_EQ(t.g.saves.write_refusal.empty(), !c.refused);
    const auto kept = copies(a.dir.path, "qzvmjm.txt.damaged-");
    ASSERT_EQ(kept.size(), c.kept ? 1u : 0u) << "start " << start;
    if (c.kept) {
      EXPECT_TRUE(holds(kept[0], damaged)) << "the copy holds the original bytes";
    }
    EXPECT_TRUE(holds(save, damaged)) << "nothing is written before the map";
    if (start == 0) continue;

    // The next arrival on the map writes the slot list, or is refused.
    show_tip(t.g, "", 0);
    EXPECT_EQ(write_save(t.g), !c.refused);
    if (c.refused) {
      EXPECT_TRUE(holds(save, damaged)) << "a file that may hold more is never replaced";
      EXPECT_EQ(t.g.fb.tip.text, c.tip);
      continue;
    }
    // Reads back what was just written: the same slots without a tip, and no further copy, because
    // the new file is clean.
    test::TestGame after(40);
    after.g.opts.data_dir = a.data();
    prepare_save_storage(after.g);
    read_save_slots(after.g);
    EXPECT_EQ(after.g.saves.存档, expected) << "every slot that was read is written";
    EXPECT_EQ(after.g.fb.tip.text, "");
    EXPECT_EQ(copies(a.dir.path, "qzvmjm.txt.damaged-").size(), c.kept ? 1u : 0u);
  }
  EXPECT_EQ(slurp(key_file_path(a.data())), key) << "the key file is left alone";
  // True only for the case that swapped the key. Its save file was never replaced, so the old key
  // must bring back all ten slots.
  if (key != original_key) {
    // With its own key back, the file that was kept as it was loads whole.
    spit(key_file_path(a.data()), original_key);
    test::TestGame back(41);
    back.g.opts.data_dir = a.data();
    prepare_save_storage(back.g);
    read_save_slots(back.g);
    EXPECT_EQ(back.g.saves.存档, slots);
    EXPECT_EQ(back.g.fb.tip.text, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveDamage, testing::ValuesIn(damage_cases()),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                           // GoogleTest builds the test names from this, so each case name must be
                           // unique and contain only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

// The whole game from the keyboard: a save file that an editor gave a line end loads every item
// and is written back whole when the map is reached; a save file under another installation's
// key is never written over, not even for a new save.
TEST(Storage, ScriptedRunsReachTheMapWithoutLosingASave) {
  test::TempDir dir;
  const std::string data = dir.file("data");
  auto slots = test::ten_slots();
  slots[0].progress[1] = 11;  // the slot played keeps its tenth skill: the underworld is cleared
  {
    test::TestGame t(50);
    t.g.opts.data_dir = data;
    prepare_save_storage(t.g);
    t.g.saves.存档 = slots;
    ASSERT_TRUE(write_save(t.g));
  }
  const fs::path save = save_file_path(data);
  // The line end is added after the write, and the text is read again afterwards, so "before"
  // includes it and the comparison below shows whether the map wrote.
  spit(save, slurp(save) + "\r\n");
  const std::string before = slurp(save);
  std::ofstream(dir.file("load.txt")) << "130 tap g\n135 tap s\n140 tap g\n150 tap g\n";
  const auto run = [&](const std::string& keys) {
    // Both runs dump the state of frame 400 to the same end.json, so the result of one run has to
    // be read before the next one starts.
    return test::run_cli({"--headless", "--seed", "9", "--frames", "400", "--input", dir.file(keys),
                          "--dump", "400:" + dir.file("end.json")},
                         data);
  };
  test::RunResult r = run("load.txt");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(test::read_json(dir.file("end.json"))["loop"], "map");
  EXPECT_NE(slurp(save), before) << "the map wrote the save";
  test::TestGame loaded(51);
  loaded.g.opts.data_dir = data;
  prepare_save_storage(loaded.g);
  read_save_slots(loaded.g);
  // Compares with the list from before the run, which also shows that reaching the map changed
  // nothing in the slot being played.
  EXPECT_EQ(loaded.g.saves.存档, slots) << "every item of every slot, as it was";
  EXPECT_TRUE(copies(data, "qzvmjm.txt.damaged-").empty()) << "a line end is no damage";

  // Another installation's key: nothing loads, and a new save is not written over the file.
  const std::string own_key = slurp(key_file_path(data));
  Rng rng(77);
  KeyFile other = 加密(rng);
  other.selector = encode_selector(static_cast<int>(other.selector));
  spit(key_file_path(data), key_file_text(other));
  const std::string kept_file = slurp(save);
  std::ofstream(dir.file("new.txt")) << "130 tap g\n140 tap g\n150 tap g\n160 tap g\n"
                                     << "230 tap d\n240 tap g\n";
  r = run("new.txt");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto end = test::read_json(dir.file("end.json"));
  EXPECT_EQ(end["loop"], "map");
  EXPECT_EQ(end["slots"].size(), 1u) << "the new save is played";
  EXPECT_EQ(slurp(save), kept_file);
  EXPECT_EQ(end["tip"]["text"], kTipKeyMismatch) << "the map says why it did not save";
  ASSERT_EQ(copies(data, "qzvmjm.txt.damaged-").size(), 1u);
  EXPECT_EQ(slurp(copies(data, "qzvmjm.txt.damaged-")[0]), kept_file);
  spit(key_file_path(data), own_key);
  test::TestGame back(52);
  back.g.opts.data_dir = data;
  prepare_save_storage(back.g);
  read_save_slots(back.g);
  EXPECT_EQ(back.g.saves.存档, slots) << "with its own key back, nothing was lost";
}

TEST(Storage, OversizedAndUnreadableFilesAreKeptAside) {
  StorageGame a;
  a.prepare();
  // Unlike the case with junk past the size cap, there is no readable slot at the front here, so
  // nothing loads. The copy must have the full size, 10 bytes over the cap, and not stop at the
  // limit.
  std::string big(kMaxSaveFileBytes + 10, 'x');
  spit(save_file_path(a.data()), big);
  read_save_slots(a.g);
  EXPECT_TRUE(a.g.saves.存档.empty());
  EXPECT_EQ(a.g.fb.tip.text, kTipSaveDamaged);
  const auto kept = copies(a.dir.path, "qzvmjm.txt.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(fs::file_size(kept[0]), big.size());
}

TEST(Storage, RepairedValuesAreReportedOnce) {
  StorageGame a;
  a.prepare();
  auto slots = test::ten_slots();
  // Both bad values reach the file unchanged and are corrected on reading: the level drops to the
  // cap and the talent from 50 to 20. Two repairs in different slots still give one tip and one
  // copy.
  slots[2].heroes[0].level = 900;
  slots[5].heroes[0].talents[1] = 50;
  a.write(slots);
  test::TestGame next(25);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  EXPECT_EQ(next.g.fb.tip.text, kTipSaveRepaired);
  EXPECT_EQ(next.g.saves.存档[2].heroes[0].level, data::kLevelCap);
  EXPECT_EQ(next.g.saves.存档[5].heroes[0].talents[1], 20);
  EXPECT_EQ(copies(a.dir.path, "qzvmjm.txt.damaged-").size(), 1u)
      << "the values as they were are kept before the repaired ones are written";
}

TEST(Storage, StartUpRemovesOnlyTheTempFilesOfWritesThatDied) {
  StorageGame a;
  const fs::path dir = a.dir.path;
  // No process has a number this large.
  const std::vector<std::string> dead = {"qzvmjm.txt.tmp-999999999", "jm.txt.tmp-999999998"};
  // One reason each for staying: the process is alive, the suffix is not purely a number, the file
  // is not one of the game's, or the number is missing.
  const std::vector<std::string> kept = {
      "jm.txt.tmp-" + std::to_string(::getppid()),  // a write that may still be going on
      "qzvmjm.txt.tmp-12ab", "notes.txt.tmp-999999999", "qzvmjm.txt.tmp-"};
  for (const auto& n : dead) spit(dir / n, "half a save");
  for (const auto& n : kept) spit(dir / n, "not ours to remove");
  // Called only now, because the cleanup happens during preparation and the files have to be there
  // first.
  a.prepare();
  for (const auto& n : dead) EXPECT_FALSE(fs::exists(dir / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir / n)) << n;
}

TEST(Storage, LongPetNamesAreRenamedAtStart) {
  StorageGame a;
  a.prepare();
  auto slots = test::ten_slots();
  // Five characters, one more than the name in the bag below that must be kept. Equipment position
  // 6 is where sample_hero puts the pet.
  slots[0].heroes[0].equipment[6].pet_given_name = "欧阳子衿云";
  slots[0].heroes[0].bag.push_back(test::sample_pet("鲨鱼", "诸葛长歌", 2));
  a.write(slots);
  test::TestGame next(26);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  const auto& h = next.g.saves.存档[0].heroes[0];
  EXPECT_NE(h.equipment[6].pet_given_name, "欧阳子衿云");
  EXPECT_LE(char_count(h.equipment[6].pet_given_name), 5);
  EXPECT_EQ(h.bag.back().pet_given_name, "诸葛长歌") << "four characters are kept";
}

TEST(Storage, APetWhoseNameCannotBeReadKeepsEverythingElse) {
  StorageGame a;
  a.prepare();
  const auto slots = test::ten_slots();
  a.write(slots);
  const fs::path save = save_file_path(a.data());
  const Original o{slurp(save), utf8_to_u32(slurp(save)), a.g.saves.map, a.data()};
  // One character less in the name of the pet at the last equipment position of slot 1.
  const Span equipment = o.hero_field(0, 2);
  // Equipment entries are divided by "尤" and the fields of an entry by "蒂". Position 6 is the pet,
  // and its field 11 is the given name.
  const Span pet = pieces(o.chars, equipment, U'尤').at(6);
  const Span name = pieces(o.chars, pet, U'蒂').at(11);
  spit(save, o.with_chars([&](auto& c) { c.erase(name.begin + 5, 1); }));

  test::TestGame next(27);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  auto loaded = next.g.saves.存档;
  ASSERT_EQ(loaded.size(), slots.size());
  auto& renamed = loaded[0].heroes[0].equipment[6];
  EXPECT_NE(renamed.pet_given_name, "");
  EXPECT_NE(renamed.pet_given_name, slots[0].heroes[0].equipment[6].pet_given_name);
  // Checks first that the pet got some other name, then puts the old one back in the copy, so that
  // a single comparison covers all the remaining data.
  renamed.pet_given_name = slots[0].heroes[0].equipment[6].pet_given_name;
  EXPECT_EQ(loaded, slots) << "the pet and everything else are as they were";
  EXPECT_EQ(next.g.fb.tip.text, kTipSaveRepaired);
  EXPECT_EQ(copies(a.dir.path, "qzvmjm.txt.damaged-").size(), 1u);
}

TEST(Storage, MissingKeyKeepsTheOldSaveAsideBeforeMakingANewKey) {
  StorageGame a;
  a.prepare();
  a.write(test::ten_slots());
  const std::string old = slurp(save_file_path(a.data()));
  // With the key gone the old text cannot be decoded. The next start must copy it aside and leave
  // an empty save file, so that the new key is never applied to the old text.
  fs::remove(key_file_path(a.data()));

  test::TestGame next(27);
  next.g.opts.data_dir = a.data();
  prepare_save_storage(next.g);
  read_save_slots(next.g);
  EXPECT_TRUE(next.g.saves.存档.empty());
  EXPECT_EQ(next.g.fb.tip.text, kTipKeyLost);
  const auto kept = copies(a.dir.path, "qzvmjm.txt.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(slurp(kept[0]), old);
  EXPECT_EQ(slurp(save_file_path(a.data())), "") << "not read with a key it was not written with";
}

TEST(Storage, WritingRestoresAKeyFileThatWentMissing) {
  StorageGame a;
  a.prepare();
  const std::string key = slurp(key_file_path(a.data()));
  fs::remove(key_file_path(a.data()));
  // The running game still holds its key, so the write can put back the identical key file.
  // Otherwise the slots just written would have no key to read them with.
  a.write(test::ten_slots());
  EXPECT_EQ(slurp(key_file_path(a.data())), key);
}

TEST(Storage, ASaveFileThatCannotBeOpenedIsNeverReplaced) {
  StorageGame a;
  a.prepare();
  // Something the reader cannot open stands where the save file should be.
  fs::remove(save_file_path(a.data()));
  // A directory in place of the file makes opening it for reading fail. The folder inside is the
  // marker checked at the end to show that nothing was removed or replaced.
  fs::create_directories(save_file_path(a.data()) / "slots");
  read_save_slots(a.g);
  EXPECT_TRUE(a.g.saves.存档.empty());
  EXPECT_EQ(a.g.saves.write_refusal, kTipSaveUnreadable);
  EXPECT_EQ(a.g.fb.tip.text, kTipSaveUnreadable);
  // The list is filled to show that the refusal comes from the failed read and not from having
  // nothing to write.
  a.g.saves.存档 = test::ten_slots();
  show_tip(a.g, "", 0);
  EXPECT_FALSE(write_save(a.g)) << "the unreadable file may hold every slot";
  EXPECT_EQ(a.g.fb.tip.text, kTipSaveUnreadable);
  EXPECT_TRUE(fs::is_directory(save_file_path(a.data()) / "slots"));
}

TEST(Storage, AFailedWriteKeepsTheOldFileAndSaysSo) {
  test::TempDir dir;
  std::string error;
  const fs::path target = dir.path / "file.txt";
  ASSERT_TRUE(write_file_atomically(target, "first", error)) << error;
  ASSERT_TRUE(write_file_atomically(target, "second", error)) << error;
  EXPECT_EQ(slurp(target), "second");
  // A directory in the way: the rename fails and the temporary file is cleaned up.
  const fs::path blocked = dir.path / "blocked";
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(write_file_atomically(blocked, "data", error));
  EXPECT_NE(error.find("blocked"), std::string::npos) << error;
  // The listing would reveal a temporary file left over from the failed rename.
  EXPECT_EQ(listing(dir.path), (std::vector<std::string>{"blocked", "file.txt"}));

  StorageGame a;
  a.prepare();
  fs::remove(save_file_path(a.data()));
  // Here read_save_slots is not called, so no refusal has been recorded. The write is really
  // attempted and fails, which gives kTipWriteFailed instead of the tip for an unreadable file.
  fs::create_directories(save_file_path(a.data()) / "in-the-way");
  a.g.saves.存档 = test::ten_slots();
  EXPECT_FALSE(write_save(a.g));
  EXPECT_EQ(a.g.fb.tip.text, kTipWriteFailed);
  EXPECT_FALSE(a.g.saves.last_write_ok);
}

TEST(Storage, KeyFileWithABadSelectorStopsTheGameAndChangesNothing) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data);
  Rng rng(4);
  const std::string rows = key_file_text(加密(rng));
  // "犇" takes 3 bytes in UTF-8, so adding 3 keeps the last one whole. The rows stay valid and only
  // the selector after them becomes a word.
  const std::string bad = rows.substr(0, rows.rfind("犇") + 3) + "seven";
  spit(key_file_path(data.string()), bad);
  spit(save_file_path(data.string()), "犇犇伍駝墨獵翼喰天犇犇？陆柒淼犇");
  const auto before = listing(data);
  const std::string save_before = slurp(save_file_path(data.string()));

  const test::RunResult r = test::run_cli({"--headless", "--frames", "5"}, data.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(key_file_path(data.string()).string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"seven\" is not a number"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
  // An unchanged listing means no copy, no temporary file and no new key: the game stops before it
  // touches the folder.
  EXPECT_EQ(listing(data), before);
  EXPECT_EQ(slurp(key_file_path(data.string())), bad);
  EXPECT_EQ(slurp(save_file_path(data.string())), save_before);

  // Without a save file, none is made either.
  fs::remove(save_file_path(data.string()));
  EXPECT_EQ(test::run_cli({"--headless", "--frames", "5"}, data.string()).code, 2);
  EXPECT_EQ(listing(data), std::vector<std::string>{"jm.txt"});
}

}  // namespace
}  // namespace vk
