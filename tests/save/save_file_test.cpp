#include "save/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/rng.h"
#include "data/hero_tables.h"
#include "data/item_names.h"
#include "save_samples.h"

namespace vk {
namespace {

constexpr std::string_view kHeader = "犇犇伍駝墨獵翼喰";
constexpr std::string_view kTrailer = "犇犇？陆柒淼犇";

std::size_t count(std::u32string_view text, char32_t c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// The fields of the first hero of the first slot of a file, as the cipher text stands.
std::vector<std::u32string_view> first_hero_fields(const std::u32string& text) {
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
  EXPECT_EQ(存({}, map, rng), std::string(kHeader) + std::string(kTrailer));
  EXPECT_TRUE(取(存({}, map, rng), map).slots.empty());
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
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_TRUE(fields[6].empty()) << "an empty bag writes nothing between its two separators";
  const auto equipment = split(fields[2], U'尤');
  ASSERT_EQ(equipment.size(), 7u);
  // The first entry of a name that stands twice in the item table is the one written.
  EXPECT_EQ(字转数(map, split(equipment[0], U'蒂')[0]).value, 120);
  EXPECT_EQ(字转数(map, split(equipment[1], U'蒂')[0]).value, 80);
  // An empty position: no id, nine digit groups, no owner.
  const auto empty = split(equipment[2], U'蒂');
  ASSERT_EQ(empty.size(), 11u);
  EXPECT_TRUE(empty.front().empty());
  EXPECT_TRUE(empty.back().empty());
  for (std::size_t k = 1; k <= 9; ++k) EXPECT_EQ(empty[k].size(), 10u);
  // The pet's name: every character followed by eleven fillers.
  const auto pet = split(equipment[6], U'蒂');
  ASSERT_EQ(pet.size(), 12u);
  EXPECT_EQ(pet[11].size(), 4u * 12u);
  EXPECT_EQ(fields[4], (std::u32string{map.heroes[4][0], map.heroes[4][1]}));

  const auto back = 取(u32_to_utf8(text), map);
  ASSERT_EQ(back.slots.size(), 1u);
  EXPECT_EQ(back.slots[0].heroes[0].equipment[0].item_name, "殁雷枪");
  EXPECT_EQ(back.slots[0].heroes[0].equipment[6].pet_given_name, "欧阳子衿");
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
    rebuilt += (k == 2 || k == 6) ? rewrite_items(fields[k]) : std::u32string(fields[k]);
  }
  const auto progress = split(std::u32string_view(text).substr(8, text.size() - 15), U'壹')[1];
  const std::u32string file =
      U"犇犇伍駝墨獵翼喰" + rebuilt + U"壹" + std::u32string(progress) + U"犇犇？陆淼犇";
  const SaveReadResult r = 取(u32_to_utf8(file), map);
  EXPECT_FALSE(r.ids);
  ASSERT_EQ(r.slots.size(), 1u);
  auto expected = slot;
  expected.progress = {3, 2, 2, 0, 0};
  EXPECT_EQ(r.slots[0], expected);
  EXPECT_FALSE(r.repaired) << (r.problems.empty() ? "" : r.problems.front());
}

TEST(SaveFile, SlotWithoutItsMarkStopsReadingButKeepsWhatCameBefore) {
  Rng rng(6);
  const DigitMap map = test::sample_map();
  const auto slots = test::ten_slots();
  std::u32string text = utf8_to_u32(存(slots, map, rng));
  // Remove the "壹" of the third slot.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'壹' && ++seen == 3) {
      text.erase(i, 1);
      break;
    }
  }
  const SaveReadResult r = 取(u32_to_utf8(text), map);
  EXPECT_TRUE(r.damaged);
  ASSERT_EQ(r.slots.size(), 2u);
  EXPECT_EQ(r.slots[0], slots[0]);
  EXPECT_EQ(r.slots[1], slots[1]);
}

