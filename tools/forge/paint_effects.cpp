// Effects and missiles ("effect" and the sprites that are neither creatures nor objects):
// glowing, semi-transparent shapes by element that fill their frame the way they move — wide
// frames stream to the right, tall ones stand as pillars, square ones burst.  Also the skill
// icons: round badges in the hero's colour with the skill's element symbol.
//
// Random draws meant for one call are taken into locals, one statement each: C++ leaves the
// order of a call's arguments open and compilers differ, so drawing inside the argument list
// would make the output depend on the compiler.  The draws keep the order they always had,
// which is why later arguments are often drawn first.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/startup_tables.h"
#include "paint.h"
#include "paint_parts.h"
#include "style.h"

namespace vk::forge {

namespace {

// Paints one picture per call onto a fresh canvas and returns its image bytes. An effect name is
// first reduced to an element and a colour; a scene painter then picks a picture by words in the
// name or, failing those, by element and frame proportions, and builds it from the small shape
// painters that come first. Skill icons go their own way but share several of those shapes. Random
// draws come from one generator per picture, seeded from the name and passed down by reference, so
// adding, dropping or reordering a draw changes what is painted after it. The shape painters
// expect an empty cairo path on entry and leave it empty.
enum class Motion { Stream, Pillar, Burst };

// Sorts a frame by its proportions. 200 x 100 streams because 200 >= 160, 100 x 200 is a pillar,
// and 150 x 100 bursts because neither side reaches 1.6 times the other.
Motion motion_of(double w, double h) {
  if (w >= 1.6 * h) return Motion::Stream;
  if (h >= 1.6 * w) return Motion::Pillar;
  return Motion::Burst;
}

// The outline is one closed path filled with a single vertical gradient. The tip leans right, to x
// + w * 0.1. The foot bulges below y: its control points sit 0.3 w lower, so the curve itself dips
// 0.225 w, or 9 units for a flame 40 wide.
void flame(cairo_t* cr, double x, double y, double w, double h, const Colour& c) {
  // A flame tongue rising from (x, y) to height h.
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 2, y - h * 0.5, x - w * 0.1, y - h * 0.6, x + w * 0.1, y - h);
  cairo_curve_to(cr, x + w * 0.2, y - h * 0.6, x + w / 2, y - h * 0.45, x + w / 2, y);
  cairo_curve_to(cr, x + w / 4, y + w * 0.3, x - w / 4, y + w * 0.3, x - w / 2, y);
  cairo_close_path(cr);
  // Only the height matters here, so both x values are 0. Gradients extend their end colours by
  // default, which gives the bulge below y the pale colour of the first stop.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y - h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.95, 0.6, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r * 0.8, c.g * 0.3, c.b * 0.2, 0.2);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source; this drops the one owned here, and
  // without it each flame would leak a pattern.
  cairo_pattern_destroy(p);
}

// Draws the shard along the local x axis and lets the transform place it: the root is at (x, y),
// the widest point at a fifth of the length. Since y grows downwards, angle 0 points right and
// -pi/2 points up. The fill keeps the path so that the white outline can reuse it.
void crystal(cairo_t* cr, double x, double y, double len, double w, double angle, const Colour& c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  polygon(cr, {{0, 0}, {len * 0.2, -w / 2}, {len, 0}, {len * 0.2, w / 2}});
  set_colour(cr, c.alpha(0.8));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, w * 0.08));
  set_colour(cr, palette::kWhite.alpha(0.9));
  cairo_stroke(cr);
  stroke_line(cr, len * 0.2, 0, len * 0.9, 0, std::max(0.8, w * 0.06), palette::kWhite.alpha(0.7));
  cairo_restore(cr);
}

// Builds one jagged path and strokes it three times, from wide and faint to a thin white core, so
// the last stroke must be the narrow one. It draws once per inner corner, six times in all;
// changing n therefore shifts the draws of whatever is painted next from the same generator.
void bolt(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rng& rng,
          const Colour& c) {
  const int n = 7;
  cairo_move_to(cr, x0, y0);
  for (int i = 1; i < n; ++i) {
    const double t = double(i) / n;
    // This is the bolt's direction turned by a right angle, so the jitter pushes corners sideways.
    // The length divides out again below, which leaves a push of at most 0.12 * 0.6 = 0.072 of the
    // bolt's length: 7.2 units for a bolt 100 long.
    const double jx = (y1 - y0), jy = -(x1 - x0);
    // The tiny addend keeps the divisions below from becoming 0 / 0 when both ends are the same
    // point.
    const double len = std::hypot(jx, jy) + 1e-9;
    const double off = rng.uniform(-0.12, 0.12);
    cairo_line_to(cr, x0 + (x1 - x0) * t + jx / len * off * len * 0.6,
                  y0 + (y1 - y0) * t + jy / len * off * len * 0.6);
  }
  cairo_line_to(cr, x1, y1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_width(cr, w * 3);
  set_colour(cr, c.alpha(0.35));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 1.4);
  set_colour(cr, c.alpha(0.9));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.5);
  set_colour(cr, palette::kWhite);
  cairo_stroke(cr);
}

// The body path is kept after the fill for its rim. The stroke then clears it, so the small
// highlight at the upper left starts fresh instead of being joined to the body by a line.
void bubble(cairo_t* cr, double x, double y, double r, const Colour& c) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  set_colour(cr, c.alpha(0.45));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, r * 0.15));
  set_colour(cr, c.lighter(0.4).alpha(0.9));
  cairo_stroke(cr);
  cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * M_PI);
  set_colour(cr, palette::kWhite.alpha(0.85));
  cairo_fill(cr);
}

