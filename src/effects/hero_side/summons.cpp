// Summons and devices of the hero side: the guardian, the Buddha, the flower basket, the golden
// hoop, the stone walls and their debris, the brush and the rifts it leaves.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"
#include "shell/feedback.h"

namespace vk {

namespace {

// An index past the end reads as 0, so an entry made without extras counts as having all its
// counters at zero.
double extra_at(const Effect& e, std::size_t i) {
  return i < e.extras.size() ? extra_number(e.extras[i]) : 0;
}

// Only grows the list, padding with integer zeros and leaving existing values alone. It must run
// before code that writes extras by index.
void ensure_extras(Effect& e, std::size_t n) {
  while (e.extras.size() < n) e.extras.emplace_back(std::int64_t{0});
}

// Height moved `step` toward `to`, never past it.
double approach(double from, double to, double step) {
  // The clamp stops it overshooting: from 100 to 102 by 3 gives 102, while from 100 to 90 by 3
  // gives 97. Equal heights come back unchanged.
  if (from < to) return std::min(to, from + step);
  return std::max(to, from - step);
}

// --- "金刚": extras punch frames, punch cool-down, punch count, spin timer -----------------

enum GuardianField : std::size_t { kPunchFrames, kCoolDown, kPunchCount, kSpin };

// Runs the guardian as a small state machine kept in four extras. A positive spin counts down to
// the next spin, 0 means a spin is ready, and a negative spin means one is running. The counters
// are copied to locals, changed, and written back together before the strikes.
StepEnd 金刚_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  Effect& e = g.battle.ufo[l];
  ensure_extras(e, 4);
  const auto drawing_offset = [&] {
    v.sx += -60 + (e.dir == 1 ? -20 : 20);
    v.sy -= 60;
  };
  // 1. Its time is up: it flies away.
  if (e.life <= 10) {
    // Leaving here skips the counters too, so the extras stay frozen while it rises 70 a frame,
    // and it neither walks nor strikes.
    e.height += 70;
    e.speed = 0;
    drawing_offset();
    return StepEnd::Draw;
  }
  // 2.
  drawing_offset();
  // 3.
  auto punch = static_cast<std::int64_t>(extra_at(e, kPunchFrames)) - 1;
  // Punch and cool-down lose 1 every frame and may run below zero, so the tests use > 0 and <= 0
  // rather than equality.
  auto cool = static_cast<std::int64_t>(extra_at(e, kCoolDown)) - 1;
  auto count = static_cast<std::int64_t>(extra_at(e, kPunchCount));
  auto spin = static_cast<std::int64_t>(extra_at(e, kSpin));
  if (spin > 0) {
    --spin;
  } else if (spin < 0) {
    --spin;
    // A spin started at -1 reaches -61 after 60 more frames and flips to 240, the wait before the
    // next one may start.
    if (spin < -60) spin = 240;
  }
  Span span = v.span;
  bool strike = false;
  if (punch > 0 && spin >= 0) {
    // 4. The punch: the fist rises, then comes down; odd punches jab forward.
    if (count % 2 == 0) {
      // A punch is stored as 20 on the strike frame, so the following frames show 19 down to 11
      // with the fist raised and 10 down to 1 with it coming down.
      if (punch > 10) {
        v.sy -= 60;
      } else {
        v.sy += 10;
        v.sx += along(e.dir, 50);
      }
    } else {
      v.sx += along(e.dir, 50);
    }
  } else if (spin >= 0) {
    // 5. It walks to the nearest monster and punches it.
    std::int64_t target = -1;
    double best = 0;
    for (std::int64_t i = 0; i < unit_count(g); ++i) {
      const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
      if (u.side != 0) continue;
      // Distance is the height gap plus the x gap, not a straight line. On a tie the earlier unit
      // in the list wins.
      const double d = jdz(u.height - e.height) + jdz(u.x - e.x);
      if (target < 0 || d < best) {
        target = i;
        best = d;
      }
    }
    if (target >= 0) {
      const Unit& t = g.battle.单位[static_cast<std::size_t>(target)];
      // A target at exactly the same x keeps the present direction, so the guardian does not flip
      // while standing on it.
      const int face = t.x > e.x ? 1 : (t.x < e.x ? 0 : e.dir);
      if (face != e.dir) {
        e.dir = face;
        e.speed = 0;
      }
      if (best > 120) {
        // Turning drops the speed to 0, and it then takes about 25 frames at 0.2 each to get back
        // to 5.
        e.speed = std::min(5.0, e.speed + 0.2);
        e.height = approach(e.height, t.height + 30, 3);
      } else {
        e.speed = 0;
        if (spin == 0) {
          spin = -1;
          // The punch counter is set to 60 to last as long as the spin, because 金刚_after draws
          // nothing once it is 0. The equal cool-down prevents an ordinary strike on this frame.
          punch = 60;
          cool = 60;
        }
        // Counts frames spent in reach, not punches. With a target staying close, the strike sets
        // punch to 20 and cool to 30, so this line runs on frames 20 to 30 after it: 11 times, an
        // odd number, which makes successive punches alternate between the two forms.
        ++count;
        span = widened(span, 90);
        if (cool <= 0) {
          e.speed = 0;
          cool = 30;
          punch = 20;
          strike = true;
        }
      }
    }
  }
  // Written before any strike, while e is still the reference taken at the top; 金刚_after reads
  // these values in the same frame.
  e.extras[kPunchFrames] = punch;
  e.extras[kCoolDown] = cool;
  e.extras[kPunchCount] = count;
  e.extras[kSpin] = spin;
  const int dir = e.dir;
  const std::int64_t a = attack_of(g, o);
  if (strike) {
    sweep_hit(
        g, o, box_of(e, span, 120, 120), 4 * a, [](std::int64_t) {},
        [&](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vx = along(dir, 3); });
  }
  // 6. The spin: drawn by its post-draw step alone, striking wide every 10th frame.
  if (spin < 0) {
    // Fetched again by index, since a reference held across the punch's sweep would dangle if that
    // strike had made the effects list grow.
    Effect& now = g.battle.ufo[l];
    v.drawn = "空";
    now.speed = 6;
    if (g.battle.shijian % 10 == 0) {
      sweep_hit(
          g, o, box_of(now, widened(v.span, 180), 150, 150), a, [](std::int64_t) {},
          [&](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vx = along(dir, 7); });
    }
  }
  return StepEnd::Draw;
}

// Draws the fist or the spinning body from the counters the step has just stored, at the position
// the step already shifted.
void 金刚_after(Game& g, std::size_t l, const EffectVisit& v) {
  const Effect& e = g.battle.ufo[l];
  if (extra_at(e, kPunchFrames) <= 0) return;
  const int flag = e.dir == 1 ? 1 : 0;
  const double right = flag == 1 ? 1 : -1;
  if (extra_at(e, kSpin) >= 0) {
    const auto count = static_cast<std::int64_t>(extra_at(e, kPunchCount));
    if (count % 2 != 0) {
      draw_at(g, "金刚击", v.sx + 30 * right, v.sy - 10, flag);
    } else if (extra_at(e, kPunchFrames) <= 10) {
      draw_at(g, "金刚击", v.sx, v.sy, flag, 270);
    } else {
      draw_at(g, "金刚击", v.sx, v.sy, flag);
    }
  } else {
    draw_at(g, "金刚", v.sx, v.sy, flag, 270);
    draw_at(g, "佛手", v.sx + (flag == 1 ? -60 : -240), v.sy - 110, flag);
  }
}

// --- "圣佛": heals the hero near it and throws seals ------------------------------------

StepEnd 圣佛_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  v.sx += -120 + static_cast<double>(g.randint(-1, 1));
  v.sy += -120 + static_cast<double>(g.randint(-1, 1));
  Effect& e = g.battle.ufo[l];
  // The last 10 frames only lift it, ending the healing and the seals before it disappears.
  if (e.life <= 10) {
    e.height += 70;
    return StepEnd::Draw;
  }
  Battle& b = g.battle;
  if (b.shijian % 20 == 0 && !b.单位.empty()) {
    const std::int64_t h = nearest_hero(g, e.x);
    if (Unit* u = unit_at(g, h);
        u && u->hero() && jdz(u->height - e.height) <= 180 && jdz(u->x - e.x) <= 180) {
      // A fortieth of the hero's maximum: 4000 gives 100 every 20 frames.
      const std::int64_t heal = fdiv(u->max_hp, 40);
      u->hp += heal;
      加数值(g, u->height, u->x, "绿", std::to_string(heal));
    }
  }
  if (b.shijian % 240 == 0) {
    // Copied out first, because adding seals can move the entries and leave e pointing at old
    // storage.
    const double height = b.ufo[l].height, x = b.ufo[l].x;
    for (int k = 0; k < 3; ++k) {
      const auto vy = static_cast<double>(g.randint(-6, 6));
      const auto vx = static_cast<double>(g.randint(-6, 6));
      add_effect(g, height, x, "佛印", 1, o, 640, 0, {Extra{vy}, Extra{vx}});
    }
  }
  return StepEnd::Draw;
}

