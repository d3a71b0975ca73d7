// The effect list `ufo` and its pass: every projectile, hazard, picture, pet and stage device
// is culled, aged, moved, struck and drawn by one walk per battle frame.  The kind families
// register their steps by name; a kind nobody registered simply ages, moves and is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "battle/state.h"
#include "shell/assets.h"

namespace vk {

struct Game;

// A stretch of world x, both ends included.
struct Span {
  double left = 0, right = 0;
};

// What one visit of the pass knows about its entry besides the entry itself.  A kind step may
// change any of it for this frame only.
struct EffectVisit {
  double sx = 0, sy = 0;           // top-left corner of the picture on screen
  int flag = 1;                    // 1: drawn as stored; 0: mirrored
  std::string_view drawn;          // the sprite drawn; empty: the entry's kind
  const Image* picture = nullptr;  // drawn instead of any name when set
  Span span;                       // the hit span, from `x` after the move
};

// How a kind step leaves its entry.
enum class StepEnd {
  Draw,      // go on: draw the entry, run its post-draw step, advance
  Removed,   // it removed its own entry: the next entry now has the same index
  SkipDraw,  // it drew itself (or nothing): advance without drawing
  Restart,   // the list was replaced: walk again from index 0
  EndPass,   // nothing more happens to effects this frame
};

// The step of a kind: entry `l` of `ufo`.  It may append to `ufo` (so references into the list
// do not survive it), change or remove other entries and change the unit list.
using KindStep = StepEnd (*)(Game& g, std::size_t l, EffectVisit& v);
// A step run after the entry was drawn.
using PostDrawStep = void (*)(Game& g, std::size_t l, const EffectVisit& v);

struct EffectSteps {
  NameMap<KindStep> step;       // by kind; "宠物" is the pet step
  NameMap<PostDrawStep> after;  // post-draw steps by kind
};

// The steps every family registered (families.h); a family registered later overrides a kind
// registered before it.
const EffectSteps& effect_steps();
// The rows this file owns: the tombstone.
void add_tombstone_steps(EffectSteps& s);

// The effect pass, once per battle frame (after the units, before the world objects and HUD).
void effect_pass(Game& g);
// The same pass with explicit steps (tests give their own).
void effect_pass(Game& g, const EffectSteps& steps);

// Appends an entry [height, x, kind, dir, owner, life, speed, extras...] to `ufo`.
Effect& add_effect(Game& g, double height, double x, std::string_view kind, int dir,
                   std::int64_t owner, std::int64_t life, double speed,
                   std::initializer_list<Extra> extras = {});

// `造墓`: the tombstone of a fallen hero, falling onto the spot where it fell.
void 造墓(Game& g, double height, double x);

// The hit span of an entry standing at x and moving along dir (the two are not mirror
// images).
Span hit_span(double x, int dir);

// --- Strikes shared by every family -------------------------------------------------------

// `nearest_hero`: the hero a monster-side effect at world x aims at.  With two heroes, unit 1
// unless unit 0 is strictly nearer horizontally; otherwise unit 0.
std::int64_t nearest_hero(const Game& g, double x);

// The monster-side box test: the unit list is not empty, unit `hero` is a hero, and its height
// lies strictly between the effect's height − below and + above and its x strictly within dx of
// the effect's x.
bool hero_in_box(const Game& g, std::int64_t hero, const Effect& e, double below, double above,
                 double dx);
inline bool hero_in_box(const Game& g, std::int64_t hero, const Effect& e, double dh, double dx) {
  return hero_in_box(g, hero, e, dh, dh, dx);
}

// `strike_hero`: a blow of the monster side on unit `hero`.  A placeholder monster "空" is
// appended for the blow and removed after it; the attacker is that placeholder unless
// `attacker` names another unit (0 or more).  `aimed_dir` 0 or 1 sets the placeholder's facing
// (the direction of the knock-back); -1 keeps the random facing it was made with.  With
// `spare_life` the blow stops at 1 life (see `怪打`).
void strike_hero(Game& g, std::int64_t hero, std::int64_t damage, int aimed_dir = -1,
                 std::int64_t attacker = -1, bool spare_life = false);

// A box of a sweep: the span of x (ends included) and the heights strictly between
// height − below and height + above.
struct SweepBox {
  Span span;
  double height = 0;
  double below = 60, above = 60;
};

// Whether unit `i` stands in the box and `owner` may strike it.
bool in_sweep(const Game& g, std::int64_t owner, std::int64_t i, const SweepBox& box);

// `sweep_hit`: a blow of the hero side on every unit in the box that the owner may strike, in
// list order, through `被打`.  A unit killed by its blow is removed, so the walk goes on with
// the unit that took its place.  `before(i)` runs just before unit i's blow (a kind that knocks
// first); `after(i)` runs on a unit that survived it (the kind's knock-back).  Answers how many
// units were struck.
template <class Before, class After>
int sweep_hit(Game& g, std::int64_t owner, const SweepBox& box, std::int64_t damage,
              Before&& before, After&& after);
int sweep_hit(Game& g, std::int64_t owner, const SweepBox& box, std::int64_t damage);

// `被打` through a sweep, and the length of the unit list (declared here so the template needs
// no other header).
bool sweep_blow(Game& g, std::int64_t target, std::int64_t owner, std::int64_t damage);
std::int64_t unit_count(const Game& g);

template <class Before, class After>
int sweep_hit(Game& g, std::int64_t owner, const SweepBox& box, std::int64_t damage,
              Before&& before, After&& after) {
  int hits = 0;
  std::int64_t i = 0;
  while (i < unit_count(g)) {
    if (!in_sweep(g, owner, i, box)) {
      ++i;
      continue;
    }
    before(i);
    ++hits;
    if (sweep_blow(g, i, owner, damage)) continue;
    if (i < unit_count(g)) after(i);
    ++i;
  }
  return hits;
}

}  // namespace vk
