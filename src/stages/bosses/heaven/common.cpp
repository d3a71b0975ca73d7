/*
 * Carries out the area strikes, hero-wide statuses, target searches and launches that heavenly
 * bosses call from their moves and effect steps. Units are addressed by their index in
 * g.battle.单位, and the searches answer -1 when nobody qualifies, so callers test the sign before
 * indexing. The strikes and launches change the game directly and report nothing back.
 */
#include "stages/bosses/heaven/common.h"

#include <vector>

#include "effects/monster_side/families.h"

namespace vk::heaven {

void pillar_erupts(Game& g, std::size_t l, std::string_view into, std::int64_t damage) {
  quake(g, 10);
  play(g, "水魔爆");
  Effect& e = g.battle.ufo[l];
  turn_into(e, into, 21);
  const double height = e.height, x = e.x;
  std::int64_t targets[2];
  int n = 0;
  for (std::int64_t h = 0; h <= (g.battle.贰 == 1 ? 1 : 0); ++h) {
    if (h >= unit_count(g)) break;
    const Unit& u = unit_ref(g, h);
    // The span is lopsided because 邪唐僧 plants his pillar 30 left of the hero: for a hero at 500
    // the pillar stands at 470 and covers 360 to 640, which is 140 either way.
    if (u.hero() && u.x > x - 110 && u.x < x + 170 && u.height < height) targets[n++] = h;
  }
  for (int i = 0; i < n; ++i) {
    // Looked up afresh for each target, so a list changed by the previous strike leaves no stale
    // index.
    const std::int64_t last = unit_count(g) - 1;
    const bool monster = last >= 0 && unit_ref(g, last).side <= 0;
    strike_hero(g, targets[i], damage, -1, monster ? last : -1);
  }
}

void give_heroes(Game& g, std::string_view status, std::int64_t frames) {
  for (auto& u : g.battle.单位) {
    if (u.hero()) add_status(u, status, frames);
  }
}

void silence_heroes(Game& g, std::int64_t frames) {
  give_heroes(g, "沉默", frames);
  give_heroes(g, "沉默符号", frames);
}

std::int64_t hero_in_reach(const Game& g, std::int64_t l, double forward, double below,
                           double above, double behind) {
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return -1;
  Span s = reach_forward(g, l, forward);
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  if (u.facing == 1) {
    s.left -= behind;
  } else {
    s.right += behind;
  }
  const Unit& h = g.battle.单位[static_cast<std::size_t>(t)];
  if (h.x > s.left && h.x < s.right && h.height > u.height - below && h.height < u.height + above) {
    return t;
  }
  return -1;
}

std::int64_t random_other_unit(Game& g) {
  std::vector<std::int64_t> others;
  const auto& units = g.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].side != 0) others.push_back(static_cast<std::int64_t>(i));
  }
  // Keeps randint from being asked for the empty range 0 to -1.
  if (others.empty()) return -1;
  return others[static_cast<std::size_t>(
      g.randint(0, static_cast<std::int64_t>(others.size()) - 1))];
}

void aimed_from(Game& g, std::int64_t l, std::string_view kind, double dh, double dx, double k) {
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return;
  const Unit& u = unit_ref(g, l);
  const Unit& h = unit_ref(g, t);
  const double height = u.height + dh, x = u.x + dx;
  const double run = jdz(h.x - x);
  if (run <= 0.1) return;
  const int dir = x < h.x ? 1 : 0;
  // Both parts are divided by the same k, which keeps the shot pointed at the hero. A run of 400
  // and a drop of 100 with k = 200 give ax 2 and ay −0.5, passed on halved as 1 and −0.25.
  const double ax = run / k;
  double ay = jdz(h.height - height) / k;
  if (height > h.height) ay = -ay;
  add_effect(g, height, x, kind, dir, l, 300, 0, {0.0, ay / 2, ax / 2});
}

void from_a_side(Game& g, std::string_view kind, std::int64_t owner, std::int64_t life) {
  const auto height = static_cast<double>(g.randint(200, 556));
  const double cam = g.battle.zsj.x;
  if (g.randint(0, 1) == 0) {
    add_effect(g, height, cam - 30, kind, 1, owner, life, 0);
  } else {
    add_effect(g, height, cam + k总宽 + 160, kind, 0, owner, life, 0);
  }
}

}  // namespace vk::heaven
