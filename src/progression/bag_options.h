// Items and souls a `--battle` run starts with, for tests and demos of the bag, the furnace and
// the skill shop: `--bag ITEM[:LIFE:MANA:ATTACK:DEFENCE:CRIT:HPREGEN:MPREGEN]` (player 1),
// `--bag2 ...` (player 2) and `--souls N` (every hero).
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "progression/records.h"

namespace vk {

struct Game;

// One `--bag` value made into an item: the type, world and owner come from the item table, the
// numbers from the value.  Throws BattleOptionError naming `option` and the value.
Item parse_bag_item(const std::string& value, const std::string& option);

// Checks every `--bag`, `--bag2` and `--souls` of a battle run.  Throws BattleOptionError.
void check_bag_options(const Options& o, std::size_t heroes);

// Puts the items into the fresh heroes' bags and gives them the souls.  A pet gets its name.
void fill_battle_bags(Game& g);

}  // namespace vk