// --- "地魁花篮": the flower basket feeds every hero ---------------------------------------

StepEnd 地魁花篮_step(Game& g, std::size_t, EffectVisit&) {
  if (g.battle.shijian % 30 != 0) return StepEnd::Draw;
  for (auto& u : g.battle.单位) {
    if (!u.hero()) continue;
    // One hundredth of maximum mana, rounded down: 250 gives 2, and a maximum below 100 gives 0.
    // Health always gets a flat 10, and both stop at the maximum.
    const std::int64_t mana = fdiv(u.max_mp, 100);
    u.hp = std::min(u.max_hp, u.hp + 10);
    u.mp = std::min(u.max_mp, u.mp + mana);
    // Both numbers green (the blue numerals have only 0 and 1), the mana one a little higher.
    加数值(g, u.height, u.x, "绿", "10");
    加数值(g, u.height + 30, u.x, "绿", std::to_string(mana));
  }
  return StepEnd::Draw;
}

// --- "特紧箍咒": the golden hoop drags monsters to itself ---------------------------------

StepEnd 紧箍咒_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  Effect& e = g.battle.ufo[l];
  e.height += 1;
  v.sx -= 190;
  v.sy += 40;
  const Span span = widened(v.span, 240);
  for (std::int64_t i = 0; i < unit_count(g); ++i) {
    if (!可攻(g, o, i)) continue;
    Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    if (u.x < span.left || u.x > span.right) continue;
    // The arguments are the reverse of those in explode, so the push runs from the unit toward the
    // hoop.
    u.vx = away_from(u.x, e.x, 5.9);
    // The pull grows with the height gap: a hoop 100 higher gives 5. Rounding down makes it uneven
    // near the hoop, as 10 higher gives 0 but 10 lower gives -1.
    u.vy = std::floor((e.height - u.height) / 20);
  }
  return StepEnd::Draw;
}

