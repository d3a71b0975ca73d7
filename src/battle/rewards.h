// Kill rewards and the pickup of loot lying on the stage.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

// The pickup of drops by hero unit `l` (every frame, from the hero's update).
void pick_up_loot(Game& g, std::int64_t l);

}  // namespace vk
