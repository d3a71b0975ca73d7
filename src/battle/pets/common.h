// What the pet lines share: one pet's turn against its target, the timers and moves every line
// uses, and the table from a pet's form to the moves of its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/state.h"
#include "effects/effects.h"
#include "shell/assets.h"

namespace vk {

struct Game;

// A pet entry of `ufo` ("宠物"): [height, x, "宠物", facing, master, ...] with the extras
// [vx, vy, pet_name, target] and its private statuses.  `target` is the unit it last chose
// (-1 while it rests or has only its hero to go to); it is shown by the dump and never read
// back by the rules.
namespace pet_extra {
inline constexpr std::size_t kVx = 0, kVy = 1, kName = 2, kTarget = 3, kCount = 4;
}

double pet_vx(const Effect& e);
double pet_vy(const Effect& e);
void set_pet_vx(Effect& e, double v);
void set_pet_vy(Effect& e, double v);
std::string_view pet_name(const Effect& e);

// Pet timers: [name, frames left] entries private to the pet.
bool pet_has(const Effect& e, std::string_view name);
void pet_add(Effect& e, std::string_view name, std::int64_t frames);

// One pet's turn at its moves this frame: entry `l` of `ufo`, its hero `hero`, the enemy it chose
// and the pet's attack `gj`.  Moves append effects (so the pet is found again by index each
// time) and strike monsters (so the target is checked again before it is used).
struct PetTurn {
  Game& g;
  std::size_t l;
  std::int64_t hero;
  std::int64_t target;  // -1 once a strike removed a unit: the index may now name another
  double target_height, target_x;
  double d;  // horizontal distance to the target when it was chosen
  std::int64_t gj;
  bool cast_fire_rocks = false;  // the bird queen's rocks went this frame
  bool chopped = false;          // the tiger god's chop went this frame

  Effect& pet() const;
  int facing() const { return pet().dir; }
  bool has(std::string_view name) const { return pet_has(pet(), name); }
  void add(std::string_view name, std::int64_t frames) const { pet_add(pet(), name, frames); }
  // Whether the move guarded by cool-down `name` may go: it is absent.  A move that goes then
  // calls start().
  bool ready(std::string_view name) const { return !has(name); }
  void hold(std::int64_t n) const { add("顿", n); }
  void turn(std::int64_t n) const { add("转头", n); }
  void rest(std::int64_t n) const { add("休息", n); }
  void hop(double v = 4) const { set_pet_vy(pet(), v); }

  // A sweep with the hero as owner over [x − low, x + high] around the pet, 60 up and down;
  // `after(i)` on each survivor.  Answers how many were struck.
  template <class After>
  int sweep(double low, double high, std::int64_t damage, After&& after);
  int sweep(double reach, std::int64_t damage) {
    return sweep(reach, reach, damage, [](std::int64_t) {});
  }
  // The target unit while it is still the one chosen, else null.
  Unit* target_unit() const;
};

// The moves of a form, tried in the order of its line.
using PetMoves = void (*)(PetTurn& t);
// What runs every frame a continuous move lasts, and what runs when a timer ends.
using PetTimerAction = void (*)(Game& g, std::size_t l, std::int64_t hero);
// The sprite a form's body is drawn as (it may move the drawing spot), and what it draws over it.
using PetBody = std::string_view (*)(Game& g, Effect& pet, std::int64_t hero, double& sx,
                                     double& sy);
using PetAccessories = void (*)(Game& g, const Effect& pet, std::int64_t hero, double sx,
                                double sy);

struct PetLineTable {
  NameMap<PetMoves> moves;              // by form
  NameMap<PetTimerAction> on_end;       // by timer: when it runs out
  NameMap<PetTimerAction> each_frame;   // by timer: every frame it lasts
  NameMap<PetBody> body;                // by form; the form's own name when absent
  NameMap<PetAccessories> accessories;  // by form
};

// Each line file registers its forms and timers.
void add_turtle_line(PetLineTable& t);
void add_tiger_line(PetLineTable& t);
void add_bird_line(PetLineTable& t);
void add_dragon_line(PetLineTable& t);
void add_snow_line(PetLineTable& t);
void add_fire_line(PetLineTable& t);
void add_bone_line(PetLineTable& t);
void add_shark_line(PetLineTable& t);
const PetLineTable& pet_lines();

// The plain bite every pet without moves of its own (and the four beasts after theirs) makes.
void plain_bite(PetTurn& t);
// An accessory drawn at the pet's screen spot plus (dx, dy) with a shimmer of -1..1 pixels,
// mirrored unless `flag` is 1, turned by `angle` degrees.
void draw_accessory(Game& g, std::string_view sprite, double sx, double sy, int flag,
                    double angle = 0);
// A random monster: up to 100 draws of a unit index until one of side 0; -1 when none came up.
std::int64_t random_monster(Game& g);
// The attack of the pet hero unit `hero` wears.
std::int64_t pet_gj(Game& g, std::int64_t hero);
// The pet's hero, when entry `l` still has one.
std::int64_t pet_hero(const Game& g, std::size_t l);

// A sweep of pet entry `l` for its hero over [x − low, x + high], 60 up and down.
template <class After>
int pet_sweep(Game& g, std::size_t l, std::int64_t hero, double low, double high,
              std::int64_t damage, After&& after) {
  SweepBox box;
  box.span = {g.battle.ufo[l].x - low, g.battle.ufo[l].x + high};
  box.height = g.battle.ufo[l].height;
  return sweep_hit(
      g, hero, box, damage, [](std::int64_t) {}, after);
}

// Survivors of many pet blows are tossed up.
inline auto toss_up(Game& g, double vy) {
  return [&g, vy](std::int64_t i) { g.battle.单位[static_cast<std::size_t>(i)].vy = vy; };
}

template <class After>
int PetTurn::sweep(double low, double high, std::int64_t damage, After&& after) {
  const std::int64_t before = unit_count(g);
  const int hits = pet_sweep(g, l, hero, low, high, damage, after);
  if (unit_count(g) != before) target = -1;
  return hits;
}

}  // namespace vk
