// The monster step: what a monster or boss does in its turn of the unit pass.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

struct MonsterStep {
  bool removed = false;  // the unit took itself off the list
  double top_speed = 6;  // walking speed for this frame's motion
  // Where the walk over the unit list goes on: the unit's own index, one lower for every unit
  // its step removed before it (or, when it removed itself, the index of the unit that took its
  // place).
  std::int64_t index = 0;
};

// The step of monster unit `l`, after its statuses were counted down and gravity applied, and
// before horizontal motion.
MonsterStep monster_step(Game& g, std::int64_t l);

}  // namespace vk
