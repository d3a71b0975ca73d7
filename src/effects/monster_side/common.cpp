// What the monster-side families share: the box test on the chosen hero and the blow.
#include "app/game.h"
#include "effects/monster_side/families.h"
#include "stages/bosses/families.h"

namespace vk {

void set_extra(Effect& e, std::size_t i, double v) {
  if (e.extras.size() <= i) e.extras.resize(i + 1, Extra{0.0});
  e.extras[i] = v;
}

std::int64_t hero_in(const Game& g, std::size_t l, const Box& b) {
  const Effect& e = g.battle.ufo[l];
  const std::int64_t hero = nearest_hero(g, e.x);
  return hero_in_box(g, hero, e, b.below, b.above, b.dx) ? hero : -1;
}

std::int64_t owner_as_attacker(const Game& g, const Effect& e, std::string_view name) {
  const auto& units = g.battle.单位;
  if (e.owner < 0 || e.owner >= static_cast<std::int64_t>(units.size())) return -1;
  const Unit& u = units[static_cast<std::size_t>(e.owner)];
  return u.side <= 0 && u.name == name ? e.owner : -1;
}

void deal(Game& g, std::int64_t hero, std::size_t l, const Blow& b) {
  if (b.before) b.before(g, hero, l);
  if (b.strike) strike_hero(g, hero, b.damage, b.aimed ? g.battle.ufo[l].dir : -1);
  if (b.after) b.after(g, hero, l);
}

// Every family's ordinary rows, then the kinds of every boss family.
void add_monster_effect_steps(EffectSteps& s) {
  add_straight_kinds(s);
  add_falling_kinds(s);
  add_mark_kinds(s);
  add_hazard_kinds(s);
  add_picture_kinds(s);
  for (const BossFamily& f : boss_families()) f.add_effect_steps(s);
}

}  // namespace vk
