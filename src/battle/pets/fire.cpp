// The fire line: "火丸" breathes fire; the monkeys punch in a flurry, and the blazing giant
// leaps at a monster anywhere and bores through the field with its drill.
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

void fire_breath(PetTurn& t) {
  if (t.d > 60) return;
  t.add("吐火", 20);
  t.hold(30);
  t.turn(30);
  t.rest(70);
  t.sweep(90, 90, t.gj, [](std::int64_t) {});
}

// The giant's leap at a random monster; skipped when none came up.
void leap(PetTurn& t) {
  const std::int64_t m = random_monster(t.g);
  if (m < 0) return;
  const Unit& u = t.g.battle.单位[static_cast<std::size_t>(m)];
  Effect& p = t.pet();
  const double dx = u.x - p.x, dh = u.height - p.height;
  set_pet_vx(p, away_from(p.x, u.x, std::sqrt(0.4 * (jdz(dx) + 4 * u.vx * u.vx))));
  set_pet_vy(p, (dh < 0 ? -1 : 1) * std::sqrt(jdz(dh)));
}

void punching(PetTurn& t) {
  const bool giant = pet_name(t.pet()) == "烈焰金刚";
  if (!t.ready("不打拳") || (!giant && t.d > 60) || t.has("准备金刚钻")) return;
  t.add("不打拳", 100);
  t.add("打拳", 40);
  t.hold(50);
  t.turn(50);
  if (giant) {
    t.rest(90);
    leap(t);
  } else {
    t.rest(150);
  }
}

void drill(PetTurn& t) {
  if (!t.ready("不钻") || t.d > 240 || t.has("打拳")) return;
  t.add("不钻", 300);
  t.rest(60);
  t.hold(50);
  t.add("准备金刚钻", 30);
  t.turn(50);
  set_pet_vx(t.pet(), along(t.facing(), -5));
}

void 灵猴_moves(PetTurn& t) {
  punching(t);
}

void 烈焰金刚_moves(PetTurn& t) {
  punching(t);
  drill(t);
}

// The flurry: fists fly ahead every frame and strike every few.
void punching_flurry(Game& g, std::size_t l, std::int64_t hero) {
  const Effect& p = g.battle.ufo[l];
  const bool small = pet_name(p) == "灵猴";
  const int dir = p.dir;
  const double h = p.height + static_cast<double>(g.randint(-30, 30));
  const double x = p.x + along(dir, 40) + static_cast<double>(g.randint(-30, 30));
  add_effect(g, h, x, small ? "灵猴乱锤" : "火猿乱锤", dir, hero, 4, 0);
  if (g.battle.shijian % (small ? 7 : 5) != 0) return;
  pet_sweep(g, l, hero, 90, 90, fdiv(pet_gj(g, hero), 2), toss_up(g, 2));
}

// The drill is thrown when it is ready, pushing the giant back.
void drill_ready(Game& g, std::size_t l, std::int64_t hero) {
  Effect& p = g.battle.ufo[l];
  const int dir = p.dir;
  set_pet_vx(p, along(dir, -5));
  const double h = p.height, x = p.x;
  add_effect(g, h, x, "金刚钻", dir, hero, 80, 11, {Extra{pet_gj(g, hero)}});
}

std::string_view fire_body(Game&, Effect& pet, std::int64_t, double&, double&) {
  const std::string_view name = pet_name(pet);
  if (name == "火丸" && pet_has(pet, "吐火")) return "火丸吐火";
  if (name == "火猿" && pet_has(pet, "打拳")) return "火猿锤";
  return name;
}

void giant_accessories(Game& g, const Effect& pet, std::int64_t, double sx, double sy) {
  if (pet_has(pet, "准备金刚钻")) {
    draw_accessory(g, "金刚钻", sx, sy + 30, pet.dir == 1 ? 1 : 0);
  }
}

}  // namespace

void add_fire_line(PetLineTable& t) {
  t.moves.emplace("火丸", fire_breath);
  t.moves.emplace("灵猴", 灵猴_moves);
  t.moves.emplace("火猿", 灵猴_moves);
  t.moves.emplace("烈焰金刚", 烈焰金刚_moves);
  t.each_frame.emplace("打拳", punching_flurry);
  t.on_end.emplace("准备金刚钻", drill_ready);
  t.body.emplace("火丸", fire_body);
  t.body.emplace("火猿", fire_body);
  t.accessories.emplace("烈焰金刚", giant_accessories);
}

}  // namespace vk
