// The name-dispatch tables of monster kinds: their own moves in the monster step and their rows
// in the monster drawing.  Ordinary monsters fill theirs in stages/monsters/ordinary.cpp and
// effects/monster_drawing/ordinary.cpp; every boss family plugs in through its row of
// stages/bosses/families.cpp.
#pragma once

#include <cstdint>

#include "shell/assets.h"

namespace vk {

struct Game;
struct MonsterLook;

// How a kind's own step leaves the monster.
enum class MoveEnd {
  Go,       // the rest of the monster step follows
  End,      // the monster step ends here; the unit still walks and is drawn
  Removed,  // the unit took itself off the list
};

// A kind's own step for unit `l`.  A step that removes units before `l` lowers `l` so that it
// names the same unit (after a removal of the unit itself, the unit that took its place).
using MoveStep = MoveEnd (*)(Game& g, std::int64_t& l);

// A row of the monster drawing for unit `l`: it may change the look, draw, strike and make
// effects, but never removes a unit.
using DrawRow = void (*)(Game& g, std::int64_t l, MonsterLook& look);
// A body drawn its own way; false leaves the body to the common drawing.
using BodyRow = bool (*)(Game& g, std::int64_t l, MonsterLook& look);

struct MonsterRows {
  NameMap<MoveStep> move;   // run only while the unit has no "晕"
  NameMap<MoveStep> timer;  // run under "晕" too: forms that come back on time
  NameMap<DrawRow> pre_draw;
  NameMap<BodyRow> body;
  NameMap<DrawRow> weapon;
  NameMap<DrawRow> post_draw;
};

// Every row of every family, built once.  A family registered later overrides a kind
// registered before it.
const MonsterRows& monster_rows();

// The ordinary monsters' moves and drawing rows.
void add_ordinary_monster_moves(MonsterRows& r);
void add_ordinary_drawing_rows(MonsterRows& r);
// The bodies and the hops the monster drawing itself knows.
void add_common_drawing_rows(MonsterRows& r);

}  // namespace vk
