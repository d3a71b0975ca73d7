// The turtle line: "龟布" bites; its grown forms bind themselves to their hero (less damage
// taken), heal it, and the emperor calls a rain that walks away on both sides.
#include "app/game.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

// A boon on the hero and the pet alike.
void bless(PetTurn& t, std::string_view status, std::int64_t frames) {
  t.hold(20);
  t.turn(20);
  t.rest(41);
  t.hop();
  add_status(t.g.battle.单位[static_cast<std::size_t>(t.hero)], status, frames);
  t.add(status, frames);
}

void bond(PetTurn& t) {
  if (!t.ready("不同")) return;
  t.add("不同", 600);
  bless(t, "同心", 400);
}

void healing(PetTurn& t) {
  if (!t.ready("不疗")) return;
  t.add("不疗", 800);
  bless(t, "水疗", 500);
}

void rain(PetTurn& t) {
  if (!t.ready("不雨") || t.d > 240) return;
  t.add("不雨", 100);
  t.hold(90);
  t.turn(90);
  t.rest(91);
  t.hop();
  const double h = t.pet().height, x = t.pet().x;
  for (const int dir : {0, 1}) {
    add_effect(t.g, h, x + along(dir, 45), "玄武雨", dir, t.hero, 39, 0.01,
               {Extra{t.gj}, Extra{std::int64_t{4}}, Extra{std::int64_t{1}}});
  }
}

void 墨玄龟_moves(PetTurn& t) {
  bond(t);
  plain_bite(t);
}

void 玄武将军_moves(PetTurn& t) {
  bond(t);
  healing(t);
  plain_bite(t);
}

void 玄武大帝_moves(PetTurn& t) {
  bond(t);
  healing(t);
  rain(t);
  plain_bite(t);
}

void turtle_accessories(Game& g, const Effect& pet, std::int64_t, double sx, double sy) {
  const std::string_view name = pet_name(pet);
  const int flag = pet.dir == 1 ? 1 : 0;
  if (name != "墨玄龟") {
    draw_accessory(g, std::string(name) + "锤子", sx - 30, sy - 30, flag);
  }
  if (pet_has(pet, "同心")) draw_accessory(g, "同心连接", sx, sy - 30, flag);
  if (pet_has(pet, "水疗")) draw_accessory(g, "水疗盾", sx, sy - 30, flag);
}

}  // namespace

void add_turtle_line(PetLineTable& t) {
  t.moves.emplace("龟布", plain_bite);
  t.moves.emplace("墨玄龟", 墨玄龟_moves);
  t.moves.emplace("玄武将军", 玄武将军_moves);
  t.moves.emplace("玄武大帝", 玄武大帝_moves);
  for (const char* form : {"墨玄龟", "玄武将军", "玄武大帝"}) {
    t.accessories.emplace(form, turtle_accessories);
  }
}

}  // namespace vk
