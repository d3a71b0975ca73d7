#include "effects/effects.h"
#include "effects/families.h"

namespace vk {

// Seam: projectiles, hazards and pulls of the monster side register their steps here once they are
// built.  Until then their kinds are unknown to the pass, so they simply age, move and are drawn.
void add_monster_effect_steps(EffectSteps&) {}

}  // namespace vk
