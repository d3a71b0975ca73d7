// The end of every frame, shared by every loop of the game: present the picture, take the
// screenshots and state dumps asked for, wait for the next tick and gather the next frame's keys.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/bindings.h"
#include "platform/platform.h"

namespace vk {

struct Game;

struct InputState {
  std::array<bool, kKeyCount> held{};
  std::vector<Key> presses;  // keys pressed during this frame, in order
  InputMapper mapper;        // the player's keys and pads -> the game's keys
  bool down(Key k) const { return held[static_cast<int>(k)]; }
  bool pressed(Key k) const;
};

// Thrown to leave every nested loop at once: the window was closed (`关游戏`), the frame limit
// was reached, or a replay ended.
struct QuitGame {
  int code = 0;
};

// Scripted key events by frame number.
using KeyScript = std::map<std::int64_t, std::vector<KeyEvent>>;

struct FrameStats {
  std::vector<double> work_ms;     // time each frame took before waiting for the tick
  std::vector<double> shown_ms;    // when each frame was presented
  std::vector<std::string> loops;  // the loop each frame belonged to (the loop's name)
};

struct RunState {
  std::int64_t frame = 0;         // number of the frame being built (1 = first shown)
  std::string loop = "startup";   // which loop is running
  std::int64_t frame_limit = -1;  // stop after this frame; -1 = never
  KeyScript script;
  std::map<std::int64_t, std::vector<std::string>> screenshots;
  std::map<std::int64_t, std::vector<std::string>> dumps;
  std::vector<std::string> demo_lines;  // recorded events, when recording
  bool recording = false;
  double frame_started_ms = 0;
  bool timing = false;  // keep each frame's time in `stats` (for --stats and the benchmark)
  FrameStats stats;
  std::vector<std::string> errors;  // screenshots or dumps that could not be written
};

// Makes frame 1 current and gathers its keys.
void begin_frames(Game& g);
// Ends the current frame: present, screenshot/dump, frame limit, tick, next frame's keys.
void finish_frame(Game& g);
// `关游戏`: ends the game at once, without saving.
[[noreturn]] void 关游戏(Game& g);

// Names the running loop for the state dump while it is alive.
class LoopScope {
 public:
  LoopScope(Game& g, std::string name);
  ~LoopScope();
  LoopScope(const LoopScope&) = delete;
  LoopScope& operator=(const LoopScope&) = delete;

 private:
  Game& g_;
  std::string previous_;
};

}  // namespace vk
