/*
 * Checks the save file's text format from both sides: 存 writes slots as cipher text and 取 reads
 * them back with a report of what it had to change. Most tests write sample slots, alter the text
 * at a chosen separator or digit, and compare the slots and flags that come back. `repaired`
 * stands for values brought into range, `damaged` for content left out, and `key_mismatch` for a
 * file of another key; `must_keep()` tells that the original has to be put aside before the next
 * write. The cipher text changes with each writing, so tests compare slots or positions and not
 * whole texts, except for a file without slots.
 */
#include "save/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/rng.h"
#include "data/hero_tables.h"
#include "data/item_names.h"
#include "save_samples.h"
#include "support/cli.h"
#include "support/paths.h"

namespace vk {
namespace {

// Eight characters, or 24 bytes in UTF-8. One of them is "駝", which also joins heroes and progress
// numbers, so the header must come off before a body is split.
constexpr std::string_view kHeader = "犇犇伍駝墨獵翼喰";
// Seven characters, or 21 bytes. Code on UTF-32 text below uses the counts 8 and 7, while code on
// UTF-8 text uses the byte sizes of these constants.
constexpr std::string_view kTrailer = "犇犇？陆柒淼犇";

std::size_t count(std::u32string_view text, char32_t c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// The fields of the first hero of the first slot of a file, as the cipher text stands.
std::vector<std::u32string_view> first_hero_fields(const std::u32string& text) {
  // Peels the layers from the outside in: "芬" joins slots, "壹" ends the heroes and starts the
  // progress, "駝" joins heroes and "獁" joins a hero's fields. The text needs both header and
  // trailer, because 15 characters are taken off unchecked. The results are views into `text`,
  // which must outlive them and stay unchanged.
  const auto body = std::u32string_view(text).substr(8, text.size() - 8 - 7);
  const auto slot = split(body, U'芬')[0];
  const auto heroes = split(slot, U'壹')[0];
  return split(split(heroes, U'駝')[0], U'獁');
}

TEST(SaveFile, TenSlotsReadBackEqual) {
  Rng rng(11);
  const DigitMap map = test::sample_map();
  const auto slots = test::ten_slots();
  const std::string text = 存(slots, map, rng);
  EXPECT_EQ(text.substr(0, kHeader.size()), kHeader);
  EXPECT_EQ(text.substr(text.size() - kTrailer.size()), kTrailer);
  EXPECT_EQ(count(utf8_to_u32(text), U'芬'), 9u) << "ten slots are joined by nine";

  const SaveReadResult r = 取(text, map);
  EXPECT_FALSE(r.damaged);
  EXPECT_FALSE(r.repaired) << (r.problems.empty() ? "" : r.problems.front());
  EXPECT_TRUE(r.ids);
  ASSERT_EQ(r.slots.size(), slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(r.slots[i], slots[i]) << "slot " << i;

  // Written again with fresh fillers, the same slots.
  const std::string again = 存(slots, map, rng);
  // New fillers must change the text, yet the slots read from it stay equal. A test that compared
  // two writings directly would fail for this reason.
  EXPECT_NE(again, text);
  EXPECT_EQ(取(again, map).slots, slots);
}

TEST(SaveFile, OneSlotHasNoSlotSeparatorAndNoSlotsIsHeaderAndTrailer) {
  Rng rng(2);
  const DigitMap map = test::sample_map();
  auto slots = test::ten_slots();
  slots.resize(2);
  EXPECT_EQ(count(utf8_to_u32(存(slots, map, rng)), U'芬'), 1u);
  slots.resize(1);
  EXPECT_EQ(count(utf8_to_u32(存(slots, map, rng)), U'芬'), 0u);
  // Without slots there is no body and so no filler, which makes this the one output that can be
  // compared literally.
  EXPECT_EQ(存({}, map, rng), std::string(kHeader) + std::string(kTrailer));
  EXPECT_TRUE(取(存({}, map, rng), map).slots.empty());
  // An empty file is what a first start leaves on disk, so it has to count as no slots and not as
  // damage.
  EXPECT_TRUE(取("", map).slots.empty());
  EXPECT_FALSE(取("", map).damaged);
}

TEST(SaveFile, FieldsAreWrittenAsTheFormatSays) {
  Rng rng(3);
  const DigitMap map = test::sample_map();
  SaveSlot slot;
  slot.heroes.push_back(test::sample_hero(4, 1, true));
  slot.heroes[0].equipment[0] = test::sample_item("殁雷枪", 1, 2);
  slot.heroes[0].equipment[1] = test::sample_item("卷帘战袍", 0, 2);
  const auto text = utf8_to_u32(存({slot}, map, rng));
  const auto fields = first_hero_fields(text);
  // The order matters to the indexes below: level first, equipment third, skills fourth, hero code
  // fifth, bag seventh and talents eighth.
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_TRUE(fields[6].empty()) << "an empty bag writes nothing between its two separators";
  const auto equipment = split(fields[2], U'尤');
  ASSERT_EQ(equipment.size(), 7u);
  // The first entry of a name that stands twice in the item table is the one written.
  EXPECT_EQ(字转数(map, split(equipment[0], U'蒂')[0]).value, 120);
  EXPECT_EQ(字转数(map, split(equipment[1], U'蒂')[0]).value, 80);
  // An empty position: no id, nine digit groups, no owner.
  const auto empty = split(equipment[2], U'蒂');
  // Eleven parts are the id, nine numbers and the owner. The numbers of an empty position are
  // still written, one ten-character group each, so the part count is the same as for a real item.
  ASSERT_EQ(empty.size(), 11u);
  EXPECT_TRUE(empty.front().empty());
  EXPECT_TRUE(empty.back().empty());
  for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(empty[k].size(), 10u);
  // The pet's name: every character followed by eleven fillers.
  const auto pet = split(equipment[6], U'蒂');
  // A pet has a twelfth part, its given name. Four characters, each with eleven fillers, give 4 x
  // 12 = 48.
  ASSERT_EQ(pet.size(), 12u);
  EXPECT_EQ(pet[11].size(), 4u * 12u);
  // The hero code is the bare pair of characters from the map, with no fillers, unlike the numbers
  // around it.
  EXPECT_EQ(fields[4], (std::u32string{map.heroes[4][0], map.heroes[4][1]}));

  const auto back = 取(u32_to_utf8(text), map);
  ASSERT_EQ(back.slots.size(), 1u);
  EXPECT_EQ(back.slots[0].heroes[0].equipment[0].item_name, "殁雷枪");
  EXPECT_EQ(back.slots[0].heroes[0].equipment[6].pet_given_name, "欧阳子衿");
  // The empty field must come back as no items, not as one empty item.
  EXPECT_TRUE(back.slots[0].heroes[0].bag.empty());
}

TEST(SaveFile, OlderFilesKeepItemNamesAsText) {
  Rng rng(5);
  const DigitMap map = test::sample_map();
  SaveSlot slot;
  slot.heroes.push_back(test::sample_hero(0, 2, false));
  slot.progress = {3, 2, 2};  // older saves had three numbers
  std::u32string text = utf8_to_u32(存({slot}, map, rng));
  // Rewrite every item id as its name, as files without "柒" did, and drop the mark.
  const auto fields = first_hero_fields(text);
  std::u32string rebuilt;
  const auto rewrite_items = [&](std::u32string_view items) {
    std::u32string out;
    bool first = true;
    for (const auto item : split(items, U'尤')) {
      if (!first) out.push_back(U'尤');
      first = false;
      auto f = split(item, U'蒂');
      const ReadNumber id = 字转数(map, f[0]);
      // An empty position has no id to look up. Testing `f[0]` first keeps a number that was never
      // read from being used as an index into the table.
      std::u32string name =
          f[0].empty() ? U"" : utf8_to_u32(data::k掉落[static_cast<std::size_t>(id.value)]);
      out += name;
      for (std::size_t k = 1; k < f.size(); ++k) {
        out.push_back(U'蒂');
        out += f[k];
      }
    }
    return out;
  };
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k) rebuilt.push_back(U'獁');
    // Fields 2 and 6 are the equipment and the bag, the two that hold items. The others are copied
    // as they stand.
    rebuilt += (k == 2 || k == 6) ? rewrite_items(fields[k]) : std::u32string(fields[k]);
  }
  // The 15 characters taken off are the header's 8 and the trailer's 7. With a single slot, what
  // follows "壹" is its progress.
  const auto progress = split(std::u32string_view(text).substr(8, text.size() - 15), U'壹')[1];
  const std::u32string file =
      U"犇犇伍駝墨獵翼喰" + rebuilt + U"壹" + std::u32string(progress) + U"犇犇？陆淼犇";
  const SaveReadResult r = 取(u32_to_utf8(file), map);
  EXPECT_FALSE(r.ids);
  ASSERT_EQ(r.slots.size(), 1u);
  auto expected = slot;
  // The two progress numbers that older saves lack are read as 0. The last check of this test
  // makes sure that this filling up is not reported as a repair.
  expected.progress = {3, 2, 2, 0, 0};
  EXPECT_EQ(r.slots[0], expected);
  EXPECT_FALSE(r.repaired) << (r.problems.empty() ? "" : r.problems.front());
}

TEST(SaveFile, SlotWithoutItsMarkIsLeftOutAndTheOthersStay) {
  Rng rng(6);
  const DigitMap map = test::sample_map();
  const auto slots = test::ten_slots();
  std::u32string text = utf8_to_u32(存(slots, map, rng));
  // Remove the "壹" of the third slot.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // `seen` goes up only on a match, because `&&` skips the increment otherwise. Each slot has
    // one "壹", so the third match belongs to the slot at index 2.
    if (text[i] == U'壹' && ++seen == 3) {
      text.erase(i, 1);
      break;
    }
  }
  const SaveReadResult r = 取(u32_to_utf8(text), map);
  EXPECT_TRUE(r.damaged);
  // Nine slots still decode, so one lost mark must not make the key look wrong.
  EXPECT_FALSE(r.key_mismatch);
  auto expected = slots;
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(r.slots, expected);
}

// Values that read back whole but out of range are brought into range (the player is told);
// pieces the key could not have written are never read as another value: an item is left out,
// and a hero's own field takes its slot out with it.
TEST(SaveFile, OutOfRangeValuesAreRepairedAndUnreadablePiecesLeftOut) {
  Rng rng(7);
  const DigitMap map = test::sample_map();
  const std::u32string nine = 数转字(map, 9, rng);
  const std::u32string bad = U"犇犇犇犇犇犇犇犇犇犇";  // no digit of the map
  // Each call draws new fillers, so pieces with the same value differ in text, as they do in
  // written files.
  const auto num = [&](std::int64_t n) { return 数转字(map, n, rng); };
  const auto code = [&](int h) {
    return std::u32string{map.heroes[static_cast<std::size_t>(h)][0],
                          map.heroes[static_cast<std::size_t>(h)][1]};
  };
  // Builds one item of eleven parts: the given id, the number 1, eight zeros and an empty owner.
  // The id is passed as text so that a case can put a name, an unused id or nothing in its place.
  const auto item = [&](std::u32string id) {
    std::u32string s = id;
    for (int k = 0; k < 9; ++k) s += U"蒂" + num(k == 0 ? 1 : 0);
    return s + U"蒂";
  };
  std::u32string seven_empty = item(U"");
  for (int k = 1; k < 7; ++k) seven_empty += U"尤" + item(U"");
  // One talent short of the five that a hero needs. `hero` adds the fifth unless a case passes its
  // own list, so this value alone serves as the broken one.
  const std::u32string four_talents = num(0) + U"尤" + num(0) + U"尤" + num(0) + U"尤" + num(0);
  const auto hero = [&](std::u32string level, std::u32string hero_code, std::u32string bag,
                        std::u32string skills, std::u32string talents = {}) {
    if (talents.empty()) talents = four_talents + U"尤" + num(0);
    // Joins the eight fields in the order that the reader expects. The arguments come in another
    // order, with the bag ahead of the skills, so take care when adding a case.
    return level + U"獁" + num(0) + U"獁" + seven_empty + U"獁" + skills + U"獁" + hero_code +
           U"獁" + num(5) + U"獁" + bag + U"獁" + talents;
  };
  const auto file = [&](std::u32string heroes, std::u32string progress) {
    return u32_to_utf8(U"犇犇伍駝墨獵翼喰" + heroes + U"壹" + progress + U"犇犇？陆柒淼犇");
  };
  const std::u32string progress =
      num(1) + U"駝" + num(2) + U"駝" + num(3) + U"駝" + num(0) + U"駝" + num(0);
  // `kRepaired` expects the `repaired` flag alone. The other two expect `damaged` alone and differ
  // in whether the slot survives.
  enum Outcome { kRepaired, kItemLeftOut, kSlotLeftOut };
  struct Case {
    const char* what;
    std::string text;
    Outcome outcome;
    std::function<void(const SaveSlot&)> check;
  };
  // Thirty nines overflow 64 bits. The level is still a well-formed number, so it is brought down
  // to the cap and not treated as unreadable.
  std::u32string huge_level;
  for (int i = 0; i < 30; ++i) huge_level += nine;
  const auto none = [](const SaveSlot&) {};
  // The invalid bytes go in at byte 30. The header takes 24 bytes and each cipher character 3, so
  // they land after the second character of the level's group, between whole characters.
  const std::vector<Case> cases = {
      {"overflowing level", file(hero(huge_level, code(0), U"", U""), progress), kRepaired,
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, data::kLevelCap); }},
      {"skill of another hero",
       file(hero(num(3), code(2), U"", U"升龙斩尤巨石破尤巨石破"), progress), kRepaired,
       [](const SaveSlot& s) {
         // A cleared name leaves its place empty, so the skill that is kept stays second and does
         // not move up to the first key.
         EXPECT_EQ(s.heroes[0].skills, (std::vector<std::string>{"", "巨石破", ""}));
       }},
      {"level over the cap", file(hero(num(500), code(3), U"", U""), progress), kRepaired,
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, data::kLevelCap); }},
      {"level over the cap with the peach",
       file(hero(num(500), code(3), item(num(161)), U""), progress), kRepaired,
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, data::kPeachLevelCap); }},
      {"level 0", file(hero(num(0), code(3), U"", U""), progress), kRepaired,
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, 1); }},
      {"progress past the worlds",
       file(hero(num(1), code(0), U"", U""), num(40) + U"駝" + num(40) + U"駝" + num(40)),
       kRepaired,
       [](const SaveSlot& s) {
         // Each number has its own upper limit: 40, 40 and 40 come back as 10, 11 and 12. The two
         // missing numbers become 0.
         EXPECT_EQ(s.progress, (std::vector<std::int64_t>{10, 11, 12, 0, 0}));
       }},
      {"id past the table",
       file(hero(num(1), code(1), item(num(400)) + U"尤" + item(num(27)), U""), progress),
       kItemLeftOut,
       [](const SaveSlot& s) {
         ASSERT_EQ(s.heroes[0].bag.size(), 1u);
         // Id 400 is gone while its neighbour with id 27 stays, so one bad item does not cost the
         // rest of the bag.
         EXPECT_EQ(s.heroes[0].bag[0].item_name, "幽冥令牌");
       }},
      {"id of the gap", file(hero(num(1), code(1), item(num(96)), U""), progress), kItemLeftOut,
       [](const SaveSlot& s) { EXPECT_TRUE(s.heroes[0].bag.empty()); }},
      {"item name not in the table", file(hero(num(1), code(1), item(U"宝剑"), U""), progress),
       kItemLeftOut, [](const SaveSlot& s) { EXPECT_TRUE(s.heroes[0].bag.empty()); }},
      {"unreadable level", file(hero(bad, code(0), U"", U""), progress), kSlotLeftOut, none},
      {"unknown hero code", file(hero(num(3), U"犇犇", U"", U""), progress), kSlotLeftOut, none},
      {"four talents", file(hero(num(3), code(0), U"", U"", four_talents), progress), kSlotLeftOut,
       none},
      {"progress of four numbers",
       file(hero(num(1), code(0), U"", U""),
            num(1) + U"駝" + num(2) + U"駝" + num(3) + U"駝" + num(0)),
       kSlotLeftOut, none},
      {"invalid UTF-8 in the level",
       file(hero(num(1), code(0), U"", U""), progress).insert(30, "\xff\xc3"), kSlotLeftOut, none},
  };
  for (const auto& c : cases) {
    const SaveReadResult r = 取(c.text, map);
    EXPECT_EQ(r.repaired, c.outcome == kRepaired) << c.what;
    EXPECT_EQ(r.damaged, c.outcome != kRepaired) << c.what;
    EXPECT_TRUE(r.must_keep()) << c.what << ": the original must be kept before a write";
    EXPECT_FALSE(r.key_mismatch) << c.what;
    // The `check` of these cases is an empty function, and there is no slot to hand to it, so the
    // loop goes on before the indexing below.
    if (c.outcome == kSlotLeftOut) {
      EXPECT_TRUE(r.slots.empty()) << c.what << ": never a hero made up in its place";
      continue;
    }
    ASSERT_EQ(r.slots.size(), 1u) << c.what;
    ASSERT_FALSE(r.slots[0].heroes.empty()) << c.what;
    c.check(r.slots[0]);
  }
}

