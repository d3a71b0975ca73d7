// Interface pictures ("ui:<stem>"): panels, bars, buttons, the loading emblem, the doors, the
// pointer, the title art, soul orbs and hit sparks.  Each stem the game names has its own
// painter in the table below; any other stem gets a panel or a round badge by its size.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "paint.h"
#include "paint_frames.h"
#include "style.h"

namespace vk::forge {

namespace {

using Draw = void (*)(Canvas& c, std::string_view stem);

double min_side(const Canvas& c) {
  return std::min(c.w(), c.h());
}

// A rounded rice-paper rectangle with an ink border and a thin inner rule.  Returns the inner
// area that is free for content.
Box panel_base(Canvas& c, std::string_view seed) {
  cairo_t* cr = c.cr();
  const double s = min_side(c);
  const double line = std::clamp(s / 40, 1.5, 6.0);
  const double m = line / 2 + 1;
  const double radius = std::clamp(s / 8, 3.0, 28.0);
  rounded_rect(cr, m, m, c.w() - 2 * m, c.h() - 2 * m, radius);
  fill_vertical(cr, 0, c.h(), palette::kPaper, palette::kPaper.mix(palette::kPaperShade, 0.5));
  cairo_save(cr);
  rounded_rect(cr, m, m, c.w() - 2 * m, c.h() - 2 * m, radius);
  cairo_clip(cr);
  paper_grain(cr, seed, {0, 0, double(c.w()), double(c.h())}, 1.0,
              palette::kPaperShade.darker(0.15), 0.08, 0.2);
  cairo_restore(cr);
  rounded_rect(cr, m, m, c.w() - 2 * m, c.h() - 2 * m, radius);
  cairo_set_line_width(cr, line);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  const double inset = m + line * 1.8;
  if (s >= 40) {
    rounded_rect(cr, inset, inset, c.w() - 2 * inset, c.h() - 2 * inset,
                 std::max(1.0, radius - line * 1.5));
    cairo_set_line_width(cr, std::max(1.0, line / 3));
    set_colour(cr, palette::kInkSoft.alpha(0.7));
    cairo_stroke(cr);
  }
  return {inset + line, inset + line, c.w() - 2 * (inset + line), c.h() - 2 * (inset + line)};
}

// The stem, small and faint, in the lower right corner: lets a tester name any panel.
void corner_caption(Canvas& c, std::string_view stem, const Box& inner) {
  const double hgt = std::clamp(min_side(c) / 9, 10.0, 26.0);
  const double wid = std::min(inner.w / 2, hgt * 6);
  draw_text_fit(c.cr(), stem, {inner.x + inner.w - wid, inner.y + inner.h - hgt, wid, hgt},
                {.face = Face::Plain, .bold = false, .fill = palette::kInkSoft.alpha(0.55)});
}

void draw_panel(Canvas& c, std::string_view stem) {
  const Box inner = panel_base(c, stem);
  corner_caption(c, stem, inner);
}

// The three backgrounds each get their own time of day, so they are told apart at a glance.
void draw_backdrop(Canvas& c, std::string_view stem) {
  paint_title_scene(c, stem);
}

// "Vornakel" in large brush letters on a transparent background: a vermilion ring of one
// sweep behind, the letters in ink with the dry streaks a brush leaves, a few drops of ink.
void draw_logo(Canvas& c, std::string_view) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  Rng rng("logo");
  // The ring: many thin arcs whose width swells and fades like one stroke of a loaded brush.
  const double cx = w * 0.5, cy = h * 0.48, r = h * 0.4;
  for (int i = 0; i < 90; ++i) {
    const double a0 = -2.2 + rng.uniform(-0.05, 0.05), sweep = 5.4 + rng.uniform(-0.4, 0.1);
    const double rr = r + rng.uniform(-h * 0.035, h * 0.035) * (1 + (i % 3));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rr, a0, a0 + sweep * rng.uniform(0.7, 1.0));
    cairo_set_line_width(cr, rng.uniform(2, 7));
    set_colour(cr, palette::kVermilion.alpha(rng.uniform(0.15, 0.45)));
    cairo_stroke(cr);
  }
  // The word, leaning forward.
  cairo_save(cr);
  cairo_matrix_t skew;
  cairo_matrix_init(&skew, 1, 0, -0.16, 1, 0.16 * h * 0.5, 0);
  cairo_transform(cr, &skew);
  const Box box{w * 0.05, h * 0.2, w * 0.9, h * 0.52};
  TextStyle st{.face = Face::Brush, .fill = palette::kInk, .path_only = true};
  draw_text_fit(cr, "Vornakel", box, st);
  cairo_path_t* word = cairo_copy_path(cr);
  // A paper halo so the word reads on any ground, then the ink.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, h * 0.05);
  set_colour(cr, palette::kPaper.alpha(0.9));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, h * 0.018);
  set_colour(cr, palette::kInk);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // Dry-brush streaks inside the strokes.
  cairo_new_path(cr);
  cairo_append_path(cr, word);
  cairo_clip(cr);
  for (int i = 0; i < 260; ++i) {
    const double x = rng.uniform(0, w), y = rng.uniform(box.y, box.y + box.h);
    const double len = rng.uniform(w * 0.02, w * 0.09);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y - len * 0.35);
    cairo_set_line_width(cr, rng.uniform(0.6, 2.2));
    set_colour(cr, palette::kPaper.alpha(rng.uniform(0.12, 0.45)));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  cairo_path_destroy(word);
  // Drops of ink flung from the last stroke.
  for (int i = 0; i < 14; ++i) {
    const double x = w * rng.uniform(0.72, 0.95), y = h * rng.uniform(0.25, 0.8);
    cairo_arc(cr, x, y, rng.uniform(1.5, h * 0.012), 0, 2 * M_PI);
    set_colour(cr, palette::kInk.alpha(rng.uniform(0.5, 0.9)));
    cairo_fill(cr);
  }
  // A vermilion seal above the first letter with the pilgrimage's two characters carved in it:
  // an empty square here read as a glyph the font could not draw.
  const double s = h * 0.12, sx = w * 0.07, sy = h * 0.08;
  stamp(cr, "取经", {sx, sy, s * 1.9, s}, palette::kVermilion);
}

