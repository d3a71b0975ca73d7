// A game pad made of software, through SDL's virtual joysticks: tests and benchmarks plug one
// in and press its buttons, and the window backend sees it as it would a real pad.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace vk {

class VirtualPad {
 public:
  // Plugs a pad in; null when SDL cannot make one (start a window backend first).
  static std::unique_ptr<VirtualPad> plug_in();
  virtual ~VirtualPad() = default;  // pulls it out
  // Presses or lets go of a button; stick and trigger buttons move the stick or trigger all the
  // way (or back to rest).
  virtual void set(PadButton b, bool down) = 0;
};

}  // namespace vk
