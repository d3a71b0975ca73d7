// Family F: marks that strike when they turn.  A mark shows where a blow will fall; on the frame
// its life reaches 1 it becomes its follow-up picture and strikes once.
#include "app/game.h"
#include "battle/arith.h"
#include "effects/monster_side/families.h"

namespace vk {

namespace {

// A fire vent's flame: the pieces rise (the rise drops by 2.4 a frame) into a column, then flare.
void fire_rises(Game&, Effect& e) {
  const double rise = extra_at(e, 0);
  if (rise <= kTiny) return;
  set_extra(e, 0, rise - 2.4);
  e.height += rise - 2.4;
}

// The flame flares into a pillar of fire 30 further left, drawn 70 higher, that burns whoever
// stands over it; in the western king's hall the fire is fiercer.
void fire_flares(Game& g, std::size_t l, EffectVisit& v) {
  Effect& e = g.battle.ufo[l];
  turn_into(e, "火柱", 30);
  e.x -= 30;
  v.sy -= 70;
  const std::int64_t hero = nearest_hero(g, e.x);
  const auto& units = g.battle.单位;
  if (hero < 0 || hero >= static_cast<std::int64_t>(units.size())) return;
  const Unit& h = units[static_cast<std::size_t>(hero)];
  if (!h.hero() || !(h.height > e.height - 90 && h.height < e.height + 130 && h.x > e.x - 60 &&
                     h.x < e.x + 90)) {
    return;
  }
  strike_hero(g, hero, g.session.去 == "西天王殿" ? 9000 : 500);
}

}  // namespace

void turn_into(Effect& e, std::string_view kind, std::int64_t life) {
  e.kind = std::string(kind);
  e.life = life;
}

StepEnd phase_mark(Game& g, std::size_t l, EffectVisit& v, const MarkRow& row) {
  if (row.motion) row.motion(g, g.battle.ufo[l]);
  v.sx += row.draw_dx;
  v.sy += row.draw_dy;
  if (g.battle.ufo[l].life == 1 && row.turn) row.turn(g, l, v);
  return StepEnd::Draw;
}

void add_mark_kinds(EffectSteps& s) {
  static constexpr MarkRow k冒火{.motion = fire_rises, .turn = fire_flares};
  s.step.insert_or_assign("冒火", mark<k冒火>);
  // The pillar is a picture only: it struck when it flared.
  s.step.insert_or_assign("火柱", shifted_picture<0.0, -70.0>);
}

}  // namespace vk
