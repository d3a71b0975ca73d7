#include "battle/effect_seams.h"

namespace vk {

// Seam: pets follow their heroes once the pet family exists.
void pet_upkeep(Game&, std::int64_t) {}

}  // namespace vk
