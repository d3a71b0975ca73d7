#include "stages/bosses/underworld/common.h"

#include <cmath>

#include "app/game.h"
#include "battle/attacks.h"
#include "battle/units.h"
#include "effects/monster_side/families.h"
#include "stages/monsters/moves.h"
#include "stages/spawning.h"

namespace vk::underworld {

bool every(Game& g, Unit& u, std::string_view status, std::int64_t period) {
  return cooldown_over(g, u, status, period, period);
}

std::int64_t hero_in_span(const Game& g, std::int64_t l, double left, double right, double below,
                          double above) {
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return -1;
  const Unit& h = g.battle.单位[static_cast<std::size_t>(t)];
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  const bool inside =
      h.x >= left && h.x <= right && h.height > u.height - below && h.height < u.height + above;
  return inside ? t : -1;
}

std::int64_t hero_in_reach(const Game& g, std::int64_t l, double front, double back, double below,
                           double above) {
  const Reach r = 给范围(g, l);
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  const double left = u.facing == 1 ? r.left - back : r.left - front;
  const double right = u.facing == 1 ? r.right + front : r.right + back;
  return hero_in_span(g, l, left, right, below, above);
}

void pull_heroes(Game& g, std::int64_t l) {
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  const double height = u.height, x = u.x;
  for (Unit& h : g.battle.单位) {
    if (h.hero()) pull_toward(h, height, x);
  }
}

bool room_for_more(const Game& g) {
  return g.battle.单位.size() + static_cast<std::size_t>(g.battle.贰) < kUnitCap;
}

std::int64_t summon(Game& g, double x, std::string_view name, std::int64_t life,
                    std::int64_t size) {
  if (!room_for_more(g)) return -1;
  auto& units = g.battle.单位;
  const std::size_t before = units.size();
  造怪(g, 1, x, life, 0, name, 0, size);
  if (units.size() == before) return -1;
  return static_cast<std::int64_t>(units.size()) - 1;
}

void add_boss_entry(Game& g, std::int64_t l) {
  g.battle.boss.push_back({g.battle.单位[static_cast<std::size_t>(l)].name, l});
}

bool remove_first(Game& g, std::string_view name, std::int64_t& l) {
  const auto& units = g.battle.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (static_cast<std::int64_t>(i) == l || units[i].side > 0 || units[i].name != name) continue;
    remove_unit(g, static_cast<std::int64_t>(i));
    if (static_cast<std::int64_t>(i) < l) --l;
    return true;
  }
  return false;
}

}  // namespace vk::underworld
