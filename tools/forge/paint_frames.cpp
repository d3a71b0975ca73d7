// The interface frames with pixel spots: the bag screen (plain and with the furnace open), the
// refining flash, the settings scroll, the skill screen, the player panel, the skill bar, the
// pet frame.  Slots, grooves and rows are drawn exactly where the game puts icons, fills and
// texts (spots.h), so everything lands in its place.
#include "paint_frames.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "spots.h"
#include "style.h"

namespace vk::forge {

namespace {

// The grain of the screens' paper.
void grain(cairo_t* cr, std::string_view seed, const Box& area, double density) {
  paper_grain(cr, seed, area, density, palette::kPaperShade.darker(0.2), 0.06, 0.16);
}

// Rice paper inside a brocade border: the common ground of every screen.
Box scroll(Canvas& c, std::string_view seed, double border, double alpha = 1.0) {
  // The returned box is the paper left inside the border: with a border of 22 it starts at (22,
  // 22) and is 44 smaller than the canvas each way. `alpha` thins the brocade, the paper and the
  // gold, while the ink rules keep the palette colour as it is.
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  const Colour brocade = rgb255(48, 52, 86), gold = palette::kGold;
  rounded_rect(cr, 1, 1, w - 2, h - 2, border * 0.8);
  set_colour(cr, brocade.alpha(alpha));
  cairo_fill(cr);
  // A running pattern of small gold diamonds on the brocade.
  cairo_save(cr);
  rounded_rect(cr, 1, 1, w - 2, h - 2, border * 0.8);
  cairo_rectangle(cr, border, border, w - 2 * border, h - 2 * border);
  // The path holds the outer outline and the paper's rectangle, so the even-odd rule clips to the
  // band between them and the diamonds cannot run onto the paper. Both the rule and the clip last
  // only until cairo_restore.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  for (double y = border * 0.5; y < h; y += border) {
    for (double x = border * 0.5; x < w; x += border) {
      regular_polygon(cr, x, y, 4, border * 0.18, 0);
    }
  }
  set_colour(cr, gold.alpha(0.35 * alpha));
  cairo_fill(cr);
  cairo_restore(cr);
  const Box inner{border, border, w - 2 * border, h - 2 * border};
  cairo_rectangle(cr, inner.x, inner.y, inner.w, inner.h);
  fill_vertical(cr, inner.y, inner.y + inner.h, palette::kPaper.alpha(alpha),
                palette::kPaper.mix(palette::kPaperShade, 0.6).alpha(alpha));
  grain(cr, seed, inner, 1.0);
  // Ink rules: the paper's edge and a thin gold line inside the brocade.
  cairo_rectangle(cr, inner.x, inner.y, inner.w, inner.h);
  cairo_set_line_width(cr, 2.5);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  rounded_rect(cr, border * 0.3, border * 0.3, w - border * 0.6, h - border * 0.6, border * 0.5);
  cairo_set_line_width(cr, 1.5);
  set_colour(cr, gold.alpha(0.8 * alpha));
  cairo_stroke(cr);
  rounded_rect(cr, 1, 1, w - 2, h - 2, border * 0.8);
  cairo_set_line_width(cr, 2.5);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  return inner;
}

// A recessed slot: darker paper with an ink edge and an inner shadow at the top.
void slot(cairo_t* cr, const Box& b, const Colour& tint = palette::kPaperShade) {
  // One path serves the fill, the clip and the final stroke, so every step up to the stroke must
  // preserve it. cairo_restore drops the clip but not the path, which Cairo keeps outside the
  // saved state.
  rounded_rect(cr, b.x, b.y, b.w, b.h, std::min(b.w, b.h) * 0.16);
  set_colour(cr, tint.darker(0.08));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  paint_vertical(cr, b.y, b.y + b.h * 0.4, {0, 0, 0, 0.22}, {0, 0, 0, 0});
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.6);
  set_colour(cr, palette::kInk.alpha(0.85));
  cairo_stroke(cr);
}

