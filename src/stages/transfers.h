// Moving on to another place in mid-battle: climbing out at the top, falling out at the bottom,
// and going through a hidden door (`enter_hidden_door`, stage_setup.h).  The heroes stay;
// everything else of the area goes.
#pragma once

#include <string_view>

#include "data/stage_table.h"

namespace vk {

struct Game;

// A hero rose above the stage's top: the stages that lead on take the party there.
void rise_out(Game& g);
// A hero fell below -1000.  True when the party moved on (the river with a pearl, the rainbow
// tower); false when the hero is simply lost.
bool fall_out(Game& g);
// Climbing out or falling out by `row`; null climbs the pagoda to its next floor.  `fade` runs
// the fade-out.
void transfer(Game& g, bool rising, const data::TransferRow* row, bool fade = true);

// The place behind a door, entered without the token check: the common reset and the place's
// scenery, tune and waves ("刑天狱" turns into "战神刑天狱" while a bag holds "引路金鹊").  False,
// with nothing changed, for a name that is no door destination.  `fade` runs the fade-out.
bool enter_destination(Game& g, std::string_view destination, bool fade = true);

}  // namespace vk
