// Placeholder until the battle loop exists: a stage is won at once.
#include "battle/battle.h"

#include "app/game.h"

namespace vk {

BattleOutcome run_stage(Game&, const std::string& stage) {
  return {0, true, stage};
}

}  // namespace vk
