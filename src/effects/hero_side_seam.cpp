#include "effects/effects.h"
#include "effects/families.h"

namespace vk {

// Seam: effects of hero skills, basic attacks, passives and treasures register their steps here
// once they are built.  Until then their kinds are unknown to the pass, so they simply age, move
// and are drawn.
void add_hero_effect_steps(EffectSteps&) {}

}  // namespace vk
