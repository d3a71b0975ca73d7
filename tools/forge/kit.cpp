// Shared helpers of the forge (see kit.h).
//
// Random draws meant for one call are taken into locals, one statement each: C++ leaves the
// order of a call's arguments open and compilers differ, so drawing inside the argument list
// would make the output depend on the compiler.  The draws keep the order they always had,
// which is why later arguments are often drawn first.
#include "kit.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vk::forge {

// ---- hashing and seeded variation ----------------------------------------------------------

std::uint64_t fnv1a(std::string_view text, std::uint64_t h) {
  for (const char c : text) {
    // The cast matters where char is signed: a byte such as 0xE5 would otherwise be sign-extended
    // and flip the upper bits of the hash too. `h` is the running value, so one hash can continue
    // from another.
    h ^= static_cast<std::uint8_t>(c);
    h *= kFnvPrime;
  }
  return h;
}

std::uint64_t fnv1a(const Bytes& data, std::uint64_t h) {
  // The same steps as for text, so equal bytes give equal hashes through either overload.
  for (const std::uint8_t c : data) {
    h ^= c;
    h *= kFnvPrime;
  }
  return h;
}

std::string hex64(std::uint64_t v) {
  // Sixteen digits and the terminator. Zero padding keeps the width fixed, so hashes can be
  // compared as strings.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

std::uint64_t Rng::next() {
  // The state just steps by an odd constant, wrapping at 64 bits, and the mixing below works on a
  // copy. A seed thus gives the same sequence on every platform.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Rng::uniform(double lo, double hi) {
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so u lies in
  // [0, 1). For lo = -8 and hi = 8, u = 0.25 gives -4.
  const double u = static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * u;
}

int Rng::range(int lo, int hi) {
  // An empty or reversed range returns without using up a draw, so the draws after it do not
  // shift.
  if (hi <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  // Both ends are included: range(0, 11) has a span of 12 and the remainder runs from 0 to 11.
  return lo + static_cast<int>(next() % span);
}

// ---- colours -------------------------------------------------------------------------------

Colour Colour::mix(const Colour& o, double t) const {
  // t = 0 gives this colour and t = 1 the other. Alpha is mixed as well, and t is not clamped.
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}
Colour Colour::lighter(double t) const {
  // White is given this colour's own alpha, so mixing changes the shade but not the opacity.
  return mix({1, 1, 1, a}, t);
}
Colour Colour::darker(double t) const {
  return mix({0, 0, 0, a}, t);
}

Colour rgb255(int r, int g, int b, double a) {
  return {r / 255.0, g / 255.0, b / 255.0, a};
}

Colour hsl(double hue_degrees, double s, double l, double a) {
  // The second fmod folds negative hues into the circle: -30 becomes 330, which is 5.5 sixths of a
  // turn.
  const double h = std::fmod(std::fmod(hue_degrees, 360.0) + 360.0, 360.0) / 60.0;
  // c is the spread between the strongest and weakest channel, and x is the middle channel, rising
  // and falling within each sixth. For hue 120, s = 1 and l = 0.5, h is 2, c is 1 and x is 0, so
  // the third branch gives pure green.
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) {
    r = c, g = x;
  } else if (h < 2) {
    r = x, g = c;
  } else if (h < 3) {
    g = c, b = x;
  } else if (h < 4) {
    g = x, b = c;
  } else if (h < 5) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  // Shifts all three channels so that the strongest and the weakest average to l.
  const double m = l - c / 2;
  return {r + m, g + m, b + m, a};
}

Colour family_of(std::string_view name) {
  // Hashing "family" first separates these draws from others seeded with the same name.
  Rng rng(fnv1a(name, fnv1a("family")));
  // Twelve hue steps keep neighbouring names apart; a little lightness variation on top.
  const double step = rng.range(0, 11) * 30.0;
  // Steps are 30 degrees apart and the jitter is at most 8 either way, so names on different steps
  // stay at least 14 degrees apart.
  const double hue = step + rng.uniform(-8, 8);
  const double lightness = rng.uniform(0.42, 0.56);
  const double saturation = rng.uniform(0.55, 0.75);
  return hsl(hue, saturation, lightness);
}

Colour text_on(const Colour& background) {
  return background.luminance() > 0.5 ? palette::kInk : palette::kPaper;
}

// ---- drawing surface -----------------------------------------------------------------------

Canvas::Canvas(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
  cr_ = cairo_create(surface_);
  // cairo hands back objects in an error state instead of null, and a context made on a failed
  // surface carries its error, so this one check covers both calls.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a " + std::to_string(w_) + " x " + std::to_string(h_) +
                             " picture");
  }
  // Round joins and caps become the default for everything drawn on this canvas.
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

