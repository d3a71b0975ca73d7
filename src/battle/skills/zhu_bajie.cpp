// The ten skills of "猪八戒": earth magic and brute force.  He pulls monsters in, rolls through
// them, roots himself behind thorns, raises walls and hammers the ground in ten steps.  Many of
// his skills give him super armour, so monster blows neither push nor stagger him.
#include <array>
#include <cmath>
#include <string>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/damage.h"
#include "battle/hero.h"
#include "battle/skills/casting.h"
#include "battle/skills/heroes.h"
#include "battle/skills/notation.h"
#include "battle/statuses.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

// v along the hero's facing.
double ahead_of(const Unit& u, double v) {
  return u.facing == 1 ? v : -v;
}

// --- 0 "巨石破": three boulders burst from the ground ahead ------------------------------

Outcome 巨石破(Game& g, std::int64_t l, const data::SkillMana&) {
  quake(g, 2);
  Unit& u = hero(g, l);
  u.vx = std::floor(u.vx / 2);
  for (const char* name : {"顿", "霸体", "滞空", "施法"}) add_status(u, name, 60);
  const double x = u.facing == 1 ? u.x + 120 : u.x - 240;
  add_effect(g, u.height + 60, x, "特巨石破1", u.facing, l, 20, 0);
  return cast_paying();
}

// --- 1 "圣盾": the holy shield --------------------------------------------------------------

Outcome 圣盾(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "圣盾");
  Unit& u = hero(g, l);
  add_status(u, "圣盾", 480);
  add_status(u, "霸体", 480);
  add_status(u, "顿", 10);
  return cast_paying();
}

void 圣盾_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特圣盾", xx, yy);
}

// --- 2 "地滚球": rolling, invulnerable, without friction ---------------------------------

constexpr std::int64_t k地滚球 = 60;

Outcome 地滚球(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "地滚球", k地滚球);
  add_status(u, "无敌", k地滚球);
  add_status(u, "不转向", 70);
  forward(u, 9);
  return cast_paying();
}

void 地滚球_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 10)) return;
  sweep(g, l, around(g, l, -110, 140, -90, 90), fdiv(A(g, l), 2), {.pushed = 5});
}

void hidden_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.hidden = true;
}

// The ball turns 10 degrees a frame.
void 地滚球_overlay(Game& g, std::int64_t l, const Status& s, double xx, double yy) {
  const double turned = -10.0 * static_cast<double>(k地滚球 - s.frames);
  draw_on_hero(g, l, "特地滚球", xx, yy, 0, 0, turned);
}

// --- 3 "战争怒吼": the war cry draws every monster in --------------------------------------

Outcome 战争怒吼(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "水幻影");
  {
    Unit& u = hero(g, l);
    add_status(u, "战争怒吼", 15);
    add_status(u, "举起", 15);
    add_status(u, "顿", 10);
  }
  for (std::int64_t i = 0; i < units_now(g); ++i) {
    if (!可攻(g, l, i)) continue;
    const Unit& h = hero(g, l);
    const double height = h.height, x = h.x;
    Unit& t = g.battle.单位[static_cast<std::size_t>(i)];
    draw_in(t, height, x);
    add_status(t, "顿", 60);
  }
  return cast_paying();
}

void 战争怒吼_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特战争怒吼", xx, yy);
}

// --- 4 "土魔刺": rooted behind thorns; the second press fires them --------------------------

Outcome 土魔刺(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "土魔刺一段");
  Unit& u = hero(g, l);
  for (const char* name : {"土魔刺一", "顿", "举起"}) add_status(u, name, 40);
  return cast_paying();
}

void 土魔刺一_each_frame(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "顿", 2);
}

void 土魔刺一_expires(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "土魔刺二", 300);
}

// Rooted: super armour, stunned and still; blows on him are reflected twice over.
void 土魔刺二_each_frame(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  add_status(u, "霸体", 2);
  add_status(u, "顿", 2);
  u.vx = 0;
}