TEST(SaveFile, SlotsOrHeroesLeftOutMarkTheFileForKeeping) {
  Rng rng(10);
  const DigitMap map = test::sample_map();
  const auto sample = test::ten_slots();
  SaveSlot no_hero;  // nothing before its "壹"
  no_hero.progress = {1, 2, 3, 0, 0};
  SaveSlot three = sample[1];
  // The hero added next is the third only if this sample has two. If the samples change, this
  // stops the test before it checks the wrong thing.
  ASSERT_EQ(three.heroes.size(), 2u);
  three.heroes.push_back(test::sample_hero(4, 3, false));
  struct Case {
    const char* what;
    std::vector<SaveSlot> written, read;
  };
  // The second list is what must come back. The slot without a hero vanishes and its neighbours
  // close up; the slot with three heroes keeps its first two, which makes it equal to `sample[1]`.
  const Case cases[] = {
      {"a slot without a hero", {sample[0], no_hero, sample[2]}, {sample[0], sample[2]}},
      {"a third hero", {sample[0], three}, {sample[0], sample[1]}},
  };
  for (const auto& c : cases) {
    const SaveReadResult r = 取(存(c.written, map, rng), map);
    EXPECT_TRUE(r.damaged) << c.what << ": what the next write drops must be kept aside first";
    EXPECT_EQ(r.slots, c.read) << c.what;
  }
}

