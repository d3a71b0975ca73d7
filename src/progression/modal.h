// The frame loop shared by the screens opened inside a battle (bag, skills, settings).  A screen
// opens from the battle's input step, draws over the frozen battle, runs frames of its own until
// it closes, and hands the same battle frame back.
#pragma once

#include <string>

#include "platform/platform.h"

namespace vk {

struct Game;

// What a key press did to a screen.
enum class ModalKey {
  Next,      // go on with the frame's next key
  SkipRest,  // the frame's later keys are ignored
  Close,     // the screen closes; the frame's later keys are dropped
};

class ModalScreen {
 public:
  virtual ~ModalScreen() = default;
  // One key pressed in this frame, in order of arrival.
  virtual ModalKey key(Game& g, Key k) = 0;
  // After the frame's keys: the screen's own updates and its picture.
  virtual void frame(Game& g) = 0;
  // The screen closes normally (not when the game stops underneath it).
  virtual void close(Game&) {}
};

// Puts the shared pointer straight onto a screen's first choice.  A screen drawn over the frozen
// battle would otherwise keep the trail of the pointer gliding in from off the screen.
void place_arrow(Game& g, double y, double x);

// Runs `screen` until it closes.  The first frame is the battle frame that opened it: its keys
// belong to the battle, so the screen only draws.  Each later frame handles the keys, draws,
// runs the tips and ends the frame.  The battle frame goes on from where it called this.
// `name` is the loop name the state dump shows ("bag", "skills", "settings").
void run_modal(Game& g, const std::string& name, ModalScreen& screen);

}  // namespace vk
