// Badges: a clean shape in a colour family with the name's characters.  Item icons
// ("item:<id>"), skill icons ("skill_icon:<row>"), effects ("effect", semi-transparent), named
// sprites ("sprite", also the default for unknown small pictures), name plates ("plate:<hero>")
// and the blank ("blank").
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/item_names.h"
#include "data/startup_tables.h"
#include "paint.h"

namespace vk::forge {

namespace {

enum class Shape { Circle, RoundSquare, Diamond, Shield, Hexagon, Octagon, Ring, Eared };

// Traces the shape inside box b and returns the box that is free for the text.
Box trace_shape(cairo_t* cr, Shape shape, const Box& b) {
  const double cx = b.x + b.w / 2, cy = b.y + b.h / 2, s = std::min(b.w, b.h);
  const bool square = std::fabs(b.w - b.h) < 0.15 * s;
  if (!square) {
    // Long or tall boxes: a rounded rectangle or an ellipse across the whole box.
    if (shape == Shape::Circle || shape == Shape::Ring || shape == Shape::Octagon) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, b.w / 2, b.h / 2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      return {cx - b.w * 0.34, cy - b.h * 0.34, b.w * 0.68, b.h * 0.68};
    }
    rounded_rect(cr, b.x, b.y, b.w, b.h, s * 0.25);
    return {b.x + s * 0.12, b.y + s * 0.12, b.w - s * 0.24, b.h - s * 0.24};
  }
  const double r = s / 2;
  switch (shape) {
    case Shape::Circle:
    case Shape::Ring:
      cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
      return {cx - r * 0.68, cy - r * 0.68, r * 1.36, r * 1.36};
    case Shape::RoundSquare:
      rounded_rect(cr, cx - r, cy - r, s, s, s * 0.2);
      return {cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6};
    case Shape::Diamond:
      regular_polygon(cr, cx, cy, 4, r, 0);
      return {cx - r * 0.5, cy - r * 0.5, r, r};
    case Shape::Hexagon:
      regular_polygon(cr, cx, cy, 6, r, 30);
      return {cx - r * 0.72, cy - r * 0.62, r * 1.44, r * 1.24};
    case Shape::Octagon:
      regular_polygon(cr, cx, cy, 8, r, 22.5);
      return {cx - r * 0.74, cy - r * 0.74, r * 1.48, r * 1.48};
    case Shape::Shield:
      cairo_move_to(cr, cx - r * 0.85, cy - r * 0.9);
      cairo_line_to(cr, cx + r * 0.85, cy - r * 0.9);
      cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.1, cx + r * 0.5, cy + r * 0.7, cx, cy + r);
      cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.7, cx - r * 0.9, cy + r * 0.1, cx - r * 0.85,
                     cy - r * 0.9);
      cairo_close_path(cr);
      return {cx - r * 0.62, cy - r * 0.75, r * 1.24, r * 1.05};
    case Shape::Eared: {
      // A round head with two ears: pets.
      const double hr = r * 0.82;
      cairo_arc(cr, cx, cy + r - hr, hr, 0, 2 * M_PI);
      for (const double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * hr * 0.7, cy - r + r * 0.3, r * 0.28, 0, 2 * M_PI);
      }
      return {cx - hr * 0.68, cy + r - hr - hr * 0.6, hr * 1.36, hr * 1.3};
    }
  }
  return b;
}

struct BadgeStyle {
  Shape shape = Shape::RoundSquare;
  Colour fill;
  double alpha = 1.0;   // body opacity (effects are see-through)
  bool glow = false;    // a soft halo behind the body (effects)
  bool facing = false;  // a small pointer on the right: the sprite faces right
};

void badge(Canvas& c, std::string_view text, const BadgeStyle& st) {
  cairo_t* cr = c.cr();
  const double s = std::min(c.w(), c.h());
  const double line = std::clamp(s / 40, 1.0, 5.0);
  const double m = line + (st.glow ? s * 0.06 : 0);
  Box body{m, m, c.w() - 2 * m, c.h() - 2 * m};
  if (st.facing && s >= 24) body.w -= s * 0.1;
  if (st.glow) {
    cairo_save(cr);
    cairo_translate(cr, c.w() / 2.0, c.h() / 2.0);
    cairo_scale(cr, c.w() / 2.0, c.h() / 2.0);
    glow(cr, 0, 0, 1, st.fill.lighter(0.3).alpha(0.5 * st.alpha));
    cairo_restore(cr);
  }
  if (st.facing && s >= 24) {
    // The pointer first, so the body's outline overlaps its base.
    const double tip = c.w() - line, mid = c.h() / 2.0, half = s * 0.12;
    cairo_move_to(cr, body.x + body.w - s * 0.05, mid - half);
    cairo_line_to(cr, tip, mid);
    cairo_line_to(cr, body.x + body.w - s * 0.05, mid + half);
    cairo_close_path(cr);
    fill_and_ink(cr, st.fill.darker(0.25), line);
  }
  const Box text_box = trace_shape(cr, st.shape, body);
  const Colour hi = st.fill.lighter(0.3).alpha(st.alpha), lo = st.fill.darker(0.12).alpha(st.alpha);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, body.y, 0, body.y + body.h);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, line);
  set_colour(cr, palette::kInk.alpha(std::max(0.5, st.alpha)));
  cairo_stroke(cr);
  if (st.shape == Shape::Ring && std::fabs(body.w - body.h) < 0.15 * s) {
    // Accessories: an inner ring.
    cairo_arc(cr, c.w() / 2.0, c.h() / 2.0, std::min(body.w, body.h) * 0.4, 0, 2 * M_PI);
    cairo_set_line_width(cr, line);
    set_colour(cr, palette::kGold.alpha(0.9));
    cairo_stroke(cr);
  }
  if (s < 16 || text.empty()) return;  // too small for legible characters
  const Colour ink = text_on(st.fill);
  draw_text_fit(cr, text, text_box,
                {.face = Face::Plain,
                 .bold = true,
                 .fill = ink,
                 .outline = (ink.luminance() > 0.5 ? palette::kInk : palette::kPaper).alpha(0.85),
                 .outline_ratio = 0.06});
}

