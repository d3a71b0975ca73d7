// Family G: lingering hazards.  They stay until their life ends and strike on every period.
#include "app/game.h"
#include "battle/units.h"
#include "effects/monster_side/families.h"

namespace vk {

namespace {

// The bull demon's hand holds a hero it grabs: this long, and for this much.
constexpr std::int64_t kHandHoldFrames = 40;
constexpr std::int64_t kHandDamage = 3000;

bool not_already_struck(const Unit& hero) {
  return !has_status(hero, "受击");
}

void held_by_the_hand(Game& g, std::int64_t hero, std::size_t) {
  Unit& h = g.battle.单位[static_cast<std::size_t>(hero)];
  add_status(h, "顿", kHandHoldFrames);
  add_status(h, "受击", kHandHoldFrames);
  add_status(h, "霸体", kHandHoldFrames);
  h.vx = 0;
  h.vy = 0;
}

}  // namespace

StepEnd lingering_hazard(Game& g, std::size_t l, EffectVisit& v, const HazardRow& row) {
  if (row.motion) row.motion(g, g.battle.ufo[l]);
  v.sx += row.draw_dx;
  v.sy += row.draw_dy;
  if (row.period <= 0 || g.battle.shijian % row.period != 0) return StepEnd::Draw;
  const std::int64_t hero = hero_in(g, l, row.box);
  if (hero < 0) return StepEnd::Draw;
  if (row.may_hit && !row.may_hit(g.battle.单位[static_cast<std::size_t>(hero)])) {
    return StepEnd::Draw;
  }
  deal(g, hero, l, row.blow);
  if (row.vanish) g.battle.ufo[l].life = 0;
  return StepEnd::Draw;
}

void add_hazard_kinds(EffectSteps& s) {
  static constexpr HazardRow k牛手{.period = 2,
                                   .box = box(60, 60),
                                   .blow = {.damage = kHandDamage, .before = held_by_the_hand},
                                   .may_hit = not_already_struck,
                                   .draw_dx = -30,
                                   .draw_dy = -30};
  s.step.insert_or_assign("牛手", hazard<k牛手>);
}

}  // namespace vk
