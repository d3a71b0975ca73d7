// Kill rewards and the pickup of loot lying on the stage.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

// A hero's blow killed unit `target` (of the monsters' side): the kill pays out to the player of
// hero unit `killer` and the unit is removed from the list.
void kill_unit(Game& g, std::int64_t target, std::int64_t killer);

// The pickup of drops by hero unit `l` (every frame, from the hero's update).
void pick_up_loot(Game& g, std::int64_t l);

}  // namespace vk
