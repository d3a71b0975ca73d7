// Monster drawing: a monster is drawn at its size with the hit shake, the turn and the red flash,
// and the strikes tied to its poses run here.  The drawing runs on every backend (the null one
// included): it draws random numbers, strikes heroes and makes effects.
#pragma once

#include <cstdint>
#include <string_view>

namespace vk {

struct Game;

// Where and as what a monster is drawn this frame; the rows of its kind may change it.
struct MonsterLook {
  double x = 0, y = 0;     // top-left corner of the body on screen
  std::string_view drawn;  // the body's sprite
  bool right = true;       // facing right: drawn as stored; facing left: mirrored
};

// `draw_monster`: drawing of monster unit `l` whose drawing position is (xx, yy).
void draw_monster(Game& g, std::int64_t l, double xx, double yy);

// An overlay of the monster: sprite `name` at the look's place plus (dx, dy), or (dx_left,
// dy_left) when the monster faces left; mirrored when it faces left; shimmering by the current
// jitter amplitude.
void overlay(Game& g, const MonsterLook& look, std::string_view name, double dx = 0, double dy = 0);
void overlay(Game& g, const MonsterLook& look, std::string_view name, double dx, double dy,
             double dx_left, double dy_left);

// A hero box of a pose-bound strike: unit `hero` is a hero whose height lies strictly between
// the monster's height − below and + above and whose x lies strictly within dx of the
// monster's.
bool hero_box(const Game& g, std::int64_t hero, std::int64_t monster, double below, double above,
              double dx);

// A pose-bound strike on the heroes at the front of the list: unit 0, and unit 1 when `贰` is 1.
// Both are chosen before either is struck; each in the hero box (below, above)/dx of monster `l`
// is hit for `damage` with the monster as attacker.  Answers how many were hit.
int hit_front_heroes(Game& g, std::int64_t l, double below, double above, double dx,
                     std::int64_t damage);

// The punch flurry ("军体拳") of unit `l`: every `period` frames the nearest hero inside the
// monster's reach widened by `forward` in front, with its height strictly within `dh`, is struck
// for `damage` (the monster staggers 20 first); every frame a blow picture `picture` flies at
// (height + up ± spread, x + ahead ± spread) ahead, or x − behind ± spread when facing left.
struct Flurry {
  std::int64_t period;
  double forward;
  double below, above;
  std::int64_t damage;
  std::string_view picture;
  double up, ahead, behind, spread;
};
void punch_flurry(Game& g, std::int64_t l, const Flurry& f);

}  // namespace vk
