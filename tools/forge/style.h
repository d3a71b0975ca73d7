// The house style shared by every painter: world palettes, paper-cut fills (flat colour, a
// highlight along the top, a shade along the bottom, an ink outline), limbs, soft shadows and
// the element colours.  Figures, creatures, items and scenes all draw through these, so the set
// reads as one hand.
#pragma once

#include <string_view>

#include "kit.h"

namespace vk::forge {

// World 0 earth, 1 underworld, 2 heaven, 3 the evil and final foes.
struct WorldPalette {
  Colour main;    // the dominant body colour
  Colour second;  // a second region
  Colour accent;  // trims, eyes, ornaments
  Colour dark;    // deep shade
  Colour light;   // bright highlights
};
WorldPalette world_palette(int world);
// The colour an item of this world wears: 阳 green, 阴 purple, 天 gold, 邪 grey.
Colour item_world_colour(int world);

// Elements, read off a name's characters.
enum class Element {
  None,
  Fire,
  Ice,
  Water,
  Thunder,
  Poison,
  Earth,
  Wood,
  Light,
  Dark,
  Wind,
  Blade,
  Arrow
};
Element element_of(std::string_view name);
Colour element_colour(Element e);

// Fills the current path as a paper cut: `fill` with a lighter band at the top, a darker one
// at the bottom (between y0 and y1, the shape's extent) and an ink outline of width `line`.
// The path is consumed.
void cut(cairo_t* cr, const Colour& fill, double line, double y0, double y1);
// The same with the extent read from the path.
void cut(cairo_t* cr, const Colour& fill, double line);
// Strokes the current path twice: ink of width `outer`, then colour c of width `inner` over it.
// The path is consumed.
void inked_stroke(cairo_t* cr, double outer, double inner, const Colour& c);
// A limb: an inked stroke of width w from (x0, y0) to (x1, y1), round caps.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Colour& c,
          double line);
// A curved limb through a control point.
void limb_curve(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1,
                double w, const Colour& c, double line);
// A soft oval shadow on the ground.
void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A thin light stroke along part of a shape: the sheen of paper under lamplight.
void sheen(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1, double w,
           double alpha);
// An eye looking right: white, ink pupil, a glint.
void eye(cairo_t* cr, double x, double y, double r, const Colour& iris = palette::kInk);
// The swirl of a yin-yang disc of radius r at (cx, cy): the `dark` half and the two eyes, drawn
// over a disc already painted in `light`.
void yin_yang(cairo_t* cr, double cx, double cy, double r, const Colour& dark, const Colour& light);
// The grain of rice paper: short faint strokes in `shade` across `area`, seeded by `seed`, with
// alphas between alpha_lo and alpha_hi; `density` scales the number of strokes.
void paper_grain(cairo_t* cr, std::string_view seed, const Box& area, double density,
                 const Colour& shade, double alpha_lo, double alpha_hi);
// A seal-red stamp with brush characters.
void stamp(cairo_t* cr, std::string_view text, const Box& b, const Colour& colour);
// Hue-shift a colour a little, seeded by a name (keeps families apart within a category).
Colour vary(const Colour& c, std::string_view name, double amount);
// The colour a name's words suggest (血 red, 霜 frost, 紫 violet, 墨 ink ...), or `fallback`.
Colour keyword_colour(std::string_view name, const Colour& fallback);

}  // namespace vk::forge
