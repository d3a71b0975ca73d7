// What every stage spawns: the groups of each sub-wave, screen by screen, and the bosses.  The
// spawner reads these rows; a few stages add rules of their own in code (the final palace's
// curses, the boat's eight immortals, the judge's candles, the tower's climb, the pagoda).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vk::data {

// Where a group appears.
enum class SpawnAt {
  Given,       // at world x `x`
  ScreenPlus,  // at the current screen's left edge + `x`
  Alternate,   // at the right edge, then the left edge, by turns within one sub-wave
  Hero,        // at unit 0's x
  Spread,      // each unit at its own random x in the screen
};

// A first status of a boss: [name, frames], the frames drawn from lo..hi.
struct FirstStatus {
  std::string_view name;
  std::int64_t lo = 0, hi = 0;
};

struct SpawnGroup {
  std::string_view kind;
  std::int64_t count_lo = 1, count_hi = 1;  // a random count lo..hi per call
  SpawnAt at = SpawnAt::Alternate;
  double x = 0;
  std::int64_t life = 0;  // before the maker's world and mode factors
  std::int64_t size = 0;  // 0: the kind's own size
  bool boss = false;
  std::vector<FirstStatus> statuses;  // a boss's first statuses
  double height = 0;                  // above 0: the units are set to this height after making
  std::int64_t raised = 0;            // how many of the group take `height`; 0 = all
  bool face_left = false;
};

// The groups of one sub-wave: screen `screen`, spawned with wave code `code` (0: every code).
struct SubWave {
  int screen = 1;
  int code = 0;
  std::vector<SpawnGroup> groups;
};

struct StageWaves {
  std::string_view stage;
  int world = -1;  // `大关` for a name that stands in two worlds; -1 any
  std::vector<SubWave> subwaves;
};

// Every stage and area with a spawn branch.
extern const std::vector<StageWaves> kStageWaves;

// The rows of `stage` in `world` (a row for any world matches too); null when it spawns nothing.
const StageWaves* find_waves(std::string_view stage, int world);
// The sub-wave of a screen and wave code; null when the branch has no group for it.
const SubWave* find_subwave(const StageWaves& w, std::int64_t screen, std::int64_t code);

// The drawing size class of a monster kind (2 for the large ones, else 1).
std::int64_t kind_size(std::string_view kind);

// The first group anywhere in the tables that makes `kind` (its listed life, size and, for a
// boss, its first statuses); null for a kind no stage spawns.
const SpawnGroup* listed_group(std::string_view kind);

// The boss of "八仙过海" by visit counter 1..8 (index counter - 1).
struct Immortal {
  std::string_view kind;
  std::int64_t life = 0;
};
extern const std::array<Immortal, 8> k八仙;

// "绝境宫": the curse value of screens 1..4 (screen 5 has none).
inline constexpr std::array<std::int64_t, 4> k黑衣诅咒值 = {50, 4, 1, 2};

// "判官府", screen 5: the six candles of the judge's clock.
struct Candle {
  double height = 0;
  double x_in_screen = 0;  // added to 4 screens
  int dir = 1;
  std::int64_t life = 0;
};
extern const std::array<Candle, 6> k烛火;

// The pagoda's floors: kinds of the ordinary floor (each random 3..6), and a boss per code.
extern const std::array<SpawnGroup, 3> k玲珑宝塔小怪;
extern const std::array<SpawnGroup, 4> k玲珑宝塔首领;  // codes 2..5

}  // namespace vk::data
