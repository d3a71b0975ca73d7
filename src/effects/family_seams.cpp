#include "effects/effects.h"
#include "effects/families.h"

namespace vk {

// Seams: each family fills its function in when it is built.  Until then its kinds are unknown
// to the pass, so they simply age, move and are drawn.
void add_monster_effect_steps(EffectSteps&) {}
void add_hero_effect_steps(EffectSteps&) {}
void add_stage_prop_steps(EffectSteps&) {}
void add_pet_steps(EffectSteps&) {}

}  // namespace vk
