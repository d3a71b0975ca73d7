#include "progression/modal.h"

#include <vector>

#include "app/game.h"

namespace vk {

namespace {

// The battle picture behind a screen is darkened once, so the screen stands out from it.
constexpr std::uint8_t kDimAlpha = 110;

// Names the open screen for the state dump while it runs.
class OpenScreen {
 public:
  OpenScreen(Game& g, const std::string& name) : g_(g), previous_(g.battle.screens.open) {
    g_.battle.screens.open = name;
  }
  ~OpenScreen() { g_.battle.screens.open = previous_; }
  OpenScreen(const OpenScreen&) = delete;
  OpenScreen& operator=(const OpenScreen&) = delete;

 private:
  Game& g_;
  std::string previous_;
};

}  // namespace

void place_arrow(Game& g, double y, double x) {
  Arrow& a = g.fb.jiantou;
  a.y = a.target_y = y;
  a.x = a.target_x = x;
  a.vy = a.vx = 0;
}

void run_modal(Game& g, const std::string& name, ModalScreen& screen) {
  LoopScope scope(g, name);
  OpenScreen open(g, name);
  // The battle stays in view, darkened, and is drawn again under every frame of the screen, so
  // nothing the screen moves leaves a trail over it.
  g.p().fill_rect(Rect{0, 0, k总宽, k总高}, k黑, kDimAlpha);
  const Image frozen = g.p().snapshot();
  for (bool first = true;; first = false) {
    if (!first) {
      // A key may change what the screen shows, never the keys of the frame.
      const std::vector<Key> keys = g.input.presses;
      bool skip = false;
      for (const Key k : keys) {
        if (skip) break;
        switch (screen.key(g, k)) {
          case ModalKey::Next:
            break;
          case ModalKey::SkipRest:
            skip = true;
            break;
          case ModalKey::Close:
            screen.close(g);
            return;
        }
      }
    }
    if (frozen) g.p().draw(frozen, 0, 0);
    screen.frame(g);
    提示(g);
    finish_frame(g);
  }
}

}  // namespace vk
