// The monster step: the kinds' own moves, targeting, flying, the contact blow, the spawners that
// ride on a unit, the voodoo doll and the speed rules.
#include <gtest/gtest.h>

#include "battle/damage.h"
#include "effects/effects.h"
#include "stages/monster_fixture.h"
#include "stages/monsters.h"

namespace vk {
namespace {

using test::frames_of;
using test::kAbsent;
using test::MonsterFixture;

int count_named(const Game& g, std::string_view name) {
  int n = 0;
  for (const auto& u : g.battle.单位) n += u.name == name ? 1 : 0;
  return n;
}

int effects_named(const Game& g, std::string_view kind) {
  int n = 0;
  for (const auto& e : g.battle.ufo) n += e.kind == kind ? 1 : 0;
  return n;
}

// Each kind alone with a hero standing still at x 500 on the floor: the frame of the first blow
// that reaches the hero and its damage (the hero has no defence).  Ranged kinds start their move
// on the first frame; the frame then is the flight of what they throw.
TEST(MonsterMoves, FirstStrikeOfEveryKindTable) {
  struct Row {
    const char* kind;
    double x, height;
    std::int64_t first, last;  // the frame of the first blow lies in [first, last]
    std::int64_t damage;
  };
  const Row rows[] = {
      // Contact blows on the first targeting frame (a multiple of 4).
      {"妖猴", 520, 200, 4, 4, 10},
      {"水蛭", 520, 200, 4, 4, 400},
      {"鬼灯", 520, 200, 4, 4, 150},
      // Thrown straight along the floor: the first frame within 60 of the hero.
      {"狮子", 800, 200, 25, 25, 40},       // 10 a frame
      {"虾兵", 800, 200, 61, 61, 50},       // 4 a frame
      {"龟丞相", 800, 200, 35, 35, 80},     // 7 a frame
      {"天兵弓", 900, 200, 23, 23, 2510},   // 15 a frame
      {"蛇妖", 800, 200, 35, 35, 300},      // 7 a frame
      {"白无常", 800, 200, 35, 35, 300},    // 7 a frame
      {"转轮亲卫", 800, 200, 17, 17, 400},  // 15 a frame
      // The match tests only every 15 frames: within 60 from frame 35, first test at 45.
      {"守夜人", 800, 200, 45, 45, 240},
      // Spears from a random point ±30 around the monster, from frame 10.
      {"羊妖", 800, 200, 29, 34, 4984},
      // The bolt 180 ahead of a monster facing left.
      {"黑无常", 700, 200, 1, 1, 300},
      // Punch flurries struck by the drawing every 5 and every 7 frames.
      {"巫鹰", 560, 200, 5, 5, 1700},
      {"蜈蚣精", 560, 200, 7, 7, 20000},
      // The hand grabs up from under the hero when "准备" shows 1.
      {"牛妖", 800, 200, 20, 20, 3000},
      // Aimed shots from 300 away and 300 up, speeding up toward where the hero stood.
      {"飞飞", 800, 500, 63, 63, 30000},
      {"蛇精", 800, 500, 63, 63, 30000},
      // The seed thrown toward the hero rises and comes down through the hero's height: 4 a
      // frame, 21 frames to come within 60, still 52.5 above.
      {"花妖", 640, 200, 21, 21, 400},
      // A bomb over the hero drops its load on frame 4; it falls 7 a frame from 400.
      {"飞弹", 510, 400, 28, 28, 1200},
  };
  for (const Row& r : rows) {
    MonsterFixture f;
    f.place(r.kind, r.x, r.height);
    const auto [frame, damage] = f.first_strike(120);
    EXPECT_GE(frame, r.first) << r.kind;
    EXPECT_LE(frame, r.last) << r.kind;
    EXPECT_EQ(damage, r.damage) << r.kind;
  }
}

TEST(MonsterMoves, TheStunTestHoldsTheMovesButNotTheBody) {
  MonsterFixture f({{"孙悟空", 10}}, true);
  const auto m = f.place("狮子", 800, 400);
  add_status(f.unit(m), "晕", 100);
  add_status(f.unit(m), "留神", 50);
  f.recorder->forget();
  f.frames(3);
  const Unit& lion = f.unit(m);
  EXPECT_EQ(frames_of(lion, "留刀"), kAbsent) << "no knife while dazed";
  EXPECT_EQ(effects_named(f.g, "狮子飞刀"), 0);
  EXPECT_LT(lion.height, 400) << "it still falls";
  EXPECT_EQ(frames_of(lion, "留神"), 47) << "its statuses still count down";
  EXPECT_EQ(f.recorder->draws_of("狮子.png").size(), 3u) << "it is still drawn";
  // Without the daze the knife flies at once.
  remove_statuses(f.unit(m), "晕");
  remove_statuses(f.unit(m), "顿");
  f.frames(1);
  EXPECT_GT(frames_of(f.unit(m), "留刀"), 0);
  EXPECT_EQ(effects_named(f.g, "狮子飞刀"), 1);
}

TEST(Targeting, MonstersFaceTheNearestHeroAndTiesGoToPlayerTwo) {
  MonsterFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  ASSERT_EQ(f.b().贰, 1);
  f.unit(0).x = 300;
  f.unit(1).x = 900;
  const auto m = f.place("妖猴", 600);
  f.unit(m).facing = 0;
  f.unit(m).walk_speed = 0;  // it stays at the middle
  f.frames(4);
  EXPECT_EQ(f.unit(m).facing, 1) << "the tie goes to player 2's hero, on the right";
  // One step nearer player 1 and it turns left.
  f.unit(m).x = 590;
  f.frames(4);
  EXPECT_EQ(f.unit(m).facing, 0);
}

TEST(Targeting, StaggerAndLosingEveryHeroStopTheTurning) {
  MonsterFixture f;
  const auto m = f.place("妖猴", 900);
  f.unit(m).facing = 1;
  f.unit(m).vx = 3;
  add_status(f.unit(m), "顿", 10);
  f.frames(8);
  EXPECT_EQ(f.unit(m).facing, 1) << "no turning while staggered";
  EXPECT_GT(f.unit(m).x, 900) << "it slides on and keeps walking its way";
  f.frames(4);
  EXPECT_EQ(f.unit(m).facing, 0) << "after the stagger it turns to the hero";
  // With no hero left in the list, nothing retargets: it walks on in its last direction.
  MonsterFixture g2;
  const auto m2 = g2.place("妖猴", 900);
  g2.unit(m2).facing = 1;
  remove_unit(g2.g, 0);
  g2.frames(40);
  EXPECT_EQ(g2.b().单位.front().facing, 1);
  EXPECT_GT(g2.b().单位.front().x, 950);
}

TEST(Targeting, ALittleMonkeyWandersUntilItIsHit) {
  MonsterFixture f;
  const auto m = f.place("小猴", 900);
  int toward = 0;
  for (int i = 0; i < 30; ++i) {
    f.unit(m).x = 900;
    f.frames(60);
    toward += f.unit(m).facing == 0 ? 1 : 0;
  }
  EXPECT_GT(toward, 5);
  EXPECT_LT(toward, 25) << "it faces either way at random";
  add_status(f.unit(m), "愤怒", 0);
  for (int i = 0; i < 5; ++i) {
    f.unit(m).x = 900;
    f.frames(60);
    EXPECT_EQ(f.unit(m).facing, 0) << "an angry monkey chases";
  }
}

TEST(ContactBlow, RecoilButtingAndThePauseOnlyWhenTheBlowLands) {
  MonsterFixture f;
  const auto m = f.place("妖猴", 520);
  f.frames(4);
  EXPECT_EQ(f.unit(m).vx, 4 - 0.2) << "it steps back 4 from the hero on its left";
  EXPECT_EQ(frames_of(f.unit(m), "顶你"), 10);
  EXPECT_EQ(frames_of(f.unit(m), "顿"), 30) << "a landed blow makes it pause";
  EXPECT_EQ(f.unit(0).hp, test::kToughLife - 10);

  // Against an invulnerable hero it recoils without pausing.
  MonsterFixture g2;
  const auto m2 = g2.place("妖猴", 520);
  add_status(g2.unit(0), "无敌", 100);
  g2.frames(4);
  EXPECT_EQ(g2.unit(m2).vx, 4 - 0.5 - 0.2) << "and walks back toward the hero at once";
  EXPECT_EQ(frames_of(g2.unit(m2), "顿"), kAbsent);
  EXPECT_EQ(g2.unit(0).hp, test::kToughLife);

  // A big monster reaches further and does not butt.
  MonsterFixture g3;
  const auto m3 = g3.place("大猩猩", 580, 200, 0, 4);
  g3.frames(4);
  EXPECT_EQ(frames_of(g3.unit(m3), "顶你"), kAbsent);
  EXPECT_EQ(g3.unit(0).hp, test::kToughLife - 20) << "580 - 10 - 20 x 4 < 500";
}

TEST(ContactBlow, TheLeechLatchesOnlyWhenItsBlowLanded) {
  MonsterFixture f;
  f.place("水蛭", 520);
  add_status(f.unit(0), "无敌", 400);
  for (int i = 0; i < 300; ++i) {
    f.unit(1).x = 520;
    f.frames(1);
  }
  EXPECT_EQ(count_named(f.g, "水蛭"), 1) << "blows on an invulnerable hero never latch";
  EXPECT_EQ(frames_of(f.unit(0), "水蛭上身"), kAbsent);
  remove_statuses(f.unit(0), "无敌");
  int frame = 0;
  while (count_named(f.g, "水蛭") == 1 && frame < 1200) {
    f.unit(1).x = 520;
    f.frames(1);
    ++frame;
  }
  EXPECT_EQ(count_named(f.g, "水蛭"), 0) << "it latched and left the field";
  const std::int64_t left = frames_of(f.unit(0), "水蛭上身");
  EXPECT_GT(left, 290);
  EXPECT_LE(left, 300);
  EXPECT_LT(f.unit(0).hp, test::kToughLife) << "it latched with a landed blow";
}

TEST(Flying, FlyersCruiseNearSixHundredAndDiveOnAHeroBelow) {
  MonsterFixture f;
  const auto m = f.place("蝙蝠", 1300, 200);
  add_status(f.unit(m), "顿", 400);  // held still far from the hero
  f.frames(300);
  const double cruise = f.unit(m).height;
  EXPECT_GT(cruise, 560);
  EXPECT_LT(cruise, 640);
  // Above a hero it comes down.
  remove_statuses(f.unit(m), "顿");
  f.unit(m).x = 600;
  double lowest = cruise;
  for (int i = 0; i < 120; ++i) {
    f.unit(m).x = 600;
    f.frames(1);
    lowest = std::min(lowest, f.unit(m).height);
  }
  EXPECT_LT(lowest, cruise - 100);
}

TEST(Spawners, TheBatStatueAndTheShoreTurtleCallUpToTheirCaps) {
  MonsterFixture f;
  const auto statue = f.place("蝙蝠石像", 1200, 200, 0, 2, 6000);
  add_status(f.unit(statue), "固定", 0);
  f.b().shijian = 0;
  f.frames(120);
  EXPECT_EQ(count_named(f.g, "蝙蝠"), 1);
  // Far from the hero the statue never moves, whatever its kind's speed.
  EXPECT_EQ(f.unit(statue).x, 1200);
  f.frames(120 * 10);
  EXPECT_EQ(count_named(f.g, "蝙蝠"), 8) << "units (with the statue and the hero) stay below 10";

  MonsterFixture s;
  s.g.session.去 = "浅岸";
  s.place("龟丞相", 1300, 200, 0, 1, 10000);
  s.b().shijian = 0;
  s.frames(120 * 8);
  EXPECT_EQ(count_named(s.g, "虾兵") + count_named(s.g, "蟹将"), 5)
      << "units with the turtle and the hero stay below 7";
  // Elsewhere the turtle calls nobody.
  MonsterFixture e;
  e.place("龟丞相", 1300, 200, 0, 1, 10000);
  e.frames(240);
  EXPECT_EQ(count_named(e.g, "虾兵") + count_named(e.g, "蟹将"), 0);
}

TEST(Speeds, StationaryKindsStopCreepingOnceTheirStaggerEnds) {
  MonsterFixture f;
  造怪(f.g, 1, 1100, 10000, 0, "npc", 0, 1);
  造怪(f.g, 1, 1200, 10000, 0, "凤凰蛋", 0, 1);
  f.frames(130);
  const double a = f.b().单位[1].x, b = f.b().单位[2].x;
  f.frames(300);
  EXPECT_EQ(f.b().单位[1].x, a) << "walking speed 0";
  EXPECT_EQ(f.b().单位[2].x, b);
  EXPECT_EQ(f.b().单位[1].vx, 0);
}

TEST(Speeds, TopSpeedsFollowTheKindTableAndTheStatuses) {
  struct Row {
    const char* kind;
    const char* status;  // "" for none
    double top;
  };
  const Row rows[] = {
      {"妖猴", "", 2},        {"鹰子", "", 4},       {"年兽", "", 12},    {"蝙蝠石像", "", 0},
      {"npc", "", 0},         {"牛魔王·壹", "", 15}, {"判官", "飞符", 0}, {"鹏魔王", "火鸟冲", 20},
      {"邪·沙僧", "拿弓", 3}, {"鹰子", "中毒", 2},   {"鹰", "坠地", 6},   {"黑虎", "跑", 12},
  };
  for (const Row& r : rows) {
    MonsterFixture f;
    const auto m = f.place(r.kind, 1300);
    if (*r.status) add_status(f.unit(m), r.status, 10, {std::int64_t{1}});
    f.b().shijian = 1;  // no targeting frame
    EXPECT_EQ(monster_step(f.g, m).top_speed, r.top) << r.kind << " " << r.status;
  }
}

TEST(VoodooDoll, ItSharesItsLossesAndLeavesWithItsTarget) {
  MonsterFixture f({{"沙悟净", 10}});
  const auto target = f.place("妖猴", 1300, 200, 0, 1, 5000);
  const auto doll = f.place("毒娃娃", 700, 200, 0, 1, 9000);
  f.unit(doll).more = {std::int64_t{0}, std::int64_t{9000}, std::int64_t{target}};
  f.unit(doll).hp = 8000;  // struck for 1000 since it last looked
  f.b().shijian = 1;
  MonsterStep s = monster_step(f.g, doll);
  EXPECT_FALSE(s.removed);
  EXPECT_EQ(f.unit(target).hp, 4000) << "the loss is the target's";
  EXPECT_EQ(f.unit(target).vy, 2) << "and it hops";
  EXPECT_EQ(extra_number(f.unit(doll).more[1]), 8000);
  // Healing the doll deals nothing.
  f.unit(doll).hp = 8500;
  monster_step(f.g, doll);
  EXPECT_EQ(f.unit(target).hp, 4000);

  // A loss that kills the target (before the doll in the list) ends the doll too, and the walk
  // goes on with the unit that took the doll's place.
  const auto after = f.place("妖猴", 1000, 200, 0, 1, 777);
  f.unit(doll).hp = 0 + 1;
  f.unit(doll).more[1] = std::int64_t{5000};
  s = monster_step(f.g, doll);
  EXPECT_TRUE(s.removed);
  EXPECT_EQ(count_named(f.g, "毒娃娃"), 0);
  ASSERT_LT(s.index, static_cast<std::int64_t>(f.b().单位.size()));
  EXPECT_EQ(f.b().单位[static_cast<std::size_t>(s.index)].hp, 777) << "nothing is skipped";
  (void)after;

  // A doll whose target is gone leaves.
  MonsterFixture g2({{"沙悟净", 10}});
  const auto d2 = g2.place("毒娃娃", 700);
  g2.unit(d2).more = {std::int64_t{0}, std::int64_t{100000}, std::int64_t{9}};
  EXPECT_TRUE(monster_step(g2.g, d2).removed);
  EXPECT_EQ(count_named(g2.g, "毒娃娃"), 0);
}

TEST(MonsterMoves, TheHandNeedsSomeoneToGrabAndABombNeedsSomeoneBelow) {
  // The bull demon with no hero in the list: its hand finds nobody and is not made.
  MonsterFixture f;
  const auto m = f.place("牛妖", 900);
  remove_unit(f.g, 0);
  for (int i = 0; i < 30; ++i) f.frames(1);
  EXPECT_EQ(effects_named(f.g, "牛手"), 0);
  (void)m;
  // A bomb drops only within 30 of the hero, and is spent.
  MonsterFixture b;
  b.place("飞弹", 540, 400);
  b.frames(4);
  EXPECT_EQ(effects_named(b.g, "落弹"), 0);
  EXPECT_EQ(count_named(b.g, "飞弹"), 1);
  b.unit(1).x = 520;
  b.frames(4);
  EXPECT_EQ(effects_named(b.g, "落弹"), 1);
  EXPECT_EQ(count_named(b.g, "飞弹"), 0);
}

}  // namespace
}  // namespace vk