// The loading emblem: a yin-yang disc in an ink ring with a vermilion bead at the top, so the
// turning shows and the disc visibly stops upright.
void draw_taiji(Canvas& c, std::string_view) {
  cairo_t* cr = c.cr();
  const double cx = c.w() / 2.0, cy = c.h() / 2.0;
  const double ring = min_side(c) * 0.47, r = ring * 0.88;
  cairo_arc(cr, cx, cy, ring, 0, 2 * M_PI);
  set_colour(cr, palette::kInk);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, ring * 0.965, 0, 2 * M_PI);
  cairo_set_line_width(cr, std::max(1.0, ring * 0.012));
  set_colour(cr, palette::kGold);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set_colour(cr, palette::kPaper);
  cairo_fill(cr);
  yin_yang(cr, cx, cy, r, palette::kInk, palette::kPaper);
  // The bead that shows which way is up.
  const double bead = (ring - r) * 0.42;
  cairo_arc(cr, cx, cy - (ring + r) / 2, bead, 0, 2 * M_PI);
  set_colour(cr, palette::kVermilion);
  cairo_fill(cr);
}

// Gate halves: planks, iron bands, rows of gold studs and a ring knocker near the inner edge.
// The halves overlap by 84 pixels when closed (the right one drawn over the left), so the left
// half keeps its knocker clear of the overlap.
void draw_door(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  const bool left = stem.find("左") != std::string_view::npos;
  const double w = c.w(), h = c.h();
  Rng rng(stem);
  const int planks = std::max(1, static_cast<int>(std::lround(w / 119)));
  const double pw = w / planks;
  for (int i = 0; i < planks; ++i) {
    const Colour base = palette::kWood.mix(palette::kWoodDark, rng.uniform(0.0, 0.35));
    cairo_rectangle(cr, i * pw, 0, pw, h);
    set_colour(cr, base);
    cairo_fill(cr);
    // Grain: a few long wavy lines per plank.
    for (int g = 0; g < 7; ++g) {
      const double x0 = i * pw + rng.uniform(6, pw - 6), amp = rng.uniform(1, 4);
      const double phase = rng.uniform(0, 6.28), freq = rng.uniform(0.01, 0.03);
      cairo_move_to(cr, x0, 0);
      for (double y = 0; y <= h; y += 12)
        cairo_line_to(cr, x0 + amp * std::sin(y * freq + phase), y);
      cairo_set_line_width(cr, rng.uniform(0.8, 2.0));
      set_colour(cr, palette::kWoodDark.alpha(rng.uniform(0.25, 0.5)));
      cairo_stroke(cr);
    }
    stroke_line(cr, i * pw, 0, i * pw, h, 2.5, palette::kWoodDark.darker(0.4));
  }
  // Iron bands top and bottom.
  for (const double y : {h * 0.08, h * 0.88}) {
    cairo_rectangle(cr, 0, y, w, h * 0.04);
    fill_and_ink(cr, rgb255(58, 52, 50), 1.5, palette::kInk);
  }
  // Studs: rows across the visible part of the half, clear of the knocker.
  const double kx = left ? w - 84 - 70 : 84 + 70, ky = h * 0.52;
  const double visible_w = w - 84;
  const double x_from = left ? 0 : 84;
  const int cols = 5, rows = 7;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < cols; ++col) {
      const double x = x_from + visible_w * (col + 0.5) / cols;
      const double y = h * (0.17 + 0.66 * row / (rows - 1));
      if (std::hypot(x - kx, y - (ky + 15)) < 70) continue;
      cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
      fill_and_ink(cr, palette::kGold, 1.5, palette::kWoodDark.darker(0.5));
      cairo_arc(cr, x - 3, y - 3, 3, 0, 2 * M_PI);
      set_colour(cr, palette::kGold.lighter(0.6));
      cairo_fill(cr);
    }
  }
  // Knocker: a round plate with a ring, near the inner edge.
  cairo_arc(cr, kx, ky, 30, 0, 2 * M_PI);
  fill_and_ink(cr, palette::kGold.darker(0.2), 2.5, palette::kInk);
  cairo_arc(cr, kx, ky + 30, 26, 0, 2 * M_PI);
  cairo_set_line_width(cr, 6);
  set_colour(cr, palette::kGold.darker(0.35));
  cairo_stroke(cr);
  // The inner edge: a dark rebate where the halves meet.
  const double ex = left ? w - 84 : 0;
  cairo_rectangle(cr, left ? ex - 6 : 0, 0, 6, h);
  set_colour(cr, palette::kInk.alpha(0.8));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_line_width(cr, 4);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
}

