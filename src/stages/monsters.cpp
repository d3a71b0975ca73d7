#include "stages/monsters.h"

#include "app/game.h"
#include "battle/arith.h"
#include "battle/skills/voodoo_doll.h"
#include "battle/units.h"

namespace vk {

// Seam: targeting, contact and the moves of every kind arrive with monster behaviour.  Until
// then a monster keeps only its speed rules: it walks at its kind's speed in the direction it
// faces, slower when poisoned, and stands still while fixed.
MonsterStep monster_step(Game& g, std::int64_t l) {
  MonsterStep s;
  s.index = l;
  // The voodoo doll passes its losses on to the enemy it is bound to, first of all.
  if (g.battle.单位.at(static_cast<std::size_t>(l)).name == "毒娃娃") {
    const DollStep d = voodoo_doll_step(g, l);
    s.index = l = d.index;
    if (d.removed) {
      s.removed = true;
      return s;
    }
  }
  Unit& u = g.battle.单位.at(static_cast<std::size_t>(l));
  s.top_speed = u.walk_speed;
  if (has_status(u, "中毒")) s.top_speed = floor_div(s.top_speed, 2);
  if (has_status(u, "坠地")) s.top_speed = 6;
  if (const int k = find_status(u, "跑"); k >= 0) {
    s.top_speed *= 3;
    u.facing = static_cast<int>(u.statuses[static_cast<std::size_t>(k)].whole(0));
  }
  if (has_status(u, "固定") || has_status(u, "怪霸体")) u.vx = 0;
  return s;
}

}  // namespace vk
