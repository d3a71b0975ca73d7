/*
 * Turns hero positions into boxes, strikes the units inside them and sets the speed of those that
 * survive. A box copies the hero's position at the call, so it stays put while the sweep template
 * walks the unit list. There in_box picks the units and skill_blow strikes them; a true answer
 * means the unit is gone and its index now holds the next one. A unit reference taken before a
 * blow may therefore be stale after it.
 */
#include "battle/skills/notation.h"

#include <cmath>

#include "app/game.h"
#include "battle/attacks.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/hero_side/common.h"

namespace vk {

namespace {

// A bad index, a negative one included, throws here through `at`; `hero` below indexes without
// that check.
const Unit& hero_at(const Game& g, std::int64_t l) {
  return g.battle.单位.at(static_cast<std::size_t>(l));
}

}  // namespace

SkillBox around(const Game& g, std::int64_t l, double a, double b, double c, double d) {
  const Unit& h = hero_at(g, l);
  return {h.x + a, h.x + b, h.height + c, h.height + d, false};
}

SkillBox around_from(const Game& g, std::int64_t l, double a, double b, double c, double d) {
  SkillBox box = around(g, l, a, b, c, d);
  box.low_included = true;
  return box;
}

SkillBox reach_box(const Game& g, std::int64_t l, double widen, double c, double d) {
  const Unit& h = hero_at(g, l);
  const Reach r = 给范围(g, l);
  return {r.left - widen, r.right + widen, h.height + c, h.height + d, false};
}

bool in_box(const Game& g, std::int64_t l, std::int64_t i, const SkillBox& box) {
  if (!可攻(g, l, i)) return false;
  const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
  const bool low_ok = box.low_included ? u.height >= box.low : u.height > box.low;
  return u.x >= box.left && u.x <= box.right && low_ok && u.height < box.high;
}

bool skill_blow(Game& g, std::int64_t l, std::int64_t i, std::int64_t damage, double hero_x,
                int facing, const Survivors& s) {
  if (被打(g, i, l, damage)) return true;
  // Looked up again because the blow may have changed the list.
  Unit* t = unit_at(g, i);
  if (!t) return false;
  // A unit level with hero_x goes left. A throw is set after a push and wins if both are given,
  // while vy_change adds to whatever vy the lift left.
  if (s.pushed) t->vx = t->x > hero_x ? *s.pushed : -*s.pushed;
  if (s.thrown) t->vx = facing == 1 ? *s.thrown : -*s.thrown;
  if (s.lift) t->vy = *s.lift;
  t->vy += s.vy_change;
  if (s.stun > 0) add_status(*t, "顿", s.stun);
  return false;
}

Unit& hero(Game& g, std::int64_t l) {
  return g.battle.单位[static_cast<std::size_t>(l)];
}

std::int64_t A(Game& g, std::int64_t l) {
  return hero(g, l).attack;
}

std::int64_t units_now(const Game& g) {
  return static_cast<std::int64_t>(g.battle.单位.size());
}

double x_of(const Game& g, std::int64_t l) {
  return hero_at(g, l).x;
}

int facing_of(const Game& g, std::int64_t l) {
  return hero_at(g, l).facing;
}

int sweep(Game& g, std::int64_t l, const SkillBox& box, std::int64_t damage, const Survivors& s) {
  return sweep(
      g, l, box, damage, s, [](std::int64_t) {}, [](std::int64_t) {});
}

void draw_in(Unit& u, double height, double x, double factor) {
  // With 90 to go in x and 49 in height the speeds are √36 = 6 and √49 = 7; at the point both are
  // 0.
  const double vx = std::sqrt(0.4 * std::fabs(x - u.x)) * factor;
  const double vy = std::sqrt(std::fabs(height - u.height));
  u.vx = x > u.x ? vx : -vx;
  u.vy = height > u.height ? vy : -vy;
}

std::int64_t nearest_target(const Game& g, std::int64_t l) {
  const Unit& h = hero_at(g, l);
  return nearest_strikable(g, l, h.height, h.x);
}

void forward(Unit& hero, double v) {
  hero.vx = hero.facing == 1 ? v : -v;
}

void back(Unit& hero, double v) {
  hero.vx = hero.facing == 1 ? -v : v;
}

void turn_around(Unit& u) {
  u.facing = 1 - u.facing;
}

// Counts on the shared battle frame, so the wait for a skill's first beat depends on when it was
// cast. k must not be 0.
bool every_frame(const Game& g, std::int64_t k) {
  return g.battle.shijian % k == 0;
}

void set_mode_of_all(Game& g, std::string_view kind, std::string_view mode, std::int64_t life) {
  for (auto& e : g.battle.ufo) {
    if (e.kind != kind) continue;
    if (e.extras.empty()) {
      e.extras.emplace_back(std::string(mode));
    } else {
      e.extras[0] = std::string(mode);
    }
    e.life = life;
  }
}

void draw_on_hero(Game& g, std::int64_t l, std::string_view sprite_name, double xx, double yy,
                  double dx, double dy, double angle) {
  const Image* img = find_sprite(g, sprite_name);
  const Unit* u = unit_at(g, l);
  if (!img || !*img || !u) return;
  const bool right = u->facing == 1;
  // Mirrors the left edge: with dx 50 and a picture 40 wide it covers 50 to 90 of the square
  // facing right, and 30 to 70 facing left.
  const double x = right ? xx + dx : xx + 120 - dx - img->w;
  const double y = yy + dy;
  const Image pic = right ? *img : 反(*img);
  if (angle == 0) {
    g.p().draw(pic, x, y);
    return;
  }
  const Turned t = 转动(pic, right ? angle : -angle, x, y);
  g.p().draw(t.image, t.rect.x, t.rect.y);
}

}  // namespace vk
