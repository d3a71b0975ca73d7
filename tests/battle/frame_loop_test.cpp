#include "battle/frame_loop.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "battle/units.h"
#include "stages/spawning.h"

namespace vk {
namespace {

using test::BattleFixture;

Unit monster(double x, std::int64_t hp = 100, double height = 200) {
  Unit u;
  u.side = 0;
  u.name = "小猴";
  u.x = x;
  u.height = height;
  u.hp = u.max_hp = hp;
  u.walk_speed = 0;
  add_status(u, "固定", 0);
  return u;
}

TEST(Gravity, UnitsFallOntoTheFloorAndLandOnPlatforms) {
  BattleFixture f;
  Unit& u = f.unit(0);
  u.height = 300;
  u.vy = 0;
  f.b().pt.push_back({250, 0, "天台", 240, 1, 0});  // spans x 0..240 at height 250
  u.x = 100;
  for (int i = 0; i < 100; ++i) gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_EQ(u.height, 250) << "landed on the platform";
  EXPECT_EQ(u.vy, 0);
  u.x = 300;  // walked off its edge
  for (int i = 0; i < 100; ++i) gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_EQ(u.height, 200) << "fell to the floor line";
  // A platform above the unit is no floor.
  f.b().pt.push_back({400, 250, "天台", 240, 1, 0});
  gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_EQ(u.height, 200);
  // The stage's floor line.
  f.b().dbb = -1100;
  u.x = 600;
  for (int i = 0; i < 10; ++i) gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_LT(u.height, 200);
}

TEST(Gravity, GravityStepIsHalfAPixelAndHoverHolds) {
  BattleFixture f;
  Unit& u = f.unit(0);
  u.height = 500;
  u.vy = 0;
  gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_EQ(u.vy, -0.5);
  gravity_and_platforms(f.g, 0, 0.6);
  EXPECT_DOUBLE_EQ(u.vy, -1.1);
  add_status(u, "滞空", 5);
  u.vy = 0;
  gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_EQ(u.vy, 0);
  EXPECT_EQ(u.height, 499.5);
}

TEST(Gravity, SlidingUnitsOnTheGroundHop) {
  const std::pair<double, double> cases[] = {{5, 3}, {2, 2}, {-1.5, 1.5}, {-8, 3}};
  for (const auto& [vx, hop] : cases) {
    BattleFixture f;
    Unit& u = f.unit(0);
    u.height = 200;
    u.vy = 0;
    u.vx = vx;
    gravity_and_platforms(f.g, 0, 0.5);
    EXPECT_EQ(u.vy, hop) << "vx " << vx;
  }
}

TEST(Gravity, StandingHeroesMayJumpAgain) {
  BattleFixture f;
  f.b().玩[0].jump_count = 2;
  f.unit(0).height = 300;
  gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_EQ(f.b().玩[0].jump_count, 2) << "still in the air";
  f.unit(0).height = 200;
  f.unit(0).vy = 0;
  gravity_and_platforms(f.g, 0, 0.5);
  EXPECT_EQ(f.b().玩[0].jump_count, 0);
}

// Keeps the heroes pressing against the right edge of the view.
void press_right(BattleFixture& f) {
  for (auto& u : f.b().单位) {
    if (u.hero()) u.x = f.b().zsj.x + 1344;
  }
}

TEST(Waves, FiveScreensWithTheirSubWavesNeedSixSpawns) {
  BattleFixture f;  // "花果山": [1, 1, 2, 1, 1]
  // The spawner is held off, so the sub-waves hold no monsters and the field stays clear: a
  // wave is spawned in a frame exactly when the frame ends with the spawn flag set (a count-off
  // clears it first).
  f.b().spawn_waves = false;
  int spawns = 0;
  std::vector<std::int64_t> screens_spawned;
  for (int i = 0; i < 3000 && !f.b().exit_shown; ++i) {
    press_right(f);
    f.frames(1);
    ASSERT_TRUE(f.b().总结.field_clear);
    if (f.b().刷完) {
      ++spawns;
      screens_spawned.push_back(f.b().波.current_screen);
    }
  }
  EXPECT_EQ(spawns, 6);
  EXPECT_EQ(screens_spawned, (std::vector<std::int64_t>{1, 2, 3, 3, 4, 5}));
  EXPECT_TRUE(f.b().exit_shown);
  EXPECT_EQ(f.b().波.current_screen, 6);
  // The view rests on the last screen.
  for (int i = 0; i < 400; ++i) {
    press_right(f);
    f.frames(1);
  }
  EXPECT_NEAR(f.b().zsj.x, 4 * 1344 + 120, 1);
}

TEST(Waves, AnAliveWaveHoldsTheViewOnItsScreen) {
  BattleFixture f;
  f.b().spawn_waves = false;  // the one monster is the test's own
  // Walk to screen 2 with the field clear.
  for (int i = 0; i < 3000 && f.b().波.current_screen < 2; ++i) {
    press_right(f);
    f.frames(1);
  }
  ASSERT_EQ(f.b().波.current_screen, 2);
  // A monster appears with the next spawn and stays alive.
  for (int i = 0; i < 3000 && !f.b().刷完; ++i) {
    press_right(f);
    f.frames(1);
  }
  ASSERT_TRUE(f.b().刷完);
  // The spawner's monster, seen by this frame's unit pass.
  f.b().单位.push_back(monster(f.b().zsj.x + 600));
  f.b().总结.field_clear = false;
  for (int i = 0; i < 200; ++i) {
    press_right(f);
    f.frames(1);
  }
  EXPECT_NEAR(f.b().zsj.x, 1344 + 120, 1) << "held at the screen's edge";
  // Walking back left never takes the view left of the screen.
  for (int i = 0; i < 400; ++i) {
    f.unit(0).x = f.b().zsj.x;
    f.frames(1);
    // The view heads for the screen's start; its smoothing may swing a pixel past on the way.
    ASSERT_GT(f.b().zsj.x, 1344 - 2);
  }
  EXPECT_EQ(f.b().波.current_screen, 2);
  EXPECT_TRUE(f.b().刷完);
}

TEST(Camera, VerticalOffsetFollowsTheHeroes) {
  BattleFixture f;
  f.frames(1);
  f.unit(0).height = 200;
  f.unit(0).vy = 0;
  wave_bookkeeping_and_camera(f.g);
  EXPECT_EQ(f.b().zsj.offset, 0);
  f.unit(0).height = 400;
  wave_bookkeeping_and_camera(f.g);
  EXPECT_EQ(f.b().zsj.offset, 20);
  f.unit(0).height = 0;  // below the floor line the view rises a little too
  wave_bookkeeping_and_camera(f.g);
  EXPECT_EQ(f.b().zsj.offset, 20);
  // On a stage without a backdrop the camera stays level.
  f.set_up("判官府");
  f.unit(0).height = 400;
  wave_bookkeeping_and_camera(f.g);
  EXPECT_EQ(f.b().zsj.offset, 0);
}

TEST(Camera, TwoHeroesAreFollowedByTheirMiddle) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  f.b().dyzsj = {3000, 0};
  f.unit(0).x = 3000;
  f.unit(1).x = 4000;
  f.unit(0).height = 400;
  f.unit(1).height = 400;
  f.b().波.current_screen = 3;
  f.b().刷完 = false;
  f.b().总结.field_clear = false;
  wave_bookkeeping_and_camera(f.g);
  EXPECT_EQ(f.b().zsj.offset, 20);
  // The smoothed camera heads for 3500 - 672 = 2828 (which is left of it).
  EXPECT_LT(f.b().zsj.x, 3000);
}

TEST(FrameLoop, DeadUnitsInARowAreAllRemovedAndLeaveCorpses) {
  BattleFixture f;
  f.b().单位.push_back(monster(300, 0));
  f.b().单位.push_back(monster(400, 0));
  f.b().单位.push_back(monster(500, 50));
  f.frames(1);
  ASSERT_EQ(f.b().单位.size(), 2u);
  EXPECT_EQ(f.unit(1).x, 500);
  EXPECT_EQ(f.b().st.size(), 2u);
}

TEST(FrameLoop, PoisonNeverKills) {
  BattleFixture f;
  f.b().单位.push_back(monster(300, 5));
  add_status(f.unit(1), "中毒", 1000, {std::int64_t{40}});
  add_status(f.unit(0), "灼烧", 1000, {std::int64_t{900}});
  while (f.b().shijian < 119) f.frames(1);
  EXPECT_EQ(f.unit(1).hp, 5);
  f.frames(1);
  EXPECT_EQ(f.unit(1).hp, 1);
  EXPECT_EQ(f.unit(0).hp, 1);
  EXPECT_FALSE(f.b().数值.empty());
}

TEST(FrameLoop, AFallenHeroVanishesWithoutATombstone) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  f.frames(1);
  f.unit(0).height = -1001;
  f.frames(1);
  ASSERT_EQ(f.b().单位.size(), 1u);
  EXPECT_EQ(f.unit(0).name, "唐三藏");
  EXPECT_TRUE(f.b().ufo.empty()) << "no tombstone";
  EXPECT_EQ(f.b().贰, 0);
  f.frames(200);
  EXPECT_EQ(f.b().ending, BattleEnd::None) << "the other hero fights on";
}

