// The shared steps of the monster-side effect families.  Every effect a monster, a boss or a
// stage trap makes strikes heroes through one of these steps; a kind is one row of its family,
// registered by name with the family's step made for that row (a constant the template refers
// to):
//
//   constexpr StraightRow k狮子飞刀{.damage = 40};
//   s.step.insert_or_assign("狮子飞刀", straight<k狮子飞刀>);
//
// Each family picks its hero with `nearest_hero`, tests a box around the entry and strikes
// through `strike_hero` (which calls `怪打`).
#pragma once

#include <cstddef>
#include <cstdint>

#include "effects/effects.h"

namespace vk {

// |v| at or below this counts as 0 where a decay stops "at 0", so floating-point residue never
// adds a step.
inline constexpr double kTiny = 1e-9;

// Extra field i of an entry as a number (0 when missing), and writing it (growing the extras).
inline double extra_at(const Effect& e, std::size_t i) {
  return i < e.extras.size() ? extra_number(e.extras[i]) : 0;
}
void set_extra(Effect& e, std::size_t i, double v);

// A box around an entry: the hero's height strictly between the entry's height − below and
// + above, its x strictly within dx of the entry's.
struct Box {
  double below = 60, above = 60, dx = 60;
};
constexpr Box box(double dh, double dx) {
  return {dh, dh, dx};
}

// What a kind does to its entry each frame on top of the pass's straight movement.
using Motion = void (*)(Game& g, Effect& e);
// A part of a hit besides the strike itself (a status, a push), on hero `hero` by entry `l`.
using HitPart = void (*)(Game& g, std::int64_t hero, std::size_t l);

// The blow a kind deals when its box holds the hero.
struct Blow {
  std::int64_t damage = 0;
  bool aimed = false;        // the hero is knocked along the entry's dir (else either way)
  bool strike = true;        // false: no strike at all, only the parts below
  HitPart before = nullptr;  // runs before the strike
  HitPart after = nullptr;   // runs after it
};
// The blow of entry `l` on hero `hero`.
void deal(Game& g, std::int64_t hero, std::size_t l, const Blow& b);

// Whether `nearest_hero` stands in the box of entry `l`; answers the hero or -1.
std::int64_t hero_in(const Game& g, std::size_t l, const Box& b);

// The attacker of a blow struck "with its owner as attacker": the owner while its index holds a
// monster-side unit named `name`, else -1 (the placeholder of `strike_hero`).
std::int64_t owner_as_attacker(const Game& g, const Effect& e, std::string_view name);

// --- Family A: straight projectiles ----------------------------------------------------------

struct StraightRow {
  std::int64_t damage = 0;
  std::int64_t period = 1;  // frames between hit tests
  bool vanish = true;       // spent by a hit
  Motion motion = nullptr;  // on top of the straight movement
  double draw_dx = 0, draw_dy = 0;
};
// The hero is chosen, the kind moves, and on the period a hero (or any unit at that index)
// within 60 on both axes is struck, aimed.  A chosen index past the end of the unit list ends
// the pass for the frame.
StepEnd straight_projectile(Game& g, std::size_t l, EffectVisit& v, const StraightRow& row);
template <const StraightRow& R>
StepEnd straight(Game& g, std::size_t l, EffectVisit& v) {
  return straight_projectile(g, l, v, R);
}
// Motions: a ballistic flight (`speed` += `ax`, `vy` += `ay`, `height` += `vy`; extras `vy`,
// `ay`, `ax`), and a weapon that flies back once its life is 59.
void ballistic(Game& g, Effect& e);
void turns_back_at_59(Game& g, Effect& e);

// --- Family B: returning staffs -----------------------------------------------------------------

// Drawn 30 further left; turns back at life 59; on even frames it is drawn the other way round
// and strikes a hero within 90 on both axes, aimed, without being spent.
StepEnd returning_staff(Game& g, std::size_t l, EffectVisit& v, std::int64_t damage);
template <std::int64_t Damage>
StepEnd staff(Game& g, std::size_t l, EffectVisit& v) {
  return returning_staff(g, l, v, Damage);
}

// --- Family C: bone spikes
// ------------------------------------------------------------------------

struct SpikeRow {
  std::int64_t damage = 0;
  double widen = 0;  // the span [x − 30, x + 30] widened this much each side
  double draw_dx = 0, draw_dy = 0;
};
// Rises out of the ground (`vy` drops by 0.5 while above 0, `height` grows by it); every 15
// frames the first hero of the list standing in the span strikes, aimed.
StepEnd bone_spike(Game& g, std::size_t l, EffectVisit& v, const SpikeRow& row);
template <const SpikeRow& R>
StepEnd spike(Game& g, std::size_t l, EffectVisit& v) {
  return bone_spike(g, l, v, R);
}

// --- Family D: falling and arcing objects -------------------------------------------------------

struct FallingRow {
  Motion motion = nullptr;
  Box box;
  Blow blow;
  bool (*armed)(const Effect& e) = nullptr;  // hits only while this holds (null: always)
  double draw_dx = 0, draw_dy = 0;
};
// Moves, then strikes the hero in its box and is spent.
StepEnd falling_object(Game& g, std::size_t l, EffectVisit& v, const FallingRow& row);
template <const FallingRow& R>
StepEnd falling(Game& g, std::size_t l, EffectVisit& v) {
  return falling_object(g, l, v, R);
}

// --- Family E: chain waves --------------------------------------------------------------------

struct ChainRow {
  double decay = 0;         // `speed` lost each frame while above 0
  double reset = 0;         // `speed` of the next link
  std::int64_t period = 0;  // frames between hits; 0: it never hits
  Box box;
  Blow blow;
  std::size_t left_field = 0;  // extras index of `chain_left`; `chain_ready` follows it
  double draw_dx = 0, draw_dy = 0;
};
// Each link slides and stops; the stopped link lays the next (a copy with `chain_ready` 1 and
// `speed` reset) while links are left; every link strikes on the period.
StepEnd chain_wave(Game& g, std::size_t l, EffectVisit& v, const ChainRow& row);
template <const ChainRow& R>
StepEnd chain(Game& g, std::size_t l, EffectVisit& v) {
  return chain_wave(g, l, v, R);
}

// --- Family F: marks that strike when they turn
// ---------------------------------------------------

// The turn: entry `l` becomes its follow-up kind and strikes.
using Turn = void (*)(Game& g, std::size_t l, EffectVisit& v);
struct MarkRow {
  Motion motion = nullptr;  // before the turn
  Turn turn = nullptr;      // on the frame its life reaches 1
  double draw_dx = 0, draw_dy = 0;
};
StepEnd phase_mark(Game& g, std::size_t l, EffectVisit& v, const MarkRow& row);
template <const MarkRow& R>
StepEnd mark(Game& g, std::size_t l, EffectVisit& v) {
  return phase_mark(g, l, v, R);
}
// Rewrites the entry in place as `kind` with `life` frames left.
void turn_into(Effect& e, std::string_view kind, std::int64_t life);

// --- Family G: lingering hazards
// ------------------------------------------------------------------

struct HazardRow {
  std::int64_t period = 1;
  Box box;
  Blow blow;
  Motion motion = nullptr;
  bool (*may_hit)(const Unit& hero) = nullptr;  // null: every hero in the box
  bool vanish = false;
  double draw_dx = 0, draw_dy = 0;
};
// Strikes the hero in its box on every period until its life ends.
StepEnd lingering_hazard(Game& g, std::size_t l, EffectVisit& v, const HazardRow& row);
template <const HazardRow& R>
StepEnd hazard(Game& g, std::size_t l, EffectVisit& v) {
  return lingering_hazard(g, l, v, R);
}

// --- Family H: pulls -------------------------------------------------------------------------

// A hero yanked toward a point: `vx` = scale × √(0.4 × |dx|) and `vy` = scale × √|dh|, each
// signed toward the point.
void pull_toward(Unit& hero, double height, double x, double scale = 1);

// --- Family I: pictures without a step ----------------------------------------------------------

// A picture drawn (DX, DY) away from where the pass puts it.
template <double DX, double DY>
StepEnd shifted_picture(Game&, std::size_t, EffectVisit& v) {
  v.sx += DX;
  v.sy += DY;
  return StepEnd::Draw;
}

// Each family's ordinary rows (kinds of ordinary monsters, of the monster step and of stage
// traps).
void add_straight_kinds(EffectSteps& s);
void add_falling_kinds(EffectSteps& s);
void add_mark_kinds(EffectSteps& s);
void add_hazard_kinds(EffectSteps& s);
void add_picture_kinds(EffectSteps& s);

}  // namespace vk
