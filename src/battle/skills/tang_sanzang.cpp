// The ten skills of "唐三藏": water and holy magic cast from a distance.  Most stand the monk
// still in the air for a moment and put something on the field: ice dragons and pillars, orbs,
// a Buddha, guardians.  His water phantom repeats three of his spells where it stands, and he can
// trade places with it.  While a hero wears "上善若火" the stage loads the monk's pictures in
// their fire colours, so everything drawn here by its "特" name takes them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/hero.h"
#include "battle/skills/casting.h"
#include "battle/skills/heroes.h"
#include "battle/skills/notation.h"
#include "battle/statuses.h"
#include "battle/units.h"
#include "battle/view.h"
#include "effects/effects.h"
#include "shell/feedback.h"

namespace vk {

namespace {

// "halve vx": floor division by 2.
void halve_vx(Unit& u) {
  u.vx = std::floor(u.vx / 2);
}

// The effects of `kind` that hero `l` made, oldest first.  Each monk keeps his own orbs, Buddhas,
// guardians and phantom: a second monk's casts never end the first one's.
std::vector<std::size_t> owned(const Game& g, std::int64_t l, std::string_view kind) {
  std::vector<std::size_t> out;
  const auto& ufo = g.battle.ufo;
  for (std::size_t i = 0; i < ufo.size(); ++i) {
    if (ufo[i].kind == kind && ufo[i].owner == l) out.push_back(i);
  }
  return out;
}

// The water phantom: the first "特水幻影" the monk owns, or null.
Effect* phantom_of(Game& g, std::int64_t l) {
  const auto mine = owned(g, l, "特水幻影");
  return mine.empty() ? nullptr : &g.battle.ufo[mine.front()];
}

// The phantom casts `mode` where it stands for `life` frames; with no phantom nothing happens.
bool phantom_casts(Game& g, std::int64_t l, std::string_view mode, std::int64_t life) {
  Effect* p = phantom_of(g, l);
  if (!p) return false;
  if (p->extras.empty()) {
    p->extras.emplace_back(std::string(mode));
  } else {
    p->extras[0] = std::string(mode);
  }
  p->life = life;
  p->speed = 0;
  return true;
}

// An effect at the monk's height and x, facing as he faces, owned by him.
Effect& effect_at_hero(Game& g, std::int64_t l, std::string_view kind, std::int64_t life,
                       double speed, std::initializer_list<Extra> extras = {}, double up = 0,
                       double ahead = 0) {
  const Unit& u = hero(g, l);
  const double height = u.height + up;
  const double x = u.x + (u.facing == 1 ? ahead : -ahead);
  return add_effect(g, height, x, kind, u.facing, l, life, speed, extras);
}

// --- 0 "冰龙波": the staff draws back, then the ice dragon flies -------------------------

Outcome 冰龙波(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  for (const char* name : {"顿", "滞空", "准备冰龙"}) add_status(u, name, 50);
  return cast_paying();
}

void 准备冰龙_expires(Game& g, std::int64_t l, std::size_t) {
  Unit& u = hero(g, l);
  add_status(u, "施法", 10);
  add_status(u, "顿", 10);
  play(g, "冰龙波");
  effect_at_hero(g, l, "特冰龙波", 240, 6);
}

void 准备冰龙_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.weapon_forward -= 20;
}

// --- 1 "玄冰阵": the staff is raised, then three pairs of ice pillars spread out ------------

Outcome 玄冰阵(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  for (const char* name : {"顿", "举", "举起", "滞空"}) add_status(u, name, 50);
  if (phantom_of(g, l)) {
    play(g, "玄冰阵");
    phantom_casts(g, l, "玄冰阵", 90);
  }
  return cast_paying();
}

void 举_expires(Game& g, std::int64_t l, std::size_t) {
  play(g, "玄冰阵");
  Unit& u = hero(g, l);
  for (const char* name : {"玄冰阵", "顿", "滞空"}) add_status(u, name, 90);
}

// With t the frames left plus one: at t = 90, 60 and 30 a pair of pillars 80, 160 and 240 out.
void 玄冰阵_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  const std::int64_t t = hero(g, l).statuses[entry].frames + 1;
  if (t % 30 != 0 || t <= 0) return;
  quake(g, 5);
  const std::int64_t k = fdiv(90 - t, 30) + 1;
  const Unit& u = hero(g, l);
  const double height = u.height - 100, x = u.x;
  for (const double side : {1.0, -1.0}) {
    const int dir = static_cast<int>(g.randint(0, 1));
    add_effect(g, height, x + side * 80 * static_cast<double>(k), "特玄冰阵", dir, l, t, 0.001,
               {Extra{10.0}});
  }
}

void 玄冰阵_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.weapon_angle += 90;
  look.weapon_raise -= 15;
  look.weapon_fixed = true;
}

// --- 2 "水幻影": the phantom, or a swap with it -----------------------------------------

