// The title: the sliding menus with the swinging logo, the save slots (create, load, delete),
// the game modes, hero selection with its locks, and the hand-over to the world map.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "progression/records.h"
#include "shell/assets.h"

namespace vk {

struct Game;

// The logo swings like a pendulum: [x, y, direction, speed], starting [0, 0, 0, 2].
struct LogoSwing {
  double x = 0, y = 0;
  int direction = 0;
  double speed = 2;
  void step();
  double draw_x() const { return x + 25; }
  double draw_y() const;  // y // 2 + 25
};

// What the player has chosen so far.
enum class TitleAction { None, HeroSelection, PlaySlot };

struct TitleState {
  // `xuan`: the menu stack; `depth` the level shown, `cursor` the entry under the arrow.
  std::vector<std::vector<std::string>> xuan;
  int depth = 0;
  int cursor = 0;
  std::int64_t frame = 0;  // frames since the title was entered (the doors open in the first 42)
  // Unlocks, computed on entering the title.
  bool pig_unlocked = false;
  bool sand_unlocked = false;
  int cleared_slots = 0;
  // Chosen for a new save.
  bool hard = false, no_damage = false, nightmare = false, speed_run = false;
  int players = 1;
  int delete_slot = -1;  // the slot waiting for "确定删除"
  int chosen_slot = -1;  // the slot "存档" + N chose
  LogoSwing logo;
  NameMap<Image> portraits;  // 300-pixel portraits and silhouettes for hero selection
};

// Entering the title: maps, unlocks, an empty party, the music.
void enter_title(Game& g);
// The keys of one menu frame.  Answers what the choice asks for.
TitleAction title_keys(Game& g);
// G on the entry under the cursor.
TitleAction title_choose(Game& g);
// Draws one frame of the menus (without presenting it).
void draw_title_menu(Game& g);

// The world whose picture stands behind a slot: heaven when its frontier is past 2, else the
// underworld when its frontier is past 2, else earth.
int furthest_world(const std::vector<std::int64_t>& progress);
// The fixes every progress gets before the map: frontiers of worlds 1 and 2 at least 2, an old
// cleared underworld opens earth and heaven to their ends, and five numbers.
void repair_progress(std::vector<std::int64_t>& progress);

// Hero selection: the cursor moves over the five heroes skipping player 1's choice (`taken`,
// -1 when none).
int hero_cursor_left(int cursor, int taken);
int hero_cursor_right(int cursor, int taken);
// A new hero record for the chosen mode, with the mode's marker in its bag.
HeroRecord make_new_hero(Game& g, const std::string& hero);

// Before the map: skill and equipment lists widened, tenth skills cleared until the underworld is
// cleared, the draw divisor reset, and the mode flags read from the markers in the bags.
void prepare_party(Game& g);
// Plays the chosen slot or the new save: progress, world, selected stage, saved progress.
void start_save(Game& g, bool new_save, int world);

// The title logo sliding away to the left, step k of 42.
void draw_logo_sliding(Game& g, int k);

// Runs the title; returns only when the game is over.
void title_loop(Game& g);

}  // namespace vk
