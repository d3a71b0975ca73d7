// The modal screens opened from inside a battle: the bag (C), the skills (V), the settings (Z),
// and the hero swap of nightmare mode (F).  Each runs its own frames and returns to the battle.
#pragma once

namespace vk {

struct Game;

void open_bag_screen(Game& g);
void open_skill_screen(Game& g);
void open_settings_screen(Game& g);
void swap_nightmare_hero(Game& g);

}  // namespace vk