// Walks once round the centre, placing corners at even angles with a random nudge. With 7 corners
// the step is about 0.9 rad and two neighbours can close in by at most 0.4, so they never swap
// places and the outline does not cross itself. Corners may lie up to 5% outside r. The number of
// draws depends on n, so a rock also decides where the next one's draws begin.
void rock(cairo_t* cr, double x, double y, double r, Rng& rng, const Colour& c) {
  const int n = rng.range(5, 7);
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * M_PI / n + rng.uniform(-0.2, 0.2);
    const double rr = r * rng.uniform(0.75, 1.05);
    if (i == 0)
      cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    else
      cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
  }
  cairo_close_path(cr);
  cut(cr, c, std::max(1.0, r * 0.08));
}

// The stem is at (x, y) and the leaf extends len along angle. The two curves mirror each other;
// with control points 0.35 len off the axis each side bulges to about 0.26 len, so a leaf 100 long
// is some 52 wide.
void leaf(cairo_t* cr, double x, double y, double len, double angle, const Colour& c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.7, -len * 0.35, len, 0);
  cairo_curve_to(cr, len * 0.7, len * 0.35, len * 0.3, len * 0.35, 0, 0);
  cairo_close_path(cr);
  cut(cr, c.alpha(0.9), std::max(0.8, len * 0.05));
  stroke_line(cr, 0, 0, len * 0.9, 0, std::max(0.6, len * 0.03), c.darker(0.4));
  cairo_restore(cr);
}

// Painted from back to front: glow, sixteen rays, ring, white core. The rays start at 0.35 r, just
// outside the 0.3 r core, and the ring at 0.55 r is laid across them.
void halo(cairo_t* cr, double x, double y, double r, const Colour& c) {
  glow(cr, x, y, r, c.alpha(0.55));
  for (int i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8;
    stroke_line(cr, x + r * 0.35 * std::cos(a), y + r * 0.35 * std::sin(a),
                x + r * 0.95 * std::cos(a), y + r * 0.95 * std::sin(a), std::max(1.0, r * 0.05),
                c.lighter(0.4).alpha(0.6));
  }
  cairo_arc(cr, x, y, r * 0.55, 0, 2 * M_PI);
  cairo_set_line_width(cr, std::max(1.5, r * 0.07));
  set_colour(cr, c.lighter(0.3).alpha(0.95));
  cairo_stroke(cr);
  cairo_arc(cr, x, y, r * 0.3, 0, 2 * M_PI);
  set_colour(cr, palette::kWhite.alpha(0.8));
  cairo_fill(cr);
}

// A crescent: out along the big arc from a0 to a1, then back along a smaller one. The smaller
// circle's centre is 0.13 r away, so it reaches 0.13 r + 0.86 r = 0.99 r at most and stays inside
// the big one. The span a1 - a0 must exceed 0.25 rad, because otherwise the shortened return arc
// would wrap almost a full turn.
void slash(cairo_t* cr, double x, double y, double r, double a0, double a1, const Colour& c) {
  // cairo_arc first draws a line from any current point, so a leftover path would add a stray edge
  // to the blade.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, a0, a1);
  cairo_arc_negative(cr, x + r * 0.12, y - r * 0.05, r * 0.86, a1 - 0.05, a0 + 0.2);
  cairo_close_path(cr);
  set_colour(cr, c.alpha(0.85));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, r * 0.03));
  set_colour(cr, palette::kWhite.alpha(0.95));
  cairo_stroke(cr);
}

// Three spiral arms start 2.1 rad apart, about a third of a turn, and wind outwards from 0.2 r to
// r over 5.5 rad. The factor 0.6 on the sine flattens them as if seen at a slant. Later arms are
// fainter: 0.7, 0.55, then 0.4. The round line cap stays set on the context after the call.
void swirl(cairo_t* cr, double x, double y, double r, const Colour& c, double width) {
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    for (int i = 0; i <= 60; ++i) {
      const double t = i / 60.0, a = k * 2.1 + t * 5.5, rr = r * (0.2 + 0.8 * t);
      const double px = x + rr * std::cos(a), py = y + rr * std::sin(a) * 0.6;
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_colour(cr, c.alpha(0.7 - 0.15 * k));
    cairo_stroke(cr);
  }
}

// Stacks nine flat ellipses from top to bottom. The half-width shrinks from 0.42 w at t = 0 to
// 0.08 w at t = 1, so the funnel is wide above and narrow at the foot, while the sine sways its
// axis by up to 0.05 w.
void tornado(cairo_t* cr, double w, double h, const Colour& c) {
  for (int i = 0; i < 9; ++i) {
    const double t = i / 8.0;
    const double y = h * (0.1 + 0.8 * t), rx = w * (0.42 - 0.34 * t);
    cairo_save(cr);
    cairo_translate(cr, w / 2 + std::sin(t * 4) * w * 0.05, y);
    cairo_scale(cr, rx, h * 0.05);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale must be undone before stroking. The path keeps its squashed points, but the pen
    // follows the current transform and would otherwise be stretched along with the ellipse.
    cairo_restore(cr);
    cairo_set_line_width(cr, std::max(2.0, w * 0.02));
    set_colour(cr, c.alpha(0.75));
    cairo_stroke(cr);
  }
  glow(cr, w / 2, h / 2, std::min(w, h) * 0.45, c.alpha(0.3));
}

