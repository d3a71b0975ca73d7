// Whole fights through the frame loop: a player who walks right, fights what comes near and
// leaves at the exit, against the monsters of a stage.
#include <gtest/gtest.h>

#include "battle/arith.h"
#include "battle/battle_fixture.h"
#include "battle/units.h"
#include "stages/spawning.h"

namespace vk {
namespace {

using test::BattleFixture;

// One frame of a simple player: go for the nearest monster on the ground and strike it when in
// reach; with none left, walk right and leave at the exit sign.
void play_one_frame(BattleFixture& f) {
  Battle& b = f.b();
  f.hold(Key::A, false);
  f.hold(Key::D, false);
  if (b.单位.empty() || !b.单位.front().hero()) return;
  const Unit& h = b.单位.front();
  const Unit* near = nullptr;
  for (const Unit& u : b.单位) {
    if (u.side != 0 || u.hp <= 0 || u.name == "空") continue;
    if (!near || jdz(u.x - h.x) < jdz(near->x - h.x)) near = &u;
  }
  if (!near) {
    f.hold(Key::D);
    if (b.at_exit) f.press(Key::W);
    return;
  }
  const double dx = near->x - h.x;
  const bool ahead = (dx >= 0) == (h.facing == 1);
  if (jdz(dx) > 90 || !ahead) {
    f.hold(dx > 0 ? Key::D : Key::A);
  } else if (b.玩.front().attack_timer == 0) {
    f.press(Key::J);
  }
}

// Plays until the battle ends or `limit` frames pass; answers how it ended.
BattleEnd play(BattleFixture& f, int limit) {
  for (int i = 0; i < limit && f.b().ending == BattleEnd::None; ++i) {
    play_one_frame(f);
    f.frames(1);
  }
  return f.b().ending;
}

int monsters(const Game& g) {
  int n = 0;
  for (const auto& u : g.battle.单位) n += u.side == 0 ? 1 : 0;
  return n;
}

TEST(MonsterFights, ALevelTwentyHeroFightsThroughTheFlowerFruitMountainAndLeaves) {
  BattleFixture f({{"孙悟空", 20}}, "花果山");
  f.b().spawn_waves = false;
  // The mountain's monkeys and its gorilla, all at once.
  造怪(f.g, 8, 1300, 40, 0, "小猴", 0, 1);
  造怪(f.g, 6, 1300, 70, 0, "妖猴", 0, 1);
  造怪(f.g, 1, 1300, 800, 0, "大猩猩", 0, 2);
  造怪(f.g, 6, 1300, 70, 0, "妖猴", 0, 1);
  EXPECT_EQ(play(f, 4000), BattleEnd::Exit);
  EXPECT_EQ(monsters(f.g), 0) << "every monkey fell";
  EXPECT_TRUE(f.unit(0).hero());
}

TEST(MonsterFights, ALevelOneHeroFallsInTheGhostCity) {
  BattleFixture f({{"孙悟空", 1}}, "鬼城");
  f.b().spawn_waves = false;
  造怪(f.g, 3, 1300, 6000, 0, "鬼灯", 0, 1);
  造怪(f.g, 2, 1300, 10000, 0, "僵尸", 0, 1);
  EXPECT_EQ(play(f, 3000), BattleEnd::Lost);
  EXPECT_GT(monsters(f.g), 0);
  for (const auto& u : f.b().单位) EXPECT_FALSE(u.hero());
}

}  // namespace
}  // namespace vk
