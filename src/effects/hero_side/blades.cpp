// Blades of the hero side: they strike on a period and fly on through what they strike.
// Sword dragons, flying swords, the ice dragon, the holy orb, the boulder, the shovel, the kick.
#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "battle/view.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

// How a blade's knock sets a unit's vx before the blow.
enum class Knock { Along, Away };

struct BladeHit {
  std::int64_t every = 3;
  Span span;
  double below = 60, above = 60;
  Knock knock = Knock::Along;
  double knock_v = 0;
  std::int64_t damage = 0;
  double lift = 0;  // survivors' vy, when above 0
};

void blade_strike(Game& g, std::size_t l, std::int64_t owner, const BladeHit& h) {
  if (g.battle.shijian % h.every != 0) return;
  const Effect e = g.battle.ufo[l];
  sweep_hit(
      g, owner, box_of(e, h.span, h.below, h.above), h.damage,
      [&](std::int64_t i) {
        Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
        u.vx = h.knock == Knock::Along ? along(e.dir, h.knock_v) : away_from(e.x, u.x, h.knock_v);
      },
      [&](std::int64_t i) {
        if (h.lift > 0) g.battle.单位[static_cast<std::size_t>(i)].vy = h.lift;
      });
}

// "特剑龙": a sword dragon crossing the screen.
StepEnd 剑龙_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  blade_strike(
      g, l, o,
      {.span = widened(v.span, 30), .knock_v = 13, .damage = fdiv(attack_of(g, o), 4), .lift = 2});
  return StepEnd::Draw;
}

// "特雷刃": a thunder blade, tall.
StepEnd 雷刃_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  v.sx -= 60;
  v.sy -= 60;
  blade_strike(g, l, o,
               {.span = v.span,
                .below = 120,
                .above = 120,
                .knock_v = 10,
                .damage = fdiv(attack_of(g, o), 3),
                .lift = 2});
  return StepEnd::Draw;
}

// "青云飞剑" and "斩龙剑": flying swords of the treasures, striking around their point.
template <std::int64_t Den>
StepEnd flying_sword_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  const double x = g.battle.ufo[l].x;
  blade_strike(
      g, l, o,
      {.span = {x - 60, x + 60}, .knock_v = 14, .damage = fdiv(attack_of(g, o), Den), .lift = 2});
  return StepEnd::Draw;
}

// "特冰龙波" and "特圣光球": every 5th frame they push what they strike away.
StepEnd ice_and_orb_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  blade_strike(g, l, o,
               {.every = 5,
                .span = widened(v.span, 30),
                .knock = Knock::Away,
                .knock_v = 7.5,
                .damage = fdiv(attack_of(g, o), 6)});
  return StepEnd::Draw;
}

// "巨石石": a boulder on an arc.
StepEnd 巨石石_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  Effect& e = g.battle.ufo[l];
  if (!e.extras.empty()) {
    const double vy = extra_number(e.extras[0]) - 0.5;
    e.extras[0] = vy;
    e.height += vy;
  }
  v.sx -= 30;
  v.sy -= 30;
  blade_strike(g, l, o,
               {.every = 5,
                .span = widened(v.span, 60),
                .below = 90,
                .above = 90,
                .knock_v = 6,
                .damage = 3 * attack_of(g, o)});
  return StepEnd::Draw;
}

// "飞铲": a spinning shovel that turns back on a counter and is caught by its thrower.
StepEnd 飞铲_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  v.flag = (g.battle.shijian / 2) % 2 == 0 ? 1 : 0;
  {
    Effect& e = g.battle.ufo[l];
    if (e.extras.empty()) e.extras.emplace_back(std::int64_t{120});
    std::int64_t turn = static_cast<std::int64_t>(extra_number(e.extras[0])) - 1;
    if (turn <= 0) {
      turn = 150;
      e.dir = 1 - e.dir;
    }
    e.extras[0] = turn;
  }
  if (g.battle.shijian % 10 != 0) return StepEnd::Draw;
  const Span span = widened(v.span, 30);
  const std::int64_t damage = mul_div(attack_of(g, o), 3, 4);
  std::int64_t i = 0;
  while (i < unit_count(g)) {
    const Effect& e = g.battle.ufo[l];
    const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    const bool inside = u.x >= span.left && u.x <= span.right && u.height > e.height - 60 &&
                        u.height < e.height + 60;
    if (!inside) {
      ++i;
      continue;
    }
    if (可攻(g, o, i)) {
      const int dir = e.dir;
      if (sweep_blow(g, i, o, damage)) continue;
      if (i < unit_count(g)) g.battle.单位[static_cast<std::size_t>(i)].vx = along(dir, 6);
    } else if (i == o) {
      // The thrower catches it, except in the moments after it turned over his head.
      const auto turn = static_cast<std::int64_t>(extra_number(e.extras[0]));
      if (turn < 100 || turn > 120) return remove_entry(g, l);
    }
    ++i;
  }
  return StepEnd::Draw;
}

// "血海魔童踢": a kicking imp that jumps from monster to monster.
StepEnd 血海魔童踢_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  Battle& b = g.battle;
  Effect& e = b.ufo[l];
  if (e.extras.empty()) e.extras.emplace_back(std::int64_t{0});
  if ((e.life + 1) % 30 == 0 && !b.单位.empty()) {
    std::int64_t m = nearest_strikable(g, o, e.height, e.x);
    if (m < 0) m = unit_count(g) - 1;
    const Unit& t = b.单位[static_cast<std::size_t>(m)];
    e.height = t.height + 30;
    e.x = t.x + (t.facing == 1 ? 40 : -40);
    e.dir = e.x < t.x ? 1 : 0;
    v.sx = view_x(g, e.x);
    v.sy = view_y(g, e.height);
  }
  if (b.shijian % 5 == 0) {
    e.extras[0] = std::int64_t{1 - static_cast<std::int64_t>(extra_number(e.extras[0]))};
    e.x += b.shijian % 10 == 0 ? along(e.dir, 20) : along(e.dir, -20);
  }
  const bool blinking = extra_number(e.extras[0]) == 1;
  if (blinking && g.randint(0, 1) == 0) v.drawn = "空";
  const Span span = hit_span(e.x, e.dir);
  blade_strike(g, l, o, {.every = 5, .span = span, .damage = fdiv(attack_of(g, o), 5), .lift = 2});
  return StepEnd::Draw;
}

}  // namespace

void add_hero_blade_steps(EffectSteps& s) {
  s.step.insert_or_assign("特剑龙", 剑龙_step);
  s.step.insert_or_assign("特雷刃", 雷刃_step);
  s.step.insert_or_assign("青云飞剑", flying_sword_step<2>);
  s.step.insert_or_assign("斩龙剑", flying_sword_step<5>);
  s.step.insert_or_assign("特冰龙波", ice_and_orb_step);
  s.step.insert_or_assign("特圣光球", ice_and_orb_step);
  s.step.insert_or_assign("巨石石", 巨石石_step);
  s.step.insert_or_assign("飞铲", 飞铲_step);
  s.step.insert_or_assign("血海魔童踢", 血海魔童踢_step);
}

}  // namespace vk
