// Kill rewards outlive the stage: a new save enters its first stage from the map, kills a monster
// that drops an item, walks over the loot and out of the stage, and the file written on arrival
// holds the item, the experience and the souls.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "app/game.h"
#include "battle/units.h"
#include "platform/null_platform.h"
#include "save/storage.h"
#include "shell/startup.h"
#include "stages/spawning.h"
#include "support/pilot_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::PilotPlatform;

// Menu keys one every few frames, G on the map, and in the battle: a monkey king placed right in
// front of the hero, J until it falls, then walking right over its loot to the exit.
struct Pilot {
  Game& g;
  std::deque<Key> menu;
  std::vector<Key> release;
  int wait = 10;
  bool entered = false, placed = false, walking = false, done = false;

  void tap(FrameInput& in, Key k) {
    in.events.push_back({k, true});
    release.push_back(k);
  }
  void step(FrameInput& in) {
    for (const Key k : release) in.events.push_back({k, false});
    release.clear();
    const std::string& loop = g.run.loop;
    Battle& b = g.battle;
    if (loop == "battle") {
      if (!placed && b.shijian >= 1) {
        造怪(g, 1, 45, 3, 0, "弥猴王", 0, 1);
        Unit& m = b.单位.back();
        m.statuses.clear();
        m.vx = 0;
        placed = true;
      }
      const bool monster_left = b.单位.size() > 1;
      if (monster_left && b.shijian >= 10) tap(in, Key::J);
      if (!monster_left && b.shijian > 45 && !walking) {
        in.events.push_back({Key::D, true});
        walking = true;
      }
      if (b.at_exit) tap(in, Key::W);
      return;
    }
    if (walking) {
      in.events.push_back({Key::D, false});
      walking = false;
    }
    if (loop == "map" && g.session.progress[0] == 1 && g.map.frame > 3) {
      done = true;
      g.run.frame_limit = g.run.frame;
      return;
    }
    if (loop == "title" || loop == "hero_select") {
      if (--wait <= 0 && !menu.empty()) {
        tap(in, menu.front());
        menu.pop_front();
        wait = 6;
      }
    } else if (loop == "map" && menu.empty() && !entered && g.map.frame > 45 &&
               g.map.entering == 0 && g.map.world_change == 0) {
      tap(in, Key::G);
      entered = true;
    }
  }
};

TEST(RewardsSave, TheFileWrittenAfterTheStageHoldsTheLootAndTheExperience) {
  test::TempDir dir;
  const std::string data = dir.file("data");
  std::int64_t souls_owed = 0;
  {
    PlatformOptions o;
    o.asset_dir = test::asset_dir();
    auto plat = std::make_unique<PilotPlatform>(o);
    auto game = std::make_unique<Game>();
    Game& g = *game;
    g.plat = plat.get();
    g.rng.reseed(21);
    g.opts.data_dir = data;
    g.run.frame_limit = 6000;
    g.opts.no_waves = true;  // stage set-up takes the wave switch from the options
    // 开始游戏, 创建存档, 原版, 单人游戏, 孙悟空.
    Pilot pilot{g, {Key::G, Key::G, Key::G, Key::G, Key::G}, {}};
    plat->pilot = [&](FrameInput& in) {
      pilot.step(in);
      if (g.run.loop == "battle") {
        for (const auto& orb : g.battle.jyq) souls_owed = std::max(souls_owed, orb.souls);
      }
    };
    try {
      prepare_save_storage(g);
      run_startup(g);
    } catch (const QuitGame&) {
    }
    ASSERT_TRUE(pilot.placed);
    ASSERT_TRUE(pilot.done) << "stopped at frame " << g.run.frame << " in " << g.run.loop;
  }

  test::TestGame t(5);
  t.g.opts.data_dir = data;
  prepare_save_storage(t.g);
  read_save_slots(t.g);
  const auto& slots = t.g.saves.存档;
  ASSERT_EQ(slots.size(), 1u);
  ASSERT_EQ(slots[0].heroes.size(), 1u);
  const HeroRecord& h = slots[0].heroes[0];
  EXPECT_EQ(h.hero, "孙悟空");
  // 80 experience: 32 spent on level 2.
  EXPECT_EQ(h.level, 2);
  EXPECT_EQ(h.exp, 48);
  ASSERT_GT(souls_owed, 0);
  EXPECT_EQ(h.souls % souls_owed, 0) << "whole orbs of 80 // n souls";
  EXPECT_GE(h.souls, 3 * souls_owed);
  ASSERT_EQ(h.bag.size(), 1u) << "the monkey king's drop, walked over";
  const Item& it = h.bag[0];
  if (it.item_name == "地煞灵戒") {
    EXPECT_EQ(it.bonus_attack, 15);
    EXPECT_EQ(it.bonus_defense, 4);
    EXPECT_EQ(it.bonus_crit, 3);
    EXPECT_EQ(it.owner_hero, "");
  } else if (it.item_name == "辟地铲") {
    EXPECT_EQ(it.bonus_attack, 30);
    EXPECT_EQ(it.bonus_crit, 3);
    EXPECT_EQ(it.owner_hero, "沙悟净");
  } else {
    EXPECT_EQ(it.item_name, "铜石锤");
    EXPECT_EQ(it.bonus_attack, 20);
    EXPECT_EQ(it.bonus_crit, 5);
    EXPECT_EQ(it.owner_hero, "猪八戒");
  }
  EXPECT_EQ(it.world, 0);
}

}  // namespace
}  // namespace vk