// --- "石墙": a wall; two walls meeting head-on blow up ------------------------------------

bool near_wall(const Effect& wall, double height, double x) {
  // The box reaches 60 to each side with the edges included, while the height limits, 120 below
  // and 150 above, are exclusive.
  return jdz(x - wall.x) <= 60 && height > wall.height - 120 && height < wall.height + 150;
}

void explode(Game& g, std::size_t l, std::size_t partner, std::int64_t owner) {
  // A copy, not a reference: the effects added below can move the list, and the strike and debris
  // still need the wall's place.
  const Effect wall = g.battle.ufo[l];
  add_effect(g, wall.height + 30, wall.x - 30, "土魔爆", 1, -1, 20, 0);
  strike_where(
      g, owner,
      [&](const Unit& u) {
        return jdz(u.x - wall.x) <= 140 && u.height > wall.height - 60 &&
               u.height < wall.height + 180;
      },
      [&](std::int64_t) { return 14 * attack_of(g, owner); }, [](std::int64_t) {},
      [&](std::int64_t i) {
        Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
        u.vx = away_from(wall.x, u.x, 7);
      });
  play(g, "水魔爆");
  const std::int64_t pieces = g.randint(8, 10);
  for (std::int64_t k = 0; k < pieces; ++k) {
    const int dir = static_cast<int>(g.randint(0, 1));
    const auto speed = static_cast<double>(g.randint(1, 15));
    const auto vy = static_cast<double>(g.randint(9, 20));
    // The vertical speed travels in extras[0], where 碎石_step expects it.
    add_effect(g, wall.height, wall.x, "碎石", dir, owner, 120, speed, {Extra{vy}});
  }
  g.battle.地震 = 20;
  // Both walls are ended by index after all the adding is done, so the writes reach the live
  // entries.
  g.battle.ufo[l].life = 0;
  g.battle.ufo[partner].life = 0;
}

StepEnd 石墙_step(Game& g, std::size_t l, EffectVisit& v) {
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  {
    Effect& e = g.battle.ufo[l];
    if (e.speed > 0) {
      e.life = 2;  // a moving wall does not age
      e.speed = std::min(4.0, e.speed + 0.05);
    }
  }
  v.sx -= 90;
  v.sy -= 155;
  // Pushing units and looking for another wall happen on every third frame only; movement and
  // drawing offsets above are done on each.
  if (g.battle.shijian % 3 != 0) return StepEnd::Draw;
  const Effect wall = g.battle.ufo[l];
  for (auto& u : g.battle.单位) {
    if (!near_wall(wall, u.height, u.x) || has_status(u, "地滚球")) continue;
    u.vy = -1;
    // Units with a negative side still get the downward speed but keep their own vx.
    if (u.side >= 0) u.vx = away_from(wall.x, u.x, 5);
  }
  auto& ufo = g.battle.ufo;
  for (std::size_t k = 0; k < ufo.size(); ++k) {
    // Only a wall facing the other way counts, so walls sent in the same direction can overlap
    // without exploding.
    if (k == l || ufo[k].kind != "石墙" || ufo[k].dir == wall.dir) continue;
    if (!near_wall(wall, ufo[k].height, ufo[k].x)) continue;
    explode(g, l, k, o);
    // One partner is enough, and the explosion has just added entries to the list being walked.
    break;
  }
  return StepEnd::Draw;
}

