// Seams of the effect family: pets and monster drawing run at fixed points of the battle frame.
// They move to the effects subsystem when those families are built.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

// Pet upkeep of hero unit `l` (every frame while a pet is equipped) and the pet spawner (every
// 20th frame).
void pet_upkeep(Game& g, std::int64_t l);

// Drawing of monster unit `l` with the strikes tied to its poses.
void draw_monster(Game& g, std::int64_t l, double xx, double yy);

}  // namespace vk
