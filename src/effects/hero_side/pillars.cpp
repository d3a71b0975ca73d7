// Rising pillars of the hero side: wooden stakes and ice pillars grow out of the ground beside
// the caster and strike on a beat.
#include "app/game.h"
#include "battle/arith.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

// A pillar rises while its `vy` lasts (95 pixels from 10), is drawn 15 to the right, and every
// `Every` frames strikes within 60 of its x for the owner's attack × Num // Den.
template <std::int64_t Every, std::int64_t Num, std::int64_t Den>
StepEnd pillar_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  {
    Effect& e = g.battle.ufo[l];
    if (!e.extras.empty()) {
      double vy = extra_number(e.extras[0]);
      if (vy > 0) {
        vy -= 0.5;
        e.extras[0] = vy;
        e.height += vy;
      }
    }
  }
  v.sx += 15;
  if (g.battle.shijian % Every == 0) {
    const Effect& e = g.battle.ufo[l];
    sweep_hit(
        g, o, box_of(e, {e.x - 60, e.x + 60}), mul_div(attack_of(g, o), Num, Den),
        [](std::int64_t) {},
        [&](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vy = 2; });
  }
  return StepEnd::Draw;
}

}  // namespace

void add_hero_pillar_steps(EffectSteps& s) {
  s.step.insert_or_assign("木桩", pillar_step<5, 1, 2>);
  s.step.insert_or_assign("特玄冰阵", pillar_step<9, 4, 5>);
}

}  // namespace vk
