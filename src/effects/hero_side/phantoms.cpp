// Phantoms of the hero side: the monk's water phantom and the monkey's shadows repeat their
// owner's spells where they stand (their `mode`, given by the owner's casts); the dragon's thunder
// shadow waits for its owner to jump onto it.
#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"
#include "shell/feedback.h"

namespace vk {

namespace {

// The walk of a phantom's spell: units its owner may strike with x in [x + a, x + b] and height
// strictly within `dh` of its own.
template <class After>
void phantom_strike(Game& g, std::int64_t owner, const Effect& e, double a, double b, double dh,
                    std::int64_t damage, After&& after) {
  // The damage is worked out once by the caller, so each unit of one walk takes the same blow.
  // Callers pass a copy of the entry, because blows may append effects and move the list under a
  // reference.
  strike_where(
      g, owner,
      [&](const Unit& u) {
        return u.x >= e.x + a && u.x <= e.x + b && u.height > e.height - dh &&
               u.height < e.height + dh;
      },
      [&](std::int64_t) { return damage; }, [](std::int64_t) {}, after);
}

Unit& unit_ref(Game& g, std::int64_t i) {
  return g.battle.单位[static_cast<std::size_t>(i)];
}

// Every phantom goes when its owner is no longer a hero.
StepEnd owned_step(Game& g, std::size_t l, EffectVisit&) {
  return hero_owner(g, l) < 0 ? remove_entry(g, l) : StepEnd::Draw;
}

// --- "特水幻影" ----------------------------------------------------------------------------

void 水幻影_after(Game& g, std::size_t l, const EffectVisit& v) {
  // This hook has no way to report a removal, so without an owner it only returns and leaves the
  // erasing to owned_step.
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return;
  {
    Effect& e = g.battle.ufo[l];
    // A speed of 0 stays 0, so a standing phantom is not set moving; a moving one gains 0.5 up to
    // 12.
    if (e.speed > 0 && e.speed < 12) e.speed = std::min(12.0, e.speed + 0.5);
  }
  const Effect e = g.battle.ufo[l];
  const std::string_view mode = mode_of(e);
  const int flag = e.dir == 1 ? 1 : 0;
  if (mode == "玄冰阵") {
    const std::int64_t t = e.life + 1;
    if (t % 30 == 0) {
      g.battle.地震 = 5;
      // The pairs spread outward as life runs down: t = 90 gives k = 1 and 80 pixels to each side,
      // t = 60 gives 160, t = 30 gives 240. Each pillar gets t as its life, so later ones live
      // shorter. Its extra of 10 is the starting vy that pillar_step uses up, lifting it 95 of the
      // 100 pixels it starts below the phantom.
      const std::int64_t k = fdiv(90 - t, 30) + 1;
      for (const double side : {1.0, -1.0}) {
        const int dir = static_cast<int>(g.randint(0, 1));
        add_effect(g, e.height - 100, e.x + side * 80 * static_cast<double>(k), "特玄冰阵", dir, o,
                   t, 0.001, {Extra{10.0}});
      }
    }
  } else if (mode == "天降甘露") {
    if (e.life == 30) {
      play(g, "天降甘露");
      for (auto& u : g.battle.单位) {
        // The walk stops at the first unit that is not a hero, so it relies on heroes standing at
        // the front of the list.
        if (!u.hero()) break;
        if (jdz(u.height - e.height) + jdz(u.x - e.x) > 180) continue;
        const std::int64_t heal = fdiv(u.max_hp, 5);
        u.hp += heal;
        加数值(g, u.height, u.x, "绿", std::to_string(heal));
      }
    }
    draw_at(g, "特天降甘露", v.sx, v.sy - 30, flag);
  } else if (mode == "九环圣经") {
    // The beat follows the battle clock, not the phantom's life, so the first blow may come up to
    // four frames after the mode begins.
    if (g.battle.shijian % 5 == 0) {
      phantom_strike(g, o, e, -170, 200, 90, mul_div(attack_of(g, o), 2, 3), [&](std::int64_t i) {
        Unit& u = unit_ref(g, i);
        u.vx = away_from(e.x, u.x, 5);
        u.vy = 2;
      });
    }
    draw_at(g, "特神书", v.sx, v.sy, flag);
  }
}

// --- "猴影儿" -----------------------------------------------------------------------------

void 猴影儿_after(Game& g, std::size_t l, const EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return;
  // This view points into the live entry's extras, so it must not be read after a strike, which
  // may move the list.
  const std::string_view mode = mode_of(g.battle.ufo[l]);
  if (mode == "辟地斩") {
    const Effect e = g.battle.ufo[l];
    // The blow falls once, at life 1, while the sprite below is drawn throughout the mode.
    if (e.life == 1) {
      g.battle.地震 = 10;
      phantom_strike(g, o, e, -150, 180, 120, 2 * attack_of(g, o), [&](std::int64_t i) {
        Unit& u = unit_ref(g, i);
        u.vx = away_from(e.x, u.x, 12);
      });
    }
    draw_at(g, "特火魔斩三段", v.sx - 30, v.sy - 60, e.dir == 1 ? 1 : 0);
  } else if (mode == "烈焰风暴") {
    if (g.battle.shijian % 10 == 0) {
      Effect& now = g.battle.ufo[l];
      // The turn comes before the copy and is stored in the entry, so the sprite flips every 10th
      // frame. The struck area ignores dir and stays at x - 170 to x + 200.
      now.dir = 1 - now.dir;
      const Effect e = now;
      phantom_strike(g, o, e, -170, 200, 90, mul_div(attack_of(g, o), 3, 2), [&](std::int64_t i) {
        Unit& u = unit_ref(g, i);
        u.vx = away_from(e.x, u.x, 5);
      });
    }
    // The entry is looked up again because the strike above may have moved it in memory.
    const Effect& e = g.battle.ufo[l];
    draw_at(g, "特烈焰风暴", v.sx - 60, v.sy, e.dir == 1 ? 1 : 0);
  }
}

// --- "特雷影儿" ---------------------------------------------------------------------------

StepEnd 雷影儿_step(Game& g, std::size_t l, EffectVisit&) {
  if (hero_owner(g, l) < 0) return remove_entry(g, l);
  Effect& e = g.battle.ufo[l];
  // Above 0.1 the speed gains 1 a frame up to 12, so 3 becomes 4; at or below 0.1 it is held at
  // 0.001.
  e.speed = e.speed > 0.1 ? std::min(12.0, e.speed + 1) : 0.001;
  const double ceiling = g.battle.zsj.offset + 956;
  // Going over the ceiling puts it 20 below that line, not on it.
  if (e.height > ceiling) e.height = g.battle.zsj.offset + 936;
  return StepEnd::Draw;
}

}  // namespace

void add_hero_phantom_steps(EffectSteps& s) {
  s.step.insert_or_assign("特水幻影", owned_step);
  s.after.insert_or_assign("特水幻影", 水幻影_after);
  s.step.insert_or_assign("猴影儿", owned_step);
  s.after.insert_or_assign("猴影儿", 猴影儿_after);
  s.step.insert_or_assign("特雷影儿", 雷影儿_step);
}

}  // namespace vk
