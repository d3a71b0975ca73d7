// The null backend with a pilot at the keyboard: each frame it may press or release keys, and
// the clock stands still, so whole runs from the title play the same every time.
#pragma once

#include <functional>

#include "platform/null_platform.h"

namespace vk::test {

class PilotPlatform final : public NullPlatform {
 public:
  using NullPlatform::NullPlatform;
  std::function<void(FrameInput&)> pilot;

  void poll(FrameInput& out) override {
    if (pilot) pilot(out);
  }
  double now_ms() const override { return 0; }
};

}  // namespace vk::test
