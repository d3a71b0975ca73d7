// The bone line: "白骨" bites; its grown forms throw bones that home on monsters, and the
// enchantress charms the monsters that face her.
#include <array>

#include "app/game.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

void charm(PetTurn& t) {
  if (!t.ready("魅惑")) return;
  t.add("魅惑", 360);
  t.hold(30);
  t.turn(30);
  t.add("正在魅惑", 30);
  t.rest(50);
  t.hop();
  const Effect& p = t.pet();
  const int facing = p.dir;
  const double x = p.x;
  for (auto& u : t.g.battle.单位) {
    if (u.side != 0 || u.facing == facing) continue;
    const bool ahead = facing == 1 ? u.x >= x : u.x <= x;
    if (ahead) add_status(u, "魅惑", 180);
  }
}

void bones(PetTurn& t) {
  t.hop();
  t.hold(50);
  t.turn(50);
  t.rest(190);
  static constexpr std::array<int, 3> kCounts = {1, 3, 4};
  const int n = kCounts[static_cast<std::size_t>(t.g.randint(0, 2))];
  const double h = t.pet().height, x = t.pet().x;
  for (int k = 0; k < n; ++k) {
    const int dir = static_cast<int>(t.g.randint(0, 1));
    const auto vy = static_cast<double>(t.g.randint(-6, 6));
    const auto vx = static_cast<double>(t.g.randint(-6, 6));
    add_effect(t.g, h, x, "白骨头", dir, t.hero, 640, 0, {Extra{vy}, Extra{vx}, Extra{t.gj}});
  }
}

void 幻迷骷娘_moves(PetTurn& t) {
  charm(t);
  // Bones fly only while the charm is recovering.
  if (t.has("魅惑")) bones(t);
}

void enchantress_accessories(Game& g, const Effect& pet, std::int64_t, double sx, double sy) {
  if (pet_has(pet, "正在魅惑")) draw_accessory(g, "爱心", sx, sy - 30, pet.dir == 1 ? 1 : 0);
}

}  // namespace

void add_bone_line(PetLineTable& t) {
  t.moves.emplace("白骨", plain_bite);
  t.moves.emplace("骷童", bones);
  t.moves.emplace("骷娘", bones);
  t.moves.emplace("幻迷骷娘", 幻迷骷娘_moves);
  t.accessories.emplace("幻迷骷娘", enchantress_accessories);
}

}  // namespace vk
