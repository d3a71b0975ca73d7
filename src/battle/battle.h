// Entering a stage: set-up, the battle frame loop, and how it ended.
#pragma once

#include <string>

namespace vk {

struct Game;

struct BattleOutcome {
  int 返回 = 0;  // 0 ended by itself, 1 "返回地图", 2 "返回主菜单" or a failed speed run
  bool hero_seen = false;  // a hero was alive at the end: an ending of kind 0 is a win
  std::string stage;       // the stage (or secret area) the battle ended in
};

// Sets up `stage` for the heroes of `g.session.玩家` and runs the battle until it ends.
BattleOutcome run_stage(Game& g, const std::string& stage);

// Runs the battle already set up until it ends.
BattleOutcome run_battle(Game& g);

}  // namespace vk
