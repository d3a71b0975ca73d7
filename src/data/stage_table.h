// The stage table: what every stage is made of when a battle starts on it, and the places a
// battle moves on to when the party climbs out at the top or falls out at the bottom.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vk::data {

// Flags that change how the frame loop treats a stage.
struct StageFlags {
  bool 竞技场 = false;    // the two-player arena
  bool 天王殿 = false;    // the camera stays level
  bool 玲珑宝塔 = false;  // the pagoda: floors on one screen
  bool 九重天 = false;    // the vertical stage
  bool 八仙 = false;      // the boat stage
};

struct StageRow {
  std::string_view name;
  int world = 0;  // `大关`: 0 earth, 1 underworld, 2 heaven (the final palace and the speed-run
                  // ending count as heaven)
  std::string_view music;  // file, looped
  // Stage images: `images` files named name + 1..n + ".png" at 1344 x 756, unless `image_file`
  // names one special picture with its own size.
  int images = 1;
  std::string_view image_file;
  int image_w = 1344, image_h = 756;
  std::string_view backdrop;        // theme word; "空" = no backdrop, level camera
  bool backdrop_static = false;     // drawn once at a fixed place instead of scrolling
  int backdrop_margin = 0;          // the backdrop is (1344 + m) x (756 + m)
  std::vector<std::int64_t> waves;  // sub-waves per screen
  std::int64_t floor_line = 200;    // `dbb`
  StageFlags flags;
};

// Every stage a battle can start on, in the order of the worlds.  "牛魔谷" has two rows (earth
// and underworld).
extern const std::vector<StageRow> kStages;

// The row of `name` in `world`; when the stage has no row in that world, its first row; null for
// an unknown name.
const StageRow* find_stage(std::string_view name, int world);
// The row of `name` that a battle started by name alone uses: the first ("牛魔谷" is the earth
// stage).
const StageRow* find_stage(std::string_view name);

// The pagoda's 24 floors, and the four boss floors a speed run keeps.
extern const std::vector<std::int64_t> k玲珑宝塔层;
extern const std::vector<std::int64_t> k玲珑宝塔速通层;

// Where a party that climbs out at the top or falls out at the bottom goes.
enum class TransferTrigger { Rising, Falling };
struct TransferRow {
  TransferTrigger trigger;
  std::string_view from;       // stage the party is on
  std::string_view to;         // stage it moves to
  std::string_view tile_stem;  // tiles tile_stem + 1..tiles + ".png"
  int tiles = 1;
  std::string_view backdrop;  // file stem
  bool backdrop_static = true;
  std::vector<std::int64_t> waves;
  std::string_view music;   // "" keeps the music playing
  bool rising_hop = false;  // heroes leave with `vy` 9
  bool 天王殿 = false;
};
extern const std::vector<TransferRow> kTransfers;

// The top a rising hero must pass to climb out.
inline constexpr double kTop = 2413;
inline constexpr double kTop玲珑宝塔 = 1314;

}  // namespace vk::data