TEST(FrameLoop, WithNoHeroTheBattleIsLostOnThe121stFrameWithoutOne) {
  BattleFixture f;
  f.frames(5);
  f.unit(0).hp = 0;  // dies: a tombstone, then an empty field
  f.frames(1);       // the first frame without a hero
  EXPECT_EQ(f.b().ufo.size(), 1u);
  EXPECT_EQ(f.b().ufo[0].kind, "墓碑");
  for (int i = 2; i <= 120; ++i) {
    f.frames(1);
    ASSERT_EQ(f.b().ending, BattleEnd::None) << "frame " << i << " without a hero";
  }
  f.frames(1);
  EXPECT_EQ(f.b().ending, BattleEnd::Lost);
}

TEST(FrameLoop, TheUnitListNeverStaysEmpty) {
  BattleFixture f;
  f.g.session.大关 = 1;  // the world factor would leave the placeholder at 0 life
  f.g.session.极难模式 = true;
  f.b().单位.clear();
  f.frames(1);
  ASSERT_EQ(f.b().单位.size(), 1u);
  const Unit& p = f.unit(0);
  EXPECT_EQ(p.name, "空");
  EXPECT_EQ(p.hp, 1);
  EXPECT_EQ(p.side, 0);
  EXPECT_TRUE(has_status(p, "固定"));
  f.frames(30);
  EXPECT_EQ(f.b().单位.size(), 1u) << "the placeholder does not die";
}

