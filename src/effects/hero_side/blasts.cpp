// Timed blasts of the hero side: they strike at a set moment of their life, or on a beat, where
// they stand.  The water pillar, the three boulders, the lightning, the thunderstorm.
#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

// "特水魔爆二段假": the pillar's charge; at life 1 it erupts over everything below its top.
StepEnd 水魔爆假_step(Game& g, std::size_t l, EffectVisit&) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  if (g.battle.ufo[l].life != 1) return StepEnd::Draw;
  g.battle.地震 = 10;
  play(g, "水魔爆");
  {
    Effect& e = g.battle.ufo[l];
    e.kind = "特水魔爆二段";
    e.life = 21;
  }
  const Effect e = g.battle.ufo[l];
  const double top = 420 + std::max<double>(200, static_cast<double>(g.battle.dbb));
  strike_where(
      g, o, [&](const Unit& u) { return u.x >= e.x - 140 && u.x <= e.x + 140 && u.height <= top; },
      [&](std::int64_t) { return 10 * attack_of(g, o); }, [](std::int64_t) {},
      [&](std::int64_t i) {
        Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
        u.vx = away_from(e.x, u.x, 7);
      });
  return StepEnd::Draw;
}

// "特巨石破1", "2" and "3": a boulder strikes on the first visit of each phase and gives way to
// the next phase at life 1; three blows in a row.
StepEnd 巨石破_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  const Effect e = g.battle.ufo[l];
  if (e.life == 19) {
    sweep_hit(
        g, o, box_of(e, widened(v.span, 90, 120), 120, 60), attack_of(g, o),
        [&](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vx = along(e.dir, 2); },
        [](std::int64_t) {});
  } else if (e.life == 1 && e.kind != "特巨石破3") {
    Effect& now = g.battle.ufo[l];
    now.kind = e.kind == "特巨石破1" ? "特巨石破2" : "特巨石破3";
    now.life = 20;
    g.battle.地震 = 2;
  }
  return StepEnd::Draw;
}

// "特落雷": a bolt of lightning, drawn above where it strikes, striking once at life 20.
StepEnd 落雷_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  v.sy -= 120;
  const Effect& e = g.battle.ufo[l];
  if (e.life == 20) {
    sweep_hit(g, o, box_of(e, widened(v.span, 90, 120), 240, 120), 2 * attack_of(g, o));
  }
  return StepEnd::Draw;
}

// "特电闪雷鸣": the poison beast's thunderstorm on the floor, striking every 15th frame.
StepEnd 电闪雷鸣_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  v.sx -= 420;
  v.sy -= 330;
  if (g.battle.shijian % 15 == 0) {
    const Effect& e = g.battle.ufo[l];
    sweep_hit(g, o, box_of(e, {e.x - 390, e.x + 390}, 60, 330), mul_div(attack_of(g, o), 3, 2));
  }
  return StepEnd::Draw;
}

}  // namespace

void add_hero_blast_steps(EffectSteps& s) {
  s.step.insert_or_assign("特水魔爆二段假", 水魔爆假_step);
  for (const char* phase : {"特巨石破1", "特巨石破2", "特巨石破3"}) {
    s.step.insert_or_assign(phase, 巨石破_step);
  }
  s.step.insert_or_assign("特落雷", 落雷_step);
  s.step.insert_or_assign("特电闪雷鸣", 电闪雷鸣_step);
}

}  // namespace vk
