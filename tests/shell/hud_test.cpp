/*
 * Checks what the battle HUD draws and how the boss list is tied to the units on the field.
 * Helpers put units and boss entries into a battle fixture, run whole frames and count the
 * recorded pictures and texts. Heroes come first in the unit list, so an added boss's index is the
 * number of units before it. The binding rules are tested on hand-made lists and, over random
 * crowds, against a reference that handles one entry at a time.
 */
#include "shell/hud.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/arith.h"
#include "battle/battle_fixture.h"
#include "battle/units.h"
#include "rebind_reference.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::BattleFixture;

int draws_of(const BattleFixture& f, const std::string& file) {
  return static_cast<int>(f.recorder->draws_of(file).size());
}

// Only a text equal as a whole counts, so "3" finds a level label but not a longer number with a 3
// in it.
int texts_of(const BattleFixture& f, const std::string& text) {
  int n = 0;
  for (const auto& t : f.recorder->texts) n += t.text == text ? 1 : 0;
  return n;
}

// A boss of `life` held still on the floor at x, appended to the unit list.
void add_still_boss(BattleFixture& f, std::string_view name, std::int64_t life, double x) {
  Unit boss;
  boss.name = std::string(name);
  boss.hp = boss.max_hp = life;
  boss.x = x;
  boss.height = 200;
  add_status(boss, "固定", 0);
  // Appending keeps the indices of earlier units, but growth may move the units themselves, so
  // hold no reference to one across this call.
  f.b().单位.push_back(std::move(boss));
}

// Two heroes, a skill learned, a full gauge and a boss on the field; one frame drawn.
BattleFixture& hud_frame(BattleFixture& f, int immersive) {
  f.g.settings.沉浸式模式 = immersive;
  f.g.session.玩家[0].skills[2] = "烈焰闪";
  f.b().玩[0].musou_gauge = 30;
  add_still_boss(f, "禺狨王", 1000, 600);
  // The two heroes are units 0 and 1, which makes the boss just added unit 2.
  f.b().boss.push_back({"禺狨王", 2});
  // The first two frames are forgotten, so counts taken from f cover exactly one frame.
  f.frames(2);
  f.recorder->forget();
  f.frames(1);
  return f;
}

TEST(Hud, WhatEachImmersiveLevelDraws) {
  // Counts at immersive levels 0, 1 and 2: level 1 keeps the bars and the 无双 icon only, level
  // 2 draws nothing of the HUD.
  struct Row {
    const char* name;
    bool text;  // a text drawn rather than a picture file
    std::array<int, 3> at;
    const char* why;
  };
  const Row rows[] = {
      {"属性.png", false, {2, 0, 0}, "both players' full panels"},
      {"属性贰.png", false, {0, 2, 0}, "both players' small panels"},
      {"功能栏.png", false, {2, 0, 0}, "the skill bars"},
      {"背包.png", false, {1, 0, 0}, "the menu buttons"},
      {"烈焰闪.png", false, {1, 0, 0}, "the learned skill's icon"},
      {"无双.png", false, {1, 1, 0}, "player 1's gauge is full"},
      {"boss血条.png", false, {1, 1, 0}, "the boss bar"},
      {"血条.png", false, {3, 3, 0}, "two life bars and the boss's"},
      {"蓝条.png", false, {2, 2, 0}, "two mana bars"},
      {"经验条.png", false, {4, 0, 0}, "two experience bars and two 无双 gauges"},
      {"禺狨王", true, {6, 0, 0}, "the boss name, black and white, three times"},
      {"3", true, {1, 0, 0}, "player 1's level"},
      {"4", true, {1, 0, 0}, "player 2's level"},
  };
  for (int level = 0; level < 3; ++level) {
    // Each level gets a new battle, because hud_frame appends a boss and a reused fixture would
    // hold two at the next level.
    BattleFixture f({{"孙悟空", 3}, {"唐三藏", 4}}, "花果山", true);
    hud_frame(f, level);
    for (const auto& r : rows) {
      const int n = r.text ? texts_of(f, r.name) : draws_of(f, r.name);
      EXPECT_EQ(n, r.at[static_cast<std::size_t>(level)])
          << r.name << " at level " << level << ": " << r.why;
    }
  }
}

