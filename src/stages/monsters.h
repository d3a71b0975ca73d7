// The monster step: what a monster or boss does in its turn of the unit pass.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

struct MonsterStep {
  bool removed = false;  // the unit took itself off the list
  double top_speed = 6;  // walking speed for this frame's motion
};

// The step of monster unit `l`, after its statuses were counted down and gravity applied, and
// before horizontal motion.
MonsterStep monster_step(Game& g, std::int64_t l);

}  // namespace vk
