// Item type codes, the names shown for some items, and the items with a fixed role.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vk::data {

// Type codes (`slot` of an item) and what the tooltip shows after "类型".
struct ItemType {
  std::int64_t code;
  std::string_view shown;
  int position;  // equipment position, -1 = carried only
};
extern const std::array<ItemType, 8> kItemTypes;

inline constexpr std::int64_t kTypeArmour = 0;
inline constexpr std::int64_t kTypeWeapon = 1;
inline constexpr std::int64_t kTypeAccessory = 2;
inline constexpr std::int64_t kTypeTreasure = 3;
inline constexpr std::int64_t kTypeWings = 4;
inline constexpr std::int64_t kTypeProp = 5;
inline constexpr std::int64_t kTypeFashion = 6;
inline constexpr std::int64_t kTypePet = 7;

// Equipment positions.
inline constexpr int kPosArmour = 0;
inline constexpr int kPosWeapon = 1;
inline constexpr int kPosAccessory = 2;
inline constexpr int kPosTreasure = 3;
inline constexpr int kPosWings = 4;
inline constexpr int kPosFashion = 5;
inline constexpr int kPosPet = 6;

// World words of an item's origin: 0 "阳", 1 "阴", 3 "邪", any other "天".
std::string_view world_word(std::int64_t world);

// Names the bag tooltip shows instead of the item name.
struct DisplayName {
  std::string_view item, shown;
};
extern const std::array<DisplayName, 4> kDisplayNames;

// Items with a fixed role.
inline constexpr std::string_view k天蓬号令 = "天蓬号令";
inline constexpr std::string_view k卷帘号令 = "卷帘号令";
inline constexpr std::string_view k幽冥令牌 = "幽冥令牌";
inline constexpr std::string_view k通天令 = "通天令";
inline constexpr std::string_view k阎罗令 = "阎罗令";
inline constexpr std::string_view k避水珠 = "避水珠";
inline constexpr std::string_view k万寿之桃 = "万寿之桃";
inline constexpr std::string_view k勋章 = "勋章";
inline constexpr std::string_view k黑衣诅咒 = "黑衣诅咒";          // hard-mode marker
inline constexpr std::string_view k通天之靴 = "通天之靴";          // speed-run marker and timer
inline constexpr std::string_view k通天诅咒 = "通天诅咒";          // nightmare marker
inline constexpr std::string_view k黑衣人的丝袜 = "黑衣人的丝袜";  // no-damage marker
inline constexpr std::string_view kOHH = "OHH";
inline constexpr std::int64_t kSpeedRunTimerStart = 3528;  // life field of a fresh "通天之靴"

}  // namespace vk::data
