#include "effects/effects.h"
#include "effects/families.h"

namespace vk {

// Seam: stage props, traps and scripted pictures register their steps here once they are built.
// Until then their kinds are unknown to the pass, so they simply age, move and are drawn.
void add_stage_prop_steps(EffectSteps&) {}

}  // namespace vk
