// Family D: falling and arcing objects: a bomb's load, thorns from a nest.  Each is spent on the
// first hero it reaches.  (The spikes that drop from ceilings are the stage props'.)
#include "app/game.h"
#include "effects/monster_side/families.h"

namespace vk {

namespace {

// Thorns fall fast.
void falls_15(Game&, Effect& e) {
  e.height -= 15;
}

}  // namespace

StepEnd falling_object(Game& g, std::size_t l, EffectVisit& v, const FallingRow& row) {
  if (row.motion) row.motion(g, g.battle.ufo[l]);
  v.sx += row.draw_dx;
  v.sy += row.draw_dy;
  if (row.armed && !row.armed(g.battle.ufo[l])) return StepEnd::Draw;
  if (const std::int64_t hero = hero_in(g, l, row.box); hero >= 0) {
    deal(g, hero, l, row.blow);
    g.battle.ufo[l].life = 0;
  }
  return StepEnd::Draw;
}

namespace {

// The bomb's load falls 7 a frame by the pass itself.
constexpr FallingRow k落弹{.box = box(30, 30), .blow = {.damage = 1200}};
constexpr FallingRow k木刺{
    .motion = falls_15, .box = box(30, 30), .blow = {.damage = 8000, .aimed = true}};

}  // namespace

void add_falling_kinds(EffectSteps& s) {
  auto& m = s.step;
  m.insert_or_assign("落弹", falling<k落弹>);
  m.insert_or_assign("木刺", falling<k木刺>);
}

}  // namespace vk