TEST(SaveFile, BadPiecesReadAsFallbacksAndAreRepaired) {
  Rng rng(7);
  const DigitMap map = test::sample_map();
  const std::u32string nine = 数转字(map, 9, rng);
  const std::u32string bad = U"犇犇犇犇犇犇犇犇犇犇";  // no digit of the map
  const auto num = [&](std::int64_t n) { return 数转字(map, n, rng); };
  const auto code = [&](int h) {
    return std::u32string{map.heroes[static_cast<std::size_t>(h)][0],
                          map.heroes[static_cast<std::size_t>(h)][1]};
  };
  const auto item = [&](std::u32string id) {
    std::u32string s = id;
    for (int k = 0; k < 9; ++k) s += U"蒂" + num(k == 0 ? 1 : 0);
    return s + U"蒂";
  };
  const auto hero = [&](std::u32string level, std::u32string hero_code, std::u32string bag,
                        std::u32string skills) {
    return level + U"獁" + num(0) + U"獁" + item(U"") + U"獁" + skills + U"獁" + hero_code + U"獁" +
           num(5) + U"獁" + bag + U"獁" + num(0) + U"尤" + num(0) + U"尤" + num(0) + U"尤" +
           num(0) + U"尤" + num(0);
  };
  const auto file = [&](std::u32string heroes, std::u32string progress) {
    return u32_to_utf8(U"犇犇伍駝墨獵翼喰" + heroes + U"壹" + progress + U"犇犇？陆柒淼犇");
  };
  const std::u32string progress =
      num(1) + U"駝" + num(2) + U"駝" + num(3) + U"駝" + num(0) + U"駝" + num(0);
  struct Case {
    const char* what;
    std::string text;
    std::function<void(const SaveSlot&)> check;
  };
  std::u32string huge_level;
  for (int i = 0; i < 30; ++i) huge_level += nine;
  const std::vector<Case> cases = {
      {"unreadable level", file(hero(bad, code(0), U"", U""), progress),
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, 1); }},
      {"overflowing level", file(hero(huge_level, code(0), U"", U""), progress),
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, data::kLevelCap); }},
      {"id past the table",
       file(hero(num(1), code(1), item(num(400)) + U"尤" + item(num(27)), U""), progress),
       [](const SaveSlot& s) {
         ASSERT_EQ(s.heroes[0].bag.size(), 1u);
         EXPECT_EQ(s.heroes[0].bag[0].item_name, "幽冥令牌");
       }},
      {"id of the gap", file(hero(num(1), code(1), item(num(96)), U""), progress),
       [](const SaveSlot& s) { EXPECT_TRUE(s.heroes[0].bag.empty()); }},
      {"unknown hero code", file(hero(num(3), U"犇犇", U"", U""), progress),
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].hero, "孙悟空"); }},
      {"skill of another hero",
       file(hero(num(3), code(2), U"", U"升龙斩尤巨石破尤巨石破"), progress),
       [](const SaveSlot& s) {
         EXPECT_EQ(s.heroes[0].skills, (std::vector<std::string>{"", "巨石破", ""}));
       }},
      {"level over the cap", file(hero(num(500), code(3), U"", U""), progress),
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, data::kLevelCap); }},
      {"level over the cap with the peach",
       file(hero(num(500), code(3), item(num(161)), U""), progress),
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, data::kPeachLevelCap); }},
      {"level 0", file(hero(num(0), code(3), U"", U""), progress),
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes[0].level, 1); }},
      {"progress past the worlds",
       file(hero(num(1), code(0), U"", U""), num(40) + U"駝" + num(40) + U"駝" + num(40)),
       [](const SaveSlot& s) {
         EXPECT_EQ(s.progress, (std::vector<std::int64_t>{10, 11, 12, 0, 0}));
       }},
      {"invalid UTF-8", file(hero(num(1), code(0), U"", U""), progress).insert(30, "\xff\xc3"),
       [](const SaveSlot& s) { EXPECT_EQ(s.heroes.size(), 1u); }},
  };
  for (const auto& c : cases) {
    const SaveReadResult r = 取(c.text, map);
    EXPECT_TRUE(r.repaired) << c.what;
    EXPECT_FALSE(r.damaged) << c.what;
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
  ASSERT_EQ(three.heroes.size(), 2u);
  three.heroes.push_back(test::sample_hero(4, 3, false));
  struct Case {
    const char* what;
    std::vector<SaveSlot> written, read;
  };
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
  const std::u32string pieces = U"芬壹駝獁尤蒂犇？陆柒淼伍墨獵翼喰天地玄黄";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const auto n = rng.randint(0, 400);
    for (std::int64_t i = 0; i < n; ++i) {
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

TEST(SaveFile, TooManySlotsStopAtTen) {
  Rng rng(9);
  const DigitMap map = test::sample_map();
  auto slots = test::ten_slots();
  const auto extra = slots;
  slots.insert(slots.end(), extra.begin(), extra.begin() + 3);
  const SaveReadResult r = 取(存(slots, map, rng), map);
  EXPECT_EQ(r.slots.size(), 10u);
  EXPECT_TRUE(r.damaged) << "the slots past ten must be kept aside, not dropped silently";
}

}  // namespace
}  // namespace vk