// The thorns start from two arcs around the hero: (dx, dh) offsets, the upper arc first.
struct ThornPoint {
  std::int64_t dx, dh;
};
std::array<ThornPoint, 12> thorn_points() {
  std::array<ThornPoint, 12> out{};
  constexpr std::array<std::int64_t, 6> kDx = {-80, -50, -20, 10, 40, 70};
  for (std::size_t k = 0; k < kDx.size(); ++k) {
    const std::int64_t dx = kDx[k];
    out[k] = {dx, fdiv(-(dx * dx), 70) + 90};
    out[k + 6] = {dx, fdiv(dx * dx, 70) - 70};
  }
  return out;
}

// The second press, allowed while stunned and free: twelve thorns all arriving together at the
// nearest monster, or at the hero himself when none is left.
Outcome 土魔刺_fire(Game& g, std::int64_t l, const data::SkillMana&) {
  if (!has_status(hero(g, l), "土魔刺二")) return passed();
  play(g, "土魔刺二段");
  Unit& u = hero(g, l);
  remove_statuses(u, "土魔刺二");
  add_status(u, "顿", 10);
  const std::int64_t t = nearest_target(g, l);
  const Unit& target = t >= 0 ? g.battle.单位[static_cast<std::size_t>(t)] : u;
  const double th = target.height, tx = target.x;
  const double height = u.height, x = u.x;
  for (const ThornPoint& p : thorn_points()) {
    const double y = height + static_cast<double>(p.dh);
    const double px = x + static_cast<double>(p.dx);
    const int dir = px <= tx ? 1 : 0;
    const double ax = jdz(px - tx) / 2240;
    const double ay = (y > th ? -1.0 : 1.0) * jdz(y - th) / 2240;
    add_effect(g, y, px, "土刺", dir, l, 150, 0, {Extra{0.0}, Extra{ay}, Extra{ax}});
  }
  return cast_paying(0);
}

void 土魔刺一_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "土魔刺1", xx, yy, -30, -30);
}

void 土魔刺二_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "土魔刺3", xx, yy, -30, -30);
}

// --- 5 "旋空破": a spinning dash, then a great swing ---------------------------------------

Outcome 旋空破(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "旋空破", 30);
  add_status(u, "顿", 50);
  add_status(u, "霸体", 50);
  add_status(u, "旋空破冲击", 30);
  add_status(u, "滞空", 50);
  forward(u, 12);
  return cast_paying();
}

void 旋空破冲击_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 5)) return;
  sweep(g, l, around(g, l, -110, 140, -90, 90), fdiv(A(g, l), 10), {.pushed = 9, .lift = 3});
}

void 旋空破_expires(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "破它", 20);
  play(g, "猪八戒普攻" + std::to_string(g.randint(1, 2)));
  SkillBox box = reach_box(g, l, 0, -90, 120);
  if (hero(g, l).facing == 1) {
    box.right += 150;
  } else {
    box.left -= 180;
  }
  sweep(g, l, box, 3 * A(g, l), {.thrown = 8, .lift = 15});
}

// The weapon whirls while he spins.
void 旋空破_pose(Game&, std::int64_t, const Status& s, HeroLook& look) {
  look.weapon_angle += 36.0 * static_cast<double>(30 - s.frames);
  look.weapon_fixed = true;
}

void 旋空破冲击_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "旋空破冲击", xx, yy, 30, 0);
}

void 破它_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特旋空破", xx, yy, 30, -30);
}

// --- 6 "沙尘暴": a tornado that spins him along the way he faced --------------------------

Outcome 沙尘暴(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "沙尘暴", 120, {Extra{std::int64_t{u.facing}}});
  for (const char* name : {"霸体", "滞空", "施法", "减伤"}) add_status(u, name, 120);
  add_status(u, "不转向", 125);
  return cast_paying();
}

