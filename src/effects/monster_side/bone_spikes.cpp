// Family C: bone spikes.  A spike rises out of the ground and strikes the first hero of the
// list standing over it, once every 15 frames.
#include "app/game.h"
#include "effects/monster_side/families.h"

namespace vk {

StepEnd bone_spike(Game& g, std::size_t l, EffectVisit& v, const SpikeRow& row) {
  {
    Effect& e = g.battle.ufo[l];
    if (const double vy = extra_at(e, 0); vy > kTiny) {
      set_extra(e, 0, vy - 0.5);
      e.height += vy - 0.5;
    }
  }
  v.sx += row.draw_dx;
  v.sy += row.draw_dy;
  if (g.battle.shijian % 15 != 0) return StepEnd::Draw;
  const auto& units = g.battle.单位;
  const Effect& e = g.battle.ufo[l];
  const double left = e.x - 30 - row.widen, right = e.x + 30 + row.widen;
  // The walk over the heroes at the front of the list stops at the first unit that is none, and
  // at the end of the list.
  for (std::size_t i = 0; i < units.size() && units[i].hero(); ++i) {
    const Unit& h = units[i];
    if (h.x > left && h.x < right && h.height > e.height - 60 && h.height < e.height + 120) {
      strike_hero(g, static_cast<std::int64_t>(i), row.damage, e.dir);
      break;
    }
  }
  return StepEnd::Draw;
}

}  // namespace vk