TEST(FrameLoop, RegenerationEverySeventyFifthFrame) {
  BattleFixture f;
  Unit& u = f.unit(0);
  while (f.b().shijian < 74) f.frames(1);
  u.hp = 100;
  u.mp = 0;
  add_status(u, "圣盾", 500);  // + max_hp // 20
  f.frames(1);
  ASSERT_EQ(f.b().shijian, 75);
  EXPECT_EQ(u.hp, 100 + 1 + 500 / 20);
  EXPECT_EQ(f.b().数值.back().colour, "绿");
  EXPECT_EQ(f.b().数值.back().text, "26");
  f.frames(8);
  EXPECT_EQ(u.mp, 0);
  f.frames(1);
  EXPECT_EQ(u.mp, 1) << "one mana every 1200 // 100 = 12 frames (frame 84)";
  // Burning life away never goes below 1.
  add_status(u, "流邪", 500);
  add_status(u, "水蛭上身", 500);
  u.hp = 10;
  while (f.b().shijian < 150) f.frames(1);
  EXPECT_EQ(u.hp, 1);
  EXPECT_EQ(f.b().数值.back().colour, "紫");
}

TEST(FrameLoop, FrameOrderEssentials) {
  BattleFixture f;
  // Frame 1: the camera turns screen 0 into 1 without spending a wave; the heroes stand left of
  // the screen's edge, so nothing spawns yet.
  f.frames(1);
  EXPECT_EQ(f.b().shijian, 1);
  EXPECT_EQ(f.b().波.current_screen, 1);
  EXPECT_FALSE(f.b().刷完);
  EXPECT_EQ(f.b().波.waves_left, (std::vector<std::int64_t>{1, 1, 2, 1, 1}));
  // Hit shake decays at the start of each frame.
  f.b().打击感 = 5;
  f.frames(1);
  EXPECT_EQ(f.b().打击感, 4);
  // Gravity runs before the status countdown: a hover of 1 frame still holds this frame.
  Unit& u = f.unit(0);
  u.height = 400;
  u.vy = 3;
  add_status(u, "滞空", 1);
  f.frames(1);
  EXPECT_EQ(u.height, 400) << "vy was zeroed before the move";
  EXPECT_FALSE(has_status(u, "滞空"));
  f.frames(1);
  EXPECT_LT(u.vy, 0) << "gravity acts again";
  // Input is enabled at the end of frame 10.
  while (f.b().shijian < 9) f.frames(1);
  EXPECT_FALSE(f.b().sjshi);
  f.frames(1);
  EXPECT_TRUE(f.b().sjshi);
  // Life above the maximum is cut back at the end of the frame.
  u.hp = u.max_hp + 50;
  f.frames(1);
  EXPECT_EQ(u.hp, u.max_hp);
}

TEST(FrameLoop, TheExitSignAndWEndTheBattle) {
  BattleFixture f;
  f.b().spawn_waves = false;
  for (int i = 0; i < 3000 && !f.b().exit_shown; ++i) {
    press_right(f);
    f.frames(1);
  }
  ASSERT_TRUE(f.b().exit_shown);
  for (int i = 0; i < 300; ++i) f.frames(1);  // the view settles on the last screen
  f.unit(0).x = 4 * 1344 + 1072 + 60 + 30;
  f.frames(1);
  EXPECT_TRUE(f.b().at_exit);
  f.press(Key::W);
  f.frames(1);
  EXPECT_EQ(f.b().ending, BattleEnd::Exit);
}