// "碎石": debris on an arc.
StepEnd 碎石_step(Game& g, std::size_t l, EffectVisit&) {
  Effect& e = g.battle.ufo[l];
  if (e.extras.empty()) return StepEnd::Draw;
  // Speed drops by 0.5 before it is applied. A piece launched at 9 rises 8.5, then 8, and peaks
  // 76.5 higher after 17 frames before falling.
  const double vy = extra_number(e.extras[0]) - 0.5;
  e.extras[0] = vy;
  e.height += vy;
  return StepEnd::Draw;
}

// --- "毛笔" and "裂空": the brush speeds along leaving rifts --------------------------------

StepEnd 毛笔_step(Game& g, std::size_t l, EffectVisit& v) {
  Effect& e = g.battle.ufo[l];
  if (g.battle.shijian % 20 < 10) v.drawn = "毛笔2";
  e.speed += 0.3;
  if (g.battle.shijian % 2 == 0) {
    // Copied because the new rift is built from the brush's own fields while the list holding it
    // may be growing.
    const Effect brush = e;
    add_effect(g, brush.height - 30, brush.x - along(brush.dir, 60), "裂空", brush.dir, brush.owner,
               40, 0);
  }
  return StepEnd::Draw;
}

// In the brush's own trial a rift cuts heroes, whoever made the brush (though a hero's own
// brush never cuts its user below 1 life); elsewhere it cuts what its owner may strike by a
// share of the unit's own life, uncritically.
StepEnd 裂空_step(Game& g, std::size_t l, EffectVisit&) {
  if (g.session.去 == "Pellimo试炼") {
    // This branch comes before the owner check, so in the trial a rift without a hero owner stays
    // and cuts.
    if (g.battle.shijian % 5 != 0 || g.battle.单位.empty()) return StepEnd::Draw;
    const Effect rift = g.battle.ufo[l];
    const std::int64_t h = nearest_hero(g, rift.x);
    if (hero_in_box(g, h, rift, 30, 60)) {
      const Unit& u = g.battle.单位[static_cast<std::size_t>(h)];
      // A hero with 3000 maximum life and 50 defense is struck for 100 + 50 = 150. The last
      // argument is true only when the hero struck is the rift's owner.
      strike_hero(g, h, fdiv(u.max_hp, 30) + u.defense, -1, -1, h == hero_owner(g, l));
    }
    return StepEnd::Draw;
  }
  const std::int64_t o = hero_owner(g, l);
  if (o < 0) return remove_entry(g, l);
  if (g.battle.shijian % 10 != 0) return StepEnd::Draw;
  const Effect rift = g.battle.ufo[l];
  strike_where(
      g, o,
      [&](const Unit& u) {
        return jdz(u.x - rift.x) <= 60 && u.height > rift.height - 30 &&
               u.height < rift.height + 30;
      },
      [&](std::int64_t i) { return fdiv(g.battle.单位[static_cast<std::size_t>(i)].max_hp, 500); },
      [&](std::int64_t) { add_status(g.battle.单位[static_cast<std::size_t>(o)], "毛笔", 1); },
      [&](std::int64_t i) {
        Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
        u.vy = 2;
        add_status(u, "无敌", 1);
      });
  return StepEnd::Draw;
}

}  // namespace

// Ties each step to the kind name that add_effect is given, so the names must match exactly.
// Registering a kind again replaces its earlier step.
void add_hero_summon_steps(EffectSteps& s) {
  s.step.insert_or_assign("金刚", 金刚_step);
  s.after.insert_or_assign("金刚", 金刚_after);
  s.step.insert_or_assign("圣佛", 圣佛_step);
  s.step.insert_or_assign("地魁花篮", 地魁花篮_step);
  s.step.insert_or_assign("特紧箍咒", 紧箍咒_step);
  s.step.insert_or_assign("石墙", 石墙_step);
  s.step.insert_or_assign("碎石", 碎石_step);
  s.step.insert_or_assign("毛笔", 毛笔_step);
  s.step.insert_or_assign("裂空", 裂空_step);
}

}  // namespace vk