// With the phantom on the field the press trades places with it, free; it counts as a cast.
Outcome 水幻影_swap(Game& g, std::int64_t l, const data::SkillMana&) {
  Effect* p = phantom_of(g, l);
  if (!p) return passed();
  play(g, "水幻影");
  Unit& u = hero(g, l);
  std::swap(u.height, p->height);
  std::swap(u.x, p->x);
  p->life = 0;
  return cast_paying(0);
}

Outcome 水幻影(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "水幻影");
  Unit& u = hero(g, l);
  add_status(u, "施法", 10);
  add_status(u, "滞空", 10);
  effect_at_hero(g, l, "特水幻影", 480, 1, {Extra{std::string()}});
  return cast_paying();
}

// --- 3 "天降甘露": healing dew and the water shield ---------------------------------------

// Every hero within 180 (horizontal plus vertical distance) of (height, x) gains a fifth of its
// life.
void heal_near(Game& g, double height, double x) {
  for (auto& u : g.battle.单位) {
    if (!u.hero() || jdz(u.x - x) + jdz(u.height - height) > 180) continue;
    const std::int64_t heal = fdiv(u.max_hp, 5);
    u.hp += heal;
    加数值(g, u.height, u.x, "绿", std::to_string(heal));
  }
}

Outcome 天降甘露(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  halve_vx(u);
  for (const char* name : {"顿", "滞空", "天降甘露"}) add_status(u, name, 50);
  add_status(u, "水盾", 400);
  add_status(u, "举起", 50);
  play(g, "天降甘露");
  const double height = u.height, x = u.x;
  heal_near(g, height, x);
  phantom_casts(g, l, "天降甘露", 50);
  return cast_paying();
}

void 天降甘露_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特天降甘露", xx, yy, 0, -30);
}

void 水盾_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特水盾", xx, yy);
}

// --- 4 "水魔爆": a water mark runs ahead; the second press makes it erupt ----------------

constexpr std::int64_t k水魔爆 = 240;

// The tag of the stun and the hover this skill adds, so the detonation takes back its own.
const std::string kOwnTag = "水魔爆";

Outcome 水魔爆(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  add_status(u, "水魔爆", k水魔爆);
  add_status(u, "顿", k水魔爆, {Extra{kOwnTag}});
  add_status(u, "滞空", k水魔爆, {Extra{kOwnTag}});
  return cast_paying();
}

// He rises a pixel every 2nd frame while the mark runs.
void 水魔爆_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (every_frame(g, 2)) hero(g, l).height += 1;
}

// The mark's world x: (240 - t) x 5 ahead of the monk, t the frames left.
double mark_x(const Unit& u, const Status& s) {
  const double ahead = static_cast<double>((k水魔爆 - s.frames) * 5);
  return u.x + (u.facing == 1 ? ahead : -ahead);
}

double floor_height(const Game& g) {
  return std::max<double>(200, static_cast<double>(g.battle.dbb));
}

