// The house style (see style.h).
#include "style.h"

#include <algorithm>
#include <cmath>

namespace vk::forge {

// Worlds 0 to 2 have their own cases. 3 and any other number, negative ones included, fall to the
// ash and crimson set, so a bad index still yields a full palette. The values in each row follow
// the field order of WorldPalette: main, second, accent, dark, light.
WorldPalette world_palette(int world) {
  switch (world) {
    case 0:  // earth: moss, ochre, leaf, loam
      return {rgb255(96, 128, 64), rgb255(196, 150, 72), rgb255(214, 84, 40), rgb255(52, 58, 34),
              rgb255(232, 222, 170)};
    case 1:  // underworld: indigo, violet, bone
      return {rgb255(70, 62, 128), rgb255(128, 74, 150), rgb255(226, 214, 186), rgb255(30, 24, 52),
              rgb255(198, 190, 230)};
    case 2:  // heaven: gold, azure, cloud white
      return {rgb255(214, 168, 60), rgb255(64, 128, 200), rgb255(244, 242, 232), rgb255(92, 64, 30),
              rgb255(255, 244, 200)};
    default:  // the evil: ash, crimson
      return {rgb255(96, 96, 104), rgb255(150, 36, 44), rgb255(232, 60, 60), rgb255(30, 30, 34),
              rgb255(196, 196, 204)};
  }
}

// The fallback differs from world_palette: here 3 has its own case and the default is gold, so
// world 2 and any number outside 0 to 3 come out gold, not grey.
Colour item_world_colour(int world) {
  switch (world) {
    case 0:
      return rgb255(78, 156, 74);
    case 1:
      return rgb255(132, 80, 178);
    case 3:
      return rgb255(120, 120, 128);
    default:
      return rgb255(222, 172, 48);
  }
}

// The tests run in order and the first hit wins, so their order is a ranking: natural elements
// come before weapons. A name holding both 冰 and 剑 is Ice, because the Blade test is reached only
// when no earlier group matched. Moving a group changes the element of names with mixed
// characters.
Element element_of(std::string_view n) {
  if (has_any(n, {"雷", "电", "闪", "霹"})) return Element::Thunder;
  if (has_any(n, {"冰", "寒", "雪", "霜"})) return Element::Ice;
  if (has_any(n, {"火", "炎", "焰", "灼", "烈", "喷", "烧", "朱雀", "天火"})) return Element::Fire;
  if (has_any(n, {"毒", "蛇毒", "五毒", "麻痹"})) return Element::Poison;
  if (has_any(n, {"水", "雨", "波", "泡", "海", "甘露", "珠", "龟"})) return Element::Water;
  if (has_any(n, {"木", "叶", "藤", "花", "瓣", "莲", "绿"})) return Element::Wood;
  if (has_any(n, {"土", "石", "沙", "岩", "地", "山", "震", "锤", "践踏"})) return Element::Earth;
  if (has_any(n, {"光", "佛", "圣", "金", "神", "印", "书", "经", "禅"})) return Element::Light;
  if (has_any(n, {"黑", "暗", "影", "魂", "鬼", "冥", "邪", "烟", "雾", "洞"}))
    return Element::Dark;
  if (has_any(n, {"风", "旋", "龙卷", "声"})) return Element::Wind;
  if (has_any(n, {"箭", "弓", "矢"})) return Element::Arrow;
  if (has_any(n, {"剑", "斩", "刃", "刀", "劈", "枪", "刺", "叉", "戟", "斧", "镰"}))
    return Element::Blade;
  return Element::None;
}

// None shares the default with any element that has no case, so a value added to the enum gets the
// pale neutral colour until a case is written for it.
Colour element_colour(Element e) {
  switch (e) {
    case Element::Fire:
      return rgb255(246, 112, 32);
    case Element::Ice:
      return rgb255(150, 214, 250);
    case Element::Water:
      return rgb255(52, 136, 226);
    case Element::Thunder:
      return rgb255(170, 110, 250);
    case Element::Poison:
      return rgb255(110, 200, 60);
    case Element::Earth:
      return rgb255(176, 124, 60);
    case Element::Wood:
      return rgb255(70, 170, 80);
    case Element::Light:
      return rgb255(250, 206, 80);
    case Element::Dark:
      return rgb255(90, 60, 130);
    case Element::Wind:
      return rgb255(170, 226, 210);
    case Element::Blade:
      return rgb255(220, 230, 240);
    case Element::Arrow:
      return rgb255(200, 190, 150);
    default:
      return rgb255(236, 220, 180);
  }
}

// Works in three layers: flat fill, gradient, outline. The outline goes last so that neither the
// fill nor the gradient covers its inner half.
void cut(cairo_t* cr, const Colour& fill, double line, double y0, double y1) {
  // The copy is needed because the path is cleared before the outline is drawn. It holds
  // user-space coordinates, so it must be appended under the same transform, and it is owned here
  // until the destroy at the end.
  cairo_path_t* path = cairo_copy_path(cr);
  set_colour(cr, fill);
  cairo_fill_preserve(cr);
  // Light from above: a lighter band along the top, a shade along the bottom.
  cairo_save(cr);
  // The clip confines the paint below to the shape. The save and restore around it lift the clip
  // again, otherwise the outer half of the outline would be cut off.
  cairo_clip_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.28 * fill.a);
  // With y0 = 0 and y1 = 100 the light band has faded out at 35, the flat colour shows alone up to
  // 70, and the shade then deepens down to 100. Both bands scale with fill.a, so a translucent
  // fill gets fainter bands.
  cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.22 * fill.a);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  // Cairo's save and restore do not cover the path, so it is cleared explicitly. This also keeps
  // the promise that the path is consumed when line is 0 and no outline follows.
  cairo_new_path(cr);
  if (line > 0) {
    cairo_append_path(cr, path);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, line);
    // The outline stays stronger than a translucent fill: a fill alpha of 0.5 gives ink at 0.85,
    // and from 0.65 upwards the ink is at its full 1.0.
    set_colour(cr, palette::kInk.alpha(std::min(1.0, 0.35 + fill.a)));
    cairo_stroke(cr);
  }
  cairo_path_destroy(path);
}

