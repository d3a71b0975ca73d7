// Pieces the painters share across files.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit.h"

namespace vk::forge {

// paint_figures.cpp: items worn on the hero frame (armour, weapons, wings, fashion); sprites
// on the frame (costume parts, the evil doubles and their weapons); the costume items that are
// whole bodies.  Each answers false when the name is not theirs.
bool paint_worn_item(Canvas& c, std::string_view name, std::int64_t type, int world, int owner);
bool paint_frame_sprite(Canvas& c, std::string_view name);
bool paint_costume_item_body(Canvas& c, std::string_view name);
// The hero's body and plain outfit, in frame units (120 per side).
void paint_hero_layers(cairo_t* cr, int hero);

// paint_creatures.cpp: a creature of `name` filling the canvas, facing right, feet at the
// bottom.  `world` picks the palette; `boss` makes it larger and ornate.
void paint_creature(Canvas& c, std::string_view name, int world, bool boss);
// A stage object, platform or trap; false when the name is none of these.
bool paint_stage_object(Canvas& c, std::string_view name);

// paint_effects.cpp: a glowing effect by element filling the canvas.
void paint_glow_effect(Canvas& c, std::string_view name);

}  // namespace vk::forge