void 沙尘暴_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  Unit& u = hero(g, l);
  const int facing = static_cast<int>(u.statuses[entry].whole(0));
  if (every_frame(g, 2)) turn_around(u);
  if (every_frame(g, 4)) u.vx = facing == 1 ? 5 : -5;
  if (every_frame(g, 5)) {
    sweep(g, l, around(g, l, -90, 120, -90, 360), fdiv(A(g, l), 3), {.pushed = 5, .lift = 3});
  }
}

// The tornado, mirrored every other 5 frames, stands on the ground he stands on.
void 沙尘暴_overlay(Game& g, std::int64_t, const Status&, double xx, double yy) {
  const int flag = (g.battle.shijian / 5) % 2 == 0 ? 1 : 0;
  draw_at(g, "龙卷风", xx - 120, yy - 240, flag);
}

// --- 7 "飞沙走石": a swing, and a boulder thrown ahead --------------------------------------

Outcome 飞沙走石(Game& g, std::int64_t l, const data::SkillMana&) {
  攻击(g, l);
  Unit& u = hero(g, l);
  back(u, 4);
  add_status(u, "顿", 30);
  add_effect(g, u.height + 30, u.x, "巨石石", u.facing, l, 180, 20, {Extra{6.0}});
  return cast_paying();
}

// --- 8 "推山移石": a wall; casting again sets the standing ones sliding ----------------------

Outcome 推山移石(Game& g, std::int64_t l, const data::SkillMana&) {
  quake(g, 5);
  play(g, "土魔刺一段");
  Unit& u = hero(g, l);
  add_status(u, "顿", 20);
  add_status(u, "举起", 20);
  // His own standing walls start to slide; a second pig's walls are his own business.
  for (auto& e : g.battle.ufo) {
    if (e.kind == "石墙" && e.owner == l && e.speed == 0) e.speed = 0.1;
  }
  add_effect(g, u.height + 10, u.x + ahead_of(u, 90), "石墙", u.facing, l, 600, 0);
  return cast_paying();
}

// --- 9 "撼天震地": ten steps of the hammer ------------------------------------------------

Outcome 撼天震地(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "撼天震地", 15, {Extra{std::int64_t{1}}});
  add_status(u, "顿", 15);
  return cast_paying();
}

// Steps 2 to 4: everything within 510 of him is struck (not at step 3) and dragged toward the
// point 240 ahead of him, half as fast again as a plain pull.
void hammer_pull(Game& g, std::int64_t l, std::int64_t step) {
  const double from = hero(g, l).x;
  const double height = hero(g, l).height;
  const double moved = from + ahead_of(hero(g, l), 240);
  hero(g, l).x = moved;
  std::int64_t i = 0;
  while (i < units_now(g)) {
    const bool inside = 可攻(g, l, i) && [&] {
      const Unit& t = g.battle.单位[static_cast<std::size_t>(i)];
      return jdz(t.x - from) < 510 && t.height > height - 120 && t.height < height + 210;
    }();
    if (!inside) {
      ++i;
      continue;
    }
    if (step != 3 && 被打(g, i, l, A(g, l))) continue;
    if (Unit* t = unit_at(g, i)) {
      draw_in(*t, height, moved);
      t->vx = std::floor(t->vx * 3 / 2);
      add_status(*t, "顿", 20);
    }
    ++i;
  }
  hero(g, l).x = from;
}

// Steps 6, 8 and 10: the blow on the ground before him.
void hammer_blow(Game& g, std::int64_t l, std::int64_t step) {
  const Unit& u = hero(g, l);
  SkillBox box = around_from(g, l, -120, 120, -180, 180);
  if (u.facing == 1) {
    box.right += 360;
  } else {
    box.left -= 360;
  }
  Survivors s{.lift = 3};
  if (step == 10) s = {.thrown = 12, .lift = 12};
  sweep(g, l, box, (step == 10 ? 9 : 4) * A(g, l), s);
}

