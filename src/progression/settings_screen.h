// The settings menu (key Z): back to the game, to the map or to the title, and the switches of
// the run (hit sparks, music, numbers, red flash, sounds, immersive level, UI shake, hit shake).
// Nothing of it is saved.
#pragma once

#include "progression/modal.h"
#include "progression/screen_state.h"

namespace vk {

struct Game;

class SettingsScreen final : public ModalScreen {
 public:
  // The entries fly in as texts; cursor 0.
  explicit SettingsScreen(Game& g);

  ModalKey key(Game& g, Key k) override;
  void frame(Game& g) override;
  // The entries' texts leave with the menu.
  void close(Game& g) override;

 private:
  ModalKey choose(Game& g);
  Game& g_;
};

// Runs the settings menu until Z or one of its ways out closes it.
void open_settings(Game& g);

}  // namespace vk
