#include "battle/attacks.h"

#include <cstdlib>
#include <string>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "effects/effects.h"
#include "progression/items.h"

namespace vk {

namespace {

// The small step back of a swing.
constexpr double kRecoil = 4;
// How hard a blow pushes a target that survives it: a nudge, or a throw under "强力击".
constexpr double kPush = 4;
constexpr double kThrow = 18;

bool wields_bow(const Game& g, const Unit& hero) {
  return is_bow(worn(g, hero, data::kPosWeapon));
}

// The lock of a swing ("沉默" and "顿") and the attack window, by hero; 30 frames each for a
// name that is no hero's.
data::AttackTiming timing_of(std::string_view hero) {
  const int h = data::hero_index(hero);
  return h < 0 ? data::AttackTiming{30, 30} : data::kAttackTiming[static_cast<std::size_t>(h)];
}

void recoil(Unit& u) {
  u.vx = u.facing == 1 ? -kRecoil : kRecoil;
}

// A melee sweep of hero unit `l`: its reach and base damage as its statuses shape them.
struct Melee {
  Reach reach;
  std::int64_t base = 0;
  bool strong = false;  // "强力击": wider, and survivors are thrown
  bool dragon = false;  // "龙形剑": longer forward, harder, and no recoil per target
};

Melee melee_of(const Game& g, std::int64_t l) {
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  Melee m;
  m.reach = 给范围(g, l);
  m.base = u.attack;
  m.strong = has_status(u, "强力击");
  m.dragon = has_status(u, "龙形剑");
  if (m.strong) {
    m.reach.left -= 20;
    m.reach.right += 20;
  }
  if (m.dragon) {
    if (u.facing == 1) {
      m.reach.right += 30;
    } else {
      m.reach.left -= 30;
    }
    m.base = mul_div(u.attack, 3, 2);
  }
  return m;
}

// What a swing of `u` strikes: from `left` to `right`, from 90 below its height to 60 above.
SweepBox swing_box(const Unit& u, double left, double right) {
  SweepBox box;
  box.span = {left, right};
  box.height = u.height;
  box.below = 90;
  box.above = 60;
  return box;
}

// Every unit in reach takes the blow in list order; the hero steps back before each blow (not
// in dragon-sword form) and pushes each survivor.
void melee_sweep(Game& g, std::int64_t l, const Melee& m, std::int64_t damage) {
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  const double along = u.facing == 1 ? 1 : -1;
  sweep_hit(
      g, l, swing_box(u, m.reach.left, m.reach.right), damage,
      [&](std::int64_t) {
        if (!m.dragon) {
          if (Unit* me = unit_at(g, l)) recoil(*me);
        }
      },
      [&](std::int64_t i) {
        Unit& t = g.battle.单位[static_cast<std::size_t>(i)];
        if (m.strong) {
          t.vx = kThrow * along;
        } else {
          t.vx += kPush * along;
        }
      });
}

// An arrow from the bow of "沙悟净", flying from where he stands.
void shoot_arrow(Game& g, std::int64_t l) {
  Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  add_status(u, "顿", 10);
  recoil(u);
  add_effect(g, u.height, u.x, "绿箭", u.facing, l, 120, 15);
}

// "沙悟净" with a bow under "强力击": a gust at point-blank range instead of an arrow, a wide
// double blow, and every survivor thrown.
void gust(Game& g, std::int64_t l) {
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  add_effect(g, u.height + 10, u.facing == 1 ? u.x + 60 : u.x - 60, "绿风", u.facing, l, 30, 0);
  const double along = u.facing == 1 ? 1 : -1;
  const Reach r = 给范围(g, l);
  sweep_hit(
      g, l, swing_box(u, r.left - 30, r.right + 30), 2 * u.attack, [](std::int64_t) {},
      [&](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vx = kThrow * along; });
}

}  // namespace

std::int64_t attack_window(std::string_view hero) {
  return timing_of(hero).window;
}

Reach 给范围(const Game& g, std::int64_t l) {
  const Unit& u = g.battle.单位.at(static_cast<std::size_t>(l));
  if (u.facing == 1) return {u.x - 20, u.x + 110};
  return {u.x - 100, u.x + 30};
}

bool 可攻(const Game& g, std::int64_t attacker, std::int64_t target) {
  const auto& units = g.battle.单位;
  const auto n = static_cast<std::int64_t>(units.size());
  if (attacker < 0 || attacker >= n || target < 0 || target >= n) return false;
  const int a = units[static_cast<std::size_t>(attacker)].side;
  const int t = units[static_cast<std::size_t>(target)].side;
  return t <= 0 && std::abs(t) != a;
}

void 攻击(Game& g, std::int64_t l) {
  Unit* u = unit_at(g, l);
  if (!u || l < 0 || !u->hero()) return;
  PlayerState* ps = player_state_or_null(g, *u);
  if (!ps || ps->attack_timer != 0 || has_status(*u, "顿") || has_status(*u, "不转向")) return;
  ps->attack_timer = 1;
  const std::string hero = u->name;
  const std::int64_t lock = timing_of(hero).lock;
  add_status(*u, "沉默", lock);
  add_status(*u, "顿", lock);
  recoil(*u);
  if (hero == "唐三藏") {
    // The monk throws his magic wave and strikes nothing himself.
    add_status(*u, "顿", 10);
    recoil(*u);
    add_effect(g, u->height, u->x, "特魔法波", u->facing, l, 160, 4);
  } else if (hero == "沙悟净" && wields_bow(g, *u)) {
    if (has_status(*u, "强力击")) {
      add_status(*u, "顿", 10);
      recoil(*u);
      gust(g, l);
    } else {
      shoot_arrow(g, l);
    }
    play(g, "沙悟净普攻3");
  } else {
    Melee m = melee_of(g, l);
    std::int64_t damage = m.base;
    if (m.strong) damage *= 2;
    if (m.dragon) add_status(*u, "顿", 20);
    melee_sweep(g, l, m, damage);
  }
  play(g, hero + "普攻" + std::to_string(g.randint(1, 2)));
}

void 连普攻(Game& g, std::int64_t l) {
  Unit* u = unit_at(g, l);
  if (!u || l < 0 || !u->hero()) return;
  const PlayerState* ps = player_state_or_null(g, *u);
  if (!ps || ps->attack_timer == 0) return;
  if (u->name == "沙悟净" && wields_bow(g, *u) && !has_status(*u, "强力击")) {
    shoot_arrow(g, l);
    play(g, "沙悟净普攻3");
    return;
  }
  // A follow-up strikes for a third of the base blow; "强力击" widens it but does not double it.
  const Melee m = melee_of(g, l);
  melee_sweep(g, l, m, fdiv(m.base, 3));
}

}  // namespace vk
