#include "effects/basic_bolts.h"

#include "app/game.h"
#include "battle/units.h"
#include "effects/effects.h"

namespace vk {

namespace {

// A bolt strikes everything its owner may strike in its hit span, 60 pixels up and down, for
// the owner's attack as it is now, and ends (on its next visit) when it struck anything.
// Survivors are lifted by `lift` when it is above 0.  A bolt whose owner is no longer a hero
// has nobody to strike for: it is gone.
StepEnd bolt(Game& g, std::size_t l, const EffectVisit& v, double lift) {
  auto& ufo = g.battle.ufo;
  const std::int64_t owner = ufo[l].owner;
  const Unit* o = owner >= 0 ? unit_at(g, owner) : nullptr;
  if (!o || !o->hero()) {
    ufo.erase(ufo.begin() + static_cast<std::ptrdiff_t>(l));
    return StepEnd::Removed;
  }
  SweepBox box;
  box.span = v.span;
  box.height = ufo[l].height;
  const int hits = sweep_hit(
      g, owner, box, o->attack, [](std::int64_t) {},
      [&](std::int64_t i) {
        if (lift > 0) g.battle.单位[static_cast<std::size_t>(i)].vy = lift;
      });
  // Blows may append effects (lightning, rifts): the entry is found by its index again.
  if (hits > 0) g.battle.ufo[l].life = 0;
  return StepEnd::Draw;
}

StepEnd 魔法波_step(Game& g, std::size_t l, EffectVisit& v) {
  return bolt(g, l, v, 0);
}

StepEnd 绿箭_step(Game& g, std::size_t l, EffectVisit& v) {
  return bolt(g, l, v, 3);
}

}  // namespace

void add_basic_attack_bolt_steps(EffectSteps& s) {
  s.step.insert_or_assign("特魔法波", 魔法波_step);
  s.step.insert_or_assign("绿箭", 绿箭_step);
}

}  // namespace vk
