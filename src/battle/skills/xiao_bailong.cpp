// The ten skills of "小白龙": the spear and thunder.  Two mechanisms set him apart: the thunder
// shadow "特雷影儿", a second place on the field that any other skill swaps him onto (the jump-in
// and jump-back live with the casting, casting.cpp), and "龙吟四海", which charges up to three
// flying swords that are released one per press.  His lightning pictures have a dark twin each;
// "阴阳变" picks the set by a status, and every picture of his is chosen as it is drawn.
#include <array>
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/hero.h"
#include "battle/skills/casting.h"
#include "battle/skills/heroes.h"
#include "battle/skills/notation.h"
#include "battle/statuses.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "effects/hero_side/common.h"
#include "shell/settings.h"

namespace vk {

namespace {

int random_dir(Game& g) {
  return static_cast<int>(g.randint(0, 1));
}

// One of his lightning pictures on the hero, light or dark as his mood is.
void draw_thunder(Game& g, std::int64_t l, std::string_view light, double xx, double yy,
                  double dx = 0, double dy = 0) {
  draw_on_hero(g, l, thunder_sprite(g, l, light), xx, yy, dx, dy);
}

// A bolt "特落雷" striking at (height, x), owned by the hero.
void lightning(Game& g, std::int64_t l, double height, double x) {
  add_effect(g, height, x, "特落雷", random_dir(g), l, 30, 0);
}

// The thunder shadows of hero unit `l`, first to last.
template <class F>
void each_shadow(Game& g, std::int64_t l, F&& f) {
  auto& ufo = g.battle.ufo;
  for (std::size_t i = 0; i < ufo.size(); ++i) {
    if (ufo[i].kind == "特雷影儿" && ufo[i].owner == l) f(ufo[i]);
  }
}

bool has_shadow(Game& g, std::int64_t l) {
  bool found = false;
  each_shadow(g, l, [&](Effect&) { found = true; });
  return found;
}

// --- 0 "突刺": a thrusting dash ------------------------------------------------------------

Outcome 突刺(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "突刺");
  Unit& u = hero(g, l);
  for (const char* name : {"突刺", "施法", "滞空", "霸体"}) add_status(u, name, 30);
  add_status(u, "不转向", 40);
  u.vy = 0;
  forward(u, 15);
  return cast_paying();
}

void 突刺_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 4)) return;
  sweep(g, l, reach_box(g, l, 30, -60, 80), fdiv(A(g, l), 4), {.thrown = 14});
}

void 突刺_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_thunder(g, l, "特突刺", xx, yy, 80, 0);
}

// --- 1 "覆海翻": a blow that stops, then an overturning blow that throws back --------------

Outcome 覆海翻(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  u.vx = 0;
  sweep(
      g, l, reach_box(g, l, 30, -90, 60), A(g, l), {}, [](std::int64_t) {},
      [&](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vx = 0; });
  Unit& me = hero(g, l);
  for (const char* name : {"顿", "霸体", "滞空"}) add_status(me, name, 60);
  add_status(me, "施法", 30);
  add_status(me, "覆海翻一段", 30);
  return cast_paying();
}

void 覆海翻一段_expires(Game& g, std::int64_t l, std::size_t) {
  play(g, "覆海翻");
  add_status(hero(g, l), "覆海翻二段", 30);
  sweep(g, l, reach_box(g, l, 50, -90, 120), 3 * A(g, l), {.thrown = -11, .lift = 11});
}

void 覆海翻二段_expires(Game& g, std::int64_t l, std::size_t) {
  turn_around(hero(g, l));
}

void 覆海翻_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.weapon_angle += 135;
  look.weapon_fixed = true;
}

void 覆海翻_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_thunder(g, l, "特覆海翻", xx, yy, 0, 0);
}

// --- 2 "追心刺": a flurry of quick thrusts ------------------------------------------------

Outcome 追心刺(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "追心刺");
  add_status(hero(g, l), "顿", 55);
  add_status(hero(g, l), "追心刺", 55);
  return cast_paying();
}

