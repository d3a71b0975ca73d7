// Hero control: the shared keyboard's key map, walking and jumping.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

// `移动`: one frame of walking input for hero unit `l`; direction 0 left, 1 right.
void 移动(Game& g, std::int64_t l, int direction);
// `跳`: one jump request of unit `l`.
void 跳(Game& g, std::int64_t l);

// The input step of a battle frame: held walking keys of both players, then this frame's key
// presses in order (ignored until input is enabled).
void battle_input(Game& g);

}  // namespace vk
