#include "effects/effects.h"
#include "effects/families.h"

namespace vk {

// Seam: pets and the effects pets make register their steps here once they are built.  Until then
// their kinds are unknown to the pass, so they simply age, move and are drawn.
void add_pet_steps(EffectSteps&) {}

}  // namespace vk