void 追心刺_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 3)) return;
  sweep(g, l, reach_box(g, l, 0, -60, 60), fdiv(A(g, l), 4), {.lift = 1});
}

// The spear darts out and back on the beat of the thrusts.
void 追心刺_pose(Game& g, std::int64_t, const Status&, HeroLook& look) {
  look.weapon_forward = g.battle.shijian % 3 == 0 ? 50 : 20;
}

// --- 3 "阴阳变": the light mood steals life, the dark one calls lightning ----------------

constexpr std::int64_t kMoodFrames = 711;

// With a mood in hand: re-armed when it has run out (the full price), or flipped to the other
// one for the flip's price, keeping its time.
Outcome 阴阳变(Game& g, std::int64_t l, const data::SkillMana& mana) {
  Unit& u = hero(g, l);
  Outcome done = cast_paying();
  int k = find_status(u, "阳变");
  const char* other = "阴变";
  if (k < 0) {
    k = find_status(u, "阴变");
    other = "阳变";
  }
  if (k < 0) {
    add_status(u, "阳变", kMoodFrames);
  } else {
    Status& mood = u.statuses[static_cast<std::size_t>(k)];
    if (mood.frames <= 0) {
      mood.frames = kMoodFrames;
    } else {
      mood.name = other;
      done = cast_paying(mana.second_cost);
    }
  }
  play(g, "阴阳变");
  add_status(u, "顿", 20);
  add_status(u, "举起", 20);
  return done;
}

// The mood shows only while it has time left.
void mood_overlay(Game& g, std::int64_t l, const Status& s, double xx, double yy) {
  if (s.frames > 0) draw_on_hero(g, l, s.name, xx, yy);
}

// --- 4 "雷魔诀": a thunder charm striking all round, then a great blow -------------------

Outcome 雷魔诀(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "雷魔诀");
  Unit& u = hero(g, l);
  add_status(u, "顿", 150);
  add_status(u, "雷魔诀一段", 130);
  add_status(u, "滞空", 150);
  add_status(u, "霸体", 150);
  return cast_paying();
}

void 雷魔诀一段_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 12)) return;
  sweep(g, l, around(g, l, -200, 230, -120, 120), A(g, l));
}

void 雷魔诀一段_expires(Game& g, std::int64_t l, std::size_t) {
  play(g, "雷魔斩");
  add_status(hero(g, l), "雷魔诀二段", 20);
  quake(g, 10);
}

void 雷魔诀二段_expires(Game& g, std::int64_t l, std::size_t) {
  quake(g, 10);
  sweep(g, l, reach_box(g, l, 150, -150, 150), 3 * A(g, l), {.pushed = 12});
}

// The charm flickers between its two pictures, then the great blow.
void 雷魔诀一段_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  const bool first = g.randint(1, 2) == 1;
  draw_thunder(g, l, first ? "特雷魔诀1" : "特雷魔诀2", xx, yy, -180, -120);
}

void 雷魔诀二段_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_thunder(g, l, "特雷魔诀3", xx, yy, -60, -120);
}

// --- 5 "龙形剑": the spear becomes a dragon sword; in that form the key leaps ---------------

Outcome 龙形剑(Game& g, std::int64_t l, const data::SkillMana& mana) {
  Unit& u = hero(g, l);
  if (!has_status(u, "龙形剑")) {
    add_status(u, "顿", 30);
    add_status(u, "举起", 30);
    add_status(u, "换剑", 30);
    return cast_paying();
  }
  // The leap does not renew the form; its strikes are the sand monk's "腾空击" with a wider box
  // (sha_wujing.cpp runs both).
  u.vy = 15;
  forward(u, 5);
  add_status(u, "顿", 45);
  add_status(u, "腾空击", 20);
  add_status(u, "霸体", 20);
  add_status(u, "举起", 31);
  return cast_paying(mana.second_cost);
}

