// The lists personal names of pets are drawn from.
#pragma once

#include <array>
#include <string_view>

namespace vk::data {

// Surnames, one or two characters; common ones stand several times so they come up more often.
extern const std::array<std::string_view, 136> k姓;
// Given-name parts, one or two characters.
extern const std::array<std::string_view, 159> k名;

}  // namespace vk::data