// The pointer: a vermilion arrow pointing right.
void draw_arrow(Canvas& c, std::string_view) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  polygon(cr, {{w * 0.08, h * 0.38},
               {w * 0.52, h * 0.38},
               {w * 0.52, h * 0.16},
               {w * 0.94, h * 0.5},
               {w * 0.52, h * 0.84},
               {w * 0.52, h * 0.62},
               {w * 0.08, h * 0.62}});
  fill_and_ink(cr, palette::kVermilion, std::max(1.5, w / 22));
}

// Soul orbs: tiny glowing dots, one colour per orb picture.
void draw_orb(Canvas& c, std::string_view stem) {
  Colour col = rgb255(170, 235, 255);
  if (stem.ends_with("2")) col = rgb255(150, 255, 150);
  if (stem.ends_with("3")) col = rgb255(255, 214, 90);
  const double r = min_side(c) / 2.0;
  glow(c.cr(), c.w() / 2.0, c.h() / 2.0, r, col);
  cairo_arc(c.cr(), c.w() / 2.0, c.h() / 2.0, r * 0.45, 0, 2 * M_PI);
  set_colour(c.cr(), col.lighter(0.6));
  cairo_fill(c.cr());
}

// Hit sparks 1 to 4: a star burst that grows and fades.
void draw_spark(Canvas& c, std::string_view stem) {
  int n = stem.empty() ? 1 : stem.back() - '0';
  n = std::clamp(n, 1, 4);
  cairo_t* cr = c.cr();
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, s = min_side(c) / 2.0;
  const double grow = 0.45 + 0.17 * (n - 1);
  const double fade = 1.0 - 0.22 * (n - 1);
  glow(cr, cx, cy, s * grow, rgb255(255, 200, 90, 0.6 * fade));
  star(cr, cx, cy, 8, s * grow, s * grow * 0.35, 11.0 * n);
  set_colour(cr, rgb255(255, 150, 40, 0.9 * fade));
  cairo_fill(cr);
  star(cr, cx, cy, 8, s * grow * 0.6, s * grow * 0.22, 11.0 * n + 22.5);
  set_colour(cr, rgb255(255, 250, 215, fade));
  cairo_fill(cr);
}

// Bar fills: solid squares the game stretches to the bar length.
void draw_bar_fill(Canvas& c, std::string_view stem) {
  Colour col = rgb255(220, 36, 36);
  if (stem == "蓝条") col = rgb255(48, 108, 232);
  if (stem == "经验条") col = rgb255(240, 200, 40);
  cairo_rectangle(c.cr(), 0, 0, c.w(), c.h());
  set_colour(c.cr(), col);
  cairo_fill(c.cr());
}

// A round badge with the stem's characters; the menu buttons and any unknown small stem.
void round_badge(Canvas& c, std::string_view text, const Colour& fill, Face face) {
  cairo_t* cr = c.cr();
  const double s = min_side(c), line = std::max(1.5, s / 22);
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = s / 2 - line;
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
  const Colour hi = fill.lighter(0.35), lo = fill.darker(0.15);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, line);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  const double box = r * 1.3;
  draw_text_fit(cr, text, {cx - box / 2, cy - box / 2, box, box},
                {.face = face, .fill = text_on(fill)});
}

void draw_menu_button(Canvas& c, std::string_view stem) {
  Colour fill = palette::kPaper;
  if (stem == "背包") fill = rgb255(196, 150, 96);
  if (stem == "技能") fill = rgb255(120, 170, 220);
  if (stem == "设置") fill = rgb255(170, 190, 160);
  round_badge(c, stem, fill, Face::Brush);
}