namespace {

// cairo delivers the file in pieces, so each call appends to the Bytes behind `closure`.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<Bytes*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes Canvas::png() {
  // Pending drawing has to reach the memory before the pixels are read directly.
  cairo_surface_flush(surface_);
  // cairo writes a picture without a single translucent pixel as plain RGB.  Every forged
  // picture is meant to carry alpha, so an opaque one gets its last pixel at alpha 254: no eye
  // can see it, and the file stays RGBA like all the others.
  unsigned char* data = cairo_image_surface_get_data(surface_);
  // Rows are addressed by the stride, which counts bytes, not pixels.
  const int stride = cairo_image_surface_get_stride(surface_);
  bool opaque = true;
  for (int y = 0; y < h_ && opaque; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w_; ++x) {
      // Alpha is the top byte of the native 32-bit pixel. One translucent pixel settles the
      // question and ends both loops.
      if ((row[x] >> 24) != 0xff) {
        opaque = false;
        break;
      }
    }
  }
  if (opaque) {
    auto* px = reinterpret_cast<std::uint32_t*>(data + (h_ - 1) * stride) + (w_ - 1);
    // The pixels are premultiplied, so the colours must shrink with the alpha: 255 becomes 64897 /
    // 255 = 254, and none ends up above its alpha.
    const auto scale = [](std::uint32_t c) { return (c * 254 + 127) / 255; };
    const std::uint32_t r = scale((*px >> 16) & 0xff), g = scale((*px >> 8) & 0xff),
                        b = scale(*px & 0xff);
    *px = (254u << 24) | (r << 16) | (g << 8) | b;
    // Tells cairo that the pixels were changed behind its back. A second call finds the 254 and
    // changes nothing more.
    cairo_surface_mark_dirty(surface_);
  }
  Bytes out;
  if (cairo_surface_write_to_png_stream(surface_, append_bytes, &out) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode a PNG");
  }
  return out;
}

