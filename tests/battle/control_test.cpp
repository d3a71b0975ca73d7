#include "battle/control.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "battle/units.h"

namespace vk {
namespace {

using test::BattleFixture;

TEST(Walking, AcceleratesToTheCapAndMayPassItByOneStep) {
  BattleFixture f;
  Unit& u = f.unit(0);
  for (int i = 0; i < 20; ++i) 移动(f.g, 0, 1);
  EXPECT_EQ(u.vx, 6) << "0.5 a frame up to the cap of 6";
  u.vx = 5.8;
  移动(f.g, 0, 1);
  EXPECT_DOUBLE_EQ(u.vx, 6.3) << "the step is not clipped";
  移动(f.g, 0, 0);
  EXPECT_EQ(u.facing, 0);
  EXPECT_DOUBLE_EQ(u.vx, 5.8);
}

TEST(Walking, CapsAddUpInMusouWithFleetFeet) {
  BattleFixture f;
  Unit& u = f.unit(0);
  f.b().玩[0].musou_active = 1;
  add_status(u, "神行", 100);
  for (int i = 0; i < 20; ++i) 移动(f.g, 0, 0);
  EXPECT_EQ(u.vx, -12);
  移动(f.g, 0, 1);
  EXPECT_EQ(u.vx, -10) << "acceleration 2 while fleet-footed";
}

TEST(Walking, StunnedHeroesNeitherTurnNorSpeedUp) {
  BattleFixture f;
  Unit& u = f.unit(0);
  u.vx = 3;
  add_status(u, "顿", 10);
  移动(f.g, 0, 0);
  EXPECT_EQ(u.facing, 1);
  EXPECT_EQ(u.vx, 3);
}

TEST(Walking, NoTurningPushesForwardWhicheverKeyIsHeld) {
  BattleFixture f;
  Unit& u = f.unit(0);
  add_status(u, "不转向", 10);
  移动(f.g, 0, 0);
  EXPECT_EQ(u.facing, 1);
  EXPECT_EQ(u.vx, 0.5) << "the left key pushes the hero on to the right";
}

TEST(Walking, BothKeysEndFacingRightWithNoGain) {
  BattleFixture f;
  f.frames(3);
  f.hold(Key::A);
  f.hold(Key::D);
  f.frames(1);
  EXPECT_EQ(f.unit(0).facing, 1);
  EXPECT_EQ(f.unit(0).vx, 0);
}

TEST(Jumping, TheAirJumpSomersaultsAndAThirdDoesNothing) {
  BattleFixture f;
  Unit& u = f.unit(0);
  PlayerState& p = f.b().玩[0];
  跳(f.g, 0);
  EXPECT_EQ(u.vy, 12);
  EXPECT_EQ(p.jump_count, 1);
  EXPECT_EQ(p.flip_frame, 0);
  u.vy = 2;
  跳(f.g, 0);
  EXPECT_EQ(u.vy, 12);
  EXPECT_EQ(p.jump_count, 2);
  EXPECT_EQ(p.flip_frame, 1);
  u.vy = -3;
  跳(f.g, 0);
  EXPECT_EQ(u.vy, -3) << "a third jump does nothing";
  EXPECT_EQ(p.jump_count, 2);
}

TEST(Jumping, FleetFeetJumpHigherAndStunsOrNoTurningForbidIt) {
  BattleFixture f;
  Unit& u = f.unit(0);
  add_status(u, "神行", 10);
  跳(f.g, 0);
  EXPECT_EQ(u.vy, 15);
  u.vy = 0;
  f.b().玩[0].jump_count = 0;
  add_status(u, "不转向", 10);
  跳(f.g, 0);
  EXPECT_EQ(u.vy, 0);
  remove_statuses(u, "不转向");
  add_status(u, "顿", 10);
  跳(f.g, 0);
  EXPECT_EQ(u.vy, 0);
}

TEST(Jumping, TheSomersaultLastsThirtyFrames) {
  BattleFixture f;
  f.frames(12);
  f.b().玩[0].flip_frame = 1;
  f.frames(29);
  EXPECT_EQ(f.b().玩[0].flip_frame, 30);
  f.frames(1);
  EXPECT_EQ(f.b().玩[0].flip_frame, 0);
}

TEST(Input, PressesAreIgnoredUpToFrameTenWhileHeldWalkingKeysWork) {
  BattleFixture f;
  f.hold(Key::D);
  for (int frame = 1; frame <= 10; ++frame) {
    f.press(Key::K);
    f.frames(1);
    ASSERT_EQ(f.b().玩[0].jump_count, 0) << "frame " << frame;
  }
  EXPECT_GT(f.unit(0).x, 20) << "walking from the first frame";
  f.press(Key::K);
  f.frames(1);
  EXPECT_EQ(f.b().玩[0].jump_count, 1) << "frame 11 takes the press";
}

TEST(Input, TwoPlayersShareTheKeyboard) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  f.frames(10);
  f.hold(Key::Left);
  f.press(Key::Kp2);
  f.frames(1);
  EXPECT_EQ(f.unit(1).facing, 0);
  EXPECT_LT(f.unit(1).vx, 0);
  EXPECT_EQ(f.b().玩[1].jump_count, 1);
  EXPECT_EQ(f.b().玩[0].jump_count, 0);
  EXPECT_EQ(f.unit(0).vx, 0);
}

TEST(Input, MusouStartsOnlyWithAFullGauge) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  f.frames(10);
  f.b().玩[0].musou_gauge = 29;
  f.press(Key::Space);
  f.frames(1);
  EXPECT_EQ(f.b().玩[0].musou_active, 0);
  f.b().玩[0].musou_gauge = 30;
  f.b().玩[1].musou_gauge = 30;
  f.press(Key::Space);
  f.press(Key::Kp0);
  f.frames(1);
  EXPECT_EQ(f.b().玩[0].musou_active, 1);
  EXPECT_EQ(f.b().玩[1].musou_active, 1);
  EXPECT_LT(f.b().飞技能[0][kMusouHop], 0) << "the icon hops";
  // Every 20th frame drains one; at 0 the mode ends.
  f.b().玩[0].musou_gauge = 1;
  while (f.b().shijian % 20 != 19) f.frames(1);
  f.frames(1);
  EXPECT_EQ(f.b().玩[0].musou_gauge, 0);
  EXPECT_EQ(f.b().玩[0].musou_active, 0);
}

