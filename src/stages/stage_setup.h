// Setting a stage up for battle: music, pictures, backdrop, floor line, waves, flags and the
// hero units.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

struct Game;
struct HiddenDoor;

// Sets stage `stage` of world `g.session.大关` up for the heroes of `g.session.玩家`.  False
// (and nothing changed) for a stage the table does not know.
bool set_up_stage(Game& g, const std::string& stage);

// The stage's pictures: `count` tiles named stem + 1..count + ".png" at 1344 x 756.
void load_tiles(Game& g, std::string_view stem, int count);
// One picture as the only tile, at its own size.
void load_tile_file(Game& g, std::string_view file, int w, int h);
// The backdrop of a theme ("空": none).
void load_backdrop(Game& g, std::string_view theme, bool fixed, int margin = 0);

// Going through a hidden door: the secret area's scenery and the reset of the battle lists.
void enter_hidden_door(Game& g, const HiddenDoor& door);

}  // namespace vk
