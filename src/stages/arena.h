// The two-player arena "竞技场": its set-up after the hero units are made.
#pragma once

namespace vk {

struct Game;

// The duel: fivefold life for both heroes, their stand-in proxies, player 2 across the ring.
void set_up_arena(Game& g);

}  // namespace vk