// Points to the right, with the tail at x0 and the tip at x0 + len. The caller's colour reaches
// only the feathers and the glow; shaft and head have fixed colours.
void arrow(cairo_t* cr, double x0, double y, double len, double w, const Colour& c) {
  stroke_line(cr, x0, y, x0 + len * 0.82, y, std::max(1.5, w * 0.18), palette::kWood.darker(0.2));
  polygon(cr, {{x0 + len, y},
               {x0 + len * 0.8, y - w * 0.45},
               {x0 + len * 0.84, y},
               {x0 + len * 0.8, y + w * 0.45}});
  cut(cr, rgb255(220, 226, 236), 1);
  // The sign mirrors one feather above and below the shaft.
  for (const double s : {-1.0, 1.0}) {
    polygon(cr, {{x0, y}, {x0 + len * 0.15, y}, {x0 + len * 0.05, y + s * w * 0.45}});
    set_colour(cr, c);
    cairo_fill(cr);
  }
  glow(cr, x0 + len * 0.5, y, w, c.alpha(0.25));
}

// Draws the sword once along the local x axis, hilt at the origin. For a tall frame the origin
// moves to the bottom centre and the axis turns upwards, so the tip is at the top; otherwise,
// square frames included, it points right. In a 40 x 100 frame len is 100 and th is 8: the blade
// runs from 25 to 99 and the guard is 32 across, which fits the width of 40.
void flying_sword(cairo_t* cr, double w, double h, const Colour& c) {
  const bool tall = h > w;
  cairo_save(cr);
  if (tall) {
    cairo_translate(cr, w / 2, h);
    cairo_rotate(cr, -M_PI / 2);
  } else {
    cairo_translate(cr, 0, h / 2);
  }
  const double len = tall ? h : w, th = std::min(w, h) * 0.2;
  glow(cr, len / 2, 0, len * 0.4, c.alpha(0.35));
  polygon(cr, {{len * 0.25, -th},
               {len * 0.9, -th * 0.6},
               {len * 0.99, 0},
               {len * 0.9, th * 0.6},
               {len * 0.25, th}});
  cut(cr, rgb255(226, 234, 246), 1.5);
  rounded_rect(cr, len * 0.2, -th * 2, len * 0.05, th * 4, 2);
  cut(cr, c, 1.2);
  limb(cr, len * 0.03, 0, len * 0.2, 0, th * 0.9, c.darker(0.3), 1);
  cairo_restore(cr);
}

