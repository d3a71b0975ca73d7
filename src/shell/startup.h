// Start-up: save storage, the fixed art, the loading emblem with the six sprite slices, then the
// title.
#pragma once

#include <array>
#include <cstdint>

namespace vk {

struct Game;

// The spin of the loading emblem.  It accelerates for 36 frames and brakes for 36, so it turns
// exactly `turns` whole turns; the angle is kept in whole units of the acceleration so that it
// ends upright with no rounding.
class EmblemSpin {
 public:
  static constexpr int kFrames = 72;
  EmblemSpin(int turns, int direction);  // turns 1..4, direction +1 or -1
  void step();                           // one frame
  int frame() const { return frame_; }
  double angle() const;  // degrees, anticlockwise positive

 private:
  int turns_;
  int direction_;
  int frame_ = 0;
  std::int64_t speed_units_ = 0;
  std::int64_t angle_units_ = 0;
};

// `转太极`: 72 frames of the emblem; while the loading flag is set it loads slices 1 to 6.
void 转太极(Game& g, bool loading);

// The whole start-up up to the title loop.
void run_startup(Game& g);

}  // namespace vk
