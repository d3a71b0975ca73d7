// The ten skills of "沙悟净": wood and poison.  He is the one hero whose skills change with his
// weapon: with a bow (a weapon whose name ends in "弓", or "逐日") several of them shoot instead
// of striking, decided by what he wears at the moment of casting.  Each cast appends statuses;
// the statuses carry the skill on through their per-frame and expiry actions and pose his
// picture.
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
#include "battle/skills/voodoo_doll.h"
#include "battle/statuses.h"
#include "battle/units.h"
#include "data/item_types.h"
#include "data/skill_costs.h"
#include "effects/effects.h"
#include "progression/items.h"
#include "shell/feedback.h"

namespace vk {

namespace {

bool with_bow(Game& g, std::int64_t l) {
  return is_bow(worn(g, hero(g, l), data::kPosWeapon));
}

int random_dir(Game& g) {
  return static_cast<int>(g.randint(0, 1));
}

// An effect made at hero unit `l`'s spot, facing its way, owned by it.
Effect& at_hero(Game& g, std::int64_t l, std::string_view kind, std::int64_t life, double speed,
                double dh = 0, double dx = 0, std::initializer_list<Extra> extras = {}) {
  const Unit& u = hero(g, l);
  return add_effect(g, u.height + dh, u.x + dx, kind, u.facing, l, life, speed, extras);
}

void hidden_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.hidden = true;
}

void no_weapon_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.weapon = nullptr;
}

// --- 0 "强力击": a charged swing ----------------------------------------------------------

// Enraged for the first swing only ("狂暴" 0 lasts the frame), widened and throwing for the
// whole attack window; with a bow the swing is a gust at point-blank range.
Outcome 强力击(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "强力击", 30);
  add_status(u, "突击", 30);
  add_status(u, "狂暴", 0);
  攻击(g, l);
  return cast_paying();
}

void 突击_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "枯木桩冲击", xx, yy, 50, 0);
}

// --- 1 "腾空击": a leaping strike, or with a bow a volley from the air -------------------

Outcome 腾空击(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  if (with_bow(g, l)) {
    u.vy = 20;
    add_status(u, "顿", 75);
    add_status(u, "垂射准备", 10);
  } else {
    u.vy = 16;
    add_status(u, "不转向", 50);
    add_status(u, "腾空击", 31);
    add_status(u, "无敌", 31);
  }
  return cast_paying();
}

// Top of the leap: hovering, the bow shoots down.
void 垂射准备_expires(Game& g, std::int64_t l, std::size_t) {
  play(g, "腾空射");
  Unit& u = hero(g, l);
  add_status(u, "滞空", 50);
  add_status(u, "垂射", data::skill_duration(data::k垂射时长));
}

// Every 6th count two arrows fall, one each side of the hero, each at its own random spot.
void 垂射_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  if (!every_count(hero(g, l).statuses[entry], 6)) return;
  for (const double side : {30.0, -30.0}) {
    const auto dh = static_cast<double>(g.randint(-80, -20));
    const auto dx = static_cast<double>(g.randint(-30, 30));
    const int dir = random_dir(g);
    const Unit& u = hero(g, l);
    add_effect(g, u.height + dh, u.x + dx + side, "垂箭", dir, l, 20, 0);
  }
}

// Shooting straight down, the hero hangs turned a quarter short of a full turn.
void 垂射_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.angle = 270;
}

// The two pictures of the drawn bow, one on each side of the turned hero.
void 垂射_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "腾空击箭1", xx, yy, -40, 0);
  draw_on_hero(g, l, "腾空击箭2", xx, yy, 40, 0);
}

// "腾空击" is also the leap of "小白龙" in sword form: the same beat and blow, a wider box.
struct LeapBox {
  double left, right;
};
LeapBox leap_box(const Unit& u) {
  return u.name == "小白龙" ? LeapBox{-150, 120} : LeapBox{-120, 90};
}

void 腾空击_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  if (!every_count(hero(g, l).statuses[entry], 5)) return;
  const LeapBox b = leap_box(hero(g, l));
  sweep(g, l, around(g, l, b.left, b.right, -90, 150), fdiv(A(g, l), 2), {.pushed = 5, .lift = 18});
}

// The sand monk is hidden in his whirl; the dragon's spear turns into a rising dragon.
void 腾空击_pose(Game& g, std::int64_t l, const Status&, HeroLook& look) {
  if (hero(g, l).name == "小白龙") {
    look.weapon = find_sprite(g, "龙腾");
  } else {
    look.hidden = true;
  }
}

void 腾空击_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  if (hero(g, l).name != "小白龙") draw_on_hero(g, l, "特腾空击", xx, yy);
}

