// The item table and the pet kinds.
#pragma once

#include <array>
#include <string_view>

namespace vk::data {

// 258 item names; the position is the id a save file stores.  Two names occur twice
// ("卷帘战袍" at 80 and 88, "殁雷枪" at 120 and 138); lookups take the first.
extern const std::array<std::string_view, 258> k掉落;
// The 32 pet kinds, all of them also item names.
extern const std::array<std::string_view, 32> k宠物;

}  // namespace vk::data