// Path extents ignore line width and leave the path in place, so the gradient spans the bare shape
// and the other overload still finds the path to fill.
void cut(cairo_t* cr, const Colour& fill, double line) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cut(cr, fill, line, y0, y1);
}

// The ink left showing is (outer - inner) / 2 on each side, so outer must be the larger. The first
// stroke preserves the path for the second, and both use whatever cap and join the caller has set.
void inked_stroke(cairo_t* cr, double outer, double inner, const Colour& c) {
  cairo_set_line_width(cr, outer);
  set_colour(cr, palette::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, inner);
  set_colour(cr, c);
  cairo_stroke(cr);
}

// With w = 10 and line = 2 the ink is 14 wide under a 10 wide colour, leaving 2 on each side. The
// path should be empty on entry, since a leftover sub-path would be stroked too. The cap is left
// at butt, not at the caller's earlier setting.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Colour& c,
          double line) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  inked_stroke(cr, w + 2 * line, w, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void limb_curve(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1,
                double w, const Colour& c, double line) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  // One point serves as both Bézier controls, so the curve is pulled towards it without reaching
  // it: the middle lies three quarters of the way from the chord's midpoint. From (0, 0) to (8, 0)
  // with control (4, 8), it passes through (4, 6).
  cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
  inked_stroke(cr, w + 2 * line, w, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Draws a unit circle under a scaled transform, which turns the round gradient into an oval.
// Neither rx nor ry may be 0, because cairo cannot invert such a scale and puts the context into
// an error state.
void ground_shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.08, 0.1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 0.1, 0.08, 0.1, alpha * 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.08, 0.1, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Follows the same doubled-control curve as limb_curve but strokes once, without ink, and also
// leaves the cap at butt.
void sheen(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1, double w,
           double alpha) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, cx, cy, cx, cy, x1, y1);
  cairo_set_line_width(cr, w);
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void eye(cairo_t* cr, double x, double y, double r, const Colour& iris) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1.0, 1.15);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  // Restoring before the stroke keeps the stretched outline of the path but returns the pen to its
  // normal shape, so the ink is equally wide all round.
  cairo_restore(cr);
  set_colour(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(0.6, r * 0.35));
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  // Shifted right to give the gaze its direction. For r = 10 the centre is 3.5 off and the radius
  // 6.2, so the iris reaches 9.7 and stays within the white.
  cairo_arc(cr, x + r * 0.35, y + r * 0.1, r * 0.62, 0, 2 * M_PI);
  set_colour(cr, iris);
  cairo_fill(cr);
  cairo_arc(cr, x + r * 0.15, y - r * 0.25, r * 0.22, 0, 2 * M_PI);
  set_colour(cr, palette::kWhite);
  cairo_fill(cr);
}

void yin_yang(cairo_t* cr, double cx, double cy, double r, const Colour& dark,
              const Colour& light) {
  // The dark half: the right semicircle, bulging left at the bottom and receding at the top.
  cairo_move_to(cr, cx, cy - r);
  cairo_arc(cr, cx, cy, r, -M_PI / 2, M_PI / 2);
  cairo_arc(cr, cx, cy + r / 2, r / 2, M_PI / 2, 3 * M_PI / 2);
  // The negative direction takes this arc through the right side, carving the light half's head
  // out of the dark. A plain cairo_arc would go round the left and lose the swirl.
  cairo_arc_negative(cr, cx, cy - r / 2, r / 2, M_PI / 2, -M_PI / 2);
  cairo_close_path(cr);
  set_colour(cr, dark);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy + r / 2, r / 7, 0, 2 * M_PI);
  set_colour(cr, light);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy - r / 2, r / 7, 0, 2 * M_PI);
  set_colour(cr, dark);
  cairo_fill(cr);
}