// The element scene, drawn into a w x h box.
void element_scene(cairo_t* cr, std::string_view n, Element el, double w, double h, Rng& rng,
                   const Colour& col) {
  // The motion sets the layout and s, the shorter side, sets line widths and round shapes, so that
  // they are not stretched by a long frame.
  const Motion m = motion_of(w, h);
  const double s = std::min(w, h);
  // Words in the name are tried before the element, and the first test that holds paints its
  // picture and returns. Their order is therefore part of the result: a name that passes two of
  // them gets the earlier picture, and a new test has to be placed with that in mind.
  if (has(n, "龙卷") || has(n, "旋风") || has(n, "沙尘")) {
    tornado(cr, w, h, col);
    return;
  }
  if (has(n, "网") || has(n, "丝")) {
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      cairo_move_to(cr, w / 2, h / 2);
      cairo_line_to(cr, w / 2 + w * 0.48 * std::cos(a), h / 2 + h * 0.48 * std::sin(a));
    }
    // Each ring visits nine points, the ninth repeating the first to close it. The new sub-path
    // keeps a ring from being tied to the previous ring or the last spoke. The widest ring, at
    // 0.44, stays within the spokes' 0.48.
    for (int k = 1; k <= 4; ++k) {
      cairo_new_sub_path(cr);
      for (int i = 0; i <= 8; ++i) {
        const double a = i * M_PI / 4, r = k * 0.11;
        cairo_line_to(cr, w / 2 + w * r * std::cos(a), h / 2 + h * r * std::sin(a));
      }
    }
    cairo_set_line_width(cr, std::max(1.0, s * 0.012));
    set_colour(cr, palette::kWhite.alpha(0.85));
    // Spokes and rings are stroked as one path, so the see-through white does not build up where
    // threads cross.
    cairo_stroke(cr);
    return;
  }
  if (has(n, "锁链")) {
    // Link centres run evenly from 0.1 w to 0.9 w. Odd links are flatter, 0.05 s against 0.08 s,
    // as though turned on edge.
    for (int i = 0; i < 6; ++i) {
      cairo_save(cr);
      cairo_translate(cr, w * (0.1 + i * 0.16), h / 2);
      cairo_scale(cr, s * 0.1, s * (i % 2 ? 0.05 : 0.08));
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_set_line_width(cr, std::max(2.0, s * 0.04));
      set_colour(cr, rgb255(150, 150, 160));
      cairo_stroke(cr);
    }
    return;
  }
  if (has(n, "符")) {
    rounded_rect(cr, w * 0.15, h * 0.1, w * 0.7, h * 0.8, 3);
    cut(cr, rgb255(246, 226, 130), 1.5);
    draw_text_fit(cr, "敕令", {w * 0.2, h * 0.15, w * 0.6, h * 0.7},
                  {.face = Face::Brush, .fill = palette::kVermilion});
    return;
  }
  if (has(n, "盾") || has(n, "护体") || has(n, "混元")) {
    cairo_arc(cr, w / 2, h / 2, s * 0.45, 0, 2 * M_PI);
    set_colour(cr, col.alpha(0.3));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(2.0, s * 0.04));
    set_colour(cr, col.lighter(0.4).alpha(0.9));
    cairo_stroke(cr);
    // Six hexagons sit around the centre in steps of 60 degrees. They reach 0.25 s + 0.12 s = 0.37
    // s, inside the disc's 0.45 s.
    for (int i = 0; i < 6; ++i) {
      regular_polygon(cr, w / 2 + s * 0.25 * std::cos(i * M_PI / 3),
                      h / 2 + s * 0.25 * std::sin(i * M_PI / 3), 6, s * 0.12, 30);
      cairo_set_line_width(cr, std::max(1.0, s * 0.015));
      set_colour(cr, col.lighter(0.5).alpha(0.6));
      cairo_stroke(cr);
    }
    sheen(cr, w / 2 - s * 0.3, h / 2 - s * 0.1, w / 2 - s * 0.25, h / 2 - s * 0.3, w / 2 - s * 0.05,
          h / 2 - s * 0.38, std::max(2.0, s * 0.04), 0.7);
    return;
  }
  if (has(n, "莲")) {
    // Subtracting 3.5 centres the fan of eight petals on straight up: the angles run from -1.05 to
    // 1.05 rad either side of it. The pink is fixed, whatever the element's colour.
    for (int i = 0; i < 8; ++i) {
      leaf(cr, w / 2, h * 0.7, s * 0.42, -M_PI / 2 + (i - 3.5) * 0.3, rgb255(246, 170, 200));
    }
    glow(cr, w / 2, h * 0.55, s * 0.3, palette::kGold.alpha(0.5));
    return;
  }
  if (el == Element::Arrow || has(n, "箭")) {
    // A square frame gets a volley. With k = 3 the heights are 0.25 h, 0.5 h and 0.75 h; with k =
    // 1 the offset is zero and the single arrow flies at mid-height.
    const int k = m == Motion::Burst ? 3 : 1;
    for (int i = 0; i < k; ++i) {
      arrow(cr, w * 0.02, h * (0.5 + (i - (k - 1) / 2.0) * 0.25), w * 0.96,
            std::min(h * 0.5, s * 0.3), col);
    }
    return;
  }
  // A name with both characters is a cut rather than a sword in flight, so it passes on to the
  // later tests and, if none holds, to the element switch.
  if (has(n, "剑") && !has(n, "斩")) {
    flying_sword(cr, w, h, col);
    return;
  }
  if (has(n, "吼") || has(n, "声") || has(n, "音")) {
    // Sound: rings of waves spreading from the left.
    for (int k = 1; k <= 5; ++k) {
      cairo_new_path(cr);
      // Each arc covers 0.9 rad above and below the rightward direction. Radii grow from 0.17 to
      // 0.85 of the longer side while the alpha falls from 0.76 to 0.2.
      cairo_arc(cr, w * 0.1, h / 2, std::max(w, h) * 0.17 * k, -0.9, 0.9);
      cairo_set_line_width(cr, std::max(2.0, s * 0.05));
      set_colour(cr, col.alpha(0.9 - 0.14 * k));
      cairo_stroke(cr);
    }
    return;
  }
  // The exclusion concerns only the middle test: a name with "光环" is not taken for a ring on that
  // account, but the first or last character still makes it one.
  if (has(n, "圈") || (has(n, "环") && !has(n, "光环")) || has(n, "轮")) {
    glow(cr, w / 2, h / 2, s * 0.5, palette::kGold.alpha(0.4));
    cairo_arc(cr, w / 2, h / 2, s * 0.36, 0, 2 * M_PI);
    inked_stroke(cr, s * 0.12, s * 0.08, palette::kGold);
    return;
  }
  if (has(n, "拳") || has(n, "手") || has(n, "爪") || has(n, "掌")) {
    // A great palm or claw of ink and light.
    glow(cr, w / 2, h / 2, s * 0.5, col.alpha(0.4));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.58);
    // The hand is laid out in units of a hundredth of the shorter side, centred on the palm. The
    // scale is still active when it is cut, so the outline thickens with the picture.
    const double k = s / 100;
    cairo_scale(cr, k, k);
    rounded_rect(cr, -26, -18, 52, 50, 16);
    // The term |i - 1.5| * 6 gives 9, 3, 3, 9, which sets the two outer fingers lower than the
    // middle ones. Each finger runs down into the palm, whose top edge is at -18.
    for (int i = 0; i < 4; ++i) {
      cairo_new_sub_path(cr);
      rounded_rect(cr, -24 + i * 13, -52 + std::abs(i - 1.5) * 6, 11, 40, 5.5);
    }
    cairo_new_sub_path(cr);
    rounded_rect(cr, -44, -14, 24, 11, 5.5);
    // Palm, fingers and thumb form one path with overlaps. The winding rule fills those too, where
    // the even-odd rule would punch holes at the roots of the fingers. The restore below puts the
    // previous rule back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cut(cr, col.alpha(0.85), 2.5);
    cairo_restore(cr);
    return;
  }
  // Reached only when no word in the name chose a picture.
  switch (el) {
    case Element::Fire: {
      glow(cr, w / 2, h * 0.6, s * 0.55, col.alpha(0.45));
      const int k = m == Motion::Stream ? 7 : m == Motion::Pillar ? 4 : 6;
      for (int i = 0; i < k; ++i) {
        double x, base, fw, fh;
        if (m == Motion::Stream) {
          // A row of flames growing towards the right, from 0.5 h to about 0.84 h, with no random
          // draws. The cast on i matters: i / k on integers would be 0 for all seven and make them
          // equally high.
          x = w * (0.1 + 0.8 * i / (k - 1)), base = h * 0.95, fw = w / k * 1.6,
          fh = h * (0.5 + 0.4 * (double(i) / k));
        } else if (m == Motion::Pillar) {
          // Four flames stacked upwards, their feet at 1.0, 0.78, 0.56 and 0.34 of the height;
          // being 0.4 h high, they overlap into one column.
          x = w * rng.uniform(0.3, 0.7), base = h * (1.0 - 0.22 * i), fw = w * 0.7, fh = h * 0.4;
        } else {
          // These are assignments joined by commas, which run from left to right, so the draw for
          // x comes before the one for fh.
          x = w * (0.2 + 0.6 * rng.unit()), base = h * 0.95, fw = w * 0.4,
          fh = h * rng.uniform(0.5, 0.9);
        }
        flame(cr, x, base, fw, fh, col);
      }
      // A bright flame goes on last, in front of the others, as the hot heart of the fire.
      flame(cr, w / 2, h * 0.96, w * 0.45, h * 0.55, rgb255(255, 230, 120));
      break;
    }
    case Element::Ice: {
      glow(cr, w / 2, h / 2, s * 0.55, col.alpha(0.35));
      const int k = 7;
      for (int i = 0; i < k; ++i) {
        if (m == Motion::Pillar) {
          // Pillar shards grow from the bottom edge, tilted at most 0.3 rad from upright; stream
          // shards start near the left edge and point right within 0.15 rad.
          const double tilt = rng.uniform(-0.3, 0.3);
          const double len = h * rng.uniform(0.5, 0.95);
          const double x = w * rng.uniform(0.3, 0.7);
          crystal(cr, x, h, len, w * 0.35, -M_PI / 2 + tilt, col);
        } else if (m == Motion::Stream) {
          const double tilt = rng.uniform(-0.15, 0.15);
          const double len = w * rng.uniform(0.6, 0.95);
          const double y = h * rng.uniform(0.3, 0.7);
          crystal(cr, w * 0.05, y, len, h * 0.35, tilt, col);
        } else {
          // A fan from one root, spread from -1.05 to 1.05 rad about straight up. Only one value
          // is drawn in this call, so it can stay in the argument list.
          crystal(cr, w / 2, h * 0.9, s * rng.uniform(0.4, 0.8), s * 0.2,
                  -M_PI / 2 + (i - 3) * 0.35, col);
        }
      }
      break;
    }
    case Element::Water: {
      glow(cr, w / 2, h / 2, s * 0.5, col.alpha(0.3));
      if (m == Motion::Pillar) {
        rounded_rect(cr, w * 0.2, 0, w * 0.6, h, w * 0.3);
        // The gradient runs across the column, clear at the sides and bright in the middle, which
        // makes a flat rectangle look round.
        cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.2, 0, w * 0.8, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0.3);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.85, 0.95, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0.3);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      } else {
        // Three bands of waves, each filled down to the bottom edge, start at 0.45 h, 0.62 h and
        // 0.79 h. The lower bands lie in front and are mixed further towards white.
        for (int k = 0; k < 3; ++k) {
          cairo_move_to(cr, 0, h * (0.45 + k * 0.17));
          // The first curve starts and ends at x = 0 with its control points left of the frame;
          // the other eight each add one crest an eighth of the width long.
          for (int i = 0; i <= 8; ++i) {
            const double x = w * i / 8.0;
            cairo_curve_to(cr, x - w / 24, h * (0.32 + k * 0.17), x - w / 48, h * (0.3 + k * 0.17),
                           x, h * (0.45 + k * 0.17));
          }
          cairo_line_to(cr, w, h);
          cairo_line_to(cr, 0, h);
          cairo_close_path(cr);
          set_colour(cr, col.mix(palette::kWhite, 0.25 * k).alpha(0.45));
          cairo_fill(cr);
        }
      }
      for (int i = 0; i < 6; ++i) {
        const double r = s * rng.uniform(0.05, 0.12);
        const double y = h * rng.uniform(0.15, 0.7);
        const double x = w * rng.uniform(0.15, 0.85);
        bubble(cr, x, y, r, col);
      }
      break;
    }
    case Element::Thunder: {
      glow(cr, w / 2, h / 2, s * 0.6, col.alpha(0.35));
      const int k = 3;
      for (int i = 0; i < k; ++i) {
        // Streams strike from the left edge to the right; both other motions strike from top to
        // bottom. Each bolt takes two draws for its ends and then six for its corners.
        if (m == Motion::Stream) {
          const double y1 = h * rng.uniform(0.3, 0.7);
          const double y0 = h * rng.uniform(0.3, 0.7);
          bolt(cr, 0, y0, w, y1, s * 0.04, rng, col);
        } else {
          const double x1 = w * rng.uniform(0.3, 0.7);
          const double x0 = w * rng.uniform(0.3, 0.7);
          bolt(cr, x0, 0, x1, h, s * 0.04, rng, col);
        }
      }
      break;
    }
    case Element::Poison: {
      glow(cr, w / 2, h * 0.6, s * 0.5, col.alpha(0.35));
      for (int i = 0; i < 12; ++i) {
        const double r = s * rng.uniform(0.05, 0.14);
        const double y = h * rng.uniform(0.2, 0.88);
        const double x = w * rng.uniform(0.12, 0.88);
        bubble(cr, x, y, r, col);
      }
      break;
    }
    case Element::Earth: {
      cairo_save(cr);
      cairo_translate(cr, w / 2, h * 0.8);
      cairo_scale(cr, w * 0.48, h * 0.18);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      set_colour(cr, col.lighter(0.3).alpha(0.35));
      cairo_fill(cr);
      const int k = m == Motion::Burst ? 6 : 8;
      for (int i = 0; i < k; ++i) {
        // The direction of motion is spaced evenly and the other axis is random; a burst has both
        // random. A stream places x from 0.08 w to 0.92 w, a pillar places y from 0.1 h to 0.9 h.
        // An evenly spaced axis takes no draw, so the three motions use the generator differently.
        const double x =
            m == Motion::Stream ? w * (0.08 + 0.84 * i / (k - 1)) : w * rng.uniform(0.2, 0.8);
        const double y =
            m == Motion::Pillar ? h * (0.1 + 0.8 * i / (k - 1)) : h * rng.uniform(0.35, 0.85);
        const double dull = rng.unit() * 0.5;
        const double r = s * rng.uniform(0.1, 0.2);
        rock(cr, x, y, r, rng, col.mix(rgb255(120, 110, 100), dull));
      }
      break;
    }
    case Element::Wood: {
      glow(cr, w / 2, h / 2, s * 0.5, col.alpha(0.3));
      for (int i = 0; i < 10; ++i) {
        const double green = rng.unit() * 0.5;
        // In a stream the leaves stay within 0.4 rad of pointing right, as if carried along;
        // elsewhere they turn any way.
        const double turn = m == Motion::Stream ? rng.uniform(-0.4, 0.4) : rng.uniform(0, 2 * M_PI);
        const double len = s * rng.uniform(0.2, 0.38);
        const double y = h * rng.uniform(0.15, 0.85);
        // The stem stops at 0.75 w to leave room for the leaf. In a stream the height is at most w
        // / 1.6, so the longest leaf ends by 0.75 w + 0.38 w / 1.6, just under 0.99 w.
        const double x = w * rng.uniform(0.05, 0.75);
        leaf(cr, x, y, len, turn, col.mix(rgb255(160, 210, 80), green));
      }
      break;
    }
    case Element::Light: {
      if (m == Motion::Pillar) {
        cairo_rectangle(cr, w * 0.25, 0, w * 0.5, h);
        // A shaft of light that fades to nothing at both sides, with the halo set near its top.
        // The sign below is drawn only in frames that are not pillars.
        cairo_pattern_t* p = cairo_pattern_create_linear(w * 0.25, 0, w * 0.75, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.98, 0.85, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        halo(cr, w / 2, h * 0.2, w * 0.45, col);
      } else {
        halo(cr, w / 2, h / 2, s * 0.48, col);
        if (has(n, "佛") || has(n, "印")) {
          draw_text_fit(cr, "卍", {w / 2 - s * 0.18, h / 2 - s * 0.18, s * 0.36, s * 0.36},
                        {.face = Face::Brush, .fill = palette::kVermilion.alpha(0.85)});
        }
      }
      break;
    }
    case Element::Dark: {
      for (int i = 0; i < 7; ++i) {
        const double r = s * rng.uniform(0.25, 0.45);
        const double y = h * rng.uniform(0.25, 0.75);
        const double x = w * rng.uniform(0.25, 0.75);
        glow(cr, x, y, r, col.darker(0.3).alpha(0.55));
      }
      swirl(cr, w / 2, h / 2, s * 0.45, col.lighter(0.3), std::max(2.0, s * 0.04));
      break;
    }
    case Element::Wind:
      // Sized by the longer side so that it spans the frame. At 200 x 100 it is 90 to each side
      // but up to 54 up and down, so the canvas edge trims it slightly.
      swirl(cr, w / 2, h / 2, std::max(w, h) * 0.45, col, std::max(2.0, s * 0.05));
      break;
    case Element::Blade: {
      glow(cr, w / 2, h / 2, s * 0.5, col.alpha(0.3));
      if (m == Motion::Stream) {
        slash(cr, w * 0.35, h * 0.5, w * 0.6, -0.9, 0.9, col);
      } else if (m == Motion::Pillar) {
        slash(cr, w * 0.1, h * 0.5, h * 0.48, -1.3, 1.3, col);
      } else {
        slash(cr, w * 0.4, h * 0.55, s * 0.45, -1.6, 1.2, col);
        slash(cr, w * 0.3, h * 0.5, s * 0.35, -1.2, 1.0, col.lighter(0.3));
      }
      break;
    }
    default: {
      const double r = s * 0.42;
      if (m != Motion::Burst) {
        // A streak of light along the way it moves.
        cairo_save(cr);
        if (m == Motion::Pillar) {
          // Turns the frame so that the streak can be drawn from left to right in both cases. At
          // 40 x 100 the local start (0, 20) lands at (20, 0) and the local end (100, 20) at (20,
          // 100): the faint tail is at the top and the bright head at the bottom.
          cairo_translate(cr, w / 2, h / 2);
          cairo_rotate(cr, M_PI / 2);
          cairo_translate(cr, -h / 2, -w / 2);
        }
        const double L = m == Motion::Pillar ? h : w, T = m == Motion::Pillar ? w : h;
        cairo_move_to(cr, 0, T / 2);
        cairo_curve_to(cr, L * 0.3, T * 0.1, L * 0.8, T * 0.15, L, T / 2);
        cairo_curve_to(cr, L * 0.8, T * 0.85, L * 0.3, T * 0.9, 0, T / 2);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, L, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.8, col.r, col.g, col.b, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.95);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
        // This leaves the switch, not just the if, so the star below is painted for bursts alone.
        break;
      }
      glow(cr, w / 2, h / 2, r * 1.1, col.alpha(0.5));
      cairo_arc(cr, w / 2, h / 2, r * 0.55, 0, 2 * M_PI);
      set_colour(cr, col.lighter(0.4).alpha(0.85));
      cairo_fill(cr);
      star(cr, w / 2, h / 2, 6, r * 0.95, r * 0.35, rng.uniform(0, 60));
      set_colour(cr, palette::kWhite.alpha(0.55));
      cairo_fill(cr);
      break;
    }
  }
}

}  // namespace

