// The bird line: "雀蛋" bites; its grown forms drop fire as they fly back, dive through the
// monsters, and the queen throws fire rocks.  A bird that brought its hero back to life sits
// as an egg while the rebirth lasts.
#include "app/game.h"
#include "battle/arith.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

void fire_rocks(PetTurn& t) {
  if (!t.ready("不火") || t.d > 360 || t.has("准备朱雀")) return;
  t.add("不火", 250);
  t.cast_fire_rocks = true;
  t.hop();
  const double h = t.pet().height, x = t.pet().x;
  for (const int dir : {0, 1}) {
    add_effect(t.g, h, x + along(dir, 45), "火岩1", dir, t.hero, 39, 0.01,
               {Extra{t.gj}, Extra{std::int64_t{3}}, Extra{std::int64_t{1}}});
  }
}

// Answers whether the drops went.
bool fire_drops(PetTurn& t) {
  if (!t.ready("不") || t.d > 360 || t.cast_fire_rocks) return false;
  t.add("不", 210);
  t.hold(90);
  t.add("丢朱雀火", 60);
  t.turn(90);
  t.rest(91);
  return true;
}

void dive(PetTurn& t) {
  if (!t.ready("不钻")) return;
  t.add("不钻", 200);
  t.add("准备朱雀", 40);
  t.rest(60);
  t.hold(50);
  t.turn(50);
}

void 炎皇雀_moves(PetTurn& t) {
  fire_drops(t);
  plain_bite(t);
}

void 朱雀将军_moves(PetTurn& t) {
  if (!fire_drops(t)) dive(t);
  plain_bite(t);
}

void 朱雀女皇_moves(PetTurn& t) {
  fire_rocks(t);
  if (!fire_drops(t) && !t.cast_fire_rocks) dive(t);
  plain_bite(t);
}

// Every 9 frames a flame falls near the bird, which is pushed back by the throw.
void dropping_fire(Game& g, std::size_t l, std::int64_t hero) {
  if (g.battle.shijian % 9 != 0) return;
  const Effect& p = g.battle.ufo[l];
  const int dir = p.dir;
  const double h = p.height + static_cast<double>(g.randint(-30, 30));
  const double x = p.x + static_cast<double>(g.randint(-60, 60));
  add_effect(g, h, x, "朱雀火", dir, hero, 120, 12, {Extra{pet_gj(g, hero)}});
  set_pet_vx(g.battle.ufo[l], along(dir, -3));
}

// The dive: the bird shoots along its facing, striking all it passes.
void diving(Game& g, std::size_t l, std::int64_t hero) {
  Effect& p = g.battle.ufo[l];
  set_pet_vx(p, along(p.dir, 10));
  set_pet_vy(p, 0);
  if (g.battle.shijian % 3 != 0) return;
  pet_sweep(g, l, hero, 90, 90, fdiv(pet_gj(g, hero), 3), toss_up(g, 3));
}

std::string_view bird_body(Game& g, Effect& pet, std::int64_t hero, double& sx, double& sy) {
  if (has_status(g.battle.单位[static_cast<std::size_t>(hero)], "涅槃")) {
    pet_add(pet, "顿", 2);
    pet_add(pet, "休息", 2);
    return "凤凰蛋";
  }
  if (pet_has(pet, "准备朱雀")) {
    sx -= 30;
    sy -= 30;
    return "朱雀";
  }
  return pet_name(pet);
}

}  // namespace

void add_bird_line(PetLineTable& t) {
  t.moves.emplace("雀蛋", plain_bite);
  t.moves.emplace("炎皇雀", 炎皇雀_moves);
  t.moves.emplace("朱雀将军", 朱雀将军_moves);
  t.moves.emplace("朱雀女皇", 朱雀女皇_moves);
  t.each_frame.emplace("丢朱雀火", dropping_fire);
  t.each_frame.emplace("准备朱雀", diving);
  for (const char* form : {"雀蛋", "炎皇雀", "朱雀将军", "朱雀女皇"})
    t.body.emplace(form, bird_body);
}

}  // namespace vk
