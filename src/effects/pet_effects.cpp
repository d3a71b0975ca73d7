// The effects pets make.  They strike for the pet's hero (an effect whose hero is gone removes
// itself), with the damage the pet had when it made them.
#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/pets/pets.h"
#include "battle/units.h"
#include "effects/families.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

std::int64_t whole(const Effect& e, std::size_t i) {
  return i < e.extras.size() ? static_cast<std::int64_t>(extra_number(e.extras[i])) : 0;
}
double number(const Effect& e, std::size_t i) {
  return i < e.extras.size() ? extra_number(e.extras[i]) : 0;
}

// Extras of the chaining kinds: [damage, chain_left, chain_ready].
constexpr std::size_t kDamage = 0, kChainLeft = 1, kChainReady = 2;

auto toss(Game& g) {
  return [&g](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vy = 3; };
}
auto no_knock() {
  return [](std::int64_t) {};
}

// A chaining effect passes itself on: the copy appears `step` further along its direction,
// with one link fewer, ready to pass itself on again.
void chain_on(Game& g, std::size_t l, double step) {
  Effect& e = g.battle.ufo[l];
  const std::int64_t left = whole(e, kChainLeft);
  if (whole(e, kChainReady) != 1 || left <= 0) return;
  e.extras[kChainReady] = std::int64_t{0};
  Effect copy = e;
  copy.x += along(e.dir, step);
  copy.life = 39;
  copy.extras[kChainLeft] = left - 1;
  copy.extras[kChainReady] = std::int64_t{1};
  g.battle.ufo.push_back(std::move(copy));
}

// "玄武雨": a rain that walks on in steps of 90, soaking what stands under it.
StepEnd 玄武雨_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.size() < 3) return remove_entry(g, l);
  if (g.battle.ufo[l].life % 20 == 0) chain_on(g, l, 90);
  if (g.battle.shijian % 7 == 0) {
    const Effect& e = g.battle.ufo[l];
    sweep_hit(g, o, box_of(e, {e.x - 60, e.x + 60}), fdiv(whole(e, kDamage), 4), no_knock(),
              toss(g));
  }
  return StepEnd::Draw;
}

// "青龙电1": lightning drawn high above its spot, walking on like the rain and reaching high.
StepEnd 青龙电_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.size() < 3) return remove_entry(g, l);
  v.sy -= 120;
  if (g.battle.ufo[l].life % 10 < 5) v.drawn = "青龙电2";
  if (g.battle.ufo[l].life % 20 == 0) chain_on(g, l, 90);
  if (g.battle.shijian % 7 == 0) {
    const Effect& e = g.battle.ufo[l];
    sweep_hit(g, o, box_of(e, {e.x - 60, e.x + 60}, 60, 180), fdiv(whole(e, kDamage), 4),
              no_knock(), toss(g));
  }
  return StepEnd::Draw;
}

// "火岩1": a rock that strikes as it lands and again as it bursts, rolling on before it does.
StepEnd 火岩_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.size() < 3) return remove_entry(g, l);
  if (g.battle.ufo[l].life == 38) {
    const Effect& e = g.battle.ufo[l];
    sweep_hit(g, o, box_of(e, {e.x - 60, e.x + 60}), fdiv(whole(e, kDamage), 2), no_knock(),
              toss(g));
  }
  if (g.battle.ufo[l].life == 20) {
    chain_on(g, l, 120);
    Effect& e = g.battle.ufo[l];
    e.kind = "火岩2";
    const SweepBox box = box_of(e, {e.x - 60, e.x + 60});
    sweep_hit(g, o, box, sat_mul(whole(e, kDamage), 2), no_knock(), toss(g));
  }
  return StepEnd::Draw;
}

// "火1": a flame that spreads on along its direction, then burns as "火2".
StepEnd 火1_step(Game& g, std::size_t l, EffectVisit&) {
  if (hero_owner(g, l) < 0 || g.battle.ufo[l].extras.size() < 3) return remove_entry(g, l);
  if (g.battle.ufo[l].life == 30) {
    chain_on(g, l, 70);
    g.battle.ufo[l].kind = "火2";
  }
  return StepEnd::Draw;
}

StepEnd 火2_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.empty()) return remove_entry(g, l);
  if (g.battle.shijian % 5 == 0) {
    const Effect& e = g.battle.ufo[l];
    sweep_hit(g, o, box_of(e, {e.x - 60, e.x + 60}), fdiv(whole(e, kDamage), 3), no_knock(),
              toss(g));
  }
  return StepEnd::Draw;
}

// "咬1": the jaws close as it runs out.
StepEnd 咬1_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.empty()) return remove_entry(g, l);
  if (g.battle.ufo[l].life == 1) {
    Effect& e = g.battle.ufo[l];
    e.kind = "咬2";
    e.life = 20;
    const SweepBox box = box_of(e, {e.x - 60, e.x + 60});
    sweep_hit(g, o, box, whole(e, kDamage), no_knock(), toss(g));
  }
  return StepEnd::Draw;
}

// "小冰刺" and "水珠": gone with their first hit, which is twice their damage.
StepEnd one_hit_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.empty()) return remove_entry(g, l);
  const Effect& e = g.battle.ufo[l];
  if (sweep_hit(g, o, box_of(e, v.span), sat_mul(whole(e, kDamage), 2)) > 0) {
    return remove_entry(g, l);
  }
  return StepEnd::Draw;
}