// --- 2 "绿叶标记": a leaf to blink back to ------------------------------------------------

// The hero's own leaf, the first in the effect list, or -1.
std::int64_t leaf_of(const Game& g, std::int64_t l) {
  const auto& ufo = g.battle.ufo;
  for (std::size_t i = 0; i < ufo.size(); ++i) {
    if (ufo[i].kind == "绿叶" && ufo[i].owner == l) return static_cast<std::int64_t>(i);
  }
  return -1;
}

Outcome 绿叶标记(Game& g, std::int64_t l, const data::SkillMana&) {
  const std::int64_t k = leaf_of(g, l);
  if (k >= 0) {
    Effect& leaf = g.battle.ufo[static_cast<std::size_t>(k)];
    const double left = g.battle.zsj.x;
    if (leaf.x > left && leaf.x < left + k总宽) {
      // Back to the leaf, which withers.
      Unit& u = hero(g, l);
      std::swap(u.height, leaf.height);
      std::swap(u.x, leaf.x);
      leaf.life = 15;
      add_status(u, "绿影", 15);
      add_status(u, "无敌", 15);
      add_status(u, "滞空", 15);
      add_status(u, "顿", 17);
      u.vx = 0;
      return cast_paying();
    }
    // A leaf left behind off screen is dropped, and a new one laid.
    g.battle.ufo.erase(g.battle.ufo.begin() + static_cast<std::ptrdiff_t>(k));
  }
  at_hero(g, l, "绿叶", 360, 0);
  Unit& u = hero(g, l);
  back(u, 17);
  u.vy = 12;
  add_status(u, "绿影", 40);
  add_status(u, "无敌", 40);
  add_status(u, "顿", 41);
  return cast_paying();
}

void 绿影_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "绿影", xx, yy);
}

// --- 3 "灵魂摄取": two draining grabs, or three arrows that bring life back ---------------

Outcome 灵魂摄取(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  if (with_bow(g, l)) {
    play(g, "沙悟净普攻3");
    back(u, 6);
    add_status(u, "顿", 30);
    add_status(u, "施法", 20);
    for (const double dh : {20.0, 0.0, -20.0}) at_hero(g, l, "绿箭疗", 120, 12, dh);
  } else {
    add_status(u, "毒手一段", 20);
    add_status(u, "顿", 60);
    add_status(u, "滞空", 60);
  }
  return cast_paying();
}

// A grab: the reach stretched 120 forward and 60 either side; each unit seized gives the hero
// half an attack of life and loses as much.
void grab(Game& g, std::int64_t l) {
  SkillBox box = reach_box(g, l, 60, -90, 90);
  if (hero(g, l).facing == 1) {
    box.right += 120;
  } else {
    box.left -= 120;
  }
  const std::int64_t half = fdiv(A(g, l), 2);
  sweep(
      g, l, box, half, {},
      [&](std::int64_t) {
        Unit& u = hero(g, l);
        u.hp += half;
        加数值(g, u.height, u.x, "绿", std::to_string(half));
      },
      [](std::int64_t) {});
}

void 毒手一段_expires(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "毒手二段", 20);
  grab(g, l);
}

void 毒手二段_expires(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "毒手三段", 20);
  grab(g, l);
}

void 毒手一段_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "毒手一段", xx, yy, 70, 0);
}

void 毒手_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "毒手", xx, yy, 40, 0);
}

// --- 4 "木魔舞": a flying shovel, or with a bow two gliding volleys ----------------------

Outcome 木魔舞(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  if (with_bow(g, l)) {
    u.vy = 17;
    if (PlayerState* ps = player_state_or_null(g, u)) ps->jump_count = 2;
    add_status(u, "霸体", 140);
    add_status(u, "木魔阵", 140);
    add_status(u, "木魔准备", 20);
    add_status(u, "顿", 140);
    return cast_paying();
  }
  back(u, 4);
  play(g, "木魔舞");
  攻击(g, l);
  add_status(hero(g, l), "顿", 20);
  at_hero(g, l, "飞铲", 600, 7, 0, 0, {Extra{std::int64_t{120}}});
  return cast_paying();
}

// A glide at `speed` the way the hero faces, which then turns to shoot back the other way.
void glide_and_turn(Unit& u, double speed) {
  forward(u, speed);
  turn_around(u);
}

void 木魔准备_expires(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  add_status(u, "滞空", 120);
  add_status(u, "木魔舞弓", 60, {std::int64_t{1}});
  play(g, "木魔射");
  glide_and_turn(u, 9);
}

