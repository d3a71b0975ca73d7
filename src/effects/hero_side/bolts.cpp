// Bolts of the hero side: each frame a sweep over the entry's hit span, and on a hit the bolt
// ends (or lives only a few frames more).  Arrows, waves, whirlwinds, thorns, drops.
#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"
#include "shell/feedback.h"

namespace vk {

namespace {

// What a bolt's hit does.
struct BoltHit {
  std::int64_t damage = 0;
  double lift = 0;              // survivors' vy, when above 0
  double push = 0;              // survivors' vx along the bolt's dir, when not 0
  std::int64_t life_after = 0;  // the life a hit leaves (never raised)
  std::int64_t poison = 0;      // strength of a "中毒" given just before the blow, when above 0
  double below = 60, above = 60;
};

// A sweep over the hit span; answers whether anything was struck.
bool bolt_strike(Game& g, std::size_t l, const EffectVisit& v, std::int64_t owner,
                 const BoltHit& h) {
  const int dir = g.battle.ufo[l].dir;
  const int hits = sweep_hit(
      g, owner, box_of(g.battle.ufo[l], v.span, h.below, h.above), h.damage,
      [&](std::int64_t i) {
        if (h.poison > 0) {
          add_status(g.battle.单位[static_cast<std::size_t>(i)], "中毒", 360, {h.poison});
        }
      },
      [&](std::int64_t i) {
        Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
        if (h.lift > 0) u.vy = h.lift;
        if (h.push != 0) u.vx = along(dir, h.push);
      });
  // Blows may append effects (lightning, rifts): the entry is found by its index again.
  if (hits > 0) {
    Effect& e = g.battle.ufo[l];
    e.life = std::min(e.life, h.life_after);
  }
  return hits > 0;
}

// The ballistic motion: speed grows by `ax`, `vy` by `ay`, height by `vy`.
void ballistic(Effect& e) {
  if (e.extras.size() < 3) return;
  double vy = extra_number(e.extras[0]);
  const double ay = extra_number(e.extras[1]);
  const double ax = extra_number(e.extras[2]);
  e.speed += ax;
  vy += ay;
  e.extras[0] = vy;
  e.height += vy;
}

// The bolts that only fly and strike: the owner's attack as each hit falls.
template <std::int64_t Num, std::int64_t Den, int Lift>
StepEnd straight_bolt(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  bolt_strike(g, l, v, o, {.damage = mul_div(attack_of(g, o), Num, Den), .lift = Lift});
  return StepEnd::Draw;
}

// "垂箭": falls 25 a frame.
StepEnd 垂箭_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  g.battle.ufo[l].height -= 25;
  bolt_strike(g, l, v, o, {.damage = fdiv(attack_of(g, o), 3), .lift = 3});
  return StepEnd::Draw;
}

// "木魔舞箭": falls 15 a frame; a hit leaves it three frames, so it may strike twice more.
StepEnd 木魔舞箭_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  g.battle.ufo[l].height -= 15;
  bolt_strike(g, l, v, o, {.damage = attack_of(g, o), .lift = 2, .life_after = 3});
  return StepEnd::Draw;
}

// "土刺": a thorn flying on its arc to the target.
StepEnd 土刺_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  ballistic(g.battle.ufo[l]);
  bolt_strike(g, l, v, o, {.damage = attack_of(g, o), .lift = 3, .push = 3});
  return StepEnd::Draw;
}

// "伞颗粒": a drop of the umbrella falls faster the slower it flies, and poisons before it
// strikes.
StepEnd 伞颗粒_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  Effect& e = g.battle.ufo[l];
  e.height -= 15 - e.speed;
  const std::int64_t half = fdiv(attack_of(g, o), 2);
  bolt_strike(g, l, v, o, {.damage = half, .poison = half});
  return StepEnd::Draw;
}

// "葫芦条": acts every 5th frame only: it sinks 4, then strikes.
StepEnd 葫芦条_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  if (g.battle.shijian % 5 != 0) return StepEnd::Draw;
  g.battle.ufo[l].height -= 4;
  bolt_strike(g, l, v, o, {.damage = fdiv(attack_of(g, o), 3), .life_after = 4});
  return StepEnd::Draw;
}

// "五毒波": the beast's wave on its arc, striking every 5th frame.
StepEnd 五毒波_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  ballistic(g.battle.ufo[l]);
  if (g.battle.shijian % 5 == 0) {
    bolt_strike(g, l, v, o, {.damage = 2 * attack_of(g, o), .life_after = 4});
  }
  return StepEnd::Draw;
}

// "绿箭疗": on a hit it does not end but turns back to its owner as "绿箭疗回".
StepEnd 绿箭疗_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  if (bolt_strike(g, l, v, o, {.damage = fdiv(attack_of(g, o), 2), .lift = 3})) {
    Effect& e = g.battle.ufo[l];
    e.kind = "绿箭疗回";
    e.life = 9999;
    e.dir = 1 - e.dir;
    e.speed = 0;
    e.extras.emplace_back(0.0);
    e.extras.emplace_back(0.0);
  }
  return StepEnd::Draw;
}

// One speed brought 0.6 nearer to pointing at the target, within ±12.
double toward(double speed, double from, double to) {
  speed += to > from ? 0.6 : (to < from ? -0.6 : 0);
  return std::clamp(speed, -12.0, 12.0);
}

// "绿箭疗回": flies home and heals its owner by half its attack on arrival.
StepEnd 绿箭疗回_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  Effect& e = g.battle.ufo[l];
  if (o < 0 || e.extras.size() < 2) return remove_entry(g, l);
  Unit& h = g.battle.单位[static_cast<std::size_t>(o)];
  const std::size_t n = e.extras.size();
  const double vy = toward(extra_number(e.extras[n - 2]), e.height, h.height);
  const double vx = toward(extra_number(e.extras[n - 1]), e.x, h.x);
  e.extras[n - 2] = vy;
  e.extras[n - 1] = vx;
  if (jdz(h.height - e.height) + jdz(h.x - e.x) <= 60) {
    const std::int64_t heal = fdiv(h.attack, 2);
    h.hp = std::min(h.max_hp, h.hp + heal);
    加数值(g, h.height, h.x, "绿", std::to_string(heal));
    return remove_entry(g, l);
  }
  e.height += vy;
  e.x += vx;
  return StepEnd::Draw;
}

}  // namespace

void add_hero_bolt_steps(EffectSteps& s) {
  s.step.insert_or_assign("特魔法波", straight_bolt<1, 1, 0>);
  s.step.insert_or_assign("旋风", straight_bolt<1, 1, 0>);
  s.step.insert_or_assign("绿箭", straight_bolt<1, 1, 3>);
  s.step.insert_or_assign("垂箭", 垂箭_step);
  s.step.insert_or_assign("木魔舞箭", 木魔舞箭_step);
  s.step.insert_or_assign("土刺", 土刺_step);
  s.step.insert_or_assign("伞颗粒", 伞颗粒_step);
  s.step.insert_or_assign("葫芦条", 葫芦条_step);
  s.step.insert_or_assign("五毒波", 五毒波_step);
  s.step.insert_or_assign("绿箭疗", 绿箭疗_step);
  s.step.insert_or_assign("绿箭疗回", 绿箭疗回_step);
}

}  // namespace vk
