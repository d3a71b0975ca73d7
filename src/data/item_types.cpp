/*
 * Holds constant type and display-name tables, and maps a world code to its word without any
 * state.
 */
#include "data/item_types.h"

namespace vk::data {

// Code 5 takes no position, so fashion, code 6, sits at position 5.
const std::array<ItemType, 8> kItemTypes = {{
    {0, "装备", 0},
    {1, "武器", 1},
    {2, "饰品", 2},
    {3, "法宝", 3},
    {4, "翅膀", 4},
    {5, "道具", -1},
    {6, "时装", 5},
    {7, "宠物", 6},
}};

const std::array<DisplayName, 4> kDisplayNames = {{
    {"通天令", "通天令牌"},
    {"清廷官帽", "傀儡帽"},
    {"黑衣人的丝袜", "黑衣丝袜"},
    {"锦镧袈裟", "锦襕袈裟"},
}};

std::string_view world_word(std::int64_t world) {
  switch (world) {
    case 0:
      return "阳";
    case 1:
      return "阴";
    case 3:
      return "邪";
    default:
      return "天";
  }
}

}  // namespace vk::data
