// Backend-independent pieces of the platform layer.
#include <cmath>
#include <numbers>

#include "platform/platform.h"

namespace vk {

namespace {
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "up", "down", "left", "right",
    "kp0", "kp1", "kp2", "kp3", "kp4", "kp5", "kp6", "kp7", "kp8", "kp9",
    "kp_period", "kp_plus", "kp_minus", "kp_multiply",
    "f11"};
}  // namespace

std::string_view key_name(Key k) {
  const auto i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount ? kKeyNames[i] : std::string_view("?");
}

bool key_from_name(std::string_view name, Key& out) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) {
      out = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

Rect rotated_bounds(const Image& img, double degrees, double centre_x, double centre_y) {
  const double rad = degrees * std::numbers::pi / 180.0;
  const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const double w = img.w * c + img.h * s;
  const double h = img.w * s + img.h * c;
  return Rect{centre_x - w / 2, centre_y - h / 2, w, h};
}

}  // namespace vk