void 换剑_expires(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "龙形剑", 480);
}

void 龙形剑_pose(Game& g, std::int64_t, const Status&, HeroLook& look) {
  look.weapon = find_sprite(g, "特龙形剑");
}

// --- 6 "雷刃": a dash, then a thunder blade thrown back the other way --------------------

Outcome 雷刃(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "顿", 70);
  add_status(u, "准备雷刃", 50);
  add_status(u, "滞空", 70);
  add_status(u, "霸体", 70);
  forward(u, 13);
  return cast_paying();
}

// The blade flies from 60 ahead in the new facing, and the ending of "雷魔诀" follows: its
// first phase is added run out, so it ends in this same countdown.
void 准备雷刃_expires(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  turn_around(u);
  u.vx = 0;
  add_status(u, "雷魔诀一段", 0);
  const double x = u.facing == 1 ? u.x + 60 : u.x - 60;
  add_effect(g, u.height + 30, x, "特雷刃", u.facing, l, 240, 9);
}

// --- 7 "龙吟四海": three swords charged over time, released one per press -----------------

constexpr std::int64_t kSwordCharge = 240;
constexpr std::size_t kSwords = 3;
constexpr std::size_t kChargeTimer = 3;  // the status extras: three swords, then the timer
enum Sword : std::int64_t { kSpent = -1, kCharging = 0, kReady = 1 };

std::int64_t sword(const Status& s, std::size_t k) {
  return s.whole(k);
}

// A press with swords charging: the first ready one flies (free).  With all three spent the
// status goes and the press is a new cast; with none ready nothing happens.
Outcome 龙吟四海_release(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  const int k = find_status(u, "龙吟四海");
  if (k < 0) return passed();
  Status& s = u.statuses[static_cast<std::size_t>(k)];
  bool all_spent = true;
  for (std::size_t i = 0; i < kSwords; ++i) all_spent = all_spent && sword(s, i) == kSpent;
  if (all_spent) {
    u.statuses.erase(u.statuses.begin() + k);
    return passed();
  }
  for (std::size_t i = 0; i < kSwords; ++i) {
    if (sword(s, i) != kReady) continue;
    s.extras[i] = std::int64_t{kSpent};
    add_status(u, "施法", 10);
    // The sword dragon enters from 360 beyond the screen edge behind the hero.
    const double left = g.battle.zsj.x;
    const double x = u.facing == 1 ? left - 360 : left + k总宽 + 360;
    add_effect(g, u.height, x, "特剑龙", u.facing, l, 300, 12);
    return cast_paying(0);
  }
  return nothing();
}

Outcome 龙吟四海(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  for (const char* name : {"备剑", "举起", "顿"}) add_status(u, name, 30);
  return cast_paying();
}

void 备剑_expires(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "龙吟四海", 0,
             {std::int64_t{kCharging}, std::int64_t{kCharging}, std::int64_t{kCharging},
              std::int64_t{kSwordCharge}});
}

// Each frame the charge runs; when it is through, the next sword is ready.
void 龙吟四海_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  Status& s = hero(g, l).statuses[entry];
  while (s.extras.size() <= kChargeTimer) s.extras.emplace_back(std::int64_t{0});
  const std::int64_t timer = s.whole(kChargeTimer) - 1;
  s.extras[kChargeTimer] = timer;
  if (timer > 0) return;
  s.extras[kChargeTimer] = kSwordCharge;
  for (std::size_t i = 0; i < kSwords; ++i) {
    if (sword(s, i) == kCharging) {
      s.extras[i] = std::int64_t{kReady};
      return;
    }
  }
}

// The swords float over the shoulder: empty while charging, bright when ready.
void 龙吟四海_overlay(Game& g, std::int64_t l, const Status& s, double xx, double yy) {
  for (std::size_t i = 0; i < kSwords; ++i) {
    const std::int64_t state = sword(s, i);
    if (state == kSpent) continue;
    const auto k = static_cast<double>(i);
    draw_thunder(g, l, state == kReady ? "特剑" : "特空剑", xx, yy, 40 * k - 10, -30 - 10 * k);
  }
}

