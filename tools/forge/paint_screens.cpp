// Full-screen veils: the fade frames and the reset-countdown pictures.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "paint.h"

namespace vk::forge {

namespace {

int parse_int(std::string_view s, int fallback) {
  int v = fallback;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && ptr == s.data() + s.size() ? v : fallback;
}

}  // namespace

// Fade frames: black, opaque at 0 and nearly clear at 10.
Bytes paint_fade(const AssetEntry& e, std::string_view step) {
  const int n = std::clamp(parse_int(step, 0), 0, 10);
  Canvas c(e.w, e.h);
  cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
  set_colour(c.cr(), {0, 0, 0, (11.0 - n) / 11.0});
  cairo_fill(c.cr());
  return c.png();
}

// Reset countdown 1..17: a veil with a gold ring that closes as the count runs; the last one
// is also a backdrop, so it is opaque.
Bytes paint_reset(const AssetEntry& e, std::string_view step) {
  constexpr int kLast = 17;
  const int n = std::clamp(parse_int(step, 1), 1, kLast);
  Canvas c(e.w, e.h);
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  cairo_rectangle(cr, 0, 0, w, h);
  set_colour(cr, n == kLast ? rgb255(18, 14, 24) : rgb255(18, 14, 24, 0.25 + 0.025 * n));
  cairo_fill(cr);
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.3;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_line_width(cr, r * 0.09);
  set_colour(cr, palette::kPaper.alpha(0.2));
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, -M_PI / 2, -M_PI / 2 + 2 * M_PI * n / kLast);
  set_colour(cr, palette::kGold);
  cairo_stroke(cr);
  draw_text_fit(cr, "重置", {cx - r * 0.6, cy - r * 0.5, r * 1.2, r * 0.6},
                {.face = Face::Brush, .fill = palette::kPaper});
  draw_text_fit(cr, std::to_string(n), {cx - r * 0.35, cy + r * 0.08, r * 0.7, r * 0.5},
                {.face = Face::Plain, .fill = palette::kGold});
  return c.png();
}

}  // namespace vk::forge
