#include "battle/rewards.h"

namespace vk {

// Seam: loot exists once kills pay out; its pickup arrives with the kill rewards.
void pick_up_loot(Game&, std::int64_t) {}

}  // namespace vk
