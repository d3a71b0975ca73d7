// What the late bosses share across the underworld and the heavens: the field never grows past
// the unit cap however long splitting and summoning bosses fight, walks over the unit list
// survive units that take others off it, new forms keep a life bar, and the moves that mirror a
// hero's skill sound as that skill does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "battle/damage.h"
#include "effects/effects.h"
#include "shell/assets.h"
#include "stages/monster_fixture.h"

namespace vk {
namespace {

using test::frames_of;
using test::kAbsent;
using test::MonsterFixture;

int count_named(const Game& g, std::string_view name) {
  return static_cast<int>(
      std::ranges::count_if(g.battle.单位, [&](const Unit& u) { return u.name == name; }));
}

std::int64_t index_of(const Game& g, std::string_view name) {
  const auto& u = g.battle.单位;
  const auto it = std::ranges::find_if(u, [&](const Unit& x) { return x.name == name; });
  return it == u.end() ? -1 : it - u.begin();
}

// Every boss that splits or summons fights at once for 10,000 frames beside two heroes; now and
// then the heroes clear the field of everything but the bosses, so the summoning starts over.
// The unit count plus the second-hero flag never passes the cap of 30.
TEST(LateBosses, SplittersAndSummonersStayUnderTheUnitCapFor10000Frames) {
  MonsterFixture f({{"孙悟空", 10}, {"猪八戒", 10}});
  f.b().贰 = 1;
  const char* const bosses[] = {"卞城王", "Brindlow", "阎罗王",   "五官王", "平等王", "秦广王",
                                "楚江王", "Grelvik",  "战神刑天", "孟婆",   "袁洪"};
  for (const char* b : bosses) f.place(b, 900, 200, 0, 2, 100'000'000);
  // The dreamer dreams, the ape general splits: both add their units too.
  add_status(f.unit(static_cast<std::size_t>(index_of(f.g, "孟婆"))), "梦境", 0);
  f.unit(static_cast<std::size_t>(index_of(f.g, "孟婆"))).hp = 100000;
  Unit& ape = f.unit(static_cast<std::size_t>(index_of(f.g, "袁洪")));
  add_status(ape, "愤怒", 0);
  ape.hp = 5'000'000;
  const auto is_boss = [&](const Unit& u) {
    return std::ranges::any_of(bosses, [&](const char* b) { return u.name == b; });
  };
  std::size_t most = 0;
  for (int n = 1; n <= 10000; ++n) {
    // The splitting king is always under four staggers, so it splits whenever it may.
    for (Unit& u : f.b().单位) {
      if (u.name == "卞城王" && count_statuses(u, "顿") < 4) {
        for (int j = 0; j < 4; ++j) add_status(u, "顿", 5);
      }
    }
    // The heroes hold out: the tombs and the swaps would wear them down over so long a fight.
    for (std::size_t h : {0u, 1u}) f.unit(h).hp = f.unit(h).max_hp;
    if (n % 1500 == 0) {
      for (std::int64_t i = 0; i < static_cast<std::int64_t>(f.b().单位.size()); ++i) {
        const Unit& u = f.unit(static_cast<std::size_t>(i));
        if (!u.hero() && !is_boss(u)) remove_unit(f.g, i--);
      }
    }
    f.frames(1);
    const std::size_t now = f.b().单位.size() + static_cast<std::size_t>(f.b().贰);
    if (now > 30u) {
      std::string names;
      for (const Unit& u : f.b().单位) names += u.name + " ";
      FAIL() << "frame " << n << ": " << now << " units: " << names;
    }
    most = std::max(most, now);
  }
  EXPECT_EQ(most, 30u) << "the field does fill up to the cap";
  EXPECT_EQ(f.unit(0).name, "孙悟空");
  EXPECT_EQ(f.unit(1).name, "猪八戒");
}

// A unit whose step takes another unit off the list, or itself: the unit after it in the list
// still takes its step in the same frame (the past-life monk behind it raises its cooldown), and
// with nothing after it nothing is read past the end of the list.
TEST(LateBosses, AStepThatRemovesAUnitSkipsNoneAndReadsNothingPastTheEnd) {
  struct Row {
    const char* what;
    std::function<void(MonsterFixture&)> set_up;  // places the units before the witness
    const char* gone;                             // the unit taken off in the first frame
  };
  const Row rows[] = {
      {"the beast takes the dreamer's place before it",
       [](MonsterFixture& f) {
         f.place("Pellimo·解", 300, 400, 0, 1, 1000);
         const auto l = f.place("Grelvik", 900, 200, 0, 1, 900000);
         add_status(f.unit(static_cast<std::size_t>(l)), "愤怒", 0);
       },
       "Pellimo·解"},
      {"the war god takes back the axe before it",
       [](MonsterFixture& f) {
         f.place("劈天斧", 300, 400, 0, 5, 999'999'999);
         const auto l = f.place("战神刑天", 900, 200, 0, 4, 1000000);
         Unit& god = f.unit(static_cast<std::size_t>(l));
         for (const char* s : {"不冲", "不吸", "不拳", "不盾"}) add_status(god, s, 9999);
         add_status(god, "不丢", 9999);
         add_status(god, "丢斧", 2);
       },
       "劈天斧"},
      {"the axe leaves with its fallen god",
       [](MonsterFixture& f) { f.place("劈天斧", 300, 400, 0, 5, 999'999'999); }, "劈天斧"},
      {"the freed scholar harms itself to death",
       [](MonsterFixture& f) {
         while ((f.b().shijian + 1) % 130 != 0) f.frames(1);
         const auto l = f.place("Pellimo·解", 900, 400, 0, 1, 5'000'000);
         Unit& p = f.unit(static_cast<std::size_t>(l));
         p.hp = 100;
         add_status(p, "梦境", 0);
       },
       "Pellimo·解"},
  };
  for (const Row& r : rows) {
    for (const bool witness : {true, false}) {
      MonsterFixture f;
      r.set_up(f);
      ASSERT_EQ(count_named(f.g, r.gone), 1) << r.what;
      if (witness) f.place("唐僧前世", 1100, 200, 0, 1, 100000);
      f.frames(1);
      EXPECT_EQ(count_named(f.g, r.gone), 0) << r.what;
      if (witness) {
        const auto w = index_of(f.g, "唐僧前世");
        ASSERT_GE(w, 0) << r.what;
        EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(w)), "不"), 100)
            << r.what << ": the unit behind it took its step";
      }
    }
  }
}

