// The mana of every hero skill, and the fixed durations the skills leave to us, each with the
// reason it has the value it has.  Data only: casting reads it, the README lists it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vk::data {

// One skill's mana.  A cast needs `threshold` mana and takes `cost`; a skill whose form changes
// with a bow (of "沙悟净") needs `bow_threshold` and takes `bow_cost` with one (0: as without).
// `second_cost` is the price of the skill's cheaper second form, where it has one (the leap of
// "龙形剑" in sword form, the flip of "阴阳变").
struct SkillMana {
  std::string_view hero, skill;
  std::int64_t threshold, cost;
  std::int64_t bow_threshold, bow_cost;
  std::int64_t second_cost;
  std::string_view reason;
};

// By hero in the order of `k四人` and by skill in the order of `k技名`.
extern const std::array<std::array<SkillMana, 10>, 5> kSkillMana;

// Fixed durations in frames (60 a second).
struct SkillDuration {
  std::string_view name;
  std::int64_t frames;
  std::string_view reason;
};
extern const std::array<SkillDuration, 6> kSkillDurations;
// The frames of one of them by name; 0 for a name that is not listed.
std::int64_t skill_duration(std::string_view name);

// The names the durations are listed under.
inline constexpr std::string_view k嗜血火眼时长 = "嗜血火眼";
inline constexpr std::string_view k灼心时长 = "灼心";
inline constexpr std::string_view k火魔斩无敌 = "火魔斩一段无敌";
inline constexpr std::string_view k火猿无敌 = "火猿出击无敌";
inline constexpr std::string_view k垂射时长 = "垂射";
inline constexpr std::string_view k紧箍咒时长 = "特紧箍咒";

}  // namespace vk::data
