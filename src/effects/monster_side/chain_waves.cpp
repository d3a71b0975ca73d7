// Family E: chain waves.  A wave advances in links: each link slides and stops, the stopped
// link lays the next one from where it stands, and every link strikes on the period until the
// first link's life runs out (all links share it).
#include "app/game.h"
#include "effects/monster_side/families.h"

namespace vk {

StepEnd chain_wave(Game& g, std::size_t l, EffectVisit& v, const ChainRow& row) {
  auto& ufo = g.battle.ufo;
  {
    Effect& e = ufo[l];
    if (e.speed > kTiny) {
      e.speed -= row.decay;
    } else {
      e.speed = 0;
      const double left = extra_at(e, row.left_field);
      const double ready = extra_at(e, row.left_field + 1);
      if (left > kTiny && ready > kTiny) {
        set_extra(e, row.left_field + 1, 0);
        set_extra(e, row.left_field, left - 1);
        Effect next = e;
        set_extra(next, row.left_field + 1, 1);
        next.speed = row.reset;
        ufo.push_back(std::move(next));
      }
    }
  }
  v.sx += row.draw_dx;
  v.sy += row.draw_dy;
  if (row.period <= 0 || g.battle.shijian % row.period != 0) return StepEnd::Draw;
  if (const std::int64_t hero = hero_in(g, l, row.box); hero >= 0) deal(g, hero, l, row.blow);
  return StepEnd::Draw;
}

}  // namespace vk