TEST(SaveFile, ReaderSurvivesArbitraryText) {
  const DigitMap map = test::sample_map();
  Rng rng(8);
  // Separators and marks of the format with four ordinary characters, so that random text often
  // has the outline of slots, heroes and items and gets past the first split.
  const std::u32string pieces = U"芬壹駝獁尤蒂犇？陆柒淼伍墨獵翼喰天地玄黄";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const auto n = rng.randint(0, 400);
    for (std::int64_t i = 0; i < n; ++i) {
      // About one draw in ten adds a raw byte, which mostly breaks the UTF-8. A draw of `n` = 0
      // gives the empty text.
      if (rng.randint(0, 9) == 0) {
        text.push_back(static_cast<char>(rng.randint(0, 255)));
      } else {
        append_utf8(text, pieces[static_cast<std::size_t>(rng.randint(0, pieces.size() - 1))]);
      }
    }
    const SaveReadResult r = 取(text, map);
    EXPECT_LE(r.slots.size(), static_cast<std::size_t>(kMaxSlots));
    for (const auto& s : r.slots) {
      EXPECT_GE(s.heroes.size(), 1u);
      EXPECT_LE(s.heroes.size(), 2u);
      EXPECT_EQ(s.progress.size(), 5u);
      // What was read is written and read again unchanged.
      EXPECT_EQ(取(存({s}, map, rng), map).slots, std::vector<SaveSlot>{s});
    }
  }
}

