// What the underworld's bosses share: their move timers, the heroes they reach, the pulls and
// the summons that stop at the unit cap.
#pragma once

#include <cstdint>
#include <string_view>

#include "battle/state.h"
#include "shell/settings.h"
#include "stages/bosses/moves.h"
#include "stages/monsters/rows.h"

namespace vk {

struct Game;
struct EffectSteps;

namespace underworld {

// The width of the view.
inline constexpr double kW = k总宽;

// Splitting and summoning bosses add no unit while units + `贰` reach this many.
inline constexpr std::size_t kUnitCap = 30;

// `nearest_in` the monster's reach widened by `front` in front and `back` behind.
std::int64_t hero_in_reach(const Game& g, std::int64_t l, double front, double back, double below,
                           double above);

// Whether the field has room for one more summon.
bool room_for_more(const Game& g);
// One monster of kind `name` at world x with `life` and `size`, if the field has room; answers
// its index or -1.  The unit list may grow: references into it do not survive.
std::int64_t summon(Game& g, double x, std::string_view name, std::int64_t life,
                    std::int64_t size = 1);

// Removes the first unit of the monster side named `name` (other than `l`); when it stood
// before `l`, `l` is lowered so it names the same unit.  True when one went.
bool remove_first(Game& g, std::string_view name, std::int64_t& l);

// The rows of each part of the family.
void add_hall_kings(MonsterRows& r);   // the kings of the halls and their helpers
void add_lone_bosses(MonsterRows& r);  // the bosses of the ghost town, the gates and the prisons
void add_underworld_drawing(MonsterRows& r);
void add_underworld_effects(EffectSteps& s);

}  // namespace underworld
}  // namespace vk