// A groove the game stretches a bar fill into: exactly the fill's box, rimmed outside it.
void groove(cairo_t* cr, const Box& b) {
  // The rim reaches 2 pixels beyond the box on each side. Its corner radius is 4, but for a box
  // less than 4 high it drops to half the rim's height: a box 2 high has a rim 6 high and a radius
  // of 3.
  rounded_rect(cr, b.x - 2, b.y - 2, b.w + 4, b.h + 4, std::min(4.0, b.h / 2 + 2));
  set_colour(cr, palette::kInk);
  cairo_fill(cr);
  // Drawn after the rim with square corners and no margin, so a fill stretched over the same box
  // covers it exactly.
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  set_colour(cr, rgb255(58, 44, 40));
  cairo_fill(cr);
}

void caption(cairo_t* cr, std::string_view text, const Box& b,
             const Colour& c = palette::kInkSoft) {
  draw_text_fit(cr, text, b, {.face = Face::Brush, .fill = c});
}

// A small seal in a corner.
void corner_seal(cairo_t* cr, std::string_view text, double x, double y, double s) {
  stamp(cr, text, {x, y, s, s}, palette::kVermilion);
}

void bag_right_side(Canvas& c) {
  cairo_t* cr = c.cr();
  // The tray is measured from the first and the last reachable cell, so it follows spots.h when
  // the cells move. It gets 12 pixels on each side and a further 63 at the bottom.
  const Box first = spots::icon_slot(spots::bag_cell(0));
  const Box last = spots::icon_slot(spots::bag_cell(35));
  // A wooden tray under the 36 reachable cells.
  rounded_rect(cr, first.x - 12, first.y - 12, last.x + last.w - first.x + 24,
               last.y + last.h - first.y + 24 + 63, 10);
  set_colour(cr, palette::kWood.lighter(0.55).alpha(0.55));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set_colour(cr, palette::kWoodDark);
  cairo_stroke(cr);
  // Two more cells than the reachable 36 are drawn; numbers 36 and 37 get a duller brown. The
  // slots come after the tray because they lie on it.
  for (int n = 0; n < 38; ++n) {
    slot(cr, spots::icon_slot(spots::bag_cell(n)),
         n < 36 ? palette::kPaperShade : rgb255(170, 150, 130));
  }
  caption(cr, "行囊", {first.x, first.y - 44, 120, 30}, palette::kInk);
}

}  // namespace