TEST(Hud, PlayerTwosPanelIsTheMirrorImageAndFullLifeFillsItsBar) {
  BattleFixture f({{"孙悟空", 3}, {"唐三藏", 4}}, "花果山", true);
  hud_frame(f, 0);
  // Player 2's panel is the mirror image at the right edge.
  const auto panels = f.recorder->draws_of("属性.png");
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_FALSE(panels[0].flipped);
  EXPECT_TRUE(panels[1].flipped);
  EXPECT_NEAR(panels[1].x, 1056, 1);
  EXPECT_NEAR(panels[0].x, -12, 1);
  // Bars: full life is 150 long.
  const auto life = f.recorder->draws_of("血条.png");
  ASSERT_GE(life.size(), 3u);
  EXPECT_EQ(life[0].w, 150);
  EXPECT_EQ(life[0].h, 13);
}

TEST(Hud, TheBossListStaysBoundWhenNothingIsDrawn) {
  BattleFixture f({{"孙悟空", 3}, {"唐三藏", 4}}, "花果山", true);
  hud_frame(f, 2);
  // A dead boss leaves the list whatever the immersive level.
  f.b().单位[2].hp = 0;
  // Unit 2 is the boss. Level 2 draws no HUD, so the entry can only go if the list is kept up
  // apart from the drawing.
  f.frames(1);
  EXPECT_TRUE(f.b().boss.empty());
}

TEST(Hud, TwoBossesOfOneNameBindToDifferentUnits) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  for (const double x : {300.0, 700.0}) add_still_boss(f, "狮驼王", 100, x);
  // Both hints name unit 1. A unit once taken is passed over, so the second entry moves on to unit
  // 2 and gets a bar of its own.
  f.b().boss = {{"狮驼王", 1}, {"狮驼王", 1}};
  f.frames(1);
  ASSERT_EQ(f.b().boss.size(), 2u);
  EXPECT_EQ(f.b().boss[0].index, 1);
  EXPECT_EQ(f.b().boss[1].index, 2);
  EXPECT_EQ(draws_of(f, "boss血条.png"), 2);
}

TEST(Hud, BossEntriesTakeTheFirstUnitsOfTheirNameNotYetTakenAndSpareOnesGo) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  for (const char* name : {"狮驼王", "禺狨王", "狮驼王"}) {
    // The size is read before each append, which puts the bosses at x 500, 700 and 900 as units 1,
    // 2 and 3.
    add_still_boss(f, name, 100, 300 + 200.0 * static_cast<double>(f.b().单位.size()));
  }
  // Stale hints, and one entry more than there are units of its name.
  f.b().boss = {{"狮驼王", 3}, {"狮驼王", 0}, {"禺狨王", 7}, {"狮驼王", 2}};
  f.frames(1);
  // The first entry takes unit 1 despite its hint of 3, the second takes unit 3, 禺狨王 takes unit 2,
  // and the last 狮驼王 finds no unit left and is dropped.
  ASSERT_EQ(f.b().boss.size(), 3u);
  EXPECT_EQ(f.b().boss[0].index, 1);
  EXPECT_EQ(f.b().boss[1].index, 3);
  EXPECT_EQ(f.b().boss[2].name, "禺狨王");
  EXPECT_EQ(f.b().boss[2].index, 2);
}

