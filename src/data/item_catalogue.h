// What each item of the item table is: its type code, the world it comes from and the one hero
// who may wear it.  The loot rolls, the furnace and the forge's pictures all read it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vk::data {

struct ItemFacts {
  std::string_view name;  // as in `掉落`, same position
  std::int64_t type = 0;  // `slot` type code (kTypeArmour ... kTypePet)
  // `world` of origin: 0 "阳", 1 "阴", 2 "天", 3 "邪".  For an item that drops in more than one
  // world, the latest world it drops in (the one whose recipes use it).
  std::int64_t world = 0;
  std::string_view owner;  // '' = any hero
};

// One row per position of `掉落`; the unused id 96 has an empty name.
extern const std::array<ItemFacts, 258> k物品;

// The facts of the first item with this name, or null.
const ItemFacts* find_item(std::string_view name);

}  // namespace vk::data
