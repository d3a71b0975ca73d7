#include "battle/damage.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/rewards.h"
#include "battle/saturating.h"
#include "battle/units.h"
#include "data/item_types.h"
#include "effects/effects.h"
#include "stages/arena.h"
#include "stages/boss_phases.h"
#include "stages/spawning.h"

namespace vk {

namespace {

constexpr std::int64_t kGaugeFull = 30;

// The factor of the first "黑衣诅咒" a unit carries, or 0 when it carries none.  A curse whose
// factor is not a positive number has no effect (it would divide by zero or flip signs).
std::int64_t curse_factor(const Unit& u) {
  const int k = find_status(u, "黑衣诅咒");
  if (k < 0) return 0;
  return std::max<std::int64_t>(0, u.statuses[static_cast<std::size_t>(k)].whole(0));
}

// A status present with time left (the lasting ones stay at 0 or below).
bool with_time_left(const Unit& u, std::string_view name) {
  const int k = find_status(u, name);
  return k >= 0 && u.statuses[static_cast<std::size_t>(k)].frames > 0;
}

// A loss of life that never takes a unit below 1 (and never raises one already below).
void lose_not_below_one(Unit& u, std::int64_t amount) {
  u.hp = std::max(std::min<std::int64_t>(u.hp, 1), sat_sub(u.hp, amount));
}

// The red flash of a blow on unit `l`: a first blow flashes for 10 frames, later ones for 5.
void red_flash(Game& g, Unit& u, std::initializer_list<std::string_view> sprites) {
  const bool on = g.settings.受击变红;
  const int k = find_status(u, "变红");
  if (k < 0) {
    add_status(u, "变红", on ? 10 : 0);
    if (on) {
      for (const auto name : sprites) make_red_copy(g, name);
    }
  } else if (on) {
    u.statuses[static_cast<std::size_t>(k)].frames = 5;
  }
}

void hit_marks(Game& g, Unit& u) {
  add_status(u, "受击", 10);
  const std::int64_t ox = g.randint(-30, 30);
  const std::int64_t oy = g.randint(-30, 30);
  add_status(u, "受击特效", 16, {ox, oy});
}

// A water shield takes a blow whole.
void shield_splash(Game& g) {
  play(g, "水幻影");
  喷血(g);
}

// A revival spent for good (`spent` marks it), with `granted` held for `frames`: the hero rises
// with full life and the ground shakes.
void rise(Game& g, Unit& h, std::string_view spent, std::initializer_list<std::string_view> granted,
          std::int64_t frames) {
  add_status(h, spent, 0);
  for (const auto name : granted) add_status(h, name, frames);
  g.battle.地震 = 5;
  h.hp = h.max_hp;
}

// The one-time revivals of a hero at 0 life, tried in order.  False when none is left.
bool revive(Game& g, Unit& h) {
  const std::string_view pet = worn(g, h, data::kPosPet);
  if ((pet == "炎皇雀" || pet == "朱雀将军" || pet == "朱雀女皇") && !has_status(h, "不得生叁")) {
    rise(g, h, "不得生叁", {"无敌", "重生", "涅槃"}, 200);
    return true;
  }
  if (worn(g, h, data::kPosWings) == "山河社稷图" && !has_status(h, "不得生肆")) {
    rise(g, h, "不得生肆", {"无敌", "重生"}, 60);
    return true;
  }
  if (worn(g, h, data::kPosTreasure) == "太极八卦" && !has_status(h, "不得生贰")) {
    rise(g, h, "不得生贰", {"太极", "无敌", "重生"}, 60);
    return true;
  }
  if (worn(g, h, data::kPosAccessory) == "苍生挂饰" && !has_status(h, "不得生")) {
    add_status(h, "无敌", 60);
    add_status(h, "重生", 60);
    // The charm is spent: it breaks.
    g.session.玩家[static_cast<std::size_t>(player_of(h))].equipment[data::kPosAccessory] = Item{};
    g.battle.地震 = 5;
    add_status(h, "不得生", 0);
    h.hp = fdiv(h.max_hp, 2);
    h.mp = fdiv(h.max_mp, 2);
    return true;
  }
  return false;
}

// A hero falls for good: everything any unit made ends with it.
void fall(Game& g, Unit& h) {
  Battle& b = g.battle;
  b.贰 = 0;
  for (auto& e : b.ufo) {
    if (e.owner >= 0) e.life = 0;
  }
  h.hp = 0;
  add_status(h, "顿", kFallenFrames);
  add_status(h, "死死死", kFallenFrames);
}

}  // namespace

void make_red_copy(Game& g, std::string_view sprite_name) {
  if (g.assets.红皮.contains(sprite_name)) return;
  const Image* img = find_sprite(g, sprite_name);
  if (!img || !*img) return;
  g.assets.红皮.emplace(std::string(sprite_name), 换色(g, *img, k红));
}

bool 被打(Game& g, std::int64_t target, std::int64_t attacker, std::int64_t damage) {
  Battle& b = g.battle;
  auto& units = b.单位;
  const auto n = static_cast<std::int64_t>(units.size());
  // 1. Refused blows change nothing.
  if (target < 0 || target >= n || attacker < 0 || attacker >= n) return false;
  const auto at = [&](std::int64_t i) -> Unit& { return units[static_cast<std::size_t>(i)]; };
  {
    const Unit& t = at(target);
    const Unit& a = at(attacker);
    if (has_status(t, "无敌") || std::abs(t.side) == a.side || a.side <= 0) return false;
  }
  // 2.
  play(g, "打");
  if (at(target).side > 0) return false;
  // 3. Feedback.
  {
    Unit& t = at(target);
    remove_statuses(t, "眠");
    喷血(g, t.height, t.x, t.facing);
    hit_marks(g, t);
    red_flash(g, t, {t.name});
  }
  const PlayerState* ps = player_state_or_null(g, at(attacker));
  const bool musou = ps && ps->musou_active == 1;
  // 4. 无双 mode.
  if (musou) damage = held_mul_div(damage, 12, 10);
  // 5.
  boss_reaction_on_blow(g, target);
  // 6. Critical hits and the attacker's multipliers, none of them for the brush's strokes.
  std::int64_t hop = 4;
  {
    Unit& a = at(attacker);
    if (!has_status(a, "毛笔")) {
      if (g.randint(1, 100) <= a.crit) {
        喷血(g, a.height, a.x, a.facing);
        damage = held_mul_div(damage, 3, 2);
        hop = 6;
      }
      if (a.crit > 100) {
        喷血(g, a.height, a.x, a.facing);
        喷血(g, a.height, a.x, a.facing);
        damage = held_mul_div(damage, a.crit, 100);
      }
      if (has_status(a, "狂暴")) damage = held_mul_div(damage, 3, 2);
      if (has_status(a, "灼心")) damage = held_mul_div(damage, 3, 2);
      if (has_status(a, "流邪")) damage = held_mul_div(damage, 3, 2);
      if (has_status(a, "渊邪")) damage = held_mul_div(damage, 5, 4);
      if (has_status(a, "白虎标记")) damage = sat_add(damage, fdiv(damage, 10));
    }
    // 7. A cursed hero's blows are divided by the curse.
    if (const std::int64_t f = curse_factor(a); f > 0) damage = fdiv(damage, f);
  }
  // 8. The blow lands (or heals, under the lotus).
  {
    Unit& t = at(target);
    if (has_status(t, "莲花护体")) {
      t.hp = std::min(t.max_hp, sat_add(t.hp, damage));
    } else {
      t.hp = sat_sub(t.hp, damage);
    }
    加数值(g, t.height, t.x, "红", std::to_string(damage));
  }
  // 9. Reflection never kills the attacker.
  {
    Unit& a = at(attacker);
    const Unit& t = at(target);
    if (has_status(a, "秦广反伤") || has_status(t, "石化") || has_status(t, "土魔刺二")) {
      lose_not_below_one(a, damage);
      加数值(g, a.height, a.x, "紫", std::to_string(fdiv(damage, 3)));
    }
    // 10.
    if (has_status(t, "金盾")) add_status(a, "顿", 90);
  }
  // 11. An arena proxy passes the blow on to its hero, unless the hero's water shield takes it.
  if (at(target).side < 0) arena_blow_on_proxy(g, target, damage);
  // 12. Life steal.
  {
    Unit& a = at(attacker);
    std::int64_t steal = 0;
    if (has_status(a, "嗜血火眼")) steal += fdiv(damage, 15);
    if (worn(g, a, data::kPosWeapon) == "鬼王剑") steal += fdiv(damage, 50);
    if (with_time_left(a, "阳变")) steal += fdiv(damage, 12);
    a.hp = sat_add(a.hp, steal);
    if (steal > 0) 加数值(g, a.height, a.x, "绿", std::to_string(steal));
    // 13. Lightning follows the blows of "阴变", one bolt per 50 frames.
    if (with_time_left(a, "阴变") && !has_status(a, "阴电")) {
      add_status(a, "阴电", 50);
      const Unit& t = at(target);
      const double th = t.height, tx = t.x;
      const int dir = static_cast<int>(g.randint(0, 1));
      add_effect(g, th, tx, "特落雷", dir, attacker, 30, 0);
    }
  }
  // 14. Stagger.
  {
    const std::string_view weapon = worn(g, at(attacker), data::kPosWeapon);
    Unit& t = at(target);
    add_status(t, "顿", kMonsterStaggerFrames);
    if ((weapon == "三生锤" || weapon == "九齿钉耙") && g.randint(1, 20) == 1) {
      add_status(t, "顿", 90);
    }
    // 15. Hop.
    if (t.vy <= 12) t.vy += static_cast<double>(hop);
  }
  // 16. The 无双 gauge fills by one per blow that lands, while the mode is off.
  if (PlayerState* p = player_state_or_null(g, at(attacker)); p && p->musou_active != 1) {
    p->musou_gauge = std::min(kGaugeFull, p->musou_gauge + 1);
  }
  // 17. Death, or a boss's next phase.
  if (at(target).hp <= 0) {
    std::int64_t l = target;
    if (boss_phase_on_death(g, l)) {
      const KindValues v = xsandsh(g, l);
      Unit& t = at(l);
      t.walk_speed = v.walk_speed;
      t.hit_damage = v.hit_damage;
      return l != target;
    }
    kill_unit(g, target, attacker);
    return true;
  }
  // 18.
  if (g.settings.受击变红) make_red_copy(g, at(target).name);
  return false;
}

bool 怪打(Game& g, std::int64_t hero, std::int64_t attacker, std::int64_t damage, bool spare_life) {
  Battle& b = g.battle;
  auto& units = b.单位;
  const auto n = static_cast<std::int64_t>(units.size());
  // 1.
  if (hero < 0 || hero >= n) return false;
  if (units[static_cast<std::size_t>(hero)].side <= 0 ||
      has_status(units[static_cast<std::size_t>(hero)], "无敌")) {
    return false;
  }
  // The attacker: -1 is the last unit.  One that does not exist knocks the hero back and takes
  // no reflection and no pause.
  const std::int64_t ai = attacker < 0 ? n + attacker : attacker;
  const auto attacking = [&]() -> Unit* {
    return ai >= 0 && ai < n ? &units[static_cast<std::size_t>(ai)] : nullptr;
  };
  Unit& h = units[static_cast<std::size_t>(hero)];
  // 2.
  if (g.session.噩梦模式) damage = sat_mul(damage, 2);
  // 3.
  play(g, "受打");
  play(g, "受打");
  // 4. The water shield takes the whole blow and ends.
  if (const int k = find_status(h, "水盾"); k >= 0) {
    shield_splash(g);
    h.statuses.erase(h.statuses.begin() + k);
    return false;
  }
  // 5.
  喷血(g, h.height, h.x, h.facing);
  const bool armoured = has_status(h, "霸体");
  if (!armoured) {
    const Unit* a = attacking();
    const int dir = a ? a->facing : 1 - h.facing;
    h.vx = dir == 1 ? 4 : -4;
    add_status(h, "顿", kHeroHitFrames);
  }
  // 6.
  add_status(h, "无敌", kHeroHitFrames);
  hit_marks(g, h);
  {
    std::string_view armour = worn(g, h, data::kPosArmour);
    std::string plain;
    if (armour.empty()) {
      plain = h.name + "：白装";
      armour = plain;
    }
    red_flash(g, h, {std::string_view(h.name), armour});
  }
  // 7. Damage through curses, shields and defence; never below 1.
  if (const std::int64_t f = curse_factor(h); f > 0) damage = sat_mul(damage, f);
  if (has_status(h, "沙邪")) damage = fdiv(damage, 5);
  if (has_status(h, "土魔刺二")) {
    if (Unit* a = attacking()) {
      lose_not_below_one(*a, sat_mul(damage, 2));
      加数值(g, a->height, a->x, "红", std::to_string(sat_mul(damage, 2)));
    }
    damage = sat_sub(damage, h.defense);
  }
  damage = sat_sub(damage, h.defense);
  if (has_status(h, "减伤")) damage = fdiv(damage, 2);
  if (has_status(h, "同心")) damage = held_mul_div(damage, 2, 3);
  damage = std::max<std::int64_t>(1, damage);
  // 8.
  if (!armoured) h.vy = 3;
  // 9.
  if (has_status(h, "莲花护体")) {
    h.hp = sat_add(h.hp, damage);
    加数值(g, h.height, h.x, "绿", std::to_string(damage));
  } else {
    if (spare_life) {
      lose_not_below_one(h, damage);
    } else {
      h.hp = sat_sub(h.hp, damage);
    }
    加数值(g, h.height, h.x, "紫", std::to_string(damage));
  }
  // 10. A hit ends a somersault.
  if (PlayerState* p = player_state_or_null(g, h)) p->flip_frame = 0;
  // 11. The revivals, then the fall.
  if (h.hp <= 0 && !revive(g, h)) fall(g, h);
  // 12. A monster pauses after landing a blow.
  if (Unit* a = attacking(); a && !has_status(*a, "顿")) add_status(*a, "顿", 30);
  return false;
}

}  // namespace vk