TEST(Hud, BindingBossesInOneWalkGivesWhatAWalkPerEntryGave) {
  // Crowds of a few names on both sides, bunched so that neighbours get pushed apart, with
  // lives above their maximum, more entries than units of a name and names with no unit.
  constexpr std::array<const char*, 4> kNames = {"狮驼王", "禺狨王", "牛魔王·壹", "无人"};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    test::TestGame t(seed);
    Battle& b = t.g.battle;
    // The crowd comes from the game's own generator, so the seed in a failure message is enough to
    // rebuild the case.
    const auto pick = [&](std::int64_t lo, std::int64_t hi) { return t.g.randint(lo, hi); };
    const std::int64_t units = pick(0, 60);
    for (std::int64_t i = 0; i < units; ++i) {
      Unit u;
      u.name = kNames[static_cast<std::size_t>(pick(0, 2))];
      u.side = static_cast<int>(pick(-2, 2));
      u.max_hp = 100;
      u.hp = pick(50, 150);
      u.x = static_cast<double>(pick(0, 8) * 20);
      u.height = static_cast<double>(200 + pick(0, 3) * 20);
      b.单位.push_back(std::move(u));
    }
    for (std::int64_t k = pick(0, 40); k > 0; --k) {
      // Units use only the first three names, so an entry for 无人 finds none. Hints from -5 to 80
      // include indices outside a list of at most 60 units.
      b.boss.push_back({kNames[static_cast<std::size_t>(pick(0, 3))], pick(-5, 80)});
    }
    // Copied before either routine runs, since binding can change the units as well as the
    // entries.
    Battle reference;
    reference.单位 = b.单位;
    reference.boss = b.boss;
    rebind_bosses(t.g);
    bench::rebind_per_entry(reference);
    ASSERT_EQ(b.boss.size(), reference.boss.size()) << "seed " << seed;
    for (std::size_t k = 0; k < b.boss.size(); ++k) {
      EXPECT_EQ(b.boss[k].name, reference.boss[k].name) << "seed " << seed << " entry " << k;
      EXPECT_EQ(b.boss[k].index, reference.boss[k].index) << "seed " << seed << " entry " << k;
    }
    // Agreement on the indices alone would miss a difference in how units are pushed or their life
    // is capped.
    for (std::size_t i = 0; i < b.单位.size(); ++i) {
      EXPECT_EQ(b.单位[i].hp, reference.单位[i].hp) << "seed " << seed << " unit " << i;
      EXPECT_EQ(b.单位[i].vx, reference.单位[i].vx) << "seed " << seed << " unit " << i;
    }
  }
}

TEST(Hud, IconHopRisesDropsBelowAndSettles) {
  std::int64_t c = -20;
  double lowest = 0, highest = 0;
  int frames = 0;
  // icon_hop takes c by reference and moves it one towards 0 per call, which is what ends this
  // loop. y grows downwards, so the top of the hop is the smallest value.
  while (c < 0) {
    const double y = icon_hop(c);
    lowest = std::max(lowest, y);
    highest = std::min(highest, y);
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  EXPECT_NEAR(highest, -32.4, 1e-9);
  EXPECT_NEAR(lowest, 12.4, 1e-9);
  EXPECT_EQ(icon_hop(c), 0);
}

TEST(Hud, FloatingNumbersTypeOutAndBlueNeedsOnlyZeroAndOne) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  f.frames(1);
  加数值(f.g, 300, 400, "蓝", "100");
  f.recorder->forget();
  f.frames(10);
  EXPECT_GT(draws_of(f, "蓝1.png"), 0);
  EXPECT_GT(draws_of(f, "蓝0.png"), 0);
  // With the 10 frames above this makes 50, more than the number's life of 40.
  f.frames(40);
  EXPECT_TRUE(f.b().数值.empty()) << "gone after its 40 frames";
  f.g.settings.数值显示 = false;
  加数值(f.g, 300, 400, "红", "7");
  // With the display off, a single frame must leave the list empty even though a number was just
  // added.
  f.frames(1);
  EXPECT_TRUE(f.b().数值.empty());
}

TEST(Hud, CorpsesTumbleAndFallAway) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  f.b().st.push_back({300, 500, "小猴", 0, 0, 25, 8, 6, 1});
  f.frames(25);
  ASSERT_EQ(f.b().st.size(), 1u);
  EXPECT_EQ(f.b().st[0].turn, 1) << "the first turn after 25 frames";
  EXPECT_GT(f.b().st[0].x, 500) << "facing 0 drifts right";
  // After 225 frames in all, the corpse must have been dropped from the list.
  f.frames(200);
  EXPECT_TRUE(f.b().st.empty());
}

}  // namespace
}  // namespace vk
