// Pets in battle: the attack refresh, the spawner (`pet_upkeep`, effect_seams.h) and the pet's
// own step in the effect pass.
#pragma once

#include <cstddef>

#include "effects/effects.h"

namespace vk {

struct Game;

// `重置宠物`: the attack refresh of player `player`'s pet.
void 重置宠物(Game& g, int player);

// The step of a "宠物" entry: it is never aged or moved by the pass, and draws itself.
StepEnd pet_step(Game& g, std::size_t l, EffectVisit& v);

}  // namespace vk
