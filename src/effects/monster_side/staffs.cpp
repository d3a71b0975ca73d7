// Family B: returning staffs.  A thrown staff spins out, turns back halfway and strikes every
// other frame until its life ends.
#include "app/game.h"
#include "effects/monster_side/families.h"

namespace vk {

StepEnd returning_staff(Game& g, std::size_t l, EffectVisit& v, std::int64_t damage) {
  Effect& e = g.battle.ufo[l];
  v.sx -= 30;
  if (e.life == 59) e.dir = 1 - e.dir;
  if (g.battle.shijian % 2 != 0) return StepEnd::Draw;
  // Drawn the other way round on even frames: the staff spins.
  v.flag = v.flag == 1 ? 0 : 1;
  if (const std::int64_t hero = hero_in(g, l, box(90, 90)); hero >= 0) {
    strike_hero(g, hero, damage, g.battle.ufo[l].dir);
  }
  return StepEnd::Draw;
}

}  // namespace vk