// The king of the blood river struck in a sweep while a leech stands before it in the list: it
// eats the leech and moves down a place, and the unit behind it is still struck by the sweep.
TEST(LateBosses, TheKingEatingAnEarlierLeechLeavesNoUnitOfTheSweepUnstruck) {
  MonsterFixture f;
  f.place("水蛭", 560, 200, 0, 1, 50000);
  const auto king = f.place("楚江王", 560, 200, 0, 2, 600000);
  f.unit(static_cast<std::size_t>(king)).hp = 10;
  const auto monkey = f.place("妖猴", 560, 200, 0, 1, 1'000'000);
  const SweepBox box{{400, 700}, 200, 60, 60};
  const int struck = sweep_hit(f.g, 0, box, 5000);
  EXPECT_EQ(count_named(f.g, "水蛭"), 0);
  const auto k = index_of(f.g, "楚江王");
  ASSERT_EQ(k, king - 1);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(k)).hp, 600000);
  const Unit& m = f.unit(static_cast<std::size_t>(monkey - 1));
  ASSERT_EQ(m.name, "妖猴");
  EXPECT_LT(m.hp, 1'000'000) << "the monkey behind the king was struck too";
  EXPECT_EQ(struck, 3);
  // Without a leech the king dies for good: the blow says so.
  EXPECT_TRUE(被打(f.g, k, 0, 10'000'000));
  EXPECT_EQ(count_named(f.g, "楚江王"), 0);
}

// A form under a new name keeps a life bar through the frames that follow: the hound turned
// evil and the roc fallen into its egg, each bound to the same unit.
TEST(LateBosses, ANewFormKeepsALifeBarOfItsOwn) {
  struct Row {
    const char* boss;
    const char* becomes;
  };
  for (const Row r : {Row{"哮天犬", "邪·哮天犬"}, Row{"鹏魔王", "凤凰蛋"}}) {
    MonsterFixture f;
    造boss(f.g, {}, 900, 30000, 0, r.boss, 0, 1);
    const auto l = static_cast<std::int64_t>(f.b().单位.size()) - 1;
    EXPECT_FALSE(被打(f.g, l, 0, 100'000'000)) << r.boss;
    f.frames(2);
    ASSERT_EQ(f.b().boss.size(), 1u) << r.boss;
    EXPECT_EQ(f.b().boss[0].name, r.becomes);
    EXPECT_EQ(f.unit(static_cast<std::size_t>(f.b().boss[0].index)).name, r.becomes);
  }
}