// Removes the first entry of `name` that carries `tag`, if it is still there.
void remove_tagged(Unit& u, std::string_view name, std::string_view tag) {
  for (std::size_t i = 0; i < u.statuses.size(); ++i) {
    if (u.statuses[i].name == name && u.statuses[i].text(0) == tag) {
      u.statuses.erase(u.statuses.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// The second press: the pillar erupts where the mark stands.  Allowed while stunned, free.
Outcome 水魔爆_detonate(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  const int k = find_status(u, "水魔爆");
  if (k < 0) return passed();
  const double x = mark_x(u, u.statuses[static_cast<std::size_t>(k)]) - 30;
  remove_tagged(u, "顿", kOwnTag);
  remove_tagged(u, "滞空", kOwnTag);
  add_status(u, "顿", 20);
  remove_statuses(u, "水魔爆");
  add_effect(g, 420 + floor_height(g), x, "特水魔爆二段假", 1, l, 20, 0);
  return cast_paying(0);
}

// The mark on the floor line, drawn 100 pixels lower than a unit standing there.
void 水魔爆_overlay(Game& g, std::int64_t l, const Status& s, double, double) {
  const Unit* u = unit_at(g, l);
  const Image* img = find_sprite(g, "特水魔爆一段");
  if (!u || !img || !*img) return;
  const double sx = view_x(g, mark_x(*u, s));
  const double sy = view_y(g, floor_height(g)) + 100;
  g.p().draw(u->facing == 1 ? *img : 反(*img), sx, sy);
}

// --- 5 "圣光球": a holy orb, four at most ----------------------------------------------

Outcome 圣光球(Game& g, std::int64_t l, const data::SkillMana&) {
  quake(g, 1);
  Unit& u = hero(g, l);
  halve_vx(u);
  for (const char* name : {"顿", "准备球", "举起"}) add_status(u, name, 20);
  return cast_paying();
}

void 准备球_expires(Game& g, std::int64_t l, std::size_t) {
  quake(g, 1);
  const auto orbs = owned(g, l, "特圣光球");
  if (orbs.size() >= 4) g.battle.ufo[orbs.front()].life = 0;
  effect_at_hero(g, l, "特圣光球", 480, 0);
}

// --- 6 "紧箍咒": the golden hoop that gathers monsters -----------------------------------

Outcome 紧箍咒(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  halve_vx(u);
  add_status(u, "顿", 20);
  add_status(u, "施法", 25);
  const double ahead = u.facing == 1 ? 250 : 240;
  effect_at_hero(g, l, "特紧箍咒", data::skill_duration(data::k紧箍咒时长), 0, {}, 0, ahead);
  return cast_paying();
}

// --- 7 "九环圣经": the sutra strikes all round him -----------------------------------------

Outcome 九环圣经(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  halve_vx(u);
  for (const char* name : {"顿", "九环圣经", "滞空"}) add_status(u, name, 60);
  phantom_casts(g, l, "九环圣经", 60);
  return cast_paying();
}

void 九环圣经_each_frame(Game& g, std::int64_t l, std::size_t) {
  if (!every_frame(g, 5)) return;
  sweep(g, l, around(g, l, -170, 200, -90, 90), mul_div(A(g, l), 2, 3), {.pushed = 5, .lift = 2});
}

void 九环圣经_pose(Game&, std::int64_t, const Status&, HeroLook& look) {
  look.weapon = nullptr;
}

void 九环圣经_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "特神书", xx, yy, 40, -10);
}

// --- 8 "佛光普照": the Buddha, three at most (the oldest leaves) --------------------------

Outcome 佛光普照(Game& g, std::int64_t l, const data::SkillMana&) {
  play(g, "水幻影");
  quake(g, 4);
  Unit& u = hero(g, l);
  halve_vx(u);
  for (const char* name : {"滞空", "顿", "举起"}) add_status(u, name, 30);
  effect_at_hero(g, l, "圣佛", 810, 0, {}, 120);
  const auto buddhas = owned(g, l, "圣佛");
  if (buddhas.size() >= 3) g.battle.ufo[buddhas.front()].life = 9;
  return cast_paying();
}

// --- 9 "正法金刚": the seal, then a guardian; two at most ----------------------------------

Outcome 正法金刚(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = hero(g, l);
  halve_vx(u);
  for (const char* name : {"顿", "滞空", "举起"}) add_status(u, name, 30);
  quake(g, 3);
  add_status(u, "准备金刚", 30);
  return cast_paying();
}

void 准备金刚_expires(Game& g, std::int64_t l, std::size_t) {
  quake(g, 3);
  const auto guardians = owned(g, l, "金刚");
  if (guardians.size() >= 2) {
    for (const std::size_t i : guardians) {
      if (g.battle.ufo[i].life > 9) {
        g.battle.ufo[i].life = 9;
        break;
      }
    }
  }
  // Punch frames, punch cool-down, punch count, then the spin timer.
  effect_at_hero(g, l, "金刚", 900, 0,
                 {Extra{std::int64_t{0}}, Extra{std::int64_t{0}}, Extra{std::int64_t{0}},
                  Extra{std::int64_t{0}}});
}

void 准备金刚_overlay(Game& g, std::int64_t l, const Status&, double xx, double yy) {
  draw_on_hero(g, l, "大佛印", xx, yy, -30, -30);
}

}  // namespace

void add_tang_sanzang_skills(SkillBook& book) {
  auto& row = book.rows[1];
  row[0] = {.cast = 冰龙波};
  row[1] = {.cast = 玄冰阵};
  row[2] = {.free_action = 水幻影_swap, .cast = 水幻影};
  row[3] = {.cast = 天降甘露};
  row[4] = {.second_press = 水魔爆_detonate, .cast = 水魔爆};
  row[5] = {.cast = 圣光球};
  row[6] = {.cast = 紧箍咒};
  row[7] = {.cast = 九环圣经};
  row[8] = {.cast = 佛光普照};
  row[9] = {.cast = 正法金刚};
}

void add_tang_sanzang_status_hooks(StatusHooks& h) {
  h.expiry.insert_or_assign("准备冰龙", 准备冰龙_expires);
  h.expiry.insert_or_assign("举", 举_expires);
  h.per_frame.insert_or_assign("玄冰阵", 玄冰阵_each_frame);
  h.per_frame.insert_or_assign("水魔爆", 水魔爆_each_frame);
  h.expiry.insert_or_assign("准备球", 准备球_expires);
  h.per_frame.insert_or_assign("九环圣经", 九环圣经_each_frame);
  h.expiry.insert_or_assign("准备金刚", 准备金刚_expires);
}

void add_tang_sanzang_draw_hooks(HeroDrawHooks& h) {
  h.pose.insert_or_assign("准备冰龙", 准备冰龙_pose);
  h.pose.insert_or_assign("玄冰阵", 玄冰阵_pose);
  h.overlay.insert_or_assign("天降甘露", 天降甘露_overlay);
  h.overlay.insert_or_assign("水盾", 水盾_overlay);
  h.overlay.insert_or_assign("水魔爆", 水魔爆_overlay);
  h.pose.insert_or_assign("九环圣经", 九环圣经_pose);
  h.overlay.insert_or_assign("九环圣经", 九环圣经_overlay);
  h.overlay.insert_or_assign("准备金刚", 准备金刚_overlay);
}

}  // namespace vk