// --- 8 "雷影": the thunder shadow ---------------------------------------------------------

bool no_shadow_armed(Game& g, std::int64_t l) {
  const Unit& u = hero(g, l);
  return !has_status(u, "备影") && !has_status(u, "雷影");
}

Outcome 雷影(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "阴阳变");
  Unit& u = hero(g, l);
  for (const char* name : {"备影", "举起", "顿"}) add_status(u, name, 10);
  add_effect(g, u.height, u.x, "特雷影儿", u.facing, l, 999, 1);
  return cast_paying();
}

void 备影_expires(Game& g, std::int64_t l, std::size_t) {
  add_status(hero(g, l), "雷影", 900);
}

void 雷影_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_thunder(g, l, "特雷眼", xx, yy);
}

// --- 9 "雷霆万钧": lightning on the nearest enemy, a dive from the shadow above it --------

Outcome 雷霆万钧(Game& g, std::int64_t l, const data::SkillMana&) {
  const std::int64_t t = nearest_target(g, l);
  const Unit& aim = g.battle.单位[static_cast<std::size_t>(t >= 0 ? t : l)];
  const double height = aim.height, x = aim.x;
  if (t >= 0) add_status(g.battle.单位[static_cast<std::size_t>(t)], "顿", 50);
  lightning(g, l, height, x);
  if (has_shadow(g, l)) {
    each_shadow(g, l, [](Effect& e) { e.life = 999; });
  } else {
    add_effect(g, height + 480, x, "特雷影儿", hero(g, l).facing, l, 999, 0);
  }
  Unit& u = hero(g, l);
  add_status(u, "雷影", 999);
  add_status(u, "顿", 30);
  add_status(u, "举起", 20);
  add_status(u, "备雷", 20);
  return cast_paying();
}

// The dive: from the first shadow's place, straight down.
void 备雷_expires(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  u.vx = std::floor(u.vx / 3);
  add_status(u, "雷击", 60, {std::int64_t{1}});
  add_status(u, "顿", 62);
  u.vy = -15;
  remove_statuses(u, "真雷影");
  remove_statuses(u, "雷影");
  add_status(u, "真雷影", 999);
  bool first = true;
  each_shadow(g, l, [&](Effect& e) {
    if (!first) return;
    first = false;
    std::swap(u.height, e.height);
    std::swap(u.x, e.x);
  });
}

// Falling (extra 1) until the hero stands; then 20 frames to the blow (extra 0).
void 雷击_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  Unit& u = hero(g, l);
  Status& s = u.statuses[entry];
  if (s.whole(0) != 1 || std::fabs(u.vy) > 2) return;
  s.frames = 20;
  s.extras.assign({Extra{std::int64_t{0}}});
  add_status(u, "顿", 30);
  play(g, "火魔斩三段");
}

// The landing blow; a dive that never landed ends without one.
void 雷击_expires(Game& g, std::int64_t l, std::size_t entry) {
  Unit& u = hero(g, l);
  Status& s = u.statuses[entry];
  if (s.whole(0) != 0) return;
  s.extras.assign({Extra{std::int64_t{-1}}});
  quake(g, 10);
  sweep(g, l, around(g, l, -150, 180, -120, 120), 4 * A(g, l), {.pushed = 8});
  add_status(hero(g, l), "雷劈", 91);
  add_status(hero(g, l), "顿", 91);
}

// Three pairs of bolts spreading out, 90, 180 and 270 to either side.
void 雷劈_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  const std::int64_t t = hero(g, l).statuses[entry].frames;
  if (t != 90 && t != 60 && t != 30) return;
  quake(g, 5);
  const auto spread = static_cast<double>((120 - t) / 30 * 90);
  for (const double side : {1.0, -1.0}) {
    const Unit& u = hero(g, l);
    lightning(g, l, u.height - 10, u.x + side * spread);
  }
}

