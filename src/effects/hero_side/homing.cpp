// Homing shots of the hero side: the Buddha's seals steer to the nearest monster; the paralysis
// dart bounces from one monster to the next.  With nothing to home on they fly straight.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

double steer(double speed, double from, double to, double step, double cap) {
  speed += to > from ? step : (to < from ? -step : 0);
  return std::clamp(speed, -cap, cap);
}

// "佛印": [vy, horizontal speed]; always drawn unmirrored; strikes the first unit it comes
// within 60 of (by |Δheight| + |Δx|) and ends.
StepEnd 佛印_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  Effect& e = g.battle.ufo[l];
  if (o < 0 || e.extras.size() < 2) return remove_entry(g, l);
  v.flag = 1;
  double vy = extra_number(e.extras[0]);
  double vx = extra_number(e.extras[1]);
  const std::int64_t t = nearest_strikable(g, o, e.height, e.x);
  if (t >= 0) {
    const Unit& u = g.battle.单位[static_cast<std::size_t>(t)];
    vy = steer(vy, e.height, u.height, 0.2, 6);
    vx = steer(vx, e.x, u.x, 0.2, 6);
    e.extras[0] = vy;
    e.extras[1] = vx;
    if (jdz(u.height - e.height) + jdz(u.x - e.x) <= 60) {
      e.life = 0;
      sweep_blow(g, t, o, mul_div(attack_of(g, o), 3, 2));
      return StepEnd::Draw;
    }
  }
  Effect& now = g.battle.ufo[l];
  now.height += vy;
  now.x += vx;
  return StepEnd::Draw;
}

// "麻痹": [vy, target, wait].  A target of -1 is none; -k - 2 remembers unit k as the one struck
// last (it is not chosen again straight away).
void dart(Game& g, std::size_t l, std::int64_t owner) {
  Effect& e = g.battle.ufo[l];
  while (e.extras.size() < 3) e.extras.emplace_back(std::int64_t{0});
  // 1.
  auto wait = static_cast<std::int64_t>(extra_number(e.extras[2])) - 1;
  e.extras[2] = wait;
  if (wait > 0) return;
  // 2. A target that left the list, or is no longer one the hero may strike, is dropped.
  auto target = static_cast<std::int64_t>(extra_number(e.extras[1]));
  if (target >= 0 && !可攻(g, owner, target)) target = -1;
  double vy = extra_number(e.extras[0]);
  if (target >= 0) {
    // 3.
    const Unit& u = g.battle.单位[static_cast<std::size_t>(target)];
    e.dir = u.x > e.x ? 1 : 0;
    e.speed += 0.2;
    if (jdz(u.height - e.height) > 30) {
      vy += u.height > e.height ? 0.5 : -0.5;
      e.height += vy;
    }
  } else {
    // 4.
    const std::int64_t last = target == -1 ? -1 : -target - 2;
    target = nearest_strikable(g, owner, e.height, e.x, last);
  }
  e.extras[0] = vy;
  e.extras[1] = target;
  // 5.
  if (target < 0) return;
  const Unit& u = g.battle.单位[static_cast<std::size_t>(target)];
  const Span span = hit_span(e.x, e.dir);
  if (u.x < span.left || u.x > span.right || jdz(u.height - e.height) > 30) return;
  e.extras[2] = std::int64_t{10};
  e.extras[0] = std::floor(vy / 2);
  e.speed = std::floor(e.speed / 2);
  e.extras[1] = -target - 2;
  Unit& hit = g.battle.单位[static_cast<std::size_t>(target)];
  add_status(hit, "顿", 90);
  add_status(hit, "中毒", 360, {fdiv(attack_of(g, owner), 2)});
  if (sweep_blow(g, target, owner, 0)) {
    // It fell to the dart: the dart goes on at once.
    if (l < g.battle.ufo.size()) dart(g, l, owner);
    return;
  }
  if (target < unit_count(g)) g.battle.单位[static_cast<std::size_t>(target)].vy = 2;
}

StepEnd 麻痹_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  dart(g, l, o);
  return StepEnd::Draw;
}

}  // namespace

void add_hero_homing_steps(EffectSteps& s) {
  s.step.insert_or_assign("佛印", 佛印_step);
  s.step.insert_or_assign("麻痹", 麻痹_step);
}

}  // namespace vk
