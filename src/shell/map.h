// The world map: three stacked worlds (heaven above earth above the underworld) and the hidden
// pair behind "混沌之门".  Arriving writes every slot to disk; the player moves between stage
// labels, changes worlds and enters a stage.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vk {

struct Game;

// A stage on a map (`stage_entry`).
struct MapStageEntry {
  std::string name;
  int x = 0, y = 0;  // label
  Rgb colour;        // label colour
  // The stage picture keeps the numbering of the world it came from, even while the hidden side
  // swaps the lists.
  int picture_world = 0;
  int picture_position = 0;
};

struct MapState {
  bool needs_build = true;  // start-up marks the maps for building; the title builds them
  // `关图`: the stage lists of worlds 0..4 (the hidden side swaps 0 with 3 and 2 with 4).
  std::array<std::vector<MapStageEntry>, 5> 关图;
  // `大关图`: heaven, earth, underworld, gate, palace.
  std::array<Image, 5> 大关图;
  std::array<std::vector<Image>, 5> pictures;  // stage pictures by world and position, on first use
  std::array<Image, 3> defeat;                 // "结算" + world + ".0": loaded on first use
  // Which `大关图` picture the three stacked screens show, top to bottom.
  std::array<int, 3> stack{0, 1, 2};
  double offset = 0;  // vertical offset of the stack: +756 heaven, 0 earth, -756 underworld

  int selected = 0;              // position in the current world
  bool gate_underworld = false;  // "幽冥令牌" carried
  bool gate_heaven = false;      // "通天令" carried
  std::int64_t typewriter = 0;
  std::int64_t world_change = 0;  // +42 going up, -42 going down, 0 still
  std::int64_t entering = 0;      // -20 after G, counts up to 11 (skipping 0)
  std::int64_t frame = 0;         // -1 on arrival: no doors (after a battle or a loaded slot)
  bool doors = false;
  bool hidden_side = false;
  bool returning = false;  // the world change back from the hidden side is running
  bool fade_held = false;  // after the first arrival from the title, until W, S or G is used
  std::string destination;
};

// Fills the stage lists and loads the world pictures (once); ends the hidden side.
void build_world_maps(Game& g);

// The frontier position of a world: its frontier, + 3 in heaven, within the list.
int frontier_position(const Game& g, int world);
// Whether a stage may be selected: up to the frontier (+ 3 in heaven); the arena is always open.
bool stage_open(const Game& g, int world, int position);
// The open stage nearest to the selected one in the direction of `key` (A, D, W or S), or -1.
int nearest_stage(const Game& g, Key key);

// Arrival (the first entry from the title and every return from a battle).
void map_arrive(Game& g);
// One frame of the map: keys, drawing, world changes.  Answers true when a destination is set
// and the map is to be left for it (after the fade-out).
bool map_frame(Game& g);
// G on the selected stage: sets the destination, or refuses, or switches the hidden side.
void choose_stage(Game& g);
// "混沌之门": into the hidden side, or back.
void toggle_hidden_side(Game& g);

// The map loop, run after a save is chosen; returns when the game goes back to the title.
void map_loop(Game& g);

// The dump's `map` section.
nlohmann::json map_dump(const Game& g);
// Adds `slots`, `progress`, `saved_progress`, `world` and `map` to a state dump.
void add_outer_loop_dump(const Game& g, nlohmann::json& j);

}  // namespace vk