// "雪花": [vy, ay, ax, damage]; it speeds up along its line, freezing what it touches.
StepEnd 雪花_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  Effect& e = g.battle.ufo[l];
  if (o < 0 || e.extras.size() < 4) return remove_entry(g, l);
  e.speed += number(e, 2);
  const double vy = number(e, 0) + number(e, 1);
  e.extras[0] = vy;
  e.height += vy;
  const int dir = e.dir;
  const std::int64_t damage = fdiv(whole(e, 3), 3) * 2;
  const int hits = sweep_hit(
      g, o, box_of(e, v.span), damage,
      [&g](std::int64_t i) { add_status(g.battle.单位[static_cast<std::size_t>(i)], "冰冻", 90); },
      [&g, dir](std::int64_t i) {
        Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
        u.vy = 3;
        u.vx = along(dir, 3);
      });
  return hits > 0 ? remove_entry(g, l) : StepEnd::Draw;
}

double steer(double speed, double from, double to) {
  speed += to > from ? 0.2 : (to < from ? -0.2 : 0);
  return std::clamp(speed, -6.0, 6.0);
}

// "白骨头": [vy, horizontal speed, damage]; it homes on the nearest monster and breaks on it.
// With nothing to home on it flies straight on.
StepEnd 白骨头_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.size() < 3) return remove_entry(g, l);
  Effect& e = g.battle.ufo[l];
  double vy = number(e, 0), vx = number(e, 1);
  const std::int64_t t = nearest_strikable(g, o, e.height, e.x);
  if (t >= 0) {
    const Unit& u = g.battle.单位[static_cast<std::size_t>(t)];
    vy = steer(vy, e.height, u.height);
    vx = steer(vx, e.x, u.x);
    e.extras[0] = vy;
    e.extras[1] = vx;
    if (jdz(u.height - e.height) + jdz(u.x - e.x) <= 60) {
      e.life = 0;
      if (!sweep_blow(g, t, o, whole(e, 2))) g.battle.单位[static_cast<std::size_t>(t)].vy = 3;
    }
  }
  Effect& now = g.battle.ufo[l];
  now.height += vy;
  now.x += vx;
  return StepEnd::Draw;
}

// "灵鲨刀": the spirit blade sweeps monsters along with it.
StepEnd 灵鲨刀_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.empty()) return remove_entry(g, l);
  v.sx -= 30;
  v.sy -= 50;
  if (g.battle.shijian % 3 != 0) return StepEnd::Draw;
  const Effect& e = g.battle.ufo[l];
  const int dir = e.dir;
  sweep_hit(
      g, o, box_of(e, v.span), mul_div(whole(e, kDamage), 2, 15),
      [&g, dir](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vx = along(dir, 12); },
      toss(g));
  return StepEnd::Draw;
}

// "坠灵鲨刀": [damage, vy]; a blade falling faster and faster, spent on its first hit.
StepEnd 坠灵鲨刀_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  Effect& e = g.battle.ufo[l];
  if (o < 0 || e.extras.size() < 2) return remove_entry(g, l);
  const double vy = number(e, 1) - 0.3;
  e.extras[1] = vy;
  e.height += vy;
  const SweepBox box = box_of(e, {e.x - 60, e.x + 60});
  if (sweep_hit(g, o, box, sat_mul(whole(e, kDamage), 2)) > 0) g.battle.ufo[l].life = 0;
  return StepEnd::Draw;
}

// "金刚钻": the drill bores through, pushing monsters before it; once it meets one it is
// nearly spent.
StepEnd 金刚钻_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.empty()) return remove_entry(g, l);
  const Effect& e = g.battle.ufo[l];
  const int dir = e.dir;
  sweep_hit(
      g, o, box_of(e, {e.x - 60, e.x + 60}), whole(e, kDamage),
      [&g, l, dir](std::int64_t i) {
        Effect& drill = g.battle.ufo[l];
        drill.life = std::min<std::int64_t>(drill.life, 4);
        g.battle.单位[static_cast<std::size_t>(i)].vx = along(dir, 9);
      },
      toss(g));
  return StepEnd::Draw;
}

// "朱雀火": a flame that goes out on the first monster it burns.
StepEnd 朱雀火_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0 || g.battle.ufo[l].extras.empty()) return remove_entry(g, l);
  const Effect& e = g.battle.ufo[l];
  const int dir = e.dir;
  sweep_hit(
      g, o, box_of(e, {e.x - 30, e.x + 30}, 30, 30), fdiv(whole(e, kDamage), 2),
      [&g, l, dir](std::int64_t i) {
        g.battle.ufo[l].life = 0;
        g.battle.单位[static_cast<std::size_t>(i)].vx = along(dir, 5);
      },
      toss(g));
  return StepEnd::Draw;
}

}  // namespace

void add_pet_effect_steps(EffectSteps& s) {
  s.step.insert_or_assign("玄武雨", 玄武雨_step);
  s.step.insert_or_assign("青龙电1", 青龙电_step);
  s.step.insert_or_assign("火岩1", 火岩_step);
  s.step.insert_or_assign("火1", 火1_step);
  s.step.insert_or_assign("火2", 火2_step);
  s.step.insert_or_assign("咬1", 咬1_step);
  s.step.insert_or_assign("小冰刺", one_hit_step);
  s.step.insert_or_assign("水珠", one_hit_step);
  s.step.insert_or_assign("雪花", 雪花_step);
  s.step.insert_or_assign("白骨头", 白骨头_step);
  s.step.insert_or_assign("灵鲨刀", 灵鲨刀_step);
  s.step.insert_or_assign("坠灵鲨刀", 坠灵鲨刀_step);
  s.step.insert_or_assign("金刚钻", 金刚钻_step);
  s.step.insert_or_assign("朱雀火", 朱雀火_step);
}

}  // namespace vk
