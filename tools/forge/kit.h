// Shared helpers of the forge: hashing, seeded variation, the palette, cairo shapes, text
// through Pango, and PNG encoding.  Every painter builds on these, so the look of the whole set
// can be changed in one place.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vk::forge {

using Bytes = std::vector<std::uint8_t>;

// ---- hashing and seeded variation ----------------------------------------------------------

inline constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
inline constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// 64-bit FNV-1a; `h` continues an earlier hash.
std::uint64_t fnv1a(std::string_view text, std::uint64_t h = kFnvBasis);
std::uint64_t fnv1a(const Bytes& data, std::uint64_t h = kFnvBasis);
std::string hex64(std::uint64_t v);

// A small generator seeded from a name (splitmix64).  Each painter makes its own, so a picture
// depends on its name only, never on what was forged before it or on which thread forged it.
class Rng {
 public:
  explicit Rng(std::string_view seed_text) : state_(fnv1a(seed_text)) {}
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  double uniform(double lo, double hi);  // [lo, hi)
  int range(int lo, int hi);             // [lo, hi], both ends included
  double unit() { return uniform(0.0, 1.0); }

 private:
  std::uint64_t state_;
};

// ---- colours -------------------------------------------------------------------------------

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
  Colour alpha(double a2) const { return {r, g, b, a2}; }
  Colour mix(const Colour& o, double t) const;  // t = 0: this, 1: o
  Colour lighter(double t) const;               // towards white
  Colour darker(double t) const;                // towards black
  double luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

Colour rgb255(int r, int g, int b, double a = 1);
Colour hsl(double hue_degrees, double saturation, double lightness, double a = 1);

// The fixed colours of the set: ink, rice paper, vermilion seals, wood and the game's named
// colours (the numerals use those exactly).
namespace palette {
inline const Colour kInk = rgb255(28, 26, 30);
inline const Colour kInkSoft = rgb255(70, 64, 62);
inline const Colour kPaper = rgb255(242, 232, 208);
inline const Colour kPaperShade = rgb255(222, 206, 172);
inline const Colour kVermilion = rgb255(196, 48, 38);
inline const Colour kGold = rgb255(226, 178, 64);
inline const Colour kWood = rgb255(132, 82, 44);
inline const Colour kWoodDark = rgb255(86, 50, 26);
inline const Colour kWhite = rgb255(250, 250, 250);
// The game's colour names.
inline const Colour k红 = rgb255(250, 50, 50);
inline const Colour k紫 = rgb255(250, 150, 250);
inline const Colour k绿 = rgb255(150, 250, 150);
inline const Colour k蓝 = rgb255(150, 150, 250);
inline const Colour k黄 = rgb255(250, 250, 150);
inline const Colour k橙 = rgb255(250, 150, 50);
}  // namespace palette

// A colour family picked from the name: a hue with a settled saturation and lightness.
Colour family_of(std::string_view name);
// Ink or paper, whichever reads better on `background`.
Colour text_on(const Colour& background);

// ---- drawing surface -----------------------------------------------------------------------

// An RGBA picture being painted.  Painting starts fully transparent.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int w() const { return w_; }
  int h() const { return h_; }

  // The finished picture as PNG bytes, always with an alpha channel.
  Bytes png();

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void set_colour(cairo_t* cr, const Colour& c);

struct Point {
  double x = 0, y = 0;
};
// A closed path through `points`: straight edges from each point to the next and back to the
// first.
void polygon(cairo_t* cr, std::initializer_list<Point> points);
// A straight stroke of width w from (x0, y0) to (x1, y1) in colour c.
void stroke_line(cairo_t* cr, double x0, double y0, double x1, double y1, double w,
                 const Colour& c);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void regular_polygon(cairo_t* cr, double cx, double cy, int sides, double r, double turn_deg);
// An ellipse path centred on (cx, cy) with radii rx, ry.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, int points, double r_out, double r_in,
          double turn_deg);
// A shape filled with `fill` and outlined in ink of width `line` (0: no outline).
void fill_and_ink(cairo_t* cr, const Colour& fill, double line, const Colour& ink = palette::kInk);
// A soft round glow: `c` at the centre fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Colour& c);
// Fill the current path with a vertical gradient from `top` to `bottom` between y0 and y1.
void fill_vertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom);
// The same gradient painted over the whole clip area instead of filling the path.
void paint_vertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom);

// ---- text ----------------------------------------------------------------------------------

enum class Face {
  Brush,  // titles, seals and names: "LXGW WenKai"
  Plain,  // labels and digits: "WenQuanYi Micro Hei"
};

struct TextStyle {
  Face face = Face::Plain;
  bool bold = true;
  Colour fill = palette::kInk;
  Colour outline{0, 0, 0, 0};  // alpha 0: none
  double outline_ratio = 0.0;  // outline width as a share of the font size
  double weight_ratio = 0.0;   // extra stroke in the fill colour, thickening thin faces
  double max_px = 0;           // 0: as large as fits
  bool fit_ink = false;        // fit the drawn strokes, not the line box (single glyphs)
  bool path_only = false;      // leave the text's outline as the current path, draw nothing
};

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

// Draws `text` as large as it fits in `box`, centred.  It picks the best of one line, a few
// balanced lines, or one character per line (tall boxes), never breaking a Latin word.
void draw_text_fit(cairo_t* cr, std::string_view text, const Box& box, const TextStyle& style);

// The characters of a UTF-8 string, one string each.
std::vector<std::string> utf8_chars(std::string_view text);
// Whether a name holds a word, or any of several words (pictures and sounds are read by name).
bool has(std::string_view name, std::string_view word);
bool has_any(std::string_view name, std::initializer_list<std::string_view> words);

// Warns once on stderr when a wanted font family is missing (fontconfig then falls back).
void check_fonts();

}  // namespace vk::forge
