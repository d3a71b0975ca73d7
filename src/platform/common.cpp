// Backend-independent pieces of the platform layer.
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/platform.h"

namespace vk {

namespace {
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "up", "down", "left", "right",
    "kp0", "kp1", "kp2", "kp3", "kp4", "kp5", "kp6", "kp7", "kp8", "kp9",
    "kp_period", "kp_plus", "kp_minus", "kp_multiply",
    "f11"};
// clang-format on
}  // namespace

// Indexes the table by the enum's value, so its names must stand in the order of Key. The "?" for
// a value out of range is not a name that key_from_name accepts.
std::string_view key_name(Key k) {
  const auto i = static_cast<int>(k);
  return i >= 0 && i < kKeyCount ? kKeyNames[i] : std::string_view("?");
}

// The match is exact and case-sensitive, and `out` is left alone on failure.
bool key_from_name(std::string_view name, Key& out) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) {
      out = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

namespace {

// The names point at string literals, so entries can be copied freely.
struct PhysicalName {
  PhysicalKey code;
  std::string_view name;
};

// USB usage ids of the keys a player may bind, with their names.  The game's own key names
// come first and mean the same keys.
std::vector<PhysicalName> make_physical_names() {
  std::vector<PhysicalName> t;
  static constexpr std::string_view kLetters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                  "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                  "s", "t", "u", "v", "w", "x", "y", "z"};
  // The codes run on in alphabetical order: "j", index 9, gets 4 + 9 = 13.
  for (int i = 0; i < 26; ++i) t.push_back({PhysicalKey(4 + i), kLetters[i]});
  // Zero comes last because the codes run that way: "1" is 30 and "0" is 39. Sorting this list
  // would shift every digit.
  static constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  for (int i = 0; i < 10; ++i) t.push_back({PhysicalKey(30 + i), kDigits[i]});
  static constexpr std::string_view kKeypad[] = {"kp1", "kp2", "kp3", "kp4", "kp5",
                                                 "kp6", "kp7", "kp8", "kp9", "kp0"};
  // Again zero is last: kp1 is 89 and kp0 is 98.
  for (int i = 0; i < 10; ++i) t.push_back({PhysicalKey(89 + i), kKeypad[i]});
  static constexpr std::string_view kF[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                            "f7", "f8", "f9", "f10", "f11", "f12"};
  for (int i = 0; i < 12; ++i) t.push_back({PhysicalKey(58 + i), kF[i]});
  // Keys whose codes do not follow a run. A key listed nowhere in this table has no name and
  // cannot be given in keys.conf.
  const PhysicalName rest[] = {
      {44, "space"},       {82, "up"},         {81, "down"},     {80, "left"},
      {79, "right"},       {99, "kp_period"},  {87, "kp_plus"},  {86, "kp_minus"},
      {85, "kp_multiply"}, {84, "kp_divide"},  {88, "kp_enter"}, {40, "return"},
      {41, "escape"},      {42, "backspace"},  {43, "tab"},      {45, "minus"},
      {46, "equals"},      {47, "lbracket"},   {48, "rbracket"}, {49, "backslash"},
      {51, "semicolon"},   {52, "apostrophe"}, {53, "grave"},    {54, "comma"},
      {55, "period"},      {56, "slash"},      {57, "capslock"}, {73, "insert"},
      {74, "home"},        {75, "pageup"},     {76, "delete"},   {77, "end"},
      {78, "pagedown"},    {224, "lctrl"},     {225, "lshift"},  {226, "lalt"},
      {228, "rctrl"},      {229, "rshift"},    {230, "ralt"}};
  for (const auto& r : rest) t.push_back(r);
  return t;
}

// Built on first use, so it is ready even when called while other static objects are being set up.
const std::vector<PhysicalName>& physical_names() {
  static const std::vector<PhysicalName> names = make_physical_names();
  return names;
}

// Must follow the order of PadButton's values. A list that is too short would still compile and
// leave empty names at its end.
constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames = {
    "south",       "east",       "west",        "north",         "back",           "guide",
    "start",       "left_stick", "right_stick", "left_shoulder", "right_shoulder", "dpad_up",
    "dpad_down",   "dpad_left",  "dpad_right",  "left_trigger",  "right_trigger",  "stick_left",
    "stick_right", "stick_up",   "stick_down"};

}  // namespace

// Gives an empty view, not "?", for an unknown code; callers that look the result up by name then
// find nothing.
std::string_view physical_key_name(PhysicalKey k) {
  for (const auto& n : physical_names()) {
    if (n.code == k) return n.name;
  }
  return {};
}

// `out` is written only on a match, so the return value must be checked before the code is used.
bool physical_key_from_name(std::string_view name, PhysicalKey& out) {
  for (const auto& n : physical_names()) {
    if (n.name == name) {
      out = n.code;
      return true;
    }
  }
  return false;
}

// Derived once from the name table and in its order, so a key added there shows up here without
// further work.
const std::vector<PhysicalKey>& named_physical_keys() {
  static const std::vector<PhysicalKey> keys = [] {
    std::vector<PhysicalKey> v;
    for (const auto& n : physical_names()) v.push_back(n.code);
    return v;
  }();
  return keys;
}

std::string_view pad_button_name(PadButton b) {
  const auto i = static_cast<int>(b);
  return i >= 0 && i < kPadButtonCount ? kPadButtonNames[i] : std::string_view("?");
}

// Accepts just these lower-case words. On failure `out` keeps the caller's value.
bool renderer_choice_from_name(std::string_view name, RendererChoice& out) {
  if (name == "auto") {
    out = RendererChoice::Auto;
  } else if (name == "gpu") {
    out = RendererChoice::Gpu;
  } else if (name == "software") {
    out = RendererChoice::Software;
  } else {
    return false;
  }
  return true;
}

// Looks for known software renderers anywhere in the string, because drivers add details around
// the name. The patterns must be lower case to match the lowered copy; an empty string gives
// false.
bool is_software_gl(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes outside ASCII can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string_view soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                      "swiftshader", "gdi generic", "basic render driver"}) {
    if (lower.find(soft) != std::string::npos) return true;
  }
  return false;
}

// Gives the upright box that just holds the image turned about its centre. A 100 by 40 image at 90
// degrees has c near 0 and s near 1, so the box is about 40 by 100; centred on (200, 100), its
// corner is near (180, 50).
Rect rotated_bounds(const Image& img, double degrees, double centre_x, double centre_y) {
  const double rad = degrees * std::numbers::pi / 180.0;
  // The absolute values keep the size positive in every quadrant, so the direction of the turn
  // does not matter.
  const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const double w = img.w * c + img.h * s;
  const double h = img.w * s + img.h * c;
  return Rect{centre_x - w / 2, centre_y - h / 2, w, h};
}

}  // namespace vk
