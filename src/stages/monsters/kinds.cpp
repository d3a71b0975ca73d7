/*
 * Finds a unit's walking speed and contact damage by its name, in a table built on the first call.
 * An index still outside the list, or a name the table lacks, gets the unlisted kind's values.
 */
#include "app/game.h"
#include "data/monster_kinds.h"
#include "stages/spawning.h"

namespace vk {

KindValues xsandsh(Game& g, std::int64_t l) {
  static const NameMap<KindValues> kinds = [] {
    NameMap<KindValues> m;
    for (const auto& k : data::kMonsterKinds) {
      m.emplace(std::string(k.name), KindValues{k.walk_speed, k.hit_damage});
    }
    return m;
  }();
  const auto& units = g.battle.单位;
  // A negative index counts from the end: -1 is the unit just made.
  const auto n = static_cast<std::int64_t>(units.size());
  // With 3 units, -1 becomes 2, while -4 stays negative.
  if (l < 0) l += n;
  if (l < 0 || l >= n) return {data::kUnlistedKind.walk_speed, data::kUnlistedKind.hit_damage};
  const auto it = kinds.find(units[static_cast<std::size_t>(l)].name);
  if (it == kinds.end()) return {data::kUnlistedKind.walk_speed, data::kUnlistedKind.hit_damage};
  return it->second;
}

}  // namespace vk
