// Setting a stage up for battle: music, pictures, backdrop, floor line, waves, doors, traps,
// platforms, flags and the hero units; and the places a battle can be set up in by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct Game;
struct HiddenDoor;

// Sets stage `stage` of world `g.session.大关` up for the heroes of `g.session.玩家`.  False
// (and nothing changed) for a stage the table does not know.
bool set_up_stage(Game& g, const std::string& stage);

// The stage's pictures: `count` tiles named stem + 1..count + ".png" at 1344 x 756.
void load_tiles(Game& g, std::string_view stem, int count);
// `count` copies of stem + ".png" at 1344 x 756 as the tiles.
void load_tile_copies(Game& g, std::string_view stem, int count);
// One picture as the only tile, at its own size.
void load_tile_file(Game& g, std::string_view file, int w, int h);
// The backdrop of a theme ("空": none).
void load_backdrop(Game& g, std::string_view theme, bool fixed, int margin = 0);

// Going through a hidden door (W pressed by hero 1 inside it): the doors to "刑天狱" and
// "Grelvik狱" take a "阎罗令" from the first bag holding one, and do nothing without it.
void enter_hidden_door(Game& g, const HiddenDoor& door);

// --- Places a battle can be set up in by name (--battle and the stage tour) -------------------
//
// A stage row; a place behind a door ("龙宫", "刑天狱", "五官" ...); an area reached by climbing
// or falling ("鹊桥", "活大地狱", "东天王殿" ...); or a floor of the pagoda, "玲珑宝塔:N".

// The world a place is set up in: `world` for a stage that stands in it, else the stage
// table's (for a place behind a door or a transfer, its way in's).  Empty for an unknown name.
std::optional<int> destination_world(std::string_view name, std::optional<int> world);
// Sets the place up exactly as the way there does: its stage, then the door, transfer or climb
// (without the fade).  The heroes come from `g.session.玩家`.  False for an unknown name (or a
// floor the pagoda does not have).
bool set_up_destination(Game& g, std::string_view name, std::optional<int> world = std::nullopt);

struct Destination {
  std::string name;
  int world = 0;
};
// Every stage row, every place behind a door, every transfer area and the pagoda's boss floors.
std::vector<Destination> tour_destinations();

}  // namespace vk
