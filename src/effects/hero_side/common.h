// What the hero-side effect families share: the owner that strikes through them, the walks that
// strike monsters, and the directions the rules speak of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/attacks.h"
#include "battle/state.h"
#include "effects/effects.h"

namespace vk {

struct Game;
struct EffectSteps;

// Each family registers its kinds (and post-draw steps).
void add_hero_bolt_steps(EffectSteps& s);
void add_hero_blade_steps(EffectSteps& s);
void add_hero_blast_steps(EffectSteps& s);
void add_hero_pillar_steps(EffectSteps& s);
void add_hero_homing_steps(EffectSteps& s);
void add_hero_summon_steps(EffectSteps& s);
void add_hero_phantom_steps(EffectSteps& s);

// The owner of entry `l` while it is a hero unit, else -1: an effect whose owner is gone has no
// one to strike for and removes itself.
std::int64_t hero_owner(const Game& g, std::size_t l);
// Removes entry `l` (the pass then visits the entry that took its place).
StepEnd remove_entry(Game& g, std::size_t l);
// The owner's `attack` (its unit must exist).
std::int64_t attack_of(const Game& g, std::int64_t owner);

// *along `dir`*: v to the right when dir is 1, to the left when 0.
inline double along(int dir, double v) {
  return dir == 1 ? v : -v;
}
// *away*: v pointing from `from_x` to `to_x` (to the right when to_x is greater).
inline double away_from(double from_x, double to_x, double v) {
  return to_x > from_x ? v : -v;
}
// A span taken `low` off its low end and `high` added to its high end.
inline Span widened(Span s, double low, double high) {
  return {s.left - low, s.right + high};
}
inline Span widened(Span s, double w) {
  return widened(s, w, w);
}

// A box of a sweep around an entry: the span, and heights strictly between the entry's height
// less `below` and plus `above`.
inline SweepBox box_of(const Effect& e, Span span, double below = 60, double above = 60) {
  SweepBox b;
  b.span = span;
  b.height = e.height;
  b.below = below;
  b.above = above;
  return b;
}

// Unit `i` of the list (it must exist).
const Unit& unit_in_list(const Game& g, std::int64_t i);

// A walk that strikes like a sweep over any shape: every unit in list order that `owner` may
// strike and `inside(unit)` accepts takes the blow `damage(i)`; a unit killed is removed and the
// walk goes on with the unit that took its place.  `before(i)` runs just before a blow,
// `after(i)` on a survivor.  Answers how many units were struck.
template <class Inside, class Damage, class Before, class After>
int strike_where(Game& g, std::int64_t owner, Inside&& inside, Damage&& damage, Before&& before,
                 After&& after) {
  int hits = 0;
  std::int64_t i = 0;
  while (i < unit_count(g)) {
    if (!可攻(g, owner, i) || !inside(unit_in_list(g, i))) {
      ++i;
      continue;
    }
    before(i);
    ++hits;
    if (sweep_blow(g, i, owner, damage(i))) continue;
    if (i < unit_count(g)) after(i);
    ++i;
  }
  return hits;
}

// The unit `owner` may strike nearest to (height, x) by |Δheight| + |Δx|, the first on ties;
// `skip` is left out.  -1 when there is none.
std::int64_t nearest_strikable(const Game& g, std::int64_t owner, double height, double x,
                               std::int64_t skip = -1);

// A sprite drawn at a visit's position plus (dx, dy), mirrored unless `flag` is 1.
void draw_at(Game& g, std::string_view sprite, double sx, double sy, int flag, double angle = 0);

// The mode of a phantom (its first extra), "" when it has none.
std::string_view mode_of(const Effect& e);

}  // namespace vk
