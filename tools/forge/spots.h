// The pixel spots the game uses inside the interface pictures, in each picture's own pixels.
// The painters draw slots, grooves and rows exactly there, and the contact sheet marks them, so
// a glance shows whether the two agree.
#pragma once

#include <string_view>
#include <vector>

#include "kit.h"

namespace vk::forge::spots {

// Where the bag screen, its furnace picture and the settings frame are drawn on the screen.
inline constexpr double kBagX = 168, kBagY = 94;
inline constexpr double kSettingsX = 432, kSettingsY = 78;
inline constexpr double kPetFrameX = 852, kPetFrameY = 614;

// The top-left of a bag icon (a 120-pixel picture) in bag-picture pixels: cell n of 38.
Box bag_cell(int n);
// The six equipment places (armour, weapon, accessory, treasure, wings, fashion).
Box equipment_place(int position);
// The three furnace places and the furnace output.
Box furnace_place(int k);
Box furnace_output();
// The part of a 120-pixel icon where its picture sits: the slot drawn under it.
Box icon_slot(const Box& icon);
// The hero figure on the bag screen.
Box bag_hero();

// The skill bar ("功能栏.png"): the 无双 icon, the ten skill icons, the gauge groove.
Box musou_slot();
Box skill_slot(int position);
Box gauge_groove();

// The player panel ("属性.png"): the life, mana and experience fills, the level number.
Box panel_bar(int row);  // 0 life, 1 mana, 2 experience
Box panel_level();
// The round medallion where the HUD's portrait shows the hero's head: the HUD draws the 300-pixel
// hero picture at (-70, 0) over the panel at (-12, -5), and the figure's head lands here.
Box panel_medallion();

// The boss bar frame: where its fill runs.
Box boss_fill();

// The settings frame: entry row i (0 to 10) and the arrow's spot.
Box settings_row(int i);
Box settings_hint();

// The skill screen: list row r (0 to 4) and its icon.
Box skill_row(int r);
Box skill_icon(int r);

// A named spot list for the contact sheet: every spot of one picture.
struct Spot {
  Box box;
  std::string_view label;
};
std::vector<Spot> spots_of(std::string_view stem);

}  // namespace vk::forge::spots
