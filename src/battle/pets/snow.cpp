// The snow line: "雪球" only throws water drops; its grown forms freeze what stands near,
// raise ice spikes, and the sky horse brings snowflakes down on monsters anywhere.
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/pets/common.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

// Two separate 冰冻 timers start here: 30 frames on the pet, which `snow_accessories` reads to draw
// the spike, and 120 frames on each swept unit whose side is 0.
void frost(PetTurn& t) {
  if (!t.ready("冰") || t.d > 120) return;
  t.add("冰", 310);
  t.hold(30);
  t.add("冰冻", 30);
  t.turn(30);
  t.rest(70);
  Game& g = t.g;
  t.sweep(120, 120, t.gj, [&g](std::int64_t i) {
    Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    if (u.side == 0) add_status(u, "冰冻", 120);
  });
}

void ice_spikes(PetTurn& t) {
  if (!t.ready("冰刺") || t.d > 120) return;
  t.add("冰刺", 510);
  t.hold(30);
  t.turn(30);
  t.add("冰冻", 30);
  t.rest(70);
  t.hop(5);
  const double h = t.pet().height, x = t.pet().x;
  // Five spikes, at x - 180, x - 90, x, x + 90 and x + 180, each with its own height jitter of up
  // to 30 and a random facing.
  for (int k = -2; k <= 2; ++k) {
    const double sh = h + static_cast<double>(t.g.randint(-30, 30));
    const int dir = static_cast<int>(t.g.randint(0, 1));
    add_effect(t.g, sh, x + 90.0 * k, "小冰刺", dir, t.hero, 120, 0.01, {Extra{t.gj}});
  }
}

void water_drop(PetTurn& t) {
  if (!t.ready("水珠") || t.d > 480) return;
  t.add("水珠", 140);
  t.hold(30);
  t.turn(30);
  t.rest(70);
  Effect& p = t.pet();
  const int dir = p.dir;
  // Recoil: the pet is pushed against its facing as the drop leaves.
  set_pet_vx(p, along(dir, -4));
  const double h = p.height, x = p.x;
  add_effect(t.g, h, x, "水珠", dir, t.hero, 120, 8, {Extra{t.gj}});
}

// There is no distance check, yet `choose_and_act` runs the moves only once it has found an enemy.
// Each flake draws its own monster, so one monster can be picked several times.
void snowfall(PetTurn& t) {
  if (!t.ready("下雪")) return;
  t.add("下雪", 410);
  t.hold(30);
  t.turn(30);
  t.rest(70);
  t.hop(5);
  for (int k = 0; k < 8; ++k) {
    const std::int64_t m = random_monster(t.g);
    if (m < 0) continue;
    const double h0 = t.pet().height + 300 + static_cast<double>(t.g.randint(-60, 60));
    const double x0 = t.pet().x + static_cast<double>(t.g.randint(-360, 360));
    const Unit& u = t.g.battle.单位[static_cast<std::size_t>(m)];
    const double dx = u.x - x0, dh = u.height - h0;
    // The slope below divides by the horizontal distance, so a flake level with its monster in x
    // is dropped.
    if (dx == 0) continue;
    const double ax = jdz(dx) / 2240;
    // Keeps ay to ax in the ratio of dh to the distance in x: dx = 224 and dh = -448 give ax = 0.1
    // and ay = -0.2. ax has no sign; the facing passed on tells left from right.
    const double ay = (dh < 0 ? -1 : 1) * jdz(dh) * ax / jdz(dx);
    add_effect(t.g, h0, x0, "雪花", dx > 0 ? 1 : 0, t.hero, 150, 0,
               {Extra{0.0}, Extra{ay}, Extra{ax}, Extra{t.gj}});
  }
}

void 雪马_moves(PetTurn& t) {
  frost(t);
  water_drop(t);
}

void 寒野_moves(PetTurn& t) {
  frost(t);
  ice_spikes(t);
  water_drop(t);
}

void 极寒天马_moves(PetTurn& t) {
  frost(t);
  ice_spikes(t);
  water_drop(t);
  snowfall(t);
}

void snow_accessories(Game& g, const Effect& pet, std::int64_t, double sx, double sy) {
  if (pet_has(pet, "冰冻")) draw_accessory(g, "小冰刺", sx, sy, pet.dir == 1 ? 1 : 0);
}

}  // namespace

void add_snow_line(PetLineTable& t) {
  // A form missing from `moves` would fall back to `plain_bite` in `choose_and_act`.
  t.moves.emplace("雪球", water_drop);
  t.moves.emplace("雪马", 雪马_moves);
  t.moves.emplace("寒野", 寒野_moves);
  t.moves.emplace("极寒天马", 极寒天马_moves);
  for (const char* form : {"雪球", "雪马", "寒野", "极寒天马"}) {
    t.accessories.emplace(form, snow_accessories);
  }
}

}  // namespace vk