// Settles the element first, then the colour, then paints. The steps build on each other: the row
// tables fill in only where the name gave no element, the fire variant overrides element and
// colour, and the "邪" colour comes last and wins over both.
void paint_glow_effect(Canvas& c, std::string_view name) {
  std::string_view shown = name;
  // The length is counted in bytes, and the character takes several, so it is measured from the
  // literal rather than given as 1.
  if (shown.starts_with("特")) shown.remove_prefix(std::string_view("特").size());
  Element el = element_of(shown);
  // The monk's skills are water and light; the dragon's thunder: their effects keep that look
  // even where the name says little.
  const auto in_rows = [&](const std::vector<data::SizedName>& rows) {
    for (const auto& r : rows) {
      if (shown.starts_with(r.name)) return true;
    }
    return false;
  };
  if (el == Element::None && in_rows(data::k白龙技)) el = Element::Thunder;
  // The line above may have set the element already, so a name in both tables stays thunder.
  if (el == Element::None && in_rows(data::k唐技)) el = Element::Water;
  Colour col = element_colour(el);
  const bool fire_variant = shown.ends_with("火") && in_rows(data::k唐技);
  if (fire_variant) {
    // Ice and water turn to fire, which includes a name that became water just above; any other
    // element keeps its scene and only takes the orange.
    el = el == Element::Ice || el == Element::Water ? Element::Fire : el;
    col = rgb255(250, 110, 30);
  }
  if (shown.starts_with("邪")) col = rgb255(150, 40, 70);
  cairo_t* cr = c.cr();
  // Seeded from the full name, prefix included: the same name repeats its picture exactly, while a
  // name with "特" gets other draws than the one without.
  Rng rng(fnv1a(name, fnv1a("effect")));
  // The scene is collected in a group so that the final alpha applies once to the finished
  // picture, not to each overlapping shape. The group also saves and restores the drawing state,
  // so line caps and joins set by the scene end with it.
  cairo_push_group(cr);
  element_scene(cr, shown, el, c.w(), c.h(), rng, col);
  cairo_pop_group_to_source(cr);
  // Effects are see-through: the battle shows behind them.
  cairo_paint_with_alpha(cr, 0.9);
}