// A separator gained or lost inside an equipped item breaks that item, but every other item stays
// at its own position.
TEST(SaveFile, ABrokenEquippedItemLeavesTheOthersAtTheirPositions) {
  Rng rng(16);
  const DigitMap map = test::sample_map();
  SaveSlot slot;
  slot.heroes.push_back(test::sample_hero(3, 2, false));
  const std::u32string text = utf8_to_u32(存({slot}, map, rng));
  // Where the equipment field of the only hero starts, and where its items are joined.
  const std::size_t start = text.find(U'獁', text.find(U'獁') + 1) + 1;
  std::vector<std::size_t> joins;
  for (std::size_t i = start; text[i] != U'獁'; ++i) {
    if (text[i] == U'尤') joins.push_back(i);
  }
  // Seven positions have six separators between them. `joins[k]` is the one after position k,
  // which the cases below rely on.
  ASSERT_EQ(joins.size(), 6u);
  struct Case {
    const char* what;
    std::u32string text;
    std::vector<std::size_t> emptied;
  };
  // The second item starts at `joins[0] + 1`, so the new separator falls after its 14th character
  // and gives eight pieces. Without `joins[3]` there are six, with positions 3 and 4 run together.
  // A reader that just counted pieces would shift the items behind the break.
  const std::vector<Case> cases = {
      {"a separator gained inside the second item",
       std::u32string(text).insert(joins[0] + 15, U"尤"),
       {1}},
      {"the separator between the fourth and fifth lost",
       std::u32string(text).erase(joins[3], 1),
       {3, 4}},
  };
  for (const auto& c : cases) {
    const SaveReadResult r = 取(u32_to_utf8(c.text), map);
    EXPECT_TRUE(r.damaged) << c.what;
    ASSERT_EQ(r.slots.size(), 1u) << c.what;
    auto expected = slot;
    for (const std::size_t k : c.emptied) expected.heroes[0].equipment[k] = Item{};
    EXPECT_EQ(r.slots[0], expected) << c.what;
  }
}

