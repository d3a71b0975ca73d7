// The rules the soak checks after every frame: a sound battle passes, and each kind of broken
// state is caught and named.
#include "battle/invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "battle/blow_fixture.h"

namespace vk {
namespace {

using test::BlowFixture;

TEST(BattleInvariants, ASoundBattleHoldsFrameAfterFrame) {
  BlowFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  f.monster(700);
  f.b().boss.push_back({"小猴", 2});
  BattleWatch watch;
  for (int i = 0; i < 30; ++i) {
    f.frames(1);
    ASSERT_EQ(watch.check(f.g), "") << "frame " << i;
    ASSERT_TRUE(unsettled(f.g).empty()) << "frame " << i;
  }
  ASSERT_EQ(f.b().boss.size(), 1u);
  EXPECT_EQ(f.b().boss[0].index, 2);
}

TEST(BattleInvariants, EachBrokenRuleIsCaughtAndNamed) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(BlowFixture&)> breaks;
    const char* said;  // part of the failure's words
    BattleBounds bounds = {};
  };
  const Case cases[] = {
      {"no units", [](BlowFixture& f) { f.b().单位.clear(); }, "the unit list is empty"},
      {"a height that is not a number", [](BlowFixture& f) { f.unit(2).height = kNan; },
       "unit 2 (小猴, side 0) has height nan"},
      {"an infinite speed", [](BlowFixture& f) { f.unit(0).vx = -kInf; }, "has vx -inf"},
      {"a unit far below the fall-off line",
       [](BlowFixture& f) {
         f.unit(2).height = -5000;
         f.unit(2).vy = -10;
       },
       "far below the fall-off line"},
      {"an effect nowhere",
       [](BlowFixture& f) {
         f.b().ufo.push_back({});
         f.b().ufo.back().x = kNan;
       },
       "effect 0"},
      {"loot nowhere",
       [](BlowFixture& f) {
         f.b().dlw.push_back({});
         f.b().dlw.back().height = kInf;
       },
       "loot 0"},
      {"too many units", [](BlowFixture& f) { f.monster(800); }, "unit list holds 4 entries",
       BattleBounds{.units = 3}},
      {"too many effects", [](BlowFixture& f) { f.b().ufo.resize(3); },
       "effect list holds 3 entries", BattleBounds{.effects = 2}},
      {"too much loot", [](BlowFixture& f) { f.b().dlw.resize(3); }, "loot list holds 3",
       BattleBounds{.loot = 2}},
  };
  for (const auto& c : cases) {
    BlowFixture f;  // the hero at 0, monsters at 1 and 2
    f.monster(600);
    f.monster(700);
    ASSERT_EQ(battle_invariant_failure(f.g, c.bounds), "") << c.what;
    c.breaks(f);
    const std::string said = battle_invariant_failure(f.g, c.bounds);
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
  }
}

TEST(BattleInvariants, WhatTheFrameLoopSettlesMayStandWrongOnlyTillTheNextBattleFrame) {
  struct Case {
    const char* what;
    std::function<void(BlowFixture&)> unsettles;
    const char* said;
  };
  const Case cases[] = {
      {"a life above its maximum (equipment taken off on the bag screen)",
       [](BlowFixture& f) { f.unit(0).hp = f.unit(0).max_hp + 50; },
       "unit 0 (孙悟空, side 1) has life"},
      {"player 2 counted with no second hero", [](BlowFixture& f) { f.b().贰 = 1; },
       "player 2 is counted at index 1"},
      {"a boss entry on the wrong unit",
       [](BlowFixture& f) {
         f.b().boss.assign({{"禺狨王", 1}});
       },
       "boss entry 0 (禺狨王) points at unit 1"},
      {"a boss entry past the end",
       [](BlowFixture& f) {
         f.b().boss.assign({{"小猴", 9}});
       },
       "points at unit 9"},
  };
  for (const auto& c : cases) {
    BlowFixture f;
    f.monster(700);
    BattleWatch watch;
    c.unsettles(f);
    EXPECT_EQ(watch.check(f.g), "") << c.what;
    EXPECT_EQ(watch.check(f.g), "") << c.what << ": the frames of a screen do not count";
    f.frames(1);  // the frame loop settles it
    EXPECT_EQ(watch.check(f.g), "") << c.what;
    c.unsettles(f);
    EXPECT_EQ(watch.check(f.g), "") << c.what;
    ++f.b().shijian;  // a battle frame that did not settle it
    const std::string said = watch.check(f.g);
    EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    EXPECT_NE(said.find("still at the end of the next battle frame"), std::string::npos) << said;
  }
}

// Equipment taken off on the bag screen leaves life above the new maximum when the battle comes
// back; the next battle frame holds it to the maximum, and a healing dew later in that same frame
// lifts it above again.  Two overshoots, each settled by the next frame: no fault.
TEST(BattleInvariants, AHealAfterTheHoldIsANewOvershootNotAStuckOne) {
  BlowFixture f;
  f.monster(700);
  BattleWatch watch;
  f.unit(0).max_hp = 150;
  f.unit(0).hp = 6888;  // back from the bag screen
  EXPECT_EQ(watch.check(f.g), "");
  ++f.b().shijian;
  f.unit(0).hp = 150 + 30;  // held to 150, then healed by a fifth of it
  EXPECT_EQ(watch.check(f.g), "");
  ++f.b().shijian;
  f.unit(0).hp = 150 + 30;  // ... but the same life again: the hold never came
  EXPECT_NE(watch.check(f.g).find("has life 180 above its maximum 150"), std::string::npos);
}

}  // namespace
}  // namespace vk