// The first glide ends in a second, faster one; the second ends the skill.
void 木魔舞弓_expires(Game& g, std::int64_t l, std::size_t entry) {
  Unit& u = hero(g, l);
  if (u.statuses[entry].whole(0) != 1) return;
  play(g, "木魔射");
  add_status(u, "木魔舞弓", 60, {std::int64_t{0}});
  glide_and_turn(u, 11);
}

// The unit the arrow aims at: one the hero may strike, not behind it, more than 20 below, and
// nearest by |Δx| + |Δheight| (the first on ties); -1 when there is none.
std::int64_t arrow_target(const Game& g, std::int64_t l) {
  const Unit& h = g.battle.单位[static_cast<std::size_t>(l)];
  std::int64_t best = -1;
  double best_d = 0;
  for (std::int64_t i = 0; i < units_now(g); ++i) {
    if (!可攻(g, l, i)) continue;
    const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    const bool ahead = h.facing == 1 ? u.x >= h.x : u.x <= h.x;
    if (!ahead || !(u.height < h.height - 20)) continue;
    const double d = jdz(u.x - h.x) + jdz(u.height - h.height);
    if (best < 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

// Every 10th count an arrow flies down at the nearest lower enemy ahead: it falls 15 a frame,
// so its speed is chosen to cover the horizontal distance in the frames the fall takes.
void 木魔舞弓_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  if (!every_count(hero(g, l).statuses[entry], 10)) return;
  add_status(hero(g, l), "施法", 5);
  double speed = 15;
  if (const std::int64_t t = arrow_target(g, l); t >= 0) {
    const Unit& h = hero(g, l);
    const Unit& u = g.battle.单位[static_cast<std::size_t>(t)];
    const double frames = std::max(1.0, std::floor(jdz(u.height - h.height) / 15));
    speed = std::floor(jdz(u.x - h.x) / frames);
  }
  at_hero(g, l, "木魔舞箭", 150, speed);
}

void 木魔阵_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "木魔舞阵", xx, yy, 0, 20);
}

// --- 5 "枯木桩": a dash, then three pairs of stakes spreading out -------------------------

Outcome 枯木桩(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "枯木桩冲击", 30);
  add_status(u, "施法", 30);
  for (const char* name : {"顿", "霸体", "滞空"}) add_status(u, name, 75);
  forward(u, 18);
  return cast_paying();
}

void 枯木桩冲击_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 2)) return;
  sweep(g, l, around(g, l, -110, 140, -90, 90), fdiv(A(g, l), 20), {.thrown = 9, .lift = 3});
}

void 枯木桩冲击_expires(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  add_status(u, "枯木桩", 45);
  add_status(u, "举起", 45);
  u.vx = 0;
}

// At 45, 30 and 15 frames left (counting the frame itself) a pair of stakes rises 80, 160 and
// then 240 to either side, each living to the end of the skill and 15 frames more.
void 枯木桩_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  const std::int64_t t = hero(g, l).statuses[entry].frames + 1;
  if (t % 15 != 0) return;
  quake(g, 2);
  const auto k = static_cast<double>(fdiv(45 - t, 15) + 1);
  for (const double side : {1.0, -1.0}) {
    const int dir = random_dir(g);
    const Unit& u = hero(g, l);
    add_effect(g, u.height - 100, u.x + side * k * 80, "木桩", dir, l, t + 15, 0.001,
               {Extra{10.0}});
  }
}

void 枯木桩冲击_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "枯木桩冲击", xx, yy, 50, 0);
}

// --- 6 "麻痹药剂": the dart that stuns and poisons ----------------------------------------

bool not_casting(Game& g, std::int64_t l) {
  return !has_status(hero(g, l), "施法");
}

Outcome 麻痹药剂(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "麻痹");
  Unit& u = hero(g, l);
  add_status(u, "施法", 7);
  u.vx /= 2;
  at_hero(g, l, "麻痹", 120, 3, 0, 0,
          {Extra{0.0}, Extra{std::int64_t{-1}}, Extra{std::int64_t{10}}});
  return cast_paying();
}

// --- 7 "巫毒娃娃": a doll whose every loss of life the nearest enemy shares ---------------

Outcome 巫毒娃娃(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "顿", 30);
  add_status(u, "举起", 30);
  play(g, "巫毒娃娃");
  remove_first_doll(g);
  // With nobody to bind the mana is spent all the same.
  if (const std::int64_t t = nearest_target(g, l); t >= 0) make_voodoo_doll(g, l, t);
  return cast_paying();
}

// --- 8 "猛毒素": every poison stack on the field bursts at once ----------------------------

