// The eight pet lines: four forms each, the levels at which a pet grows into its next form, and
// the multiplier that turns a pet's level into its attack.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vk::data {

struct PetLineRow {
  std::string_view line;                  // our own short name of the line
  std::array<std::string_view, 4> forms;  // form 0 (level 1), then forms 1, 2, 3
  std::int64_t multiplier;                // attack = level × multiplier
};

extern const std::array<PetLineRow, 8> kPetLines;

// The level at which form i + 1 is reached.
inline constexpr std::array<std::int64_t, 3> kPetEvolveLevels = {75, 150, 250};
inline constexpr std::int64_t kPetLevelCap = 300;
// The multiplier of a kind that belongs to no line.
inline constexpr std::int64_t kPetDefaultMultiplier = 42;

}  // namespace vk::data