// The border, the seal and the cells on the right are common to both pictures; the stem then picks
// the left side. Only the exact name 背包界面 gives the furnace, and any other stem gives the hero
// with the equipment places. The stem also serves as the seed of the paper grain.
void draw_bag(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  scroll(c, stem, 22);
  corner_seal(cr, "囊", 28, 28, 46);
  bag_right_side(c);
  const bool furnace = stem == "背包界面";
  if (!furnace) {
    // The hero's stand: a round medallion behind the figure.
    const Box hero = spots::bag_hero();
    cairo_arc(cr, hero.x + 63, hero.y + 72, 58, 0, 2 * M_PI);
    set_colour(cr, palette::kPaperShade.alpha(0.7));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set_colour(cr, palette::kGold.darker(0.2));
    cairo_stroke(cr);
    ground_shadow(cr, hero.x + 62, hero.y + 117, 40, 5, 0.3);
    static constexpr std::string_view kNames[] = {"甲", "兵", "饰", "宝", "翼", "装"};
    // Each name stands in the middle half of its slot at low opacity, so it reads as a mark in an
    // empty place. kNames is indexed by the place number and needs one entry for each place drawn.
    for (int p = 0; p < 6; ++p) {
      const Box s = spots::icon_slot(spots::equipment_place(p));
      slot(cr, s);
      draw_text_fit(cr, kNames[p], {s.x + s.w * 0.25, s.y + s.h * 0.25, s.w * 0.5, s.h * 0.5},
                    {.face = Face::Brush, .fill = palette::kInk.alpha(0.18)});
    }
    // Ruled lines under the stat rows.
    for (const double y : {378.0, 428.0, 473.0, 519.0}) {
      stroke_line(cr, 30, y - spots::kBagY + 36, 470, y - spots::kBagY + 36, 1,
                  palette::kInkSoft.alpha(0.35));
    }
  } else {
    // The alchemy cauldron: three places on its rim, the output on its belly.
    const Box out = spots::icon_slot(spots::furnace_output());
    // The whole cauldron hangs on two numbers taken from the spots: its axis is the middle of the
    // output slot, and its mouth lies 60 below the top of the first furnace place. Moving those
    // spots moves the drawing with them.
    const double cx = out.x + out.w / 2, top = spots::icon_slot(spots::furnace_place(0)).y + 60;
    glow(cr, cx, top + 120, 150, rgb255(255, 150, 60, 0.25));
    cairo_move_to(cr, cx - 150, top);
    cairo_line_to(cr, cx + 150, top);
    cairo_curve_to(cr, cx + 150, top + 170, cx + 90, top + 210, cx, top + 212);
    cairo_curve_to(cr, cx - 90, top + 210, cx - 150, top + 170, cx - 150, top);
    cairo_close_path(cr);
    cut(cr, rgb255(150, 104, 50), 3);
    for (const double d : {-1.0, 1.0}) {
      limb(cr, cx + d * 70, top + 196, cx + d * 96, top + 250, 14, rgb255(120, 80, 40), 2.5);
      cairo_arc(cr, cx + d * 158, top + 40, 18, 0, 2 * M_PI);
      cairo_set_line_width(cr, 7);
      set_colour(cr, palette::kInk);
      cairo_stroke(cr);
    }
    // Each band is 30 lower and 4 shorter at both ends than the one before, following the
    // narrowing belly: the first runs from cx - 130 to cx + 130, the third from cx - 122 to cx +
    // 122.
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx - 130 + i * 4, top + 30 + i * 30);
      cairo_curve_to(cr, cx - 40, top + 42 + i * 30, cx + 40, top + 42 + i * 30, cx + 130 - i * 4,
                     top + 30 + i * 30);
      cairo_set_line_width(cr, 1.5);
      set_colour(cr, palette::kInk.alpha(0.4));
      cairo_stroke(cr);
    }
    cairo_rectangle(cr, cx - 160, top - 10, 320, 14);
    cut(cr, rgb255(120, 80, 40), 2.5);
    for (int k = 0; k < 3; ++k)
      slot(cr, spots::icon_slot(spots::furnace_place(k)), rgb255(230, 200, 160));
    slot(cr, out, rgb255(250, 210, 120));
    draw_text_fit(cr, "丹", {out.x - 70, out.y + 6, 46, 46},
                  {.face = Face::Brush, .fill = palette::kVermilion});
  }
}

void draw_alchemy_flash(Canvas& c, std::string_view) {
  // Drawn over the bag for the frame the furnace refines: only a burst over the cauldron.
  cairo_t* cr = c.cr();
  // The centre comes from the same spot as the cauldron's axis in draw_bag, which keeps the burst
  // over the cauldron when this picture is laid on the bag.
  const Box out = spots::icon_slot(spots::furnace_output());
  const double cx = out.x + out.w / 2, cy = out.y - 40;
  glow(cr, cx, cy, 230, rgb255(255, 170, 60, 0.6));
  Rng rng("炼丹");
  for (int i = 0; i < 14; ++i) {
    // Rays are 2 * pi / 14, about 0.45 radians, apart, and the jitter moves each by at most 0.1,
    // so neighbours stay about 0.25 or more apart. Their feet are 0.16 wide and so do not overlap.
    const double a = i * 2 * M_PI / 14 + rng.uniform(-0.1, 0.1), r = rng.uniform(120, 200);
    polygon(cr, {{cx + 30 * std::cos(a - 0.08), cy + 30 * std::sin(a - 0.08)},
                 {cx + r * std::cos(a), cy + r * std::sin(a)},
                 {cx + 30 * std::cos(a + 0.08), cy + 30 * std::sin(a + 0.08)}});
    set_colour(cr, rgb255(255, 230, 150, 0.7));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, 40, 0, 2 * M_PI);
  set_colour(cr, rgb255(255, 250, 220, 0.9));
  cairo_fill(cr);
  stamp(cr, "成丹", {cx - 40, cy - 24, 80, 48}, palette::kVermilion);
}