// The key-binding view moves skills between keys: a skill of the hero's own row is kept at any
// key, once; another hero's, an unknown or a repeated name is cleared where it stands.
TEST(SaveFile, ASkillReadsBackAtWhateverKeyItWasMovedTo) {
  Rng rng(12);
  const DigitMap map = test::sample_map();
  const auto& row = data::k技名[2];
  SaveSlot slot;
  slot.heroes.push_back(test::sample_hero(2, 4, false));
  // The fourth skill of the row stands at the eighth key, which must come back as it is and
  // without a repair.
  slot.heroes[0].skills = {"", "", "", "", "", "", "", std::string(row[3]), "", ""};
  slot.heroes.push_back(test::sample_hero(4, 5, true));
  auto& reversed = slot.heroes[1].skills;
  for (std::size_t k = 0; k < 10; ++k) reversed[k] = data::k技名[4][9 - k];
  SaveReadResult r = 取(存({slot}, map, rng), map);
  EXPECT_FALSE(r.must_keep()) << (r.problems.empty() ? "" : r.problems.front());
  ASSERT_EQ(r.slots.size(), 1u);
  EXPECT_EQ(r.slots[0], slot);
  EXPECT_EQ(r.slots[0].heroes[0].skills[7], row[3]);

  auto odd = slot;
  // The repeated `row[3]` stands at index 3, its own place in the row, and is still the one
  // cleared: the first one met is kept, wherever it stands.
  odd.heroes[0].skills = {std::string(row[3]),
                          std::string(data::k技名[0][3]),
                          "筋斗云步",
                          std::string(row[3]),
                          "",
                          "",
                          "",
                          std::string(row[9]),
                          "",
                          ""};
  r = 取(存({odd}, map, rng), map);
  EXPECT_TRUE(r.repaired);
  ASSERT_EQ(r.slots.size(), 1u);
  EXPECT_EQ(r.slots[0].heroes[0].skills,
            (std::vector<std::string>{std::string(row[3]), "", "", "", "", "", "",
                                      std::string(row[9]), "", ""}));
}