TEST(FrameLoop, ClimbingOutAndFallingOutMoveThePartyOn) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  f.g.session.大关 = 1;
  f.set_up("转轮殿");
  f.frames(3);
  f.b().单位.push_back(monster(700));
  f.b().dlw.push_back({});
  f.unit(1).height = 2500;  // above the top
  f.frames(1);
  EXPECT_EQ(f.g.session.去, "鹊桥");
  ASSERT_EQ(f.b().单位.size(), 2u) << "the monsters are gone, the heroes stay";
  EXPECT_TRUE(f.b().dlw.empty()) << "a rising exit empties the loot";
  EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{1});
  EXPECT_LE(f.unit(0).x, 40 + 6);
  EXPECT_LT(f.b().shijian, 3) << "the frame counter starts again";

  // The river: with a pearl in some bag the party falls through to the hell below.
  f.set_up("忘川河");
  Item pearl;
  pearl.item_name = "避水珠";
  pearl.slot = 5;
  pearl.world = 1;
  f.g.session.玩家[1].bag.push_back(pearl);
  f.frames(2);
  f.unit(0).height = -1001;
  f.frames(1);
  EXPECT_EQ(f.g.session.去, "活大地狱");
  EXPECT_TRUE(f.g.session.玩家[1].bag.empty()) << "the pearl is used up";
  EXPECT_EQ(f.b().单位.size(), 2u);
  EXPECT_EQ(f.b().波.waves_left, (std::vector<std::int64_t>{4, 1}));
  EXPECT_GT(f.unit(0).height, 500) << "the heroes drop in from above";

  // Without one, a hero who falls is lost for the battle.
  f.set_up("忘川河");
  f.frames(2);
  f.unit(0).height = -1001;
  f.frames(1);
  EXPECT_EQ(f.g.session.去, "忘川河");
  EXPECT_EQ(f.b().单位.size(), 1u);
}

TEST(FrameLoop, ArenaProxiesStandInForTheirHeroes) {
  BattleFixture f({{"孙悟空", 5}, {"唐三藏", 5}});
  f.b().flags.竞技场 = true;
  f.frames(12);
  Unit proxy = monster(0);
  proxy.name = "空";
  proxy.side = -1;
  proxy.hp = proxy.max_hp = f.unit(0).max_hp;  // made with its hero's life
  proxy.statuses.clear();
  f.b().单位.push_back(proxy);  // index 2: player 1's stand-in
  Unit& p = f.unit(2);
  p.vx = 7;                 // a knock it took
  add_status(p, "顿", 30);  // and a stun
  f.frames(1);
  EXPECT_EQ(f.unit(2).x, f.unit(0).x);
  EXPECT_EQ(f.unit(2).hp, f.unit(0).hp);
  EXPECT_EQ(f.unit(2).vx, 0);
  EXPECT_TRUE(has_status(f.unit(0), "顿")) << "what the proxy suffers passes to its hero";
  EXPECT_TRUE(has_status(f.unit(0), "被揍"));
  EXPECT_GT(f.unit(0).vx, 0);
  // A hero juggled twelve times gets two seconds of protection.
  for (int i = 0; i < 11; ++i) add_status(f.unit(0), "被揍", 1000);
  f.frames(1);
  EXPECT_EQ(count_statuses(f.unit(0), "被揍"), 0);
  EXPECT_TRUE(has_status(f.unit(0), "连击保护"));
  EXPECT_TRUE(has_status(f.unit(2), "无敌"));
  EXPECT_FALSE(has_status(f.unit(0), "顿")) << "protected heroes shake off every stun";
  // With a hero gone the proxies go too.
  f.b().单位.erase(f.b().单位.begin() + 1);
  f.frames(1);
  EXPECT_EQ(f.b().单位.size(), 1u);
}

TEST(Spawning, MonstersTakeTheWorldAndModeFactors) {
  BattleFixture f;
  f.g.session.大关 = 1;
  造怪(f.g, 1, 500, 40000, 0, "妖猴", 0, 1);
  const Unit& m = f.b().单位.back();
  EXPECT_GE(m.hp, 13333 - 14);
  EXPECT_LE(m.hp, 13333 + 13);
  EXPECT_EQ(m.vy, 5);
  EXPECT_EQ(m.statuses.front().name, "顿");
  f.g.session.大关 = 0;
  造怪(f.g, 1, 500, 100, 0, "蝙蝠", 0, 1);
  EXPECT_EQ(f.b().单位.back().vy, 0);
  EXPECT_TRUE(has_status(f.b().单位.back(), "飞"));
  f.g.session.噩梦模式 = true;
  造boss(f.g, {}, 800, 1000, 0, "禺狨王", 0, 2);
  EXPECT_EQ(f.b().boss.size(), 3u);
  EXPECT_EQ(f.b().单位.back().spawn_mark, 1);
}

}  // namespace
}  // namespace vk