void draw_settings(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  scroll(c, stem, 18);
  stamp(cr, "设置", {c.w() / 2.0 - 50, 22, 100, 44}, palette::kVermilion);
  for (int i = 0; i < 11; ++i) {
    const Box r = spots::settings_row(i);
    rounded_rect(cr, r.x, r.y, r.w, r.h, 8);
    // The first three rows are darker plum, and their beads red instead of gold. Even rows are a
    // little denser than odd ones, 0.82 against 0.72, so neighbouring rows can be told apart.
    set_colour(cr, (i < 3 ? rgb255(60, 52, 70) : palette::kInkSoft).alpha(i % 2 ? 0.72 : 0.82));
    cairo_fill(cr);
    // A bead on the left where the arrow points.
    cairo_arc(cr, r.x - 14, r.y + r.h / 2, 4, 0, 2 * M_PI);
    set_colour(cr, i < 3 ? palette::kVermilion : palette::kGold);
    cairo_fill(cr);
  }
  const Box hint = spots::settings_hint();
  stroke_line(cr, hint.x, hint.y - 6, hint.x + hint.w, hint.y - 6, 1.2,
              palette::kInkSoft.alpha(0.5));
}

void draw_skill_screen(Canvas& c, std::string_view stem) {
  // Over the world's defeat picture: a dark, see-through ink wash inside a brocade border, so
  // the white list text reads and the picture behind still shows.
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  const double border = 26;
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_rectangle(cr, border, border, w - 2 * border, h - 2 * border);
  // The canvas rectangle and the inner one share a path, and even-odd fills only the frame between
  // them; the middle must stay unpainted here for the translucent wash that follows.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  set_colour(cr, rgb255(48, 52, 86));
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_rectangle(cr, border, border, w - 2 * border, h - 2 * border);
  set_colour(cr, rgb255(16, 14, 22, 0.66));
  cairo_fill(cr);
  cairo_rectangle(cr, border, border, w - 2 * border, h - 2 * border);
  cairo_set_line_width(cr, 3);
  set_colour(cr, palette::kGold);
  cairo_stroke(cr);
  // Header strip.
  rounded_rect(cr, 150, 84, w - 300, 40, 8);
  set_colour(cr, palette::kVermilion.alpha(0.55));
  cairo_fill(cr);
  for (int r = 0; r < 5; ++r) {
    const Box row = spots::skill_row(r);
    rounded_rect(cr, row.x, row.y, row.w, row.h, 10);
    set_colour(cr, palette::kPaper.alpha(r % 2 ? 0.08 : 0.13));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    set_colour(cr, palette::kGold.alpha(0.35));
    cairo_stroke(cr);
    const Box icon = spots::skill_icon(r);
    cairo_arc(cr, icon.x + icon.w / 2, icon.y + icon.h / 2, icon.w / 2 + 5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    set_colour(cr, palette::kGold.alpha(0.8));
    cairo_stroke(cr);
  }
  corner_seal(cr, "技", w - border - 70, h - border - 70, 56);
  (void)stem;
}

void draw_player_panel(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  // The exact stem 属性 gives the full panel; any other gives the short one, with no medallion, no
  // level seal and two bars instead of three.
  const bool full = stem == "属性";
  const double w = c.w(), h = c.h();
  // A paper card, its left end rounded round the portrait medallion.
  cairo_move_to(cr, 60, 12);
  cairo_line_to(cr, w - 6, 12);
  cairo_line_to(cr, w - 6, h - 28);
  cairo_line_to(cr, 60, h - 28);
  // The arc runs from the bottom edge round the left to the top edge and meets both exactly: with
  // h = 140 its centre is at 62 and its radius 50, so it spans 12 to 112, and h - 28 is 112.
  // Change the two edges and the arc together.
  cairo_arc(cr, 60, (h - 16) / 2, (h - 40) / 2, M_PI / 2, 3 * M_PI / 2);
  cairo_close_path(cr);
  cut(cr, palette::kPaper.alpha(0.92), 2.5);
  grain(cr, stem, {40, 12, w - 46, h - 40}, 0.8);
  if (full) {
    const Box m = spots::panel_medallion();
    cairo_arc(cr, m.x + m.w / 2, m.y + m.h / 2, m.w / 2, 0, 2 * M_PI);
    set_colour(cr, rgb255(48, 52, 86, 0.85));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    set_colour(cr, palette::kGold);
    cairo_stroke(cr);
    // The level seal under the portrait.
    const Box lv = spots::panel_level();
    rounded_rect(cr, lv.x - 4, lv.y - 2, lv.w + 8, lv.h + 4, 5);
    cut(cr, palette::kVermilion, 1.5);
  }
  static constexpr std::string_view kMarks[] = {"命", "法", "经"};
  for (int r = 0; r < (full ? 3 : 2); ++r) {
    const Box b = spots::panel_bar(r);
    groove(cr, b);
    draw_text_fit(cr, kMarks[r], {b.x - 24, b.y - 5, 20, 22},
                  {.face = Face::Brush, .fill = palette::kInk});
  }
}

void draw_skill_bar(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  rounded_rect(cr, 36, 2, w - 38, h - 4, 10);
  cut(cr, palette::kPaper.alpha(0.9), 2.5);
  grain(cr, stem, {36, 2, w - 38, h - 4}, 0.8);
  // The 无双 disc at the left end.
  const Box m = spots::musou_slot();
  cairo_arc(cr, m.x + m.w / 2, m.y + m.h / 2, m.w / 2 - 1, 0, 2 * M_PI);
  set_colour(cr, rgb255(48, 52, 86));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  set_colour(cr, palette::kGold);
  cairo_stroke(cr);
  for (int p = 0; p < 10; ++p) {
    const Box s = spots::skill_slot(p);
    cairo_arc(cr, s.x + s.w / 2, s.y + s.h / 2, s.w / 2 + 1, 0, 2 * M_PI);
    set_colour(cr, palette::kPaperShade.darker(0.15));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    set_colour(cr, palette::kInk.alpha(0.8));
    cairo_stroke(cr);
  }
  groove(cr, spots::gauge_groove());
}

void draw_pet_frame(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  const Box inner = scroll(c, stem, 10);
  (void)inner;
  // Relies on the list for this name being non-empty and on its first entry being the pet's slot.
  // The box is copied, so nothing refers to the list afterwards.
  const Box s = spots::spots_of("宠物界面").front().box;
  slot(cr, s);
  caption(cr, "灵宠", {s.x, s.y + s.h + 2, s.w, 22}, palette::kInk);
  for (const double y : {39.0 + 30, 89.0 + 30}) {
    stroke_line(cr, 118, y, c.w() - 20, y, 1, palette::kInkSoft.alpha(0.4));
  }
}

void draw_tooltip_strip(Canvas& c, std::string_view) {
  cairo_t* cr = c.cr();
  rounded_rect(cr, 1, 1, c.w() - 2, c.h() - 2, 4);
  set_colour(cr, rgb255(30, 28, 38, 0.82));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  set_colour(cr, palette::kGold.alpha(0.8));
  cairo_stroke(cr);
}

void draw_saved_notice(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  scroll(c, stem, 10);
  // The seal is a square that leaves 18 pixels above and below. The text box starts at 24 and is s
  // + 60 narrower than the canvas, so it ends 16 pixels before the seal.
  const double s = c.h() - 36;
  stamp(cr, "存", {c.w() - s - 20, 18, s, s}, palette::kVermilion);
  draw_text_fit(cr, "保存成功", {24.0, 20.0, c.w() - s - 60, c.h() - 40.0},
                {.face = Face::Brush, .fill = palette::kInk});
}

void draw_boss_bar(Canvas& c, std::string_view) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  rounded_rect(cr, 1, 1, w - 2, h - 2, h / 2.5);
  fill_vertical(cr, 0, h, rgb255(70, 40, 40), palette::kInk);
  // The outline is laid again for the gold stroke, so nothing here depends on fill_vertical
  // keeping the path.
  rounded_rect(cr, 1, 1, w - 2, h - 2, h / 2.5);
  cairo_set_line_width(cr, 2);
  set_colour(cr, palette::kGold);
  cairo_stroke(cr);
  groove(cr, spots::boss_fill());
}

}  // namespace vk::forge
