// The world maps: the stages of each world with their labels, and the map pictures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk::data {

// One stage on a world map (`stage_entry`): its name and where its label stands, with the colour
// word of the label ("绿", "蓝", "粉", "灰", "红", "紫", "黄").
struct MapStage {
  std::string_view name;
  int x;
  int y;
  std::string_view colour;
};

// `关图` as the game starts: worlds 0 earth, 1 underworld, 2 heaven, then the two hidden worlds,
// 3 the gate and 4 the final palace.  A stage's position in its list is its map position.
extern const std::array<std::vector<MapStage>, 5> k关图;

inline constexpr int kWorldCount = 5;
// In heaven the first three stages are open side stages: its frontier counts from position 3.
inline constexpr int kHeavenOffset = 3;

// The number n of the stage picture "zm" + (world + 1) + "." + n + ".png": position + 1, except in
// heaven, where it is position - 2 (so heaven's pictures run from -2 to 13).
int stage_picture_number(int world, int position);
std::string stage_picture_stem(int world, int position);
// The background of world w: "zm" + (w + 1): earth 1, underworld 2, heaven 3, gate 4, palace 5.
std::string world_picture_stem(int world);
// The music of the map in world 0, 1 or 2: "BGM" + (world + 1) + ".mp3".
std::string map_music_file(int world);

// The world frontiers a won stage moves are kept per world; these are the largest frontiers that
// can be reached (earth stops below its arena, heaven's counts from position 3).
inline constexpr std::array<std::int64_t, 3> kFrontierLimits{10, 11, 12};

}  // namespace vk::data
