// The battle state: the unit list and the small battle lists the frame loop walks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk {

// `数值` entries: a floating number in world coordinates.
struct NumberEntry {
  double height = 0, x = 0;
  std::string text;
  std::int64_t shown = 0;
  std::string colour;  // "红", "紫", "绿" or "蓝"
  std::int64_t life = 40;
  double vy = 0;
};

struct Battle {
  std::vector<NumberEntry> 数值;
  std::int64_t 打击感 = 0;  // `hit_shake` magnitude
  std::int64_t 地震 = 0;    // `quake` frames left (kept across stages)
  std::int64_t 震 = 0;      // this frame's quake offset
};

}  // namespace vk
