// Where a world point is drawn: the shared transform of every battle picture.
#pragma once

#include "app/game.h"

namespace vk {

// Screen x of the top-left corner of a 120-pixel sprite standing at world x.
inline double view_x(const Game& g, double x) {
  return x - g.battle.zsj.x - 60;
}
// Screen y of a world height, with the camera's vertical offset and this frame's quake.
inline double view_y(const Game& g, double height) {
  return k总高 - height + g.battle.zsj.offset + static_cast<double>(g.battle.震);
}

// Frames whose number is a multiple of the draw divisor `ka` draw the backdrop and platforms.
inline bool drawing_frame(const Game& g) {
  return g.battle.ka <= 1 || g.battle.shijian % g.battle.ka == 0;
}

}  // namespace vk
