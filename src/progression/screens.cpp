#include "progression/screens.h"

namespace vk {

// Seams: the bag and furnace, the skill and talent shop, the settings menu and the nightmare
// swap arrive with their screens.  Until then their keys do nothing.
void open_bag_screen(Game&) {}
void open_skill_screen(Game&) {}
void open_settings_screen(Game&) {}
void swap_nightmare_hero(Game&) {}

}  // namespace vk