// A file written with another key decodes to next to nothing; a damaged one still decodes
// mostly.  Only the first is a key that does not fit.
TEST(SaveFile, AnotherKeyIsToldApartFromDamage) {
  Rng rng(13);
  const DigitMap ours = test::sample_map();
  // A key made of the ten characters from index 40 of the alphabet, so the alphabet must have at
  // least 50.
  const DigitMap theirs = make_digit_map(cipher_alphabet().substr(40, 10));
  const auto slots = test::ten_slots();
  // One slot gives the reader the least to judge by, so a foreign key has to be recognised from a
  // short file as well as from a full one.
  for (const std::size_t n : {std::size_t{1}, std::size_t{10}}) {
    const std::vector<SaveSlot> some(slots.begin(), slots.begin() + static_cast<long>(n));
    const SaveReadResult r = 取(存(some, theirs, rng), ours);
    EXPECT_TRUE(r.key_mismatch) << n << " slots";
    EXPECT_TRUE(r.must_keep());
    EXPECT_TRUE(r.slots.empty()) << "nothing decoded with the wrong key is believed";
  }
  // Slot 1 of two damaged beyond reading: the key still fits.
  std::u32string text = utf8_to_u32(存({slots[0], slots[1]}, ours, rng));
  const auto at = text.find(U'獁');
  // The first hero's level starts right after the 8 header characters, and the first character of
  // each group carries the digit. Steps of 10 therefore hit the digits and leave the fillers: a
  // level of two digits loses characters 8 and 18.
  for (std::size_t k = 8; k < at; k += 10) text[k] = U'x';  // no digit of any key
  SaveReadResult r = 取(u32_to_utf8(text), ours);
  EXPECT_FALSE(r.key_mismatch);
  EXPECT_TRUE(r.damaged);
  EXPECT_EQ(r.slots, std::vector<SaveSlot>{slots[1]});
  // Text with no record in it is damage, not a foreign key: the next write may replace it.
  for (const std::string& junk : std::vector<std::string>{"xyz", "天壹地", std::string(64, '\0')}) {
    r = 取(junk, ours);
    EXPECT_FALSE(r.key_mismatch) << junk;
    EXPECT_TRUE(r.damaged) << junk;
    EXPECT_TRUE(r.slots.empty());
  }
}