int parse_int(std::string_view s, int fallback) {
  int v = fallback;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && ptr == s.data() + s.size() ? v : fallback;
}

bool ends_with_any(std::string_view name, std::initializer_list<std::string_view> tails) {
  for (const auto t : tails) {
    if (name.ends_with(t)) return true;
  }
  return false;
}

// The item table holds only names; the kind of item is read off the name's last word, which
// is enough to give weapons, armour, accessories and pets their own shapes.
Shape item_shape(std::string_view name) {
  for (const auto pet : data::k宠物) {
    if (pet == name) return Shape::Eared;
  }
  if (ends_with_any(name, {"枪", "剑", "棒", "杖", "锤", "斧", "耙", "铲", "镰刀", "戟", "弓", "叉",
                           "棍", "棒攻", "刀"})) {
    return Shape::Diamond;
  }
  if (ends_with_any(name, {"甲", "袍", "铠", "衣", "凯", "裳", "裟", "衫", "战衣", "壳"})) {
    return Shape::Shield;
  }
  if (ends_with_any(name, {"戒", "链", "镯", "饰", "坠", "环", "符文", "指环", "守护", "琢"})) {
    return Shape::Ring;
  }
  if (ends_with_any(
          name, {"令", "令牌", "首级", "碎片", "印记", "花瓣", "勋章", "诅咒", "丝袜", "之靴"})) {
    return Shape::RoundSquare;
  }
  return Shape::Hexagon;
}

}  // namespace

Bytes paint_item(const AssetEntry& e, std::string_view) {
  Canvas c(e.w, e.h);
  badge(c, e.name, {.shape = item_shape(e.name), .fill = family_of(e.name)});
  return c.png();
}

Bytes paint_skill_icon(const AssetEntry& e, std::string_view row) {
  const int r = parse_int(row, -1);
  Colour fill =
      r >= 0 && r < static_cast<int>(data::k四人.size()) ? hero_colour(r) : palette::kGold;
  // Neighbouring skills of one hero differ a little in lightness.
  fill = fill.mix(family_of(e.name), 0.15);
  Canvas c(e.w, e.h);
  badge(c, e.name, {.shape = Shape::RoundSquare, .fill = fill});
  return c.png();
}

Bytes paint_effect(const AssetEntry& e, std::string_view) {
  std::string_view shown = e.name;
  if (shown.starts_with("特") && shown.size() > std::string_view("特").size()) {
    shown.remove_prefix(std::string_view("特").size());
  }
  // The monk's fire variants burn orange; the other effects of the two heroes keep their
  // element colours; evil doubles are dark.
  Colour fill = family_of(shown);
  const auto base_of = [&](const std::vector<data::SizedName>& rows) {
    for (const auto& row : rows) {
      if (shown.starts_with(row.name)) return true;
    }
    return false;
  };
  if (base_of(data::k唐技)) fill = hero_colour(1);
  if (base_of(data::k白龙技)) fill = hero_colour(4);
  if (shown.ends_with("火")) fill = rgb255(240, 110, 30);
  if (shown.starts_with("邪")) fill = rgb255(90, 50, 110);
  Canvas c(e.w, e.h);
  badge(c, shown, {.shape = Shape::Circle, .fill = fill, .alpha = 0.6, .glow = true});
  return c.png();
}

Bytes paint_sprite(const AssetEntry& e, std::string_view) {
  static constexpr Shape kShapes[] = {Shape::Circle, Shape::Hexagon, Shape::Octagon,
                                      Shape::RoundSquare, Shape::Shield};
  Rng rng(fnv1a(e.name, fnv1a("sprite")));
  const Shape shape = kShapes[rng.range(0, 4)];
  Canvas c(e.w, e.h);
  badge(c, e.name, {.shape = shape, .fill = family_of(e.name), .facing = true});
  return c.png();
}

// Name plates: a vermilion seal with the hero's name; the unknown hero a grey one.
Bytes paint_plate(const AssetEntry& e, std::string_view hero) {
  const bool unknown = hero == "unknown" || hero.empty();
  const int row = hero_index(hero);
  Canvas c(e.w, e.h);
  cairo_t* cr = c.cr();
  const double s = std::min(c.w(), c.h()), line = std::max(1.5, s / 35);
  const Colour fill = unknown ? rgb255(120, 118, 122) : palette::kVermilion;
  rounded_rect(cr, line, line, c.w() - 2 * line, c.h() - 2 * line, s * 0.1);
  fill_and_ink(cr, fill, line, fill.darker(0.45));
  const double in = s * 0.08;
  rounded_rect(cr, in, in, c.w() - 2 * in, c.h() - 2 * in, s * 0.06);
  cairo_set_line_width(cr, std::max(1.0, s / 60));
  set_colour(cr, row >= 0 ? hero_colour(row).lighter(0.4) : palette::kPaper.alpha(0.8));
  cairo_stroke(cr);
  const std::string text = unknown ? e.name : std::string(hero);
  const double pad = s * 0.15;
  draw_text_fit(cr, text, {pad, pad, c.w() - 2 * pad, c.h() - 2 * pad},
                {.face = Face::Brush, .fill = palette::kPaper});
  return c.png();
}

Bytes paint_blank(const AssetEntry& e, std::string_view) {
  Canvas c(e.w, e.h);
  return c.png();
}

}  // namespace vk::forge