TEST(Input, NightmareSteersTheHeroOnTheFieldWithPlayerOnesKeys) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  f.g.session.噩梦模式 = true;
  f.set_up("花果山");
  ASSERT_EQ(f.b().单位.size(), 1u);
  ASSERT_EQ(f.b().噩梦人.size(), 2u);
  f.b().单位[0] = f.b().噩梦人[1];  // the swap put player 2's hero on the field
  f.frames(10);
  f.hold(Key::Left);
  f.frames(1);
  EXPECT_EQ(f.unit(0).vx, 0) << "player 2's keys do nothing in nightmare mode";
  f.hold(Key::Left, false);
  f.hold(Key::D);
  f.b().玩[1].musou_gauge = 30;
  f.press(Key::Space);
  f.frames(1);
  EXPECT_GT(f.unit(0).vx, 0);
  EXPECT_EQ(f.b().玩[1].musou_active, 1) << "Space serves the state of the hero on the field";
}

// Holding D while pressing J at every chance: each swing steps the hero back and locks its walk
// for the whole swing, and for these heroes the lock lasts exactly as long as the attack window,
// so the next swing starts on the very frame the walk would resume.  The hero gives ground swing
// after swing until the view's left edge holds it.  That is the swing's rule, not a trap: the
// moment the swings stop, the held D walks it away from the edge.
TEST(Input, SwingingAtEveryChanceWhileWalkingGivesGroundUntilTheSwingsStop) {
  for (const char* hero : {"孙悟空", "小白龙"}) {
    SCOPED_TRACE(hero);
    BattleFixture f({{hero, 10}});
    f.hold(Key::D);
    f.frames(60);
    f.press(Key::J);
    f.frames(1);
    const double walked = f.unit(0).x;  // where the first swing began
    ASSERT_GT(walked, 100);
    for (int frame = 0; frame < 600; ++frame) {
      f.press(Key::J);
      f.frames(1);
      ASSERT_LE(f.unit(0).x, walked + 1) << "no ground gained at frame " << frame;
    }
    EXPECT_EQ(f.unit(0).x, f.b().zsj.x) << "held at the view's left edge";
    f.frames(120);
    EXPECT_GT(f.unit(0).x, f.b().zsj.x + 100) << "walks off once the swings stop";
  }
}

}  // namespace
}  // namespace vk
