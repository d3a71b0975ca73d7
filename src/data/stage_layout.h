// The fixed layout of the stages: traps and props placed at set-up, platforms, hidden doors,
// and the scenery of the places the doors lead to.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vk::data {

// `count` props of one kind at heights `height` and x = x0, x0 + 40, ...  Ceiling spikes take a
// random -10..10 on their height when placed.
struct TrapRow {
  std::string_view kind;
  double height = 0;
  double x0 = 0;
  int count = 1;
};

// A platform [height, x, image, width, dir, extra]; `x_jitter` above 0 adds a random
// -x_jitter..x_jitter to x when it is placed.
struct PlatformSeed {
  std::string_view image;
  double height = 0;
  double x = 0;
  double width = 240;
  int dir = 1;
  int x_jitter = 0;
};

struct StageLayout {
  std::string_view stage;
  std::vector<TrapRow> traps;
  std::vector<PlatformSeed> platforms;
};

extern const std::vector<StageLayout> kLayouts;
const StageLayout* find_layout(std::string_view stage);

// The ceiling spikes' height before their random -10..10.
inline constexpr double kCeilingSpikeHeight = 846;

// A hidden door placed at set-up: heights and x both inclusive.
struct DoorRow {
  std::string_view stage;
  double height_low = 0, height_high = 0;
  double x_low = 0, x_high = 0;
  std::string_view destination;
};
extern const std::vector<DoorRow> kDoors;

// The scenery, tune and waves of a place behind a door.
struct DestinationRow {
  std::string_view name;
  std::string_view tile_stem;  // tiles tile_stem + 1..tiles + ".png"
  int tiles = 1;
  std::string_view backdrop;  // file stem
  bool backdrop_static = false;
  std::string_view music;  // "" keeps the tune playing
  bool music_once = false;
  std::vector<std::int64_t> waves{1};
  bool kings_off = false;         // the camera follows the heroes up again
  std::string_view reached_from;  // the stage whose door leads here
};
extern const std::vector<DestinationRow> kDoorDestinations;
const DestinationRow* find_destination(std::string_view name);

// Doors that need the judge's token "阎罗令" (used up on the way through).
bool door_needs_token(std::string_view destination);

// The spiral hub's door: the places its arrow points to, in turn.
inline constexpr std::string_view k螺旋门[] = {"五官", "卞城", "泰山", "都市", "平等"};

}  // namespace vk::data
