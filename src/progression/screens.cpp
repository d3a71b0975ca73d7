#include "progression/screens.h"

#include "app/game.h"
#include "progression/bag_screen.h"

namespace vk {

void open_bag_screen(Game& g) {
  open_bag(g);
}

// Seams: the skill and talent shop, the settings menu and the nightmare swap arrive with their
// screens.  Until then their keys do nothing.
void open_skill_screen(Game&) {}
void open_settings_screen(Game&) {}
void swap_nightmare_hero(Game&) {}

}  // namespace vk