namespace {

// The dark twin of a light picture: the same shape with its light turned to shadow.  Bright cores
// become near-black and coloured glows a deep violet, by how light each pixel was; every pixel
// keeps its alpha, so the twin covers exactly what the light one covers.
void turn_to_yin(Canvas& c) {
  const Colour glow = rgb255(120, 30, 160);
  const Colour core = rgb255(14, 4, 22);
  cairo_surface_t* s = c.surface();
  // Cairo must finish pending drawing before the pixels are read directly, and must be told
  // afterwards that they changed; hence this call and the mark_dirty at the end.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < c.h(); ++y) {
    // Rows are stride bytes apart, which can be more than four per pixel. The product is widened
    // first so that it cannot overflow an int. The code relies on 32-bit pixels with alpha in the
    // top byte.
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < c.w(); ++x) {
      const std::uint32_t v = row[x];
      const std::uint32_t a = v >> 24;
      // A fully clear pixel has no colour to recover, and the division below would be by zero.
      if (a == 0) continue;
      // Premultiplied channels back to plain colour.
      const double k = 1.0 / a;
      // A stored channel is colour times alpha, so dividing by alpha gives 0 to 1: a red of 64 at
      // alpha 128 is 0.5.
      const Colour plain{((v >> 16) & 0xff) * k, ((v >> 8) & 0xff) * k, (v & 0xff) * k, 1};
      const Colour dark = glow.mix(core, std::clamp(plain.luminance(), 0.0, 1.0));
      // Multiplies by alpha again for storage: 0.5 at alpha 128 goes back as 64. The clamp keeps a
      // channel from exceeding its alpha, which premultiplied pixels must not do.
      const auto channel = [a](double value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * a));
      };
      row[x] = (a << 24) | (channel(dark.r) << 16) | (channel(dark.g) << 8) | channel(dark.b);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