// Item ids are told from item names by their shape, so the format of a file does not hang on
// its last characters.
TEST(SaveFile, ItemIdsAreKnownByTheirShape) {
  // An id has at least one group of ten characters. Reading items by shape works as long as names
  // stay shorter, so a longer name added to the table has to fail here.
  for (const auto name : data::k掉落) {
    EXPECT_LT(utf8_to_u32(name).size(), 10u) << name << ": a name as long as an id";
  }
  Rng rng(14);
  const DigitMap map = test::sample_map();
  const auto slots = test::ten_slots();
  const std::string text = 存(slots, map, rng);
  const std::string header(kHeader), trailer(kTrailer);
  // Sizes here are in bytes, since the text is UTF-8. What is left is the slots alone, to which
  // each case adds its own ends.
  const std::string body = text.substr(header.size(), text.size() - header.size() - trailer.size());
  struct Case {
    const char* what;
    std::string text;
    bool damaged;
  };
  // The older trailer has no "柒", yet `ids` must still be true because the items themselves are
  // ids. Of the five, only a header with no trailer at all counts as damage.
  const Case cases[] = {
      {"without its trailer", header + body, true},
      {"with a trailer cut after its fourth mark", header + body + "犇犇？陆", false},
      {"with the trailer of older files", header + body + "犇犇？陆淼犇", false},
      {"without its header", body + trailer, false},
      {"with neither", body, false},
  };
  for (const auto& c : cases) {
    const SaveReadResult r = 取(c.text, map);
    EXPECT_EQ(r.slots, slots) << c.what;
    EXPECT_TRUE(r.ids) << c.what;
    EXPECT_EQ(r.damaged, c.damaged) << c.what << ": a header without a trailer was cut";
    EXPECT_FALSE(r.repaired) << c.what;
  }
}

