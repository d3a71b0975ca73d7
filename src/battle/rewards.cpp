#include "battle/rewards.h"

#include "app/game.h"
#include "battle/units.h"

namespace vk {

void kill_unit(Game& g, std::int64_t target, std::int64_t) {
  const Unit* u = unit_at(g, target);
  if (!u || target < 0) return;
  // The corpse tumbles away; the wheel king's body is drawn with the backdrop and leaves none.
  if (u->name != "转轮王·叁") {
    leave_corpse(g, *u);
  }
  // Seam: experience, soul orbs, loot and level-ups are paid here once kill rewards exist.
  remove_unit(g, target);
}

// Seam: loot exists once kills pay out; its pickup arrives with the kill rewards.
void pick_up_loot(Game&, std::int64_t) {}

}  // namespace vk
