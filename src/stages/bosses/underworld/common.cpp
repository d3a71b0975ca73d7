/*
 * Helpers the bosses' moves call. One finds the nearest hero in a reach that leans to the side the
 * monster faces, one adds a monster under the unit cap, and one takes a named monster away while
 * keeping the caller's index right.
 */
#include "stages/bosses/underworld/common.h"

#include <cmath>

#include "app/game.h"
#include "battle/attacks.h"
#include "battle/units.h"
#include "effects/monster_side/families.h"
#include "stages/monsters/moves.h"
#include "stages/spawning.h"

namespace vk::underworld {

std::int64_t hero_in_reach(const Game& g, std::int64_t l, double front, double back, double below,
                           double above) {
  const Reach r = 给范围(g, l);
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  // Facing 1 is right: with `front` 240 and `back` 0, a left-facing monster gains 240 on its left
  // only.
  const double left = u.facing == 1 ? r.left - back : r.left - front;
  const double right = u.facing == 1 ? r.right + front : r.right + back;
  return nearest_in(g, l, {left, right}, below, above);
}

bool room_for_more(const Game& g) {
  return g.battle.单位.size() + static_cast<std::size_t>(g.battle.贰) < kUnitCap;
}

std::int64_t summon(Game& g, double x, std::string_view name, std::int64_t life,
                    std::int64_t size) {
  if (!room_for_more(g)) return -1;
  auto& units = g.battle.单位;
  const std::size_t before = units.size();
  造怪(g, 1, x, life, 0, name, 0, size);
  // An unchanged count is the only sign here that no monster was made.
  if (units.size() == before) return -1;
  return static_cast<std::int64_t>(units.size()) - 1;
}

bool remove_first(Game& g, std::string_view name, std::int64_t& l) {
  const auto& units = g.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (static_cast<std::int64_t>(i) == l || units[i].side > 0 || units[i].name != name) continue;
    remove_unit(g, static_cast<std::int64_t>(i));
    // With `l` at 5 and unit 2 gone, the caller becomes unit 4.
    if (static_cast<std::int64_t>(i) < l) --l;
    return true;
  }
  return false;
}

}  // namespace vk::underworld