// The seed files of the reader's fuzz test: a byte 1, then a file under the key of the first ten
// alphabet characters, damaged one everyday way each.  What each must read as.
TEST(SaveFile, FuzzSeedFilesReadAsTheirDamageSays) {
  struct Case {
    const char* file;
    std::size_t slots;
    bool damaged;
    bool key_mismatch;
  };
  const Case cases[] = {
      {"one-slot", 1, false, false},
      {"two-slots", 2, false, false},
      {"trailing-crlf", 1, false, false},
      {"bom-and-newline", 1, false, false},
      {"no-header", 1, false, false},
      {"cut-inside-trailer", 1, false, false},
      {"older-names-as-text", 1, false, false},
      {"cut-before-trailer", 1, true, false},
      {"cut-inside-second-slot", 1, true, false},
      {"junk-after-trailer", 1, true, false},
      {"three-characters-in-souls", 0, true, false},
      {"bit-flip-broken-byte", 0, true, false},
      {"invalid-utf8-byte", 0, true, false},
      {"lost-slot-separator", 0, true, false},
      {"extra-field-separator", 0, true, false},
      {"another-key", 0, true, true},
  };
  const DigitMap map = test::sample_map();
  const std::filesystem::path dir =
      std::filesystem::path(test::source_dir()) / "tests/fuzz/corpus/save_reader";
  std::size_t files = 0;
  // Counts the files on disk, so a seed added without an expected result in the table makes the
  // test fail.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, std::size(cases)) << "every seed file is listed here";
  Rng rng(15);
  for (const auto& c : cases) {
    const std::string bytes = test::slurp((dir / c.file).string());
    // Has to come before the next check, which looks at the first byte.
    ASSERT_FALSE(bytes.empty()) << c.file;
    ASSERT_EQ(bytes[0], '\x01') << c.file << ": read as raw bytes by the fuzz test";
    const SaveReadResult r = 取(std::string_view(bytes).substr(1), map);
    EXPECT_EQ(r.slots.size(), c.slots) << c.file;
    EXPECT_EQ(r.damaged, c.damaged) << c.file;
    EXPECT_EQ(r.key_mismatch, c.key_mismatch) << c.file;
    EXPECT_FALSE(r.repaired) << c.file;
    // Whatever survived the damage must make a file that needs no keeping. With no slots left,
    // that file is just the header and trailer.
    const SaveReadResult again = 取(存(r.slots, map, rng), map);
    EXPECT_EQ(again.slots, r.slots) << c.file;
    EXPECT_FALSE(again.must_keep()) << c.file;
  }
}

TEST(SaveFile, TooManySlotsStopAtTen) {
  Rng rng(9);
  const DigitMap map = test::sample_map();
  auto slots = test::ten_slots();
  // A vector must not be given a range of itself to insert, as growing may move its elements, so
  // the three further slots come from a copy.
  const auto extra = slots;
  slots.insert(slots.end(), extra.begin(), extra.begin() + 3);
  const SaveReadResult r = 取(存(slots, map, rng), map);
  // Thirteen slots go in and the first ten come out, so the limit is applied on reading.
  EXPECT_EQ(r.slots.size(), 10u);
  EXPECT_TRUE(r.damaged) << "the slots past ten must be kept aside, not dropped silently";
}

}  // namespace
}  // namespace vk
