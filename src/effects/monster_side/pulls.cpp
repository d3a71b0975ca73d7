// Family H: pulls.  They move heroes without hurting them.
#include <cmath>

#include "battle/arith.h"
#include "effects/monster_side/families.h"

namespace vk {

void pull_toward(Unit& hero, double height, double x, double scale) {
  const double dx = x - hero.x, dh = height - hero.height;
  hero.vx = std::copysign(scale * std::sqrt(0.4 * jdz(dx)), dx);
  hero.vy = std::copysign(scale * std::sqrt(jdz(dh)), dh);
}

}  // namespace vk