// The freed scholar's end: left alone by the heroes it bleeds itself out, and at its end, not
// dreaming, it lives on at 1 with the night music until the next hero blow finishes it.  Struck
// by a hero first it dreams, and its own blow then ends it for good.  (Its end by a hero blow
// while dreaming, which calls the beast, is a test of the phase table.)
TEST(LateBosses, TheFreedScholarsOwnBlowsEndIt) {
  for (const bool struck_first : {false, true}) {
    MonsterFixture f({{"孙悟空", 10}}, true);
    const auto l = f.place("Pellimo·解", 900, 400, 0, 1, 5'000'000);
    f.unit(static_cast<std::size_t>(l)).hp = 60000;
    if (struck_first) {
      EXPECT_FALSE(被打(f.g, l, 0, 1));
      EXPECT_TRUE(has_status(f.unit(static_cast<std::size_t>(l)), "梦境"));
    }
    const auto alive = [&] { return index_of(f.g, "Pellimo·解") >= 0; };
    while (f.b().shijian < 300 && alive() && f.unit(static_cast<std::size_t>(l)).hp > 1) {
      f.frames(1);
    }
    EXPECT_EQ(count_named(f.g, "Grelvik"), 0) << struck_first;
    if (struck_first) {
      EXPECT_FALSE(alive()) << "harming itself while dreaming, it dies";
      continue;
    }
    ASSERT_TRUE(alive());
    const Unit& u = f.unit(static_cast<std::size_t>(l));
    EXPECT_EQ(u.hp, 1);
    EXPECT_GE(frames_of(u, "自残"), 998);
    EXPECT_TRUE(has_status(u, "梦境"));
    EXPECT_EQ(f.recorder->music, "良夜.mp3");
    EXPECT_TRUE(被打(f.g, l, 0, 1)) << "the next hero blow finishes it";
  }
}

// The moves that mirror a hero's skill play that skill's sound, on the frame the Part of the
// move says: each row waits for one sound, at most `within` frames.
TEST(LateBosses, BossMovesPlayTheirSoundsTable) {
  struct Row {
    const char* boss;
    const char* sound;
    int within;
    double height = 200;
  };
  const Row rows[] = {
      {"刑天", "火魔斩三段", 240},     // the sky drop's landing
      {"唐僧前世", "唐三藏普攻1", 1},  // its wave
      {"邪·沙僧", "沙悟净普攻3", 1},   // its bow
      {"邪·悟空", "烈焰闪", 1},        // its flame dash
      {"邪·八戒", "土魔刺一段", 1},    // its earth spikes rising
      {"邪·八戒", "土魔刺二段", 240},  // and breaking out
      {"邪·白龙", "雷魔诀", 1},        // its thunder art
      {"邪·白龙", "雷魔斩", 130},      // and its blow
      {"Ulmsee", "冰龙波", 50},        // its fire wave, after the fire burst's lock
      {"Ulmsee", "烈焰风暴", 90},      // its dark fire
  };
  for (const Row& r : rows) {
    MonsterFixture f({{"孙悟空", 10}}, true);
    const auto l = f.place(r.boss, 900, r.height, 0, 2, 100'000'000);
    if (std::string_view(r.boss) == "刑天") {
      for (const char* s : {"不吸", "不拳"})
        add_status(f.unit(static_cast<std::size_t>(l)), s, 9999);
    }
    const SoundId want = sound(f.g, r.sound);
    int at = 0;
    for (int n = 1; n <= r.within && at == 0; ++n) {
      f.recorder->sounds.clear();
      f.frames(1);
      if (std::ranges::find(f.recorder->sounds, want) != f.recorder->sounds.end()) at = n;
    }
    EXPECT_GT(at, 0) << r.boss << " " << r.sound;
  }
}

}  // namespace
}  // namespace vk
