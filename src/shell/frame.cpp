/*
 * Closes one frame and opens the next: finish_frame shows the picture, writes the files asked for
 * under that frame number, then steps the counter and gathers the new keys. begin_frames has to
 * run before the first finish_frame, since it sets frame 1 and fills its presses. Key state lives
 * in `g.input`, counters and scripts in `g.run`; leaving works by throwing QuitGame, which unwinds
 * the nested loops.
 */
#include "shell/frame.h"

#include <fstream>
#include <iostream>

#include "app/dump.h"
#include "app/game.h"
#include "shell/frame_watch.h"

namespace vk {

bool InputState::pressed(Key k) const {
  for (const Key p : presses) {
    if (p == k) return true;
  }
  return false;
}

namespace {

// `held` lasts across frames until a release arrives, while `presses` keeps order and repeats for
// one frame only. A recorded line starts with the number of the frame being built, as in "12 press
// " followed by the key's name.
void apply_event(Game& g, const KeyEvent& e) {
  g.input.held[static_cast<int>(e.key)] = e.down;
  if (e.down) g.input.presses.push_back(e.key);
  if (g.run.recording) {
    g.run.demo_lines.push_back(std::to_string(g.run.frame) + (e.down ? " press " : " release ") +
                               std::string(key_name(e.key)));
  }
}

// Pads follow the battle's layout in a battle frame and the menus' layout everywhere else
// (the title, the map and the screens opened from a battle).
InputContext input_context(const Game& g) {
  return g.run.loop == "battle" ? InputContext::Battle : InputContext::Menu;
}

// Gathers the keys of the current frame: the keyboard and pads first, then the script.
void gather_input(Game& g) {
  g.input.presses.clear();
  FrameInput in;
  g.p().poll(in);
  std::vector<KeyEvent> played;
  g.input.mapper.map(in.devices, input_context(g), played);
  for (const auto& e : played) {
    // The press is still passed on after the toggle, so loops see F11 among their presses and have
    // to ignore it themselves.
    if (e.down && e.key == Key::F11) g.p().toggle_fullscreen();
    apply_event(g, e);
  }
  // These events and the script's skip the mapper. They are applied after the played ones, so when
  // two events disagree about a key the later one decides `held`.
  for (const auto& e : in.events) apply_event(g, e);
  const auto it = g.run.script.find(g.run.frame);
  if (it != g.run.script.end()) {
    for (const auto& e : it->second) apply_event(g, e);
  }
  if (in.close_requested) 关游戏(g);
}

void write_dump(Game& g, const std::string& file) {
  const std::string text = dump_state(g).dump(1);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text << '\n';
  if (!out) {
    g.run.errors.push_back("could not write the state dump " + file);
    std::cerr << "vornakel: could not write the state dump " << file << '\n';
  }
}

}  // namespace

void begin_frames(Game& g) {
  g.run.frame = 1;
  g.run.frame_started_ms = g.p().now_ms();
  gather_input(g);
}

void finish_frame(Game& g) {
  auto& run = g.run;
  g.p().present();
  if (const auto it = run.screenshots.find(run.frame); it != run.screenshots.end()) {
    for (const auto& file : it->second) {
      if (!g.p().screenshot(file)) {
        run.errors.push_back("could not write the screenshot " + file);
        std::cerr << "vornakel: could not write the screenshot " << file << '\n';
      }
    }
  }
  if (const auto it = run.dumps.find(run.frame); it != run.dumps.end()) {
    for (const auto& file : it->second) write_dump(g, file);
  }
  // Only when asked for: a whole evening of play would otherwise keep millions of times.
  if (run.timing) {
    const double now = g.p().now_ms();
    run.stats.work_ms.push_back(now - run.frame_started_ms);
    run.stats.shown_ms.push_back(now);
    run.stats.loops.push_back(run.loop);
  }
  run_frame_watch(g);
  // Checked before the counter steps: a limit of 100 ends the game once frame 100 has been shown,
  // dumped and watched.
  if (run.frame_limit >= 0 && run.frame >= run.frame_limit) throw QuitGame{0};
  g.p().wait_tick();
  // Taken after the wait, so `work_ms` leaves out the idle time but includes gathering the keys.
  run.frame_started_ms = g.p().now_ms();
  ++run.frame;
  gather_input(g);
}

namespace {
FrameWatch& current_watch() {
  static FrameWatch watch;
  return watch;
}
}  // namespace

FrameWatch set_frame_watch(FrameWatch watch) {
  FrameWatch before = std::move(current_watch());
  current_watch() = std::move(watch);
  return before;
}

void run_frame_watch(Game& g) {
  if (const FrameWatch& w = current_watch()) w(g);
}

void 关游戏(Game&) {
  throw QuitGame{0};
}

LoopScope::LoopScope(Game& g, std::string name) : g_(g), previous_(std::move(g.run.loop)) {
  g_.run.loop = std::move(name);
}

// Runs during a QuitGame unwind too, so nested scopes restore their names innermost first.
LoopScope::~LoopScope() {
  g_.run.loop = std::move(previous_);
}

}  // namespace vk