Bytes paint_effect(const AssetEntry& e, std::string_view arg) {
  Canvas c(e.w, e.h);
  if (arg == "yin") {
    // "特落雷阴" is the dark twin of "特落雷": painted as its light twin, then darkened.
    std::string_view light = e.name;
    // The suffix has to go before painting because the name seeds the draws; only then does the
    // twin get the same shapes as its light partner. A name without the suffix is used as it
    // stands.
    if (light.ends_with("阴")) light.remove_suffix(std::string_view("阴").size());
    paint_glow_effect(c, light);
    turn_to_yin(c);
  } else {
    paint_glow_effect(c, e.name);
  }
  return c.png();
}

// ---- skill icons -------------------------------------------------------------------------------

namespace {

// A small white symbol of the element, centred at (x, y) with radius r.
void element_symbol(cairo_t* cr, Element el, double x, double y, double r, Rng& rng) {
  // Most symbols use this paper tone, while some have a colour of their own. Only the earth symbol
  // draws from rng.
  const Colour ink = palette::kPaper;
  switch (el) {
    case Element::Fire:
      // Both flames stand on the same foot, 0.8 r below the centre. The outer tip reaches r above
      // it and the paler inner one 0.2 r, so the second must be painted on top.
      flame(cr, x, y + r * 0.8, r * 1.1, r * 1.8, rgb255(255, 150, 60));
      flame(cr, x, y + r * 0.8, r * 0.6, r * 1.0, rgb255(255, 240, 180));
      break;
    case Element::Ice:
      // Six arms 60 degrees apart, each with one side barb that leaves the arm at 0.6 r. Every
      // piece starts with its own move, so a single stroke draws them all.
      for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        cairo_move_to(cr, x + r * 0.6 * std::cos(a), y + r * 0.6 * std::sin(a));
        cairo_line_to(cr, x + r * 0.85 * std::cos(a + 0.35), y + r * 0.85 * std::sin(a + 0.35));
      }
      cairo_set_line_width(cr, r * 0.18);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      set_colour(cr, ink);
      cairo_stroke(cr);
      break;
    case Element::Water:
    case Element::Poison:
      cairo_move_to(cr, x, y - r);
      cairo_curve_to(cr, x + r * 0.9, y, x + r * 0.8, y + r, x, y + r);
      cairo_curve_to(cr, x - r * 0.8, y + r, x - r * 0.9, y, x, y - r);
      cairo_close_path(cr);
      // Water and poison share the drop, pointed above and round below, and differ only in this
      // colour.
      set_colour(cr, el == Element::Poison ? rgb255(200, 250, 150) : ink);
      cairo_fill(cr);
      break;
    case Element::Thunder:
      polygon(cr, {{x + r * 0.2, y - r},
                   {x - r * 0.5, y + r * 0.1},
                   {x, y + r * 0.1},
                   {x - r * 0.25, y + r},
                   {x + r * 0.55, y - r * 0.2},
                   {x + r * 0.05, y - r * 0.2}});
      set_colour(cr, rgb255(255, 240, 120));
      cairo_fill(cr);
      break;
    case Element::Earth:
      rock(cr, x, y + r * 0.1, r * 0.85, rng, rgb255(220, 190, 140));
      break;
    case Element::Wood:
      // The stem starts low on the left and the leaf rises to the right: its tip lands about 0.65
      // r right of the centre and 0.62 r above it, which balances the stem's offset.
      leaf(cr, x - r * 0.8, y + r * 0.6, r * 1.9, -0.7, rgb255(170, 230, 120));
      break;
    case Element::Light:
      halo(cr, x, y, r * 1.1, rgb255(255, 226, 120));
      break;
    case Element::Dark:
      cairo_arc(cr, x, y - r * 0.1, r * 0.75, 0, 2 * M_PI);
      set_colour(cr, ink);
      cairo_fill(cr);
      for (const double dx : {-0.3, 0.3}) {
        cairo_arc(cr, x + dx * r, y - r * 0.15, r * 0.18, 0, 2 * M_PI);
        set_colour(cr, palette::kInk);
        cairo_fill(cr);
      }
      break;
    case Element::Wind:
      swirl(cr, x, y, r, ink, r * 0.18);
      break;
    case Element::Arrow:
      arrow(cr, x - r, y, r * 2, r * 0.8, ink);
      break;
    default:  // blades and everything else: a crescent slash
      // The centre moves left because the crescent lies to its right: the outer edge then ends at
      // -0.3 r + 1.1 r = 0.8 r.
      slash(cr, x - r * 0.3, y, r * 1.1, -1.2, 1.2, ink);
      break;
  }
}

}  // namespace

