// The boss binding as it was first written: quadratic, but plainly right.  The timedemo times
// it against the one-walk binding, and the tests check both leave the same list and units.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "battle/state.h"
#include "shell/hud.h"

namespace bench {

// The boss binding as it was first written, for comparison: a walk of the earlier entries and a
// walk of the unit list for every entry.
inline void rebind_per_entry(vk::Battle& b) {
  for (std::size_t k = 0; k < b.boss.size();) {
    vk::BossEntry& e = b.boss[k];
    std::size_t taken = 0;
    for (std::size_t j = 0; j < k; ++j) taken += b.boss[j].name == e.name ? 1 : 0;
    std::int64_t found = -1;
    for (std::size_t i = 0; i < b.单位.size(); ++i) {
      if (b.单位[i].side > 0 || b.单位[i].name != e.name) continue;
      if (taken == 0) {
        found = static_cast<std::int64_t>(i);
        break;
      }
      --taken;
    }
    if (found < 0) {
      b.boss.erase(b.boss.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    e.index = found;
    vk::Unit& boss = b.单位[static_cast<std::size_t>(found)];
    boss.hp = std::min(boss.hp, boss.max_hp);
    if (k > 0) vk::nudge_apart(boss, b.单位[static_cast<std::size_t>(b.boss[k - 1].index)]);
    ++k;
  }
}

}  // namespace bench
