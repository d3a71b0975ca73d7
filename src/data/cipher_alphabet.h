// `hua`, the cipher alphabet: the only characters keys and filler characters are made of.
#pragma once

#include <string_view>

namespace vk::data {

// 470 distinct CJK characters in a fixed order, as UTF-8.  Saves depend on it: never change it.
// It holds no blank, no "犇" and none of the characters that give a save file its structure
// ("芬", "壹", "駝", "獁", "尤", "蒂" and the header and trailer marks).
extern const std::string_view hua;

}  // namespace vk::data
