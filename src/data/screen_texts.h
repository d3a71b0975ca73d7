// The fixed numbers and texts of the three screens opened inside a battle: the bag, the skill
// and talent shop, and the settings menu.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vk::data {

// --- Bag ------------------------------------------------------------------------------------

// Cells drawn and cells the cursor may reach.
inline constexpr int kBagCellsDrawn = 38;
inline constexpr int kBagCellsReachable = 36;
inline constexpr int kBagColumns = 6;
inline constexpr int kFurnacePlaces = 3;

// Frames a pet release waits for its second press.
inline constexpr std::int64_t kReleaseWait = 20;

// Frames a speed run may take; the boot's tooltip counts down what is left.
inline constexpr std::int64_t kSpeedRunFrames = 1000000;

// Souls above which the no-damage marker names a price it will still refuse.
inline constexpr std::int64_t kStockingPriceShown = 100000;

// What J says about the items that cannot be sold.
struct UnsellableTip {
  std::string_view item, tip;
};
extern const std::array<UnsellableTip, 4> kUnsellableTips;

// The costume display cycle 0 -> 2 -> 3 -> 1 -> 0 and the tip of each setting.
extern const std::array<int, 4> kCostumeNext;
extern const std::array<std::string_view, 4> kCostumeTips;

extern const std::array<std::string_view, 4> kBagHints;

// --- Skills and talents ---------------------------------------------------------------------

// Souls for the skill at each position of a hero's row.
extern const std::array<std::int64_t, 10> kSkillPrices;
// The tenth skill is sold only while a hero of the save wears these wings.
inline constexpr std::string_view kTenthSkillWings = "转轮之翼";

// The next talent level costs kTalentBasePrice x 2^level, or kTalentDearPrice once that would
// pass kTalentPriceCeiling.
inline constexpr std::int64_t kTalentBasePrice = 1000;
inline constexpr std::int64_t kTalentPriceCeiling = 1000000;
inline constexpr std::int64_t kTalentDearPrice = 10000000;

// The text of a talent's next level: prefix + (base + step x level) + suffix.
struct TalentNextText {
  std::string_view prefix;
  std::int64_t base, step;
  std::string_view suffix;
};
extern const std::array<TalentNextText, 5> kTalentNextTexts;

// Key labels of the ten skill positions, per player.
extern const std::array<std::array<std::string_view, 10>, 2> kSkillKeyLabels;

struct SkillDescription {
  std::string_view skill, text;
};
extern const std::array<SkillDescription, 50> kSkillDescriptions;
// The description of a skill ("" for an unknown name).
std::string_view skill_description(std::string_view skill);

// Characters that flicker through the descriptions: nineteen of them.
extern const std::array<std::string_view, 19> kFlickerChars;

inline constexpr int kSkillRowsShown = 5;

// --- Settings -------------------------------------------------------------------------------

extern const std::array<std::string_view, 11> kSettingsEntries;

}  // namespace vk::data