// The same seed and arguments repeat the same strokes. Each stroke takes five random draws in a
// fixed order, so adding or reordering a draw changes the whole grain. Strokes start inside the
// area but may run up to 12 units past its edge, as nothing clips them here.
void paper_grain(cairo_t* cr, std::string_view seed, const Box& area, double density,
                 const Colour& shade, double alpha_lo, double alpha_hi) {
  Rng rng(fnv1a(seed, fnv1a("grain")));
  // A 300 by 300 area at density 1 gets 100 strokes. The count is truncated, so an area under 900
  // at that density gets none.
  const int strokes = static_cast<int>(area.w * area.h / 900 * density);
  cairo_set_line_width(cr, 1.0);
  for (int i = 0; i < strokes; ++i) {
    const double x = area.x + rng.uniform(0, area.w), y = area.y + rng.uniform(0, area.h);
    const double a = rng.uniform(0, M_PI), len = rng.uniform(3, 12);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len * std::cos(a), y + len * std::sin(a));
    set_colour(cr, shade.alpha(rng.uniform(alpha_lo, alpha_hi)));
    cairo_stroke(cr);
  }
}

// Every proportion comes from the shorter side. A 90 by 90 box gets a border of 5, half of it
// outside the box, and a pad of 11.7 that keeps the text clear of the inner half.
void stamp(cairo_t* cr, std::string_view text, const Box& b, const Colour& colour) {
  rounded_rect(cr, b.x, b.y, b.w, b.h, std::min(b.w, b.h) * 0.12);
  set_colour(cr, colour);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(1.0, std::min(b.w, b.h) / 18));
  set_colour(cr, colour.darker(0.35));
  cairo_stroke(cr);
  const double pad = std::min(b.w, b.h) * 0.13;
  draw_text_fit(cr, text, {b.x + pad, b.y + pad, b.w - 2 * pad, b.h - 2 * pad},
                {.face = Face::Brush, .fill = palette::kPaper});
}

Colour vary(const Colour& c, std::string_view name, double amount) {
  Rng rng(fnv1a(name, fnv1a("vary")));
  const double t = rng.uniform(-amount, amount);
  const double u = rng.uniform(-amount, amount);
  // The sign of t picks the direction, so both calls receive a non-negative amount.
  Colour out = t > 0 ? c.lighter(t) : c.darker(-t);
  // A small tilt between the channels keeps neighbours apart without leaving the family.
  out.r = std::clamp(out.r + u * 0.5, 0.0, 1.0);
  out.b = std::clamp(out.b - u * 0.5, 0.0, 1.0);
  return out;
}

// Table order decides, not position in the name, so a compound must stand before its parts: 紫金 is
// listed ahead of 紫 and 金, or it would never be chosen. A name with no listed word, an empty one
// included, gets the fallback.
Colour keyword_colour(std::string_view n, const Colour& fallback) {
  static const std::pair<std::string_view, Colour> kWords[] = {
      {"血", rgb255(176, 30, 36)},     {"赤", rgb255(210, 50, 36)},
      {"炎", rgb255(236, 96, 30)},     {"火", rgb255(236, 96, 30)},
      {"焰", rgb255(236, 96, 30)},     {"霜", rgb255(196, 226, 246)},
      {"冰", rgb255(170, 216, 246)},   {"雪", rgb255(226, 240, 252)},
      {"寒", rgb255(170, 216, 246)},   {"紫金", rgb255(196, 120, 220)},
      {"紫", rgb255(150, 80, 190)},    {"金", rgb255(236, 190, 60)},
      {"青", rgb255(56, 170, 170)},    {"碧", rgb255(40, 150, 140)},
      {"墨", rgb255(40, 44, 60)},      {"黑", rgb255(40, 40, 48)},
      {"冥", rgb255(60, 40, 90)},      {"玄", rgb255(40, 60, 70)},
      {"枯叶", rgb255(190, 128, 56)},  {"白", rgb255(236, 238, 244)},
      {"银", rgb255(214, 220, 230)},   {"铜", rgb255(184, 120, 60)},
      {"骷", rgb255(226, 216, 190)},   {"罗刹", rgb255(130, 30, 50)},
      {"鬼", rgb255(90, 60, 130)},     {"天煞", rgb255(70, 70, 110)},
      {"地煞", rgb255(150, 100, 60)},  {"家传", rgb255(150, 110, 70)},
      {"宣花", rgb255(226, 120, 150)}, {"混元", rgb255(90, 120, 200)},
      {"雷", rgb255(140, 90, 230)},    {"龙", rgb255(70, 120, 210)},
      {"红", rgb255(214, 50, 50)},     {"绿", rgb255(70, 170, 80)},
      {"蓝", rgb255(60, 110, 220)},    {"翼火", rgb255(236, 96, 30)},
      {"木", rgb255(110, 150, 60)},    {"土", rgb255(170, 130, 70)},
      {"石", rgb255(150, 146, 140)},   {"水", rgb255(60, 140, 220)},
      {"海", rgb255(40, 90, 170)},     {"琉璃", rgb255(120, 210, 230)},
      {"玉", rgb255(150, 220, 180)},   {"花", rgb255(236, 130, 170)},
      {"桃", rgb255(246, 150, 150)},
  };
  for (const auto& [word, colour] : kWords) {
    if (n.find(word) != std::string_view::npos) return colour;
  }
  return fallback;
}

}  // namespace vk::forge