Outcome 猛毒素(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "麻痹");
  add_status(hero(g, l), "顿", 10);
  add_status(hero(g, l), "举起", 10);
  std::int64_t i = 0;
  while (i < units_now(g)) {
    Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    if (u.side > 0) {
      ++i;
      continue;
    }
    const std::int64_t n = remove_statuses(u, "中毒");
    if (n == 0) {
      ++i;
      continue;
    }
    const double height = u.height + 30, x = u.x;
    add_effect(g, height, x, "猛毒", random_dir(g), l, 50, 0);
    if (被打(g, i, l, fdiv(n * A(g, l), 2))) continue;
    ++i;
  }
  return cast_paying();
}

// --- 9 "鬼箭重林": hidden, a storm of arrows ----------------------------------------------

Outcome 鬼箭重林(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "顿", 90);
  add_status(u, "滞空", 90);
  for (const char* name : {"无敌", "隐身", "鬼箭重林"}) add_status(u, name, 89);
  return cast_paying();
}

// Every 4th count while more than 2 remain: a green shadow and an arrow from a random spot
// around the hero; the last two volleys fly from the hero itself.
void 鬼箭重林_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  const std::int64_t t = hero(g, l).statuses[entry].frames;
  if (!every_count(hero(g, l).statuses[entry], 4) || t <= 2) return;
  play(g, "沙悟净普攻3");
  quake(g, 1);
  double dh = 0, dx = 0;
  if (t > 8) {
    dh = static_cast<double>(g.randint(-20, 80));
    dx = static_cast<double>(g.randint(-80, 80));
  }
  at_hero(g, l, "绿影", 7, 0, 2 * dh, 2 * dx);
  at_hero(g, l, "绿箭", 180, 15, dh, dx);
}

}  // namespace

void add_sha_wujing_skills(SkillBook& book) {
  auto& row = book.rows[3];
  row[0] = {.cast = 强力击, .needs_ready_swing = true};
  row[1] = {.cast = 腾空击};
  row[2] = {.cast = 绿叶标记};
  row[3] = {.cast = 灵魂摄取};
  row[4] = {.cast = 木魔舞, .needs_ready_swing = true};
  row[5] = {.cast = 枯木桩};
  row[6] = {.cast = 麻痹药剂, .needs = not_casting};
  row[7] = {.cast = 巫毒娃娃};
  row[8] = {.cast = 猛毒素};
  row[9] = {.cast = 鬼箭重林};
}

void add_sha_wujing_status_hooks(StatusHooks& h) {
  h.expiry.insert_or_assign("垂射准备", 垂射准备_expires);
  h.per_frame.insert_or_assign("垂射", 垂射_each_frame);
  h.per_frame.insert_or_assign("腾空击", 腾空击_each_frame);
  h.expiry.insert_or_assign("毒手一段", 毒手一段_expires);
  h.expiry.insert_or_assign("毒手二段", 毒手二段_expires);
  h.expiry.insert_or_assign("木魔准备", 木魔准备_expires);
  h.expiry.insert_or_assign("木魔舞弓", 木魔舞弓_expires);
  h.per_frame.insert_or_assign("木魔舞弓", 木魔舞弓_each_frame);
  h.per_frame.insert_or_assign("枯木桩冲击", 枯木桩冲击_each_frame);
  h.expiry.insert_or_assign("枯木桩冲击", 枯木桩冲击_expires);
  h.per_frame.insert_or_assign("枯木桩", 枯木桩_each_frame);
  h.per_frame.insert_or_assign("鬼箭重林", 鬼箭重林_each_frame);
}

void add_sha_wujing_draw_hooks(HeroDrawHooks& h) {
  h.overlay.insert_or_assign("突击", 突击_overlay);
  h.pose.insert_or_assign("垂射", 垂射_pose);
  h.overlay.insert_or_assign("垂射", 垂射_overlay);
  h.pose.insert_or_assign("腾空击", 腾空击_pose);
  h.overlay.insert_or_assign("腾空击", 腾空击_overlay);
  h.pose.insert_or_assign("绿影", hidden_pose);
  h.overlay.insert_or_assign("绿影", 绿影_overlay);
  for (const char* phase : {"毒手一段", "毒手二段", "毒手三段"}) {
    h.pose.insert_or_assign(phase, no_weapon_pose);
  }
  h.overlay.insert_or_assign("毒手一段", 毒手一段_overlay);
  h.overlay.insert_or_assign("毒手二段", 毒手_overlay);
  h.overlay.insert_or_assign("毒手三段", 毒手_overlay);
  h.overlay.insert_or_assign("木魔阵", 木魔阵_overlay);
  h.overlay.insert_or_assign("枯木桩冲击", 枯木桩冲击_overlay);
  h.pose.insert_or_assign("鬼箭重林", hidden_pose);
  h.pose.insert_or_assign("隐身", hidden_pose);
}

}  // namespace vk
