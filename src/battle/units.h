// Operations on units and their statuses that every part of the battle uses.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "battle/state.h"

namespace vk {

struct Game;
struct HeroRecord;

// Position of the first status entry of that name, or -1.
int find_status(const Unit& u, std::string_view name);
inline bool has_status(const Unit& u, std::string_view name) {
  return find_status(u, name) >= 0;
}
// Appends a new entry; nothing merges with entries already there.
Status& add_status(Unit& u, std::string_view name, std::int64_t frames,
                   std::initializer_list<Extra> extras = {});
// Removes every entry of that name; answers how many went.
int remove_statuses(Unit& u, std::string_view name);
// Number of entries of that name.
int count_statuses(const Unit& u, std::string_view name);

// `找状态`: the first entry of that name on unit `l`, or -1 when there is none or the unit index
// lies past the end of the list.  A negative index counts from the end (-1 is the last unit).
int 找状态(const Game& g, std::int64_t l, std::string_view name);

// The unit at `l`, or null past the end (or before the start).
Unit* unit_at(Game& g, std::int64_t l);

// A tumbling corpse of the unit in `st`.
void leave_corpse(Game& g, const Unit& u);

// `单位之死`: a unit with no life left or holding "死死死" leaves a corpse (monster side) or a
// tombstone (hero) and is removed.  True when it was removed; a walk over the list then does not
// advance.
bool 单位之死(Game& g, std::int64_t l);

// Removes unit `l` without a corpse or a tombstone.
void remove_unit(Game& g, std::int64_t l);

// `撞回`: x held within the view.
double 撞回(const Game& g, double x);

// Shakes the screen for `frames` frames.
void quake(Game& g, std::int64_t frames);

// The player index (0 or 1) of a hero unit.
inline int player_of(const Unit& u) {
  return u.side - 1;
}
// The hero record and the battle state of a hero unit's player.
HeroRecord& record_of(Game& g, const Unit& hero);
PlayerState& player_state_of(Game& g, const Unit& hero);
// The battle state of a hero unit's player, or null for a unit that is no hero (or a player
// without one).
PlayerState* player_state_or_null(Game& g, const Unit& u);
// The name of the item a hero unit wears in equipment position `pos`, or "" (also for a unit
// that is no hero).
std::string_view worn(const Game& g, const Unit& hero, int pos);

// `说`: true the first time a name is asked for, false after.
bool 说(Game& g, std::string_view name);

}  // namespace vk
