// Texts of the title screen.
#pragma once

#include <array>
#include <string_view>

namespace vk::data {

// "关于作者": one of these lines is shown at random.
extern const std::array<std::string_view, 6> k关于作者;

}  // namespace vk::data