void set_colour(cairo_t* cr, const Colour& c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void polygon(cairo_t* cr, std::initializer_list<Point> points) {
  bool first = true;
  for (const Point& p : points) {
    if (first) {
      // Starts a new subpath without clearing the path, so several polygons can be collected and
      // filled together.
      cairo_move_to(cr, p.x, p.y);
      first = false;
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  cairo_close_path(cr);
}

void stroke_line(cairo_t* cr, double x0, double y0, double x1, double y1, double w,
                 const Colour& c) {
  // Any path still pending on the context would be stroked along with the line. Width and colour
  // stay set afterwards.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, w);
  set_colour(cr, c);
  cairo_stroke(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side: 20 on a 30 x 16 box becomes 8, which gives a pill
  // shape.
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  // Without a fresh subpath the first arc would be joined by a line to the previous point. Between
  // the corners that joining is wanted, as it draws the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void regular_polygon(cairo_t* cr, double cx, double cy, int sides, double r, double turn_deg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    // y grows downwards, so -90 degrees puts the first corner at the top and a positive turn goes
    // clockwise. Four sides turned by 45 give a square with a level top.
    const double a = (turn_deg - 90) * M_PI / 180 + 2 * M_PI * i / sides;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, int points, double r_out, double r_in,
          double turn_deg) {
  cairo_new_sub_path(cr);
  // Outer and inner corners alternate, starting with an outer one: 5 points make 10 corners, 36
  // degrees apart.
  for (int i = 0; i < 2 * points; ++i) {
    const double a = (turn_deg - 90) * M_PI / 180 + M_PI * i / points;
    const double r = i % 2 == 0 ? r_out : r_in;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void fill_and_ink(cairo_t* cr, const Colour& fill, double line, const Colour& ink) {
  set_colour(cr, fill);
  // Without an outline the path is used up here, just as the stroke does below, so both ways leave
  // an empty path.
  if (line <= 0) {
    cairo_fill(cr);
    return;
  }
  // Keeps the path for the stroke. The ink is centred on the edge, so half its width covers the
  // fill and half lies outside.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, line);
  set_colour(cr, ink);
  cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
  // Drops any path the caller left, which would otherwise be filled with the glow.
  cairo_new_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  // Bends the falloff: at alpha 0.8 the glow is still 0.44 at 45 percent of the radius, then fades
  // to nothing at the rim.
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

namespace {

// Sets a vertical gradient from `top` at y0 to `bottom` at y1 as the source.
void set_vertical_source(cairo_t* cr, double y0, double y1, const Colour& top,
                         const Colour& bottom) {
  // Above y0 and below y1 the end colours simply continue, since cairo pads gradients by default.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);  // the context holds its own reference
}

}  // namespace

void fill_vertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
  // Colours only the current path and uses it up.
  set_vertical_source(cr, y0, y1, top, bottom);
  cairo_fill(cr);
}

void paint_vertical(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
  // Covers everything inside the clip and ignores the current path.
  set_vertical_source(cr, y0, y1, top, bottom);
  cairo_paint(cr);
}

// ---- text ----------------------------------------------------------------------------------

std::vector<std::string> utf8_chars(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80           ? 1
                    : (c >> 5) == 0x6  ? 2
                    : (c >> 4) == 0xe  ? 3
                    : (c >> 3) == 0x1e ? 4
                                       : 1;
    // A sequence cut short at the end yields what is left of it. n is at least 1, so the loop
    // always advances.
    n = std::min(n, text.size() - i);
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

namespace {

const char* family_name(Face f) {
  // Both the drawing and check_fonts ask here, so the font checked is the one used.
  return f == Face::Brush ? "LXGW WenKai" : "WenQuanYi Micro Hei";
}

// Units a line may break between: a run of Latin letters and digits stays whole.
struct Token {
  std::string text;
  double weight;   // rough width, a CJK character counting 1
  bool breakable;  // a space: lines may break here and drop it
  bool latin;      // a run of ASCII letters and digits
};

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> out;
  for (const auto& ch : utf8_chars(text)) {
    // Only single ASCII bytes qualify. isalnum needs the unsigned cast, because a negative char is
    // outside its domain.
    const bool latin = ch.size() == 1 && std::isalnum(static_cast<unsigned char>(ch[0]));
    // Extends the run, so "HP 20" becomes three tokens weighing 1.1, 0.3 and 1.1, and no break can
    // fall inside "HP".
    if (latin && !out.empty() && out.back().latin) {
      out.back().text += ch;
      out.back().weight += 0.55;
      continue;
    }
    const bool space = ch == " ";
    out.push_back({ch, space ? 0.3 : latin ? 0.55 : 1.0, space, latin});
  }
  return out;
}

// Splits the tokens into `lines` lines of about equal weight.
std::string split_lines(const std::vector<Token>& tokens, int lines) {
  double total = 0;
  for (const auto& t : tokens) total += t.weight;
  const double target = total / lines;
  std::string out;
  double acc = 0;
  int line = 0;
  for (const auto& t : tokens) {
    // acc runs on over all lines, hence the growing target. A break comes before the token whose
    // middle passes it: five characters on two lines have a target of 2.5, and the fourth, with
    // its middle at 3.5, starts the second line. Requiring acc > 0 avoids an empty first line.
    const bool can_break = line < lines - 1 && acc > 0 && acc + t.weight / 2 > target * (line + 1);
    if (can_break) {
      out += '\n';
      ++line;
      // A space at the break is replaced by the newline, and its weight is not counted.
      if (t.breakable) continue;
    }
    out += t.text;
    acc += t.weight;
  }
  return out;
}

// Candidates are measured at this size and the result is scaled; it is not a size limit.
constexpr double kRefPx = 100;

PangoLayout* make_layout(cairo_t* cr, const TextStyle& style, double px) {
  // The caller owns the layout and must release it with g_object_unref.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* opts = cairo_font_options_create();
  // No hinting: glyph outlines then scale exactly with the size, so fitting is predictable and
  // the output does not depend on the screen settings of the machine that forges.
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), opts);
  cairo_font_options_destroy(opts);
  // The layout has to be told that its context changed, or it could keep using what it worked out
  // with the earlier options.
  pango_layout_context_changed(layout);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, family_name(style.face));
  pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in device units, so the screen resolution does not enter into it.
  pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_line_spacing(layout, 1.0f);
  return layout;
}

}  // namespace

void draw_text_fit(cairo_t* cr, std::string_view text, const Box& box, const TextStyle& style) {
  if (text.empty() || box.w <= 1 || box.h <= 1) return;
  const auto tokens = tokenize(text);
  std::vector<std::string> candidates;
  // No more lines than tokens, as a token is never split.
  const int max_lines = std::min<int>(3, static_cast<int>(tokens.size()));
  for (int k = 1; k <= max_lines; ++k) candidates.push_back(split_lines(tokens, k));
  bool all_cjk = tokens.size() >= 2;
  // The length test rules out ASCII punctuation, so only texts made wholly of multi-byte
  // characters are offered as a column.
  for (const auto& t : tokens) all_cjk = all_cjk && !t.latin && !t.breakable && t.text.size() > 1;
  if (all_cjk && tokens.size() <= 8) {
    std::string column;
    for (const auto& t : tokens) column += (column.empty() ? "" : "\n") + t.text;
    candidates.push_back(column);
  }

  PangoLayout* layout = make_layout(cr, style, kRefPx);
  std::string best;
  double best_scale = -1;
  // Outline and weight are strokes around the glyphs and reach beyond them on both sides, in
  // proportion to the font size. Ratios of 0.05 each enlarge the measured text by 1.2.
  const double pad = 1 + 2 * (style.outline_ratio + style.weight_ratio);
  for (const auto& c : candidates) {
    pango_layout_set_text(layout, c.c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Fit by the ink where it is larger than the logical box (brush strokes can overhang).
    const double w = (style.fit_ink ? ink.width : std::max(logical.width, ink.width)) * pad;
    const double h = (style.fit_ink ? ink.height : std::max(logical.height, ink.height)) * pad;
    // Text that leaves no extent, such as blanks fitted by ink, is passed over, which also avoids
    // dividing by zero.
    if (w <= 0 || h <= 0) continue;
    const double scale = std::min(box.w / w, box.h / h);
    // After one line at 0.50, two lines must exceed 0.52 to win. Starting from -1 lets the first
    // usable candidate through.
    if (scale > best_scale * 1.04) {  // prefer fewer lines unless more lines are clearly larger
      best_scale = scale;
      best = c;
    }
  }
  g_object_unref(layout);
  if (best_scale <= 0) return;

  double px = kRefPx * best_scale;
  if (style.max_px > 0) px = std::min(px, style.max_px);
  // Laid out and measured anew at the final size, since the placement below needs the real
  // extents.
  layout = make_layout(cr, style, px);
  pango_layout_set_text(layout, best.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  // Centre horizontally on the logical box (even spacing, unless fitting the ink) and
  // vertically on the ink.
  const double x = style.fit_ink ? box.x + (box.w - ink.width) / 2 - ink.x
                                 : box.x + (box.w - logical.width) / 2 - logical.x;
  // ink.y is the distance from the layout's origin to the top of the ink; taking it off centres
  // the visible strokes and not the line box.
  const double y = box.y + (box.h - ink.height) / 2 - ink.y;

  cairo_save(cr);
  cairo_move_to(cr, x, y);
  if (style.path_only) {
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr);  // the path outlives the saved state
    g_object_unref(layout);
    return;
  }
  const bool outline = style.outline.a > 0 && style.outline_ratio > 0;
  if (outline || style.weight_ratio > 0) {
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outline) {
      // Widest stroke first, with later layers covering its inner part. At 40 px and ratios of
      // 0.05 each, the outline is 8 wide, reaching 4 outwards; the weight stroke then covers 2 of
      // those and leaves a rim of 2.
      cairo_set_line_width(cr, 2 * (style.outline_ratio + style.weight_ratio) * px);
      set_colour(cr, style.outline);
      cairo_stroke_preserve(cr);
    }
    if (style.weight_ratio > 0) {
      cairo_set_line_width(cr, 2 * style.weight_ratio * px);
      set_colour(cr, style.fill);
      cairo_stroke_preserve(cr);
    }
    set_colour(cr, style.fill);
    cairo_fill(cr);
  } else {
    set_colour(cr, style.fill);
    pango_cairo_show_layout(cr, layout);
  }
  cairo_restore(cr);
  cairo_new_path(cr);  // leave no current point for the caller's next arc
  g_object_unref(layout);
}

void check_fonts() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &families, &count);
  for (const Face f : {Face::Brush, Face::Plain}) {
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
      // Compares family names without regard to ASCII case.
      found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family_name(f)) == 0;
    }
    if (!found) {
      // Only a warning: forging goes on with whatever face Pango substitutes, so the pictures may
      // differ.
      std::fprintf(stderr,
                   "vornakel-forge: font \"%s\" not found; text falls back to another face "
                   "(install fonts-lxgw-wenkai and fonts-wqy-microhei for the intended look)\n",
                   family_name(f));
    }
  }
  // Only the array is ours to free; the families belong to the font map.
  g_free(families);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The unit circle is stretched under a saved matrix that is restored before the caller strokes,
  // so the line keeps an even width. Neither radius may be zero, because cairo rejects a matrix
  // that cannot be inverted.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

bool has(std::string_view name, std::string_view word) {
  // Compares bytes, which is enough for UTF-8: a word of whole characters cannot match from the
  // middle of another character. Case counts, and an empty word is found in every name.
  return name.find(word) != std::string_view::npos;
}

bool has_any(std::string_view name, std::initializer_list<std::string_view> words) {
  for (const auto w : words) {
    if (has(name, w)) return true;
  }
  return false;
}

}  // namespace vk::forge
