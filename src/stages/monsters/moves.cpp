/*
 * Gives monster steps their shared helpers, which work on units by list index or by reference and
 * keep their timing in the unit's own statuses.
 */
#include "stages/monsters/moves.h"

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/units.h"
#include "effects/effects.h"

namespace vk {

Unit& unit_ref(Game& g, std::int64_t l) {
  return g.battle.单位[static_cast<std::size_t>(l)];
}

bool cooldown_over(Game& g, Unit& u, std::string_view status, std::int64_t lo, std::int64_t hi) {
  if (has_status(u, status)) return false;
  // Equal bounds draw no random number, so a fixed cooldown leaves the random sequence untouched.
  add_status(u, status, lo == hi ? lo : g.randint(lo, hi));
  return true;
}

bool shows(const Unit& u, std::string_view status, std::int64_t frames) {
  const int k = find_status(u, status);
  return k >= 0 && u.statuses[static_cast<std::size_t>(k)].frames == frames;
}

void recoil(Unit& u, double v) {
  u.vx = u.facing == 1 ? -v : v;
}

std::int64_t target_hero(const Game& g, std::int64_t l) {
  const auto& units = g.battle.单位;
  if (l < 0 || l >= static_cast<std::int64_t>(units.size())) return -1;
  const std::int64_t t = nearest_hero(g, units[static_cast<std::size_t>(l)].x);
  if (t >= static_cast<std::int64_t>(units.size()) || !units[static_cast<std::size_t>(t)].hero()) {
    return -1;
  }
  return t;
}

void aimed_shot(Game& g, std::int64_t l, std::string_view kind) {
  if (g.battle.单位.size() <= 1) return;
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return;
  const Unit& u = unit_ref(g, l);
  const Unit& h = unit_ref(g, t);
  const double dx = jdz(h.x - u.x);
  if (dx <= 0.1) return;
  const int dir = u.x < h.x ? 1 : 0;
  const double ax = dx / 1200;
  // `dx` cancels out, leaving the height gap / 1200; the 0.1 test above keeps the division away
  // from zero. A hero 600 across and 120 up gives ax 0.5 and ay 0.1, passed on as 0.25 and 0.05.
  double ay = jdz(h.height - u.height) * 2 * ax / (dx * 2);
  if (u.height > h.height) ay = -ay;
  add_effect(g, u.height, u.x, kind, dir, l, 300, 0, {0.0, ay / 2, ax / 2});
}

Span reach_forward(const Game& g, std::int64_t l, double forward) {
  const Reach r = 给范围(g, l);
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  // A reach of 100..200 with 50 forward becomes 100..250 facing right and 50..200 facing left.
  return u.facing == 1 ? Span{r.left, r.right + forward} : Span{r.left - forward, r.right};
}

}  // namespace vk