// The storm is over: the shadows end, the hero is free and goes back to the shadow's place.
void 雷劈_expires(Game& g, std::int64_t l, std::size_t) {
  each_shadow(g, l, [](Effect& e) { e.life = 0; });
  Unit& u = hero(g, l);
  remove_statuses(u, "顿");
  remove_statuses(u, "雷击");
  shadow_jump_back(g, l);
}

void 雷击_overlay(Game& g, std::int64_t l, const Status& s, double xx, double yy) {
  if (s.whole(0) >= 0) draw_thunder(g, l, "特雷落", xx, yy, -30, -60);
}

}  // namespace

void add_xiao_bailong_skills(SkillBook& book) {
  auto& row = book.rows[4];
  row[0] = {.cast = 突刺};
  row[1] = {.cast = 覆海翻};
  row[2] = {.cast = 追心刺};
  row[3] = {.cast = 阴阳变};
  row[4] = {.cast = 雷魔诀};
  row[5] = {.cast = 龙形剑};
  row[6] = {.cast = 雷刃};
  row[7] = {.free_action = 龙吟四海_release, .cast = 龙吟四海};
  row[8] = {.cast = 雷影, .needs = no_shadow_armed};
  row[9] = {.cast = 雷霆万钧};
}

void add_xiao_bailong_status_hooks(StatusHooks& h) {
  h.per_frame.insert_or_assign("突刺", 突刺_each_frame);
  h.expiry.insert_or_assign("覆海翻一段", 覆海翻一段_expires);
  h.expiry.insert_or_assign("覆海翻二段", 覆海翻二段_expires);
  h.per_frame.insert_or_assign("追心刺", 追心刺_each_frame);
  h.per_frame.insert_or_assign("雷魔诀一段", 雷魔诀一段_each_frame);
  h.expiry.insert_or_assign("雷魔诀一段", 雷魔诀一段_expires);
  h.expiry.insert_or_assign("雷魔诀二段", 雷魔诀二段_expires);
  h.expiry.insert_or_assign("换剑", 换剑_expires);
  h.expiry.insert_or_assign("准备雷刃", 准备雷刃_expires);
  h.expiry.insert_or_assign("备剑", 备剑_expires);
  h.per_frame.insert_or_assign("龙吟四海", 龙吟四海_each_frame);
  h.expiry.insert_or_assign("备影", 备影_expires);
  h.expiry.insert_or_assign("备雷", 备雷_expires);
  h.per_frame.insert_or_assign("雷击", 雷击_each_frame);
  h.expiry.insert_or_assign("雷击", 雷击_expires);
  h.per_frame.insert_or_assign("雷劈", 雷劈_each_frame);
  h.expiry.insert_or_assign("雷劈", 雷劈_expires);
}

void add_xiao_bailong_draw_hooks(HeroDrawHooks& h) {
  h.overlay.insert_or_assign("突刺", 突刺_overlay);
  for (const char* phase : {"覆海翻一段", "覆海翻二段"}) {
    h.pose.insert_or_assign(phase, 覆海翻_pose);
    h.overlay.insert_or_assign(phase, 覆海翻_overlay);
  }
  h.pose.insert_or_assign("追心刺", 追心刺_pose);
  h.overlay.insert_or_assign("阳变", mood_overlay);
  h.overlay.insert_or_assign("阴变", mood_overlay);
  h.overlay.insert_or_assign("雷魔诀一段", 雷魔诀一段_overlay);
  h.overlay.insert_or_assign("雷魔诀二段", 雷魔诀二段_overlay);
  h.pose.insert_or_assign("龙形剑", 龙形剑_pose);
  h.overlay.insert_or_assign("龙吟四海", 龙吟四海_overlay);
  h.overlay.insert_or_assign("雷影", 雷影_overlay);
  h.overlay.insert_or_assign("雷击", 雷击_overlay);
}

}  // namespace vk
