// Magic treasures: the item of equipment position 3 floats behind its hero and acts on its key.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

// `法宝`: once per frame for every hero, from the hero's update: moves and draws the treasure of
// player `player`, whose hero is unit `l`.
void 法宝(Game& g, int player, std::int64_t l);
// `用法宝`: the treasure key of hero unit `l`.
void 用法宝(Game& g, std::int64_t l);

}  // namespace vk
