#include "battle/treasures.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/damage.h"
#include "battle/hero.h"
#include "battle/statuses.h"
#include "battle/treasures/family.h"
#include "battle/units.h"
#include "battle/view.h"
#include "data/item_types.h"
#include "effects/effects.h"
#include "shell/feedback.h"

namespace vk {

namespace {

const TreasureTable& treasure_table() {
  static const TreasureTable table = [] {
    TreasureTable t;
    add_restoring_treasures(t);
    add_weapon_treasures(t);
    add_spell_treasures(t);
    add_evil_treasures(t);
    add_travel_treasures(t);
    return t;
  }();
  return table;
}

// The recharge belongs to the treasure that started it: another treasure arrives ready, and
// the mirror swapped out mid-period stops clinging.
void hold(TreasureState& t, std::string_view name) {
  if (name == t.held) return;
  t.held = std::string(name);
  t.recharge = 0;
}

// The mirror clings to the monster nearest to it, first on ties; -1 with none on the field.
std::int64_t nearest_monster(const Game& g, double height, double x) {
  std::int64_t best = -1;
  double best_d = 0;
  const auto& units = g.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].side != 0) continue;
    const double d = jdz(units[i].height - height) + jdz(units[i].x - x);
    if (best < 0 || d < best_d) {
      best = static_cast<std::int64_t>(i);
      best_d = d;
    }
  }
  return best;
}

// The mirror's active period: it sits on the nearest monster, frosts it and, every 65th frame,
// drinks an eighth of the hero's attack from it.
void mirror_period(Game& g, std::int64_t l, TreasureState& t) {
  const std::int64_t m = nearest_monster(g, t.height, t.x);
  if (m < 0) return;
  Unit& mon = g.battle.单位[static_cast<std::size_t>(m)];
  t.height = mon.height;
  t.x = mon.x;
  if (t.recharge <= 0) return;
  add_status(mon, "白霜", 2);
  if (g.battle.shijian % 65 != 0) return;
  Unit& h = g.battle.单位[static_cast<std::size_t>(l)];
  const std::int64_t drink = fdiv(h.attack, 8);
  h.hp = std::min(h.max_hp, h.hp + drink);
  加数值(g, h.height, h.x, "绿", std::to_string(drink));
  被打(g, m, l, drink);
}

// One axis of the float: friction, then a push toward the target unless the treasure would
// overshoot, the speed held within the cap and added.
void float_axis(double& p, double& v, double target, double a, double cap) {
  if (v > 0) {
    v -= a;
  } else if (v < 0) {
    v += a;
  }
  const double d = target - p;
  const double t = v / a;
  if (d < 0 && d < -v / 2 * t) {
    v -= 2 * a;
  } else if (d > 0 && d > v / 2 * t) {
    v += 2 * a;
  }
  v = std::clamp(v, -cap, cap);
  p += v;
}

// The picture of the treasure as it floats, spent forms greyed or withered.
std::string_view floating_picture(const Game& g, const Unit& h, std::string_view name) {
  struct Spent {
    std::string_view treasure, marker, picture;
  };
  static constexpr Spent kSpent[] = {
      {"家传玉瓶", "禁瓶", "家传玉瓶灰"}, {"太极八卦", "不得生贰", "太极八卦灰"},
      {"药王葫芦", "药王", "药王葫芦枯"}, {"地魁花篮", "地魁", "地魁花篮枯"},
      {"慈心妙莲", "莲花", "慈心妙莲枯"},
  };
  for (const auto& s : kSpent) {
    if (name == s.treasure && has_status(h, s.marker)) return s.picture;
  }
  if (name == "毛笔" && g.battle.shijian % 40 < 20) return "毛笔2";
  return name;
}

// The poison beast spits a wave at the nearest enemy of its hero every 120th frame.
void beast_attacks(Game& g, std::int64_t l, const TreasureState& t) {
  if (g.battle.shijian % 120 != 0) return;
  const Unit& h = g.battle.单位[static_cast<std::size_t>(l)];
  std::int64_t target = -1;
  double best = 0;
  for (std::int64_t i = 0; i < static_cast<std::int64_t>(g.battle.单位.size()); ++i) {
    if (!可攻(g, l, i)) continue;
    const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    const double d = jdz(u.x - h.x) + jdz(u.height - h.height);
    if (target < 0 || d < best) {
      target = i;
      best = d;
    }
  }
  if (target < 0) return;
  const Unit& u = g.battle.单位[static_cast<std::size_t>(target)];
  const double dx = jdz(u.x - t.x);
  const double ax = dx / 1200;
  if (ax == 0) return;
  double ay = jdz(u.height - t.height) * ax / dx;
  if (t.height > u.height) ay = -ay;
  add_effect(g, t.height + 30, t.x, "五毒波", t.x < u.x ? 1 : 0, l, 150, 0, {0.0, ay, ax});
}

