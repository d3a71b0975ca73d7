// What the screens opened inside a battle remember while they are open: whose bag or skills are
// shown, where the cursor stands, the furnace's contents.  It lives in the battle so that the
// state dump shows it; every screen starts afresh when it opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progression/records.h"

namespace vk {

// The bag screen (C).
struct BagScreenState {
  int player = 0;  // whose bag is shown; the hero is found by its side
  int cursor = 0;  // bag position 0..35
  bool furnace_open = false;
  std::vector<Item> furnace;  // `炉子`: up to three items taken from the shown bag
  // A pet release waits for a second J on the same cell for a few frames.
  int release_cell = -1;
  std::int64_t release_frames = 0;
};

// The skill screen (V).
struct SkillScreenState {
  int player = 0;  // whose record is shown
  int cursor = 0;
  int scroll = 0;        // first row shown
  bool talents = false;  // talents instead of skills
  bool binding = false;  // the key-binding view
};

// The settings menu (Z).
struct SettingsScreenState {
  int cursor = 0;
};

struct ScreenState {
  std::string open;  // "", "bag", "skills" or "settings"
  BagScreenState bag;
  SkillScreenState skills;
  SettingsScreenState settings;
};

}  // namespace vk
