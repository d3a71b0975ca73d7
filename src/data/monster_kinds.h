// The kind table `xsandsh`: each monster kind's walking speed (its top speed) and the damage of
// its contact blow.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vk::data {

struct MonsterKind {
  std::string_view name;
  double walk_speed;
  std::int64_t hit_damage;
};

// What a kind the table does not list walks and hits with.
inline constexpr MonsterKind kUnlistedKind = {"", 2, 5};

// Every listed kind, one row each.
extern const std::vector<MonsterKind> kMonsterKinds;

// Contact damages shared by the kinds of one group: one value per group, the same for every kind
// in it.
inline constexpr std::int64_t kGroup1 = 1200;   // heaven's sword soldiers and their like
inline constexpr std::int64_t kGroup2 = 1400;   // spear soldiers
inline constexpr std::int64_t kGroup3 = 3000;   // heaven's generals and the eight immortals
inline constexpr std::int64_t kGroup4 = 2500;   // the heavenly kings' guard
inline constexpr std::int64_t kGroup5 = 1800;   // hammer soldiers and the fire and snow balls
inline constexpr std::int64_t kGroup6 = 2200;   // the dog and bull demons
inline constexpr std::int64_t kGroup7 = 4000;   // the last immortal
inline constexpr std::int64_t kGroup8 = 3000;   // the eastern guard and the centipede
inline constexpr std::int64_t kGroup9 = 5000;   // the pagoda's guards and the hound's masters
inline constexpr std::int64_t kGroup10 = 6000;  // the pagoda's bosses
inline constexpr std::int64_t kGroup11 = 9000;  // the evil pig
inline constexpr std::int64_t kGroup12 = 9000;  // the evil monkey and dragon

}  // namespace vk::data
