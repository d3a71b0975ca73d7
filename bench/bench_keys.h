// Keys the benchmarks script for their fights.
#pragma once

#include <cstdint>

#include "shell/frame.h"

namespace bench {

// Every 240 frames: player 1 walks right (D) and player 2 left for 120 frames, then both turn
// round for the rest of the period.
inline void walk_back_and_forth(vk::KeyScript& s, std::int64_t frames) {
  const auto at = [&](std::int64_t f, vk::Key k, bool down) { s[f].push_back({k, down}); };
  for (std::int64_t f = 1; f <= frames; f += 240) {
    at(f, vk::Key::D, true);
    at(f, vk::Key::Left, true);
    at(f + 120, vk::Key::D, false);
    at(f + 120, vk::Key::Left, false);
    at(f + 120, vk::Key::A, true);
    at(f + 120, vk::Key::Right, true);
    at(f + 239, vk::Key::A, false);
    at(f + 239, vk::Key::Right, false);
  }
}

}  // namespace bench
