/*
 * Returns a fixed table pairing each boss family's name with its two registration functions; being
 * static, it outlives the returned span.
 */
#include "stages/bosses/families.h"

#include <array>

namespace vk {

std::span<const BossFamily> boss_families() {
  static constexpr std::array<BossFamily, 3> kFamilies = {{
      {"earth", add_earth_boss_rows, add_earth_boss_effects},
      {"underworld", add_underworld_boss_rows, add_underworld_boss_effects},
      {"heaven", add_heaven_boss_rows, add_heaven_boss_effects},
  }};
  return kFamilies;
}

}  // namespace vk