// Stat icons: a coloured disc with the stat's first character.
void draw_stat_icon(Canvas& c, std::string_view stem) {
  static const std::pair<std::string_view, Colour> kStats[] = {
      {"血量", rgb255(214, 44, 44)},   {"蓝量", rgb255(52, 104, 224)},
      {"攻击", rgb255(236, 124, 36)},  {"战力", rgb255(150, 70, 190)},
      {"防御", rgb255(96, 120, 140)},  {"暴击率", rgb255(226, 178, 40)},
      {"回血", rgb255(226, 100, 130)}, {"加蓝", rgb255(40, 170, 200)},
  };
  Colour fill = family_of(stem);
  for (const auto& [name, col] : kStats) {
    if (name == stem) fill = col;
  }
  round_badge(c, utf8_chars(stem).front(), fill, Face::Plain);
}

// The stage exit sign: a wooden post with a board pointing right.
void draw_exit_sign(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.68);
  fill_and_ink(cr, palette::kWoodDark, 2);
  polygon(cr, {{w * 0.06, h * 0.12},
               {w * 0.76, h * 0.12},
               {w * 0.96, h * 0.32},
               {w * 0.76, h * 0.52},
               {w * 0.06, h * 0.52}});
  fill_and_ink(cr, palette::kWood.lighter(0.25), std::max(1.5, w / 40));
  draw_text_fit(cr, stem, {w * 0.1, h * 0.15, w * 0.64, h * 0.34},
                {.face = Face::Brush, .fill = palette::kPaper});
}

// The 无双 icon: a flaming disc with its two characters.
void draw_musou(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, s = min_side(c) / 2.0;
  star(cr, cx, cy, 12, s * 0.98, s * 0.72, 0);
  fill_and_ink(cr, palette::kGold, std::max(1.0, s / 30));
  cairo_arc(cr, cx, cy, s * 0.7, 0, 2 * M_PI);
  fill_and_ink(cr, palette::kVermilion, std::max(1.0, s / 30));
  const double box = s * 1.0;
  draw_text_fit(cr, stem, {cx - box / 2, cy - box / 2, box, box},
                {.face = Face::Brush, .fill = palette::kPaper});
}

const std::pair<std::string_view, Draw> kUiPainters[] = {
    {"背景", draw_backdrop},
    {"选角", draw_backdrop},
    {"zjm", draw_backdrop},
    {"标题", draw_logo},
    {"技能界面", draw_skill_screen},
    {"设置界面", draw_settings},
    {"背包界面主", draw_bag},
    {"背包界面", draw_bag},
    {"炼丹界面", draw_alchemy_flash},
    {"宠物界面", draw_pet_frame},
    {"属性", draw_player_panel},
    {"属性贰", draw_player_panel},
    {"功能栏", draw_skill_bar},
    {"boss血条", draw_boss_bar},
    {"小条", draw_tooltip_strip},
    {"保存成功", draw_saved_notice},
    {"太极", draw_taiji},
    {"左半边", draw_door},
    {"右半边", draw_door},
    {"箭头", draw_arrow},
    {"灵魂球", draw_orb},
    {"灵魂球2", draw_orb},
    {"灵魂球3", draw_orb},
    {"打击1", draw_spark},
    {"打击2", draw_spark},
    {"打击3", draw_spark},
    {"打击4", draw_spark},
    {"血条", draw_bar_fill},
    {"蓝条", draw_bar_fill},
    {"经验条", draw_bar_fill},
    {"背包", draw_menu_button},
    {"技能", draw_menu_button},
    {"设置", draw_menu_button},
    {"血量", draw_stat_icon},
    {"蓝量", draw_stat_icon},
    {"攻击", draw_stat_icon},
    {"战力", draw_stat_icon},
    {"防御", draw_stat_icon},
    {"暴击率", draw_stat_icon},
    {"回血", draw_stat_icon},
    {"加蓝", draw_stat_icon},
    {"离开", draw_exit_sign},
    {"无双", draw_musou},
};

}  // namespace

Bytes paint_ui(const AssetEntry& e, std::string_view stem) {
  Canvas c(e.w, e.h);
  Draw draw = nullptr;
  for (const auto& [name, fn] : kUiPainters) {
    if (name == stem) draw = fn;
  }
  if (draw == nullptr) {
    // A stem added later: big ones are panels, small ones round badges.
    if (e.w >= 200 || e.h >= 200) {
      draw = draw_panel;
    } else {
      round_badge(c, stem, family_of(stem), Face::Brush);
      return c.png();
    }
  }
  draw(c, stem);
  return c.png();
}

}  // namespace vk::forge