// Paints in layers: a shaded disc, its ink outline, a gold ring, the element symbol, and a seal if
// there is room. The two learn markers return early and use none of these.
Bytes paint_skill_icon(const AssetEntry& e, std::string_view row) {
  Canvas c(e.w, e.h);
  cairo_t* cr = c.cr();
  const double s = std::min(c.w(), c.h());
  // The margin of 1.5 leaves room for the outline, half of which falls outside r: at 44 pixels it
  // is 2 wide and reaches 1 beyond.
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = s / 2 - 1.5;
  // The learn markers of the skill screen: vermilion seals.
  if (e.name == "学" || e.name == "学习") {
    stamp(cr, e.name, {1.5, 1.5, c.w() - 3.0, c.h() - 3.0},
          e.name == "学" ? palette::kVermilion : rgb255(226, 150, 30));
    return c.png();
  }
  int hero = -1;
  // Accepts exactly one digit from 0 to 4. This check also guards the five-entry table below;
  // anything else, such as "" or "12", stays at -1 and gets the gold badge.
  if (row.size() == 1 && row[0] >= '0' && row[0] <= '4') hero = row[0] - '0';
  Colour base = hero >= 0 ? hero_colour(hero) : palette::kGold.darker(0.1);
  base = vary(base, e.name, 0.08);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The inner circle sits up and to the left of the disc's centre, so the light spot is off-centre
  // and the flat badge looks domed.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
  const Colour hi = base.lighter(0.35), lo = base.darker(0.3);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, std::max(1.5, s / 22));
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
  cairo_set_line_width(cr, std::max(1.0, s / 45));
  set_colour(cr, palette::kGold.alpha(0.8));
  cairo_stroke(cr);
  Element el = element_of(e.name);
  if (el == Element::None) {
    static constexpr Element kHeroElement[] = {Element::Fire, Element::Water, Element::Earth,
                                               Element::Wood, Element::Thunder};
    // A skill whose name gives no element takes its hero's own, or light when there is no hero.
    el = hero >= 0 ? kHeroElement[hero] : Element::Light;
  }
  // The different salt keeps these draws apart from those of an effect with the same name.
  Rng rng(fnv1a(e.name, fnv1a("skill")));
  element_symbol(cr, el, cx, cy - s * 0.04, s * 0.27, rng);
  // The skill's first character as a tiny seal, so neighbours differ at a glance.
  if (s >= 40) {
    // Takes the first whole character, not the first byte. The name must not be empty here, since
    // front() needs an element.
    const std::string first = utf8_chars(e.name).front();
    stamp(cr, first, {c.w() - s * 0.4, c.h() - s * 0.4, s * 0.36, s * 0.36}, palette::kVermilion);
  }
  return c.png();
}

}  // namespace vk::forge
