#include "battle/attacks.h"

#include <cstdlib>

#include "app/game.h"

namespace vk {

Reach 给范围(const Game& g, std::int64_t l) {
  const Unit& u = g.battle.单位.at(static_cast<std::size_t>(l));
  if (u.facing == 1) return {u.x - 20, u.x + 110};
  return {u.x - 100, u.x + 30};
}

bool 可攻(const Game& g, std::int64_t attacker, std::int64_t target) {
  const auto& units = g.battle.单位;
  const auto n = static_cast<std::int64_t>(units.size());
  if (attacker < 0 || attacker >= n || target < 0 || target >= n) return false;
  const int a = units[static_cast<std::size_t>(attacker)].side;
  const int t = units[static_cast<std::size_t>(target)].side;
  return t <= 0 && std::abs(t) != a;
}

// Seam: the basic attack and its combo arrive with the blows they deal.
void 攻击(Game&, std::int64_t) {}
void 连普攻(Game&, std::int64_t) {}

}  // namespace vk
