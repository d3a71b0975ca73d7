// `--battle STAGE`: straight into a stage with fresh heroes, skipping start-up, title and map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "battle/battle.h"
#include "progression/records.h"

namespace vk {

struct Game;

// A bad battle command line: an unknown stage, hero or monster, or a malformed value.
struct BattleOptionError {
  std::string message;
};

struct HeroChoice {
  std::string hero;
  std::int64_t level = 1;
};
struct SpawnChoice {
  std::string kind;
  double x = 0;
  std::int64_t life = 1000;  // used when the kind is listed in no wave
  bool life_given = false;   // LIFE was given: set exactly after making
  std::int64_t full = 0;     // MAXLIFE (0: not given): the full life, of which LIFE is left
};

// An item of the item table that --wear or --carry gives player 1's hero, or --equip gives the
// hero of the --hero before it.
struct ItemChoice {
  std::string name;
  std::int64_t count = 1;
  bool wear = false;
  std::size_t hero = 0;      // the hero (in --hero order) that gets it
  bool with_stats = false;   // --equip: the numbers a drop of the item has
  std::optional<Item> made;  // --equip ITEM:NUMBERS: the piece with the numbers given
};

// Parsed and checked battle options (no files read).  Throws BattleOptionError.
std::vector<HeroChoice> parse_heroes(const Options& o);
std::vector<SpawnChoice> parse_spawns(const Options& o);
std::vector<ItemChoice> parse_items(const Options& o);
void check_battle_options(const Options& o);

// Loads what a battle needs, makes the heroes, sets the stage up and runs the battle; frame 1 is
// the first battle frame.  Throws BattleOptionError for a monster kind with no picture.
BattleOutcome run_quick_battle(Game& g);
// All of that but running the battle: the battle is set up and frame 1 is next.
void prepare_quick_battle(Game& g);

}  // namespace vk
