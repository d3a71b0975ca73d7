// Full-screen pictures: landscapes (title backgrounds and any large picture added later), the
// fade frames and the reset-countdown pictures.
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

struct Sky {
  Colour top, horizon, sun, hills;
};

// Four times of day.
Sky sky_for(int which) {
  switch (which) {
    case 0:  // dawn
      return {rgb255(122, 150, 196), rgb255(246, 208, 168), rgb255(255, 236, 190),
              rgb255(92, 104, 128)};
    case 1:  // day
      return {rgb255(90, 150, 214), rgb255(214, 232, 240), rgb255(255, 252, 230),
              rgb255(70, 110, 104)};
    case 2:  // dusk
      return {rgb255(70, 60, 120), rgb255(238, 150, 96), rgb255(255, 214, 150), rgb255(60, 48, 76)};
    default:  // night
      return {rgb255(16, 22, 54), rgb255(64, 84, 130), rgb255(236, 236, 214), rgb255(24, 30, 50)};
  }
}

}  // namespace

void draw_landscape(Canvas& c, std::string_view seed, int which) {
  cairo_t* cr = c.cr();
  Rng rng(fnv1a(seed, fnv1a("landscape")));
  const double w = c.w(), h = c.h();
  const int pick = rng.range(0, 3);
  const Sky sky = sky_for(which >= 0 ? which % 4 : pick);
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical(cr, 0, h * 0.75, sky.top, sky.horizon);
  // Sun or moon.
  const double sx = w * rng.uniform(0.15, 0.85), sy = h * rng.uniform(0.14, 0.3);
  const double sr = std::min(w, h) * 0.07;
  glow(cr, sx, sy, sr * 3.2, sky.sun.alpha(0.45));
  cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
  set_colour(cr, sky.sun);
  cairo_fill(cr);
  // Ridges from far to near, each fading into mist towards its foot.
  const int layers = 4;
  for (int i = 0; i < layers; ++i) {
    const double base = h * (0.48 + 0.13 * i);
    const double amp = h * (0.11 - 0.018 * i);
    double f[3], ph[3], a[3];
    for (int k = 0; k < 3; ++k) {
      f[k] = rng.uniform(1.0, 2.5) * (k + 1) * 2 * M_PI / w;
      ph[k] = rng.uniform(0, 2 * M_PI);
      a[k] = amp / (k + 1);
    }
    cairo_move_to(cr, 0, h);
    const double step = std::max(2.0, w / 240);
    for (double x = 0; x <= w + step; x += step) {
      double y = base;
      for (int k = 0; k < 3; ++k) y -= a[k] * std::sin(f[k] * x + ph[k]);
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    const double depth = (i + 1.0) / layers;
    const Colour ridge = sky.horizon.mix(sky.hills, 0.35 + 0.6 * depth);
    fill_vertical(cr, base - amp * 1.5, h, ridge, ridge.mix(sky.horizon, 0.45 - 0.3 * depth));
  }
}

// Any large picture the forge has no painter for: a landscape with its name on a plaque.
Bytes paint_scene(const AssetEntry& e, std::string_view) {
  Canvas c(e.w, e.h);
  draw_landscape(c, e.name);
  cairo_t* cr = c.cr();
  const double ph = std::clamp(c.h() * 0.08, 18.0, 60.0), pw = std::min(c.w() * 0.4, ph * 7);
  rounded_rect(cr, ph * 0.4, ph * 0.4, pw, ph, ph * 0.2);
  fill_and_ink(cr, palette::kPaper.alpha(0.85), std::max(1.0, ph / 20));
  draw_text_fit(cr, e.name, {ph * 0.6, ph * 0.5, pw - ph * 0.4, ph * 0.8},
                {.face = Face::Brush, .fill = palette::kInk});
  return c.png();
}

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
