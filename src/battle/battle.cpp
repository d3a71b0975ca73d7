#include "battle/battle.h"

#include "app/game.h"
#include "battle/frame_loop.h"
#include "stages/stage_setup.h"

namespace vk {

namespace {

struct RunningFlag {
  Battle& b;
  explicit RunningFlag(Battle& battle) : b(battle) { b.running = true; }
  ~RunningFlag() { b.running = false; }
};

}  // namespace

BattleOutcome run_battle(Game& g) {
  LoopScope scope(g, "battle");
  RunningFlag running(g.battle);
  Battle& b = g.battle;
  while (b.ending == BattleEnd::None) battle_frame(g);
  // Leaving by the exit sign or by the settings fades out; a lost battle and the way to the
  // title go at once.
  if (b.ending == BattleEnd::Exit || b.ending == BattleEnd::ToMap) 渐黑(g);
  BattleOutcome out;
  out.返回 = b.ending == BattleEnd::ToMap ? 1 : (b.ending == BattleEnd::ToTitle ? 2 : 0);
  out.hero_seen = b.总结.hero_seen;
  out.stage = g.session.去;
  return out;
}

BattleOutcome run_stage(Game& g, const std::string& stage) {
  // A name the stage table does not know leads straight back to the map, with nothing won.
  if (!set_up_stage(g, stage)) return {1, false, stage};
  return run_battle(g);
}

}  // namespace vk