// "玄风": a whirlwind leaves the hero every 30th frame.
void 玄风_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (g.battle.shijian % 30 != 0) return;
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  add_effect(g, u.height, u.x, "旋风", u.facing, l, 240, 8);
}

// "混元": the umbrella's shield refuses every blow while it lasts.
void 混元_each_frame(Game& g, std::int64_t l, std::size_t) {
  add_status(g.battle.单位[static_cast<std::size_t>(l)], "无敌", 2);
}

// The fan beside a hero under "玄风", turned over from frame 25 to frame 5 of every 30.
void 玄风_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  const Image* fan = find_sprite(g, "玄风棕扇");
  if (!fan || !*fan) return;
  const std::int64_t k = g.battle.shijian % 30;
  const bool turned = k >= 25 || k < 5;
  const bool right = (u.facing == 1) != turned;
  const double beside = u.facing == 1 ? 50 : -50;
  g.p().draw(right ? *fan : 反(*fan), xx + beside, yy - 20);
}

}  // namespace

Unit& TreasureUse::hero() const {
  return g.battle.单位[static_cast<std::size_t>(l)];
}
std::int64_t TreasureUse::A() const {
  return hero().attack;
}

void treasure_picture(TreasureUse& use, std::string_view name, std::int64_t life,
                      std::int64_t owner) {
  add_effect(use.g, use.t.height, use.t.x, name, use.d, owner, life, 0);
}

void to_every_monster(Game& g, std::string_view status, std::int64_t frames,
                      std::string_view extra) {
  for (auto& u : g.battle.单位) {
    if (u.side != 0) continue;
    if (extra.empty()) {
      add_status(u, status, frames);
    } else {
      add_status(u, status, frames, {std::string(extra)});
    }
  }
}

double view_left(const Game& g) {
  return g.battle.zsj.x;
}

bool treasure_acts(std::string_view name) {
  return treasure_table().contains(name);
}

void add_treasure_status_hooks(StatusHooks& h) {
  h.per_frame.insert_or_assign("玄风", 玄风_each_frame);
  h.per_frame.insert_or_assign("混元", 混元_each_frame);
}

void add_treasure_draw_hooks(HeroDrawHooks& h) {
  h.overlay.insert_or_assign("玄风", 玄风_overlay);
}

void 法宝(Game& g, int player, std::int64_t l) {
  Battle& b = g.battle;
  if (player < 0 || static_cast<std::size_t>(player) >= b.玩.size()) return;
  const Unit* hu = unit_at(g, l);
  if (!hu || l < 0 || !hu->hero()) return;
  TreasureState& t = b.玩[static_cast<std::size_t>(player)].treasure;
  const std::string_view name = worn(g, *hu, data::kPosTreasure);
  hold(t, name);
  if (name.empty()) return;
  if (t.recharge > 0) {
    --t.recharge;
    if (name == "白霜镜") mirror_period(g, l, t);
    return;
  }
  const Unit& h = b.单位[static_cast<std::size_t>(l)];
  const bool beast = name == "五毒兽" && has_status(h, "五毒");
  const double a = beast ? 0.1 : 0.2;
  const double cap = beast ? 5 : 7;
  float_axis(t.height, t.vy, h.height + 30, a, cap);
  float_axis(t.x, t.vx, h.facing == 1 ? h.x - 90 : h.x + 90, a, cap);
  if (const Image* img = find_sprite(g, floating_picture(g, h, name)); img && *img) {
    const bool mirrored = t.x > h.x;
    g.p().draw(mirrored ? 反(*img) : *img, view_x(g, t.x), view_y(g, t.height));
  }
  if (name == "五毒兽") beast_attacks(g, l, t);
}

void 用法宝(Game& g, std::int64_t l) {
  Battle& b = g.battle;
  Unit* u = unit_at(g, l);
  if (!u || l < 0 || !u->hero()) return;
  const int player = player_of(*u);
  if (player < 0 || static_cast<std::size_t>(player) >= b.玩.size()) return;
  TreasureState& t = b.玩[static_cast<std::size_t>(player)].treasure;
  const std::string name(worn(g, *u, data::kPosTreasure));
  hold(t, name);
  if (name.empty() || t.recharge != 0) return;
  const auto it = treasure_table().find(name);
  if (it == treasure_table().end()) return;
  TreasureUse use{g, l, t, t.x < u->x ? 1 : 0, name};
  const std::int64_t recharge = it->second(use);
  b.玩[static_cast<std::size_t>(player)].treasure.recharge = recharge;
}

}  // namespace vk
