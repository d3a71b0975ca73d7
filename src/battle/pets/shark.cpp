// The shark line: "鲨鱼" bites; its grown forms send a spirit blade flying in from behind, slash
// with it, and the queen brings a rain of blades down.
#include "app/game.h"
#include "battle/arith.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"
#include "shell/settings.h"

namespace vk {

namespace {

void blade(PetTurn& t) {
  if (!t.ready("鲨鱼")) return;
  t.add("鲨鱼", 720);
  t.hold(50);
  t.turn(50);
  t.rest(90);
  t.hop(5);
  const int dir = t.facing();
  const double left = t.g.battle.zsj.x;
  const double x = dir == 1 ? left - 120 : left + k总宽 + 120;
  add_effect(t.g, t.pet().height, x, "灵鲨刀", dir, t.hero, 300, 12, {Extra{t.gj}});
}

void slash(PetTurn& t) {
  if (!t.ready("鲨鱼剑") || t.d > 180) return;
  t.add("鲨鱼剑", 170);
  t.hold(50);
  t.turn(50);
  t.rest(120);
  t.add("鲨鱼砍", 30);
  t.hop();
}

void blade_rain(PetTurn& t) {
  if (!t.ready("鲨鱼坠") || t.d > 360) return;
  t.add("鲨鱼坠", 270);
  t.hold(30);
  t.turn(30);
  t.rest(91);
  t.hop();
  const double h = t.pet().height + 900, x = t.pet().x;
  for (int k = 0; k <= 10; ++k) {
    const int dir = static_cast<int>(t.g.randint(0, 1));
    add_effect(t.g, h, x - 300 + 60.0 * k, "坠灵鲨刀", dir, t.hero, 300, 0,
               {Extra{t.gj}, Extra{0.0}});
  }
}

void 鲨灵儿_moves(PetTurn& t) {
  blade(t);
  slash(t);
}

void 灵鲨女皇_moves(PetTurn& t) {
  blade(t);
  slash(t);
  blade_rain(t);
}

// The slash comes down: the blade stands ahead for a moment and everything before it is cut.
void slash_lands(Game& g, std::size_t l, std::int64_t hero) {
  const Effect& p = g.battle.ufo[l];
  const int dir = p.dir;
  const double h = p.height, x = p.x;
  const std::int64_t gj = pet_gj(g, hero);
  add_effect(g, h + 30, x + along(dir, 120), "灵鲨刀", dir, hero, 20, 0, {Extra{gj}});
  const double back = 120, ahead = 270;
  pet_sweep(g, l, hero, dir == 1 ? back : ahead, dir == 1 ? ahead : back, sat_mul(gj, 3),
            [](std::int64_t) {});
}

void shark_accessories(Game& g, const Effect& pet, std::int64_t, double sx, double sy) {
  if (!pet_has(pet, "鲨鱼砍")) return;
  const bool right = pet.dir == 1;
  draw_accessory(g, "灵鲨刀", sx + (right ? -60 : 0), sy - 120, right ? 1 : 0, 90);
}

}  // namespace

void add_shark_line(PetLineTable& t) {
  t.moves.emplace("鲨鱼", plain_bite);
  t.moves.emplace("鲨童", blade);
  t.moves.emplace("鲨灵儿", 鲨灵儿_moves);
  t.moves.emplace("灵鲨女皇", 灵鲨女皇_moves);
  t.on_end.emplace("鲨鱼砍", slash_lands);
  t.accessories.emplace("鲨灵儿", shark_accessories);
  t.accessories.emplace("灵鲨女皇", shark_accessories);
}

}  // namespace vk
