// Numbers read from command-line values, settings and scripts.
#pragma once

#include <charconv>
#include <string_view>

namespace vk {

// The whole of `s` is a number of type T (no sign for unsigned T, no spaces, no leftovers).
template <class T>
bool parse_number(std::string_view s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace vk
