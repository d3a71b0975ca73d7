// The notation every hero's skills are written in: sweeps around the hero with what happens to
// the survivors, forward and back, "every k-th frame" and "every k-th count", the shadows a
// skill sets off, and pictures drawn on the hero.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "battle/state.h"

namespace vk {

struct Game;

// A skill's box: world x from `left` to `right` (both included) and heights strictly between
// `low` and `high`, or from `low` included when `low_included`.
struct SkillBox {
  double left = 0, right = 0;
  double low = 0, high = 0;
  bool low_included = false;
};

// *[a, b] × (c, d)*: the box around hero unit `l` as it stands now.
SkillBox around(const Game& g, std::int64_t l, double a, double b, double c, double d);
// *[a, b] × [c, d)*: the same with the lower height included.
SkillBox around_from(const Game& g, std::int64_t l, double a, double b, double c, double d);
// *reach ± widen × (c, d)*: the melee reach of the hero widened on both sides.
SkillBox reach_box(const Game& g, std::int64_t l, double widen, double c, double d);

// What happens to each unit a sweep struck and did not kill.
struct Survivors {
  std::optional<double> pushed = std::nullopt;  // vx v away from the hero
  std::optional<double> thrown = std::nullopt;  // vx v in the hero's facing (negative: against)
  std::optional<double> lift = std::nullopt;    // vy v
  double vy_change = 0;                         // vy changed by this much
  std::int64_t stun = 0;                        // "顿" for this many frames
};

// Whether unit `i` stands in the box and hero `l` may strike it.
bool in_box(const Game& g, std::int64_t l, std::int64_t i, const SkillBox& box);
// `被打` of unit `i` by hero `l`, and what the survivors get (the hero stood at `hero_x`).
bool skill_blow(Game& g, std::int64_t l, std::int64_t i, std::int64_t damage, double hero_x,
                int facing, const Survivors& s);
std::int64_t units_now(const Game& g);
// Hero unit `l` itself, and its attack: the A of every skill's numbers.
Unit& hero(Game& g, std::int64_t l);
std::int64_t A(Game& g, std::int64_t l);
double x_of(const Game& g, std::int64_t l);
int facing_of(const Game& g, std::int64_t l);

// *Sweep box for damage*: every unit in list order that hero `l` may strike inside the box takes
// the blow; a unit killed is removed and the walk goes on with the unit that took its place.
// `before(i)` runs just before unit i's blow, `after(i)` after the survivors' rule on a unit
// that survived.  Answers how many units were struck.
template <class Before, class After>
int sweep(Game& g, std::int64_t l, const SkillBox& box, std::int64_t damage, const Survivors& s,
          Before&& before, After&& after) {
  const double hero_x = x_of(g, l);
  const int facing = facing_of(g, l);
  int hits = 0;
  std::int64_t i = 0;
  while (i < units_now(g)) {
    if (!in_box(g, l, i, box)) {
      ++i;
      continue;
    }
    before(i);
    ++hits;
    if (skill_blow(g, l, i, damage, hero_x, facing, s)) continue;
    if (i < units_now(g)) after(i);
    ++i;
  }
  return hits;
}
int sweep(Game& g, std::int64_t l, const SkillBox& box, std::int64_t damage,
          const Survivors& s = {});

// *drawn in* toward the point (height, x): vx = √(0.4 × |Δx|) and vy = √|Δheight|, each pointing
// at it, so friction brings the unit to rest at that x.  `factor` scales vx.
void draw_in(Unit& u, double height, double x, double factor = 1);

// The unit hero `l` may strike nearest to it by |Δheight| + |Δx| (the first on ties), or -1.
std::int64_t nearest_target(const Game& g, std::int64_t l);

// *forward v* / *back v*: the hero's vx set to v along its facing, or against it.
void forward(Unit& hero, double v);
void back(Unit& hero, double v);
void turn_around(Unit& u);

// *every k-th frame*: the battle frame counter is a multiple of k.
bool every_frame(const Game& g, std::int64_t k);
// *every k-th count*: the status's own frames left is a multiple of k.
inline bool every_count(const Status& s, std::int64_t k) {
  return s.frames % k == 0;
}

// Every effect of `kind` takes `mode` (its first extra) with a new life.
void set_mode_of_all(Game& g, std::string_view kind, std::string_view mode, std::int64_t life);

// A picture drawn on hero unit `l` whose drawing position is (xx, yy): (dx, dy) from the top-left
// of the hero's 120-pixel square when it faces right; mirrored about that square when it faces
// left.  `angle` turns it (degrees, anticlockwise when facing right).
void draw_on_hero(Game& g, std::int64_t l, std::string_view sprite, double xx, double yy,
                  double dx = 0, double dy = 0, double angle = 0);

}  // namespace vk
