// The modal screens opened from inside a battle: the bag (C), the skills (V), the settings (Z),
// and the hero swap of nightmare mode (F).  Each runs its own frames and returns to the battle.
#pragma once

namespace vk {

struct Game;

// C: the bag, equipment and alchemy screen.
void open_bag_screen(Game& g);
// V: the skill and talent shop with its key-binding view.
void open_skill_screen(Game& g);
// Z: the settings menu.
void open_settings_screen(Game& g);
// F in nightmare mode: the hero on the field is stored and the other takes its place, each keeping
// its own life, mana and statuses.
void swap_nightmare_hero(Game& g);

}  // namespace vk
