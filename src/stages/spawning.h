// Making monsters and bosses, and the wave spawner.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "battle/state.h"

namespace vk {

struct Game;

// `造怪`: appends `count` monsters of kind `name` at world x with `life` (after the kind's life
// overrides, the world and mode factors and a small drift per copy).  `resistance` is ignored.
void 造怪(Game& g, std::int64_t count, double x, std::int64_t life, std::int64_t defense,
          std::string_view name, std::int64_t resistance, std::int64_t size);

// `造boss`: appends one boss (three in nightmare mode) with the given first statuses, and a
// boss-list entry for each.
void 造boss(Game& g, const StatusList& statuses, double x, std::int64_t life, std::int64_t defense,
            std::string_view name, std::int64_t resistance, std::int64_t size);

// `xsandsh`: the walking speed and contact damage of the kind of unit `l`.
struct KindValues {
  double walk_speed = 2;
  std::int64_t hit_damage = 5;
};
KindValues xsandsh(Game& g, std::int64_t l);

// `刷怪`: spawns the next sub-wave of the current stage (waves.cpp).
void 刷怪(Game& g);

}  // namespace vk