// The status re-arms itself: each time it runs out its step counter grows, up to step 10; at
// step 11 it is left to run out.
void 撼天震地_expires(Game& g, std::int64_t l, std::size_t entry) {
  const std::int64_t step = hero(g, l).statuses[entry].whole(0) + 1;
  {
    Status& s = hero(g, l).statuses[entry];
    s.extras.assign({Extra{step}});
    if (step > 10) return;
    s.frames = step >= 9 ? 30 : 15;
    add_status(hero(g, l), "顿", s.frames);
  }
  if (step % 2 == 0) quake(g, 5);
  if (step >= 2 && step <= 4) hammer_pull(g, l, step);
  if (step == 6 || step == 8 || step == 10) hammer_blow(g, l, step);
}

void 撼天震地_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.weapon = nullptr;
}

// The hammer swings from one side to the other with each step; the shock falls before him at
// the blows.
void 撼天震地_overlay(Game& g, std::int64_t l, const Status& s, double xx, double yy) {
  const Unit* u = unit_at(g, l);
  if (!u) return;
  const std::int64_t step = s.whole(0);
  const bool odd = step % 2 != 0;
  const int flag = (u->facing == 1) != odd ? 1 : 0;
  draw_at(g, odd ? "大锤1" : "大锤2", xx - 120, yy - 200, flag);
  if (step == 6 || step == 8 || step == 10) {
    draw_at(g, "震击", xx + 60 + ahead_of(*u, 240) - 180, yy - 240, u->facing);
  }
}

}  // namespace

void add_zhu_bajie_skills(SkillBook& book) {
  auto& row = book.rows[2];
  row[0] = {.cast = 巨石破};
  row[1] = {.cast = 圣盾};
  row[2] = {.cast = 地滚球};
  row[3] = {.cast = 战争怒吼};
  row[4] = {.second_press = 土魔刺_fire, .cast = 土魔刺};
  row[5] = {.cast = 旋空破};
  row[6] = {.cast = 沙尘暴};
  row[7] = {.cast = 飞沙走石, .needs_ready_swing = true};
  row[8] = {.cast = 推山移石};
  row[9] = {.cast = 撼天震地};
}

void add_zhu_bajie_status_hooks(StatusHooks& h) {
  h.per_frame.insert_or_assign("地滚球", 地滚球_each_frame);
  h.per_frame.insert_or_assign("土魔刺一", 土魔刺一_each_frame);
  h.expiry.insert_or_assign("土魔刺一", 土魔刺一_expires);
  h.per_frame.insert_or_assign("土魔刺二", 土魔刺二_each_frame);
  h.per_frame.insert_or_assign("旋空破冲击", 旋空破冲击_each_frame);
  h.expiry.insert_or_assign("旋空破", 旋空破_expires);
  h.per_frame.insert_or_assign("沙尘暴", 沙尘暴_each_frame);
  h.expiry.insert_or_assign("撼天震地", 撼天震地_expires);
}

void add_zhu_bajie_draw_hooks(HeroDrawHooks& h) {
  h.overlay.insert_or_assign("圣盾", 圣盾_overlay);
  h.pose.insert_or_assign("地滚球", hidden_pose);
  h.overlay.insert_or_assign("地滚球", 地滚球_overlay);
  h.overlay.insert_or_assign("战争怒吼", 战争怒吼_overlay);
  h.overlay.insert_or_assign("土魔刺一", 土魔刺一_overlay);
  h.overlay.insert_or_assign("土魔刺二", 土魔刺二_overlay);
  h.pose.insert_or_assign("旋空破", 旋空破_pose);
  h.overlay.insert_or_assign("旋空破冲击", 旋空破冲击_overlay);
  h.overlay.insert_or_assign("破它", 破它_overlay);
  h.overlay.insert_or_assign("沙尘暴", 沙尘暴_overlay);
  h.pose.insert_or_assign("撼天震地", 撼天震地_pose);
  h.overlay.insert_or_assign("撼天震地", 撼天震地_overlay);
}

}  // namespace vk
