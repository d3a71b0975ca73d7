// Items ("item:<id>"), named sprites ("sprite" and the default for small pictures), name plates
// ("plate:<hero>") and the blank ("blank").
//
// An item's picture is its bag icon and, for armour, weapons, wings and fashion, also the layer
// drawn over the hero, so those are drawn on the hero frame (paint_figures.cpp).  Accessories,
// treasures and props are objects in the world's colour on a soft shadow; pets are creatures.
// What an item is comes from the item catalogue, never from guessing at its name.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/creature_catalogue.h"
#include "data/item_catalogue.h"
#include "data/item_names.h"
#include "data/item_types.h"
#include "data/startup_tables.h"
#include "paint.h"
#include "paint_parts.h"
#include "style.h"

namespace vk::forge {

namespace {

// The colours that tie a shape to its world. object_icon fills one Obj per picture: main leans
// from the name's colour words towards the world colour, second is the darkened world colour, and
// trim is gold from world 2 upwards and pale silver below. Shapes that take an Obj recolour
// themselves through it; those that don't, such as curse or potion, look the same in each world.
struct Obj {
  Colour main, second, trim;
  int grade;
};

// ---- object shapes, drawn in a 120-unit square ------------------------------------------------

void ring(cairo_t* cr, const Obj& o) {
  // The second arc runs backwards, so under cairo's default winding rule the inner 21-unit circle
  // cancels out and a band from 21 to 30 remains. If both arcs ran the same way the hole would be
  // filled in.
  cairo_arc(cr, 60, 70, 30, 0, 2 * M_PI);
  cairo_arc_negative(cr, 60, 70, 21, 2 * M_PI, 0);
  cut(cr, o.trim, 2);
  polygon(cr, {{48, 44}, {60, 28}, {72, 44}, {60, 52}});
  cut(cr, o.main, 2);
  sheen(cr, 54, 38, 56, 34, 60, 32, 2.5, 0.7);
}

// Thirteen beads hang on the lower half of an ellipse, because y grows downwards. The angle runs
// from 0.05 pi to 0.95 pi; bead 6 lands on pi / 2, the lowest point, at (60, 70). Both pendants
// start at y 70 (the round one is centred at 84 with radius 14), so moving the string means moving
// them too.
void necklace(cairo_t* cr, const Obj& o, bool pendant_round) {
  for (int i = 0; i < 13; ++i) {
    const double a = M_PI * (0.05 + 0.9 * i / 12.0);
    cairo_arc(cr, 60 + 36 * std::cos(a), 40 + 30 * std::sin(a), 4.2, 0, 2 * M_PI);
    cut(cr, i % 2 ? o.trim : o.second, 1.2);
  }
  if (pendant_round) {
    cairo_arc(cr, 60, 84, 14, 0, 2 * M_PI);
    cut(cr, o.main, 2);
    cairo_arc(cr, 60, 84, 6, 0, 2 * M_PI);
    cut(cr, o.trim, 1.4);
  } else {
    polygon(cr, {{60, 70}, {74, 86}, {60, 106}, {46, 86}});
    cut(cr, o.main, 2);
  }
}

void bracelet(cairo_t* cr, const Obj& o) {
  // The outline is made by stroking the same ellipse twice: 14 wide in ink, then 10 wide in the
  // main colour, which leaves 2 units of ink on each side. The ellipse has to be built again
  // because cairo_stroke clears the path.
  ellipse(cr, 60, 64, 38, 22);
  cairo_set_line_width(cr, 14);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  ellipse(cr, 60, 64, 38, 22);
  cairo_set_line_width(cr, 10);
  set_colour(cr, o.main);
  cairo_stroke(cr);
  // The five studs sit at 0.1 pi to 0.9 pi, so they appear only on the lower half of the band, the
  // side nearest the viewer.
  for (int i = 0; i < 5; ++i) {
    const double a = M_PI * (0.1 + 0.2 * i);
    cairo_arc(cr, 60 + 38 * std::cos(a), 64 + 22 * std::sin(a), 4, 0, 2 * M_PI);
    cut(cr, o.trim, 1);
  }
}

// Layers are painted from the outermost inwards, so each inner ring overlaps the one outside it
// and the gold heart covers the last. Layer l has 5 + l petals at distance 8 + 7l: layer 3 has 8
// petals 29 units out. The turn of 0.3 radians per layer keeps petals of neighbouring rings from
// lining up.
void flower(cairo_t* cr, const Obj& o, int layers) {
  for (int l = layers; l >= 1; --l) {
    const int k = 5 + l;
    for (int i = 0; i < k; ++i) {
      const double a = i * 2 * M_PI / k + l * 0.3;
      const double r = 8 + 7 * l;
      ellipse(cr, 60 + r * std::cos(a), 62 + r * std::sin(a), 9 + l, 9 + l);
      cut(cr, o.main.mix(rgb255(246, 150, 190), 0.5 + 0.1 * l).lighter(0.06 * l), 1.4);
    }
  }
  cairo_arc(cr, 60, 62, 10, 0, 2 * M_PI);
  cut(cr, palette::kGold, 1.6);
}

void coin(cairo_t* cr, const Obj& o, std::string_view glyph) {
  cairo_arc(cr, 60, 62, 40, 0, 2 * M_PI);
  cut(cr, o.trim, 2.5);
  cairo_arc(cr, 60, 62, 32, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.5);
  set_colour(cr, palette::kInk.alpha(0.6));
  cairo_stroke(cr);
  draw_text_fit(cr, glyph, {36, 38, 48, 48}, {.face = Face::Brush, .fill = palette::kVermilion});
}

// A disc with a round hole, cut out by the backward inner arc as in ring. The six highlights sit
// at radius 24, midway between the hole at 12 and the rim at 36, and the cord is drawn from above
// the disc down to its upper edge.
void jade(cairo_t* cr, const Obj& o) {
  cairo_arc(cr, 60, 64, 36, 0, 2 * M_PI);
  cairo_arc_negative(cr, 60, 64, 12, 2 * M_PI, 0);
  cut(cr, o.main.mix(rgb255(150, 220, 180), 0.6), 2);
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3;
    cairo_arc(cr, 60 + 24 * std::cos(a), 64 + 24 * std::sin(a), 3, 0, 2 * M_PI);
    set_colour(cr, palette::kWhite.alpha(0.5));
    cairo_fill(cr);
  }
  limb(cr, 60, 8, 60, 28, 2.5, palette::kVermilion, 0.8);
}

// The two bulbs overlap between y 58 and 63, and the red band from 58 to 66 is drawn after them to
// hide the join. A withered gourd takes a fixed dull brown and ignores the world colour.
void gourd(cairo_t* cr, const Obj& o, bool withered) {
  const Colour c = withered ? rgb255(150, 130, 100) : o.main.mix(rgb255(220, 170, 70), 0.5);
  cairo_arc(cr, 60, 84, 26, 0, 2 * M_PI);
  cut(cr, c, 2.2);
  cairo_arc(cr, 60, 46, 17, 0, 2 * M_PI);
  cut(cr, c, 2.2);
  rounded_rect(cr, 52, 58, 16, 8, 3);
  cut(cr, palette::kVermilion, 1.4);
  limb(cr, 60, 30, 64, 14, 4, palette::kWoodDark, 1.2);
  sheen(cr, 46, 74, 44, 84, 48, 96, 3, 0.5);
}

// The handle goes down first, so the disc, whose lower edge is at y 88, covers the handle's top
// end at y 86.
void mirror(cairo_t* cr, const Obj& o) {
  rounded_rect(cr, 54, 86, 12, 28, 4);
  cut(cr, o.second, 2);
  cairo_arc(cr, 60, 52, 36, 0, 2 * M_PI);
  cut(cr, o.trim, 2.5);
  cairo_arc(cr, 60, 52, 28, 0, 2 * M_PI);
  cut(cr, o.main.mix(rgb255(220, 240, 250), 0.7), 1.5);
  sheen(cr, 44, 46, 46, 36, 56, 30, 4, 0.8);
}

void umbrella(cairo_t* cr, const Obj& o) {
  limb(cr, 60, 40, 60, 112, 3.5, palette::kWoodDark, 1.2);
  cairo_move_to(cr, 14, 56);
  cairo_curve_to(cr, 20, 14, 100, 14, 106, 56);
  // The scalloped hem is walked from right to left in six steps of 15.3, from x 106 to about 14.2,
  // and closing the path joins it to the start at x 14. The ribs drawn below use the same 15.3
  // step to meet the points between scallops, so the two loops must change together.
  for (int i = 0; i < 6; ++i) {
    cairo_curve_to(cr, 106 - i * 15.3 - 4, 50, 106 - (i + 1) * 15.3 + 4, 50, 106 - (i + 1) * 15.3,
                   56);
  }
  cairo_close_path(cr);
  cut(cr, o.main, 2.2);
  for (int i = 1; i < 6; ++i) {
    stroke_line(cr, 60, 22, 14 + i * 15.3, 54, 1.2, o.trim);
  }
  for (int i = 0; i < 5; ++i) {
    cairo_arc(cr, 24 + i * 18, 60, 3, 0, 2 * M_PI);
    cut(cr, palette::kWhite, 1);
  }
}

void bell(cairo_t* cr, const Obj& o) {
  limb(cr, 60, 14, 60, 26, 3, palette::kVermilion, 1);
  cairo_move_to(cr, 30, 92);
  cairo_curve_to(cr, 36, 80, 34, 30, 60, 28);
  cairo_curve_to(cr, 86, 30, 84, 80, 90, 92);
  cairo_close_path(cr);
  cut(cr, o.trim, 2.2);
  cairo_arc(cr, 60, 96, 7, 0, 2 * M_PI);
  cut(cr, o.main, 1.6);
  for (const double y : {50.0, 66.0}) {
    stroke_line(cr, 38, y, 82, y, 1.5, palette::kInk.alpha(0.6));
  }
}

// The flag carries the first character of the item's name. draw_object comes here only for names
// containing one of the two flag words, so there is a first character to take.
void banner(cairo_t* cr, const Obj& o, std::string_view n) {
  limb(cr, 30, 112, 30, 10, 3.5, palette::kWoodDark, 1.2);
  polygon(cr, {{31, 14}, {96, 18}, {86, 44}, {98, 70}, {31, 66}});
  cut(cr, o.main, 2);
  draw_text_fit(cr, utf8_chars(n).front(), {38, 20, 40, 42}, {.face = Face::Brush, .fill = o.trim});
}

void vase(cairo_t* cr, const Obj& o, bool grey) {
  const Colour c = grey ? rgb255(150, 150, 156) : o.main.mix(rgb255(236, 240, 246), 0.4);
  cairo_move_to(cr, 50, 20);
  cairo_line_to(cr, 70, 20);
  cairo_curve_to(cr, 70, 34, 66, 36, 70, 44);
  cairo_curve_to(cr, 100, 60, 94, 104, 60, 110);
  cairo_curve_to(cr, 26, 104, 20, 60, 50, 44);
  cairo_curve_to(cr, 54, 36, 50, 34, 50, 20);
  cairo_close_path(cr);
  cut(cr, c, 2.2);
  limb(cr, 50, 74, 70, 74, 3, grey ? rgb255(110, 110, 116) : rgb255(70, 110, 200), 0.5);
  sheen(cr, 40, 68, 38, 80, 44, 94, 3, 0.5);
}

// The flute is laid out along the x axis around the origin and then turned by -0.8 radians, which
// lifts its right end. The holes and the tassel are drawn inside the same save and restore, so
// they turn with it.
void flute(cairo_t* cr, const Obj& o) {
  cairo_save(cr);
  cairo_translate(cr, 60, 60);
  cairo_rotate(cr, -0.8);
  rounded_rect(cr, -50, -6, 100, 12, 5);
  cut(cr, o.main.mix(rgb255(200, 230, 200), 0.5), 2);
  for (int i = 0; i < 6; ++i) {
    cairo_arc(cr, -30 + i * 12, 0, 2.2, 0, 2 * M_PI);
    set_colour(cr, palette::kInk);
    cairo_fill(cr);
  }
  limb(cr, 46, 6, 40, 26, 2, palette::kVermilion, 0.6);
  cairo_restore(cr);
}

// The leaf is a sector with its pivot at (60, 104), opening from -0.8 pi to -0.2 pi through the
// top. The nine ribs cover the same range, so ribs 0 and 8 lie on the two edges. The sector
// reaches about 68 units to each side, beyond the 120-unit square, and fits only because
// object_icon shrinks the drawing to 0.74.
void fan(cairo_t* cr, const Obj& o) {
  cairo_move_to(cr, 60, 104);
  cairo_arc(cr, 60, 104, 84, -M_PI * 0.8, -M_PI * 0.2);
  cairo_close_path(cr);
  cut(cr, o.main.mix(rgb255(160, 120, 60), 0.5), 2.2);
  for (int i = 0; i <= 8; ++i) {
    const double a = -M_PI * (0.8 - 0.6 * i / 8);
    stroke_line(cr, 60, 104, 60 + 84 * std::cos(a), 104 + 84 * std::sin(a), 1.2,
                palette::kInk.alpha(0.6));
  }
  cairo_arc(cr, 60, 104, 6, 0, 2 * M_PI);
  cut(cr, o.trim, 1.4);
}

// Three boards share one pivot at (60, 100) and are turned by -0.35, 0 and 0.35 radians. The cord
// is drawn after them so that it ties across the lot.
void clappers(cairo_t* cr, const Obj& o) {
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 60, 100);
    cairo_rotate(cr, -0.35 + i * 0.35);
    rounded_rect(cr, -9, -86, 18, 82, 4);
    cut(cr, o.main.mix(rgb255(160, 110, 60), 0.6), 2);
    cairo_restore(cr);
  }
  limb(cr, 48, 98, 72, 98, 3, palette::kVermilion, 0.8);
}

void drum(cairo_t* cr, const Obj& o) {
  cairo_save(cr);
  cairo_translate(cr, 60, 60);
  cairo_rotate(cr, -0.6);
  rounded_rect(cr, -14, -46, 28, 92, 12);
  cut(cr, o.main.mix(rgb255(200, 180, 130), 0.5), 2);
  ellipse(cr, 0, -44, 14, 5);
  cut(cr, palette::kPaper, 1.5);
  cairo_restore(cr);
}

// Seven copies of one petal fan out from (60, 88), 0.42 radians apart, the middle one pointing
// straight up. The leaf comes last because its upper edge at y 88 hides the point where the petals
// meet. A withered flower drops the world colour.
void lotus(cairo_t* cr, const Obj& o, bool withered) {
  const Colour c = withered ? rgb255(150, 130, 110) : rgb255(246, 170, 200).mix(o.main, 0.2);
  for (int i = 0; i < 7; ++i) {
    const double a = -M_PI / 2 + (i - 3) * 0.42;
    cairo_save(cr);
    cairo_translate(cr, 60, 88);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 14, -10, 30, -8, 46, 0);
    cairo_curve_to(cr, 30, 8, 14, 10, 0, 0);
    cairo_close_path(cr);
    cut(cr, c, 1.6);
    cairo_restore(cr);
  }
  ellipse(cr, 60, 96, 40, 8);
  cut(cr, rgb255(80, 150, 90), 1.6);
}

// The order builds the depth: the handle is behind, the flowers centred on the rim at y 62 come
// next, and the basket drawn last hides their lower halves. The weave lines get 2 units shorter at
// each end per row to follow the tapering sides.
void basket(cairo_t* cr, const Obj& o, bool withered) {
  cairo_arc(cr, 60, 60, 34, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, 6);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_arc(cr, 36 + i * 12, 62, 9, 0, 2 * M_PI);
    cut(cr, withered ? rgb255(140, 120, 100) : hsl(330 + i * 30, 0.7, 0.7), 1.2);
  }
  polygon(cr, {{24, 62}, {96, 62}, {86, 104}, {34, 104}});
  cut(cr, o.main.mix(rgb255(190, 140, 70), 0.6), 2);
  for (int i = 0; i < 4; ++i) {
    stroke_line(cr, 28 + i * 2, 72 + i * 9, 92 - i * 2, 72 + i * 9, 1.2, palette::kInk.alpha(0.5));
  }
}

void taiji_disc(cairo_t* cr, bool grey) {
  const double cx = 60, cy = 62, r = 40;
  const Colour dark = grey ? rgb255(110, 110, 116) : palette::kInk;
  // Eight groups of three bars stand around the disc, each turned to face outwards. A bar is
  // broken when i + k is odd, and then it is two 6-unit pieces with a gap of 2 instead of one
  // 14-unit piece. Even positions therefore read whole, broken, whole, and odd positions the
  // reverse.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    cairo_save(cr);
    cairo_translate(cr, cx + (r + 8) * std::cos(a), cy + (r + 8) * std::sin(a));
    cairo_rotate(cr, a + M_PI / 2);
    for (int k = 0; k < 3; ++k) {
      cairo_rectangle(cr, -7, -4 + k * 3, (i + k) % 2 ? 6 : 14, 2);
      if ((i + k) % 2) cairo_rectangle(cr, 1, -4 + k * 3, 6, 2);
    }
    set_colour(cr, dark);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  set_colour(cr, palette::kPaper);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  set_colour(cr, dark);
  cairo_stroke(cr);
  yin_yang(cr, cx, cy, r, dark, palette::kPaper);
}

void brush(cairo_t* cr, const Obj& o) {
  cairo_save(cr);
  cairo_translate(cr, 60, 60);
  cairo_rotate(cr, 0.7);
  rounded_rect(cr, -5, -54, 10, 80, 3);
  cut(cr, o.main.mix(rgb255(150, 90, 50), 0.6), 2);
  cairo_move_to(cr, -6, 26);
  cairo_curve_to(cr, -8, 40, -2, 50, 0, 58);
  cairo_curve_to(cr, 2, 50, 8, 40, 6, 26);
  cairo_close_path(cr);
  cut(cr, palette::kInk, 1);
  cairo_restore(cr);
}

// Drawn lying along the x axis and then turned by -45 degrees, so the tip points up and to the
// right. The context is restored at the end, which sealed_sword relies on when it adds its strips
// in plain coordinates.
void floating_sword(cairo_t* cr, const Obj& o) {
  cairo_save(cr);
  cairo_translate(cr, 60, 60);
  cairo_rotate(cr, -M_PI / 4);
  glow(cr, 0, 0, 50, o.main.alpha(0.35));
  polygon(cr, {{-22, -4}, {44, -4}, {54, 0}, {44, 4}, {-22, 4}});
  cut(cr, rgb255(226, 232, 244), 1.8);
  rounded_rect(cr, -26, -12, 6, 24, 2);
  cut(cr, o.trim, 1.5);
  limb(cr, -46, 0, -27, 0, 6, o.main.darker(0.2), 1.4);
  cairo_restore(cr);
}

// The facet lines run from the top point to the base, spread evenly from x 44 to 76: three facets
// end at 44, 60 and 76, five at steps of 8. The max keeps the division valid if a single facet is
// asked for.
void crystal_stone(cairo_t* cr, const Obj& o, int facets) {
  polygon(cr, {{60, 12}, {92, 48}, {76, 106}, {44, 106}, {28, 48}});
  cut(cr, o.main, 2.2);
  for (int i = 0; i < facets; ++i) {
    stroke_line(cr, 60, 12, 44 + i * 32.0 / std::max(1, facets - 1), 106, 1,
                palette::kWhite.alpha(0.5));
  }
  glow(cr, 60, 56, 30, o.trim.alpha(0.4));
}

void token(cairo_t* cr, const Obj& o, std::string_view n) {
  // A plaque with a hole for the cord and a character.
  limb(cr, 60, 6, 60, 22, 2, palette::kVermilion, 0.6);
  polygon(cr, {{32, 28}, {88, 28}, {88, 96}, {60, 112}, {32, 96}});
  cut(cr, o.main, 2.4);
  polygon(cr, {{38, 34}, {82, 34}, {82, 92}, {60, 104}, {38, 92}});
  cairo_set_line_width(cr, 1.5);
  set_colour(cr, o.trim);
  cairo_stroke(cr);
  // The tests are separate, not chained, so when a name contains several of these words the last
  // match decides the character. A name with none of them keeps the default.
  std::string glyph = "令";
  if (has(n, "通天")) glyph = "天";
  if (has(n, "幽冥")) glyph = "冥";
  if (has(n, "阎罗")) glyph = "阎";
  if (has(n, "天蓬")) glyph = "蓬";
  if (has(n, "卷帘")) glyph = "帘";
  if (has(n, "肝帝")) glyph = "肝";
  draw_text_fit(cr, glyph, {42, 40, 36, 50}, {.face = Face::Brush, .fill = o.trim});
}

// The number of the shard, 0 to 2, moves three of the corners so the pieces differ in outline, and
// also picks the character. For shard 2 the top corner moves from x 40 to 52 and the lower left
// one from y 88 to 76.
void shard(cairo_t* cr, const Obj& o, int which) {
  polygon(cr, {{40.0 + which * 6, 20}, {88, 38.0 + which * 4}, {76, 100}, {30, 88.0 - which * 6}});
  cut(cr, o.main, 2.2);
  glow(cr, 60, 60, 28, o.trim.alpha(0.45));
  draw_text_fit(cr,
                which == 0   ? "前"
                : which == 1 ? "今"
                             : "来",
                {44, 42, 32, 36}, {.face = Face::Brush, .fill = palette::kPaper});
}

void seal_mark(cairo_t* cr, const Obj& o, std::string_view n) {
  cairo_arc(cr, 60, 62, 40, 0, 2 * M_PI);
  cut(cr, o.main.darker(0.2), 2.4);
  cairo_arc(cr, 60, 62, 32, 0, 2 * M_PI);
  cairo_set_line_width(cr, 2);
  set_colour(cr, o.trim);
  cairo_stroke(cr);
  std::string glyph = utf8_chars(n).front();
  if (has(n, "毒虫")) glyph = "毒";
  draw_text_fit(cr, glyph, {38, 40, 44, 44}, {.face = Face::Brush, .fill = o.trim});
}

// The words are tried in order, violet, then green, and any other name falls back to red. The
// three petals spread by 0.7 radians each way from straight up, and later ones are lighter so the
// overlaps stay readable.
void petal(cairo_t* cr, std::string_view n) {
  Colour c = has(n, "紫")   ? rgb255(170, 100, 210)
             : has(n, "绿") ? rgb255(100, 190, 100)
                            : rgb255(226, 70, 80);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 60, 70);
    cairo_rotate(cr, -M_PI / 2 + (i - 1) * 0.7);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 14, -22, 44, -18, 50, 0);
    cairo_curve_to(cr, 44, 18, 14, 22, 0, 0);
    cairo_close_path(cr);
    cut(cr, c.lighter(0.1 * i), 1.8);
    cairo_restore(cr);
  }
}

void thought(cairo_t* cr, std::string_view n) {
  const Colour c = has(n, "嗔")   ? rgb255(220, 60, 50)
                   : has(n, "痴") ? rgb255(80, 130, 230)
                                  : rgb255(220, 170, 40);
  glow(cr, 60, 60, 50, c.alpha(0.5));
  cairo_arc(cr, 60, 60, 26, 0, 2 * M_PI);
  cut(cr, c, 2);
  draw_text_fit(cr, utf8_chars(n).front(), {42, 42, 36, 36},
                {.face = Face::Brush, .fill = palette::kPaper});
}

// Only the yin word is looked for; a rune without it is drawn as yang, with the orange character.
void rune(cairo_t* cr, const Obj& o, std::string_view n) {
  rounded_rect(cr, 26, 26, 68, 72, 16);
  cut(cr, rgb255(150, 146, 140), 2.2);
  const bool yin = has(n, "阴");
  draw_text_fit(cr, yin ? "阴" : "阳", {38, 38, 44, 46},
                {.face = Face::Brush, .fill = yin ? rgb255(120, 80, 200) : rgb255(240, 160, 40)});
  glow(cr, 60, 60, 30, o.trim.alpha(0.3));
}

void sealed_sword(cairo_t* cr, const Obj& o) {
  floating_sword(cr, o);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 60, 60);
    cairo_rotate(cr, M_PI / 4 + (i - 1) * 0.2);
    rounded_rect(cr, -30 + i * 20, -14, 10, 28, 2);
    cut(cr, rgb255(240, 220, 120), 1.2);
    cairo_restore(cr);
  }
}

void curse(cairo_t* cr) {
  polygon(cr, {{24, 20}, {96, 20}, {90, 104}, {60, 94}, {30, 104}});
  cut(cr, rgb255(36, 34, 40), 2.4);
  eye(cr, 60, 54, 10, palette::kVermilion);
}

void stockings(cairo_t* cr) {
  for (int i = 0; i < 2; ++i) {
    const double x = 40 + i * 26;
    cairo_move_to(cr, x, 14);
    cairo_line_to(cr, x + 16, 14);
    cairo_line_to(cr, x + 16, 84);
    cairo_curve_to(cr, x + 16, 100, x + 8, 104, x - 10, 104);
    cairo_curve_to(cr, x - 16, 104, x - 14, 92, x, 88);
    cairo_close_path(cr);
    cut(cr, rgb255(40, 38, 48), 2);
  }
}

void boots(cairo_t* cr, const Obj& o) {
  cairo_move_to(cr, 40, 14);
  cairo_line_to(cr, 66, 14);
  cairo_line_to(cr, 68, 76);
  cairo_curve_to(cr, 92, 80, 104, 90, 104, 104);
  cairo_line_to(cr, 36, 104);
  cairo_close_path(cr);
  cut(cr, o.main.mix(rgb255(120, 80, 40), 0.4), 2.4);
  // dx serves only to choose a side. For -1 the wing's corners lie at x 36, 20 and 34, for 1 at
  // 70, 86 and 72, so the wings point away from the shaft on both sides.
  for (const double dx : {-1.0, 1.0}) {
    polygon(cr, {{40.0 + (dx < 0 ? -4 : 30), 30},
                 {40.0 + (dx < 0 ? -20 : 46), 20},
                 {40.0 + (dx < 0 ? -6 : 32), 40}});
    cut(cr, palette::kPaper, 1.4);
  }
}

// A young peach is the same drawing at 0.75 size. The origin is moved to (60, 66) before scaling
// so it shrinks around its own middle, while the glow is drawn beforehand and keeps its full size.
void peach(cairo_t* cr, bool young, bool glow_gold) {
  if (glow_gold) glow(cr, 60, 64, 54, palette::kGold.alpha(0.5));
  const double s = young ? 0.75 : 1.0;
  cairo_save(cr);
  cairo_translate(cr, 60, 66);
  cairo_scale(cr, s, s);
  cairo_move_to(cr, 0, -36);
  cairo_curve_to(cr, 40, -40, 46, 30, 0, 40);
  cairo_curve_to(cr, -46, 30, -40, -40, 0, -36);
  cairo_close_path(cr);
  cut(cr, rgb255(250, 170, 160), 2.2);
  cairo_move_to(cr, 0, -36);
  cairo_curve_to(cr, -8, -10, -6, 20, 0, 38);
  cairo_set_line_width(cr, 1.4);
  set_colour(cr, palette::kInk.alpha(0.4));
  cairo_stroke(cr);
  for (const double d : {-1.0, 1.0}) {
    cairo_move_to(cr, 0, -36);
    cairo_curve_to(cr, d * 10, -56, d * 28, -54, d * 30, -46);
    cairo_curve_to(cr, d * 22, -38, d * 8, -38, 0, -36);
    cairo_close_path(cr);
    cut(cr, rgb255(80, 160, 70), 1.6);
  }
  cairo_restore(cr);
}

void carrot(cairo_t* cr) {
  cairo_move_to(cr, 40, 30);
  cairo_curve_to(cr, 70, 26, 84, 36, 86, 44);
  cairo_line_to(cr, 40, 108);
  cairo_curve_to(cr, 34, 70, 30, 40, 40, 30);
  cairo_close_path(cr);
  cut(cr, rgb255(240, 130, 40), 2.2);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 62, 30);
    cairo_curve_to(cr, 60 + i * 8, 16, 70 + i * 10, 8, 76 + i * 8, 6);
    inked_stroke(cr, 5, 3, rgb255(90, 170, 70));
  }
}

void potion(cairo_t* cr) {
  rounded_rect(cr, 50, 14, 20, 14, 3);
  cut(cr, palette::kWood, 1.8);
  cairo_move_to(cr, 52, 28);
  cairo_line_to(cr, 68, 28);
  cairo_line_to(cr, 68, 44);
  cairo_curve_to(cr, 96, 54, 96, 108, 60, 108);
  cairo_curve_to(cr, 24, 108, 24, 54, 52, 44);
  cairo_close_path(cr);
  cut(cr, rgb255(60, 110, 230), 2.2);
  sheen(cr, 40, 68, 38, 80, 44, 94, 3.5, 0.6);
}

void magpie(cairo_t* cr) {
  glow(cr, 60, 60, 52, palette::kGold.alpha(0.35));
  ellipse(cr, 58, 64, 28, 18);
  cut(cr, palette::kGold, 2);
  polygon(cr, {{34, 62}, {10, 50}, {14, 70}});
  cut(cr, palette::kGold.darker(0.2), 1.8);
  cairo_arc(cr, 84, 50, 12, 0, 2 * M_PI);
  cut(cr, palette::kGold, 2);
  polygon(cr, {{94, 48}, {108, 52}, {94, 56}});
  cut(cr, palette::kInk, 1);
  eye(cr, 87, 47, 2.6);
  cairo_move_to(cr, 50, 56);
  cairo_curve_to(cr, 40, 30, 60, 24, 74, 40);
  cairo_close_path(cr);
  cut(cr, palette::kGold.lighter(0.2), 1.6);
}

void trigram(cairo_t* cr, std::string_view n) {
  // Yin breaks the top and bottom bars, origin breaks only the middle one, and any other name has
  // three whole bars. The two tests rank differently: with both words in a name the disc is gold,
  // because origin is asked first for the disc, but the bars follow yin.
  const bool yin = has(n, "阴"), origin = has(n, "太初");
  cairo_arc(cr, 60, 60, 42, 0, 2 * M_PI);
  cut(cr, origin ? palette::kGold : yin ? rgb255(80, 70, 120) : rgb255(236, 200, 120), 2.4);
  for (int i = 0; i < 3; ++i) {
    const double y = 42 + i * 18;
    const bool broken = yin ? i != 1 : origin ? i == 1 : false;
    const Colour c = yin ? palette::kPaper : palette::kInk;
    if (broken) {
      cairo_rectangle(cr, 32, y - 4, 22, 8);
      cairo_rectangle(cr, 66, y - 4, 22, 8);
    } else {
      cairo_rectangle(cr, 32, y - 4, 56, 8);
    }
    set_colour(cr, c);
    cairo_fill(cr);
  }
}

void orb(cairo_t* cr, const Obj& o) {
  glow(cr, 60, 60, 52, o.main.alpha(0.45));
  cairo_arc(cr, 60, 60, 30, 0, 2 * M_PI);
  cut(cr, o.main, 2.2);
  sheen(cr, 46, 54, 48, 44, 58, 40, 4, 0.7);
  star(cr, 60, 60, 4, 12, 4, 45);
  set_colour(cr, o.trim.alpha(0.8));
  cairo_fill(cr);
}

void child(cairo_t* cr, const Obj& o) {
  glow(cr, 60, 60, 52, rgb255(200, 30, 40, 0.35));
  cairo_move_to(cr, 36, 104);
  cairo_curve_to(cr, 36, 70, 84, 70, 84, 104);
  cairo_close_path(cr);
  cut(cr, o.main.mix(rgb255(180, 30, 40), 0.6), 2);
  cairo_arc(cr, 60, 52, 22, 0, 2 * M_PI);
  cut(cr, rgb255(246, 214, 196), 2);
  for (const double dx : {-8.0, 8.0}) {
    cairo_arc(cr, 60 + dx, 50, 3, 0, 2 * M_PI);
    set_colour(cr, rgb255(200, 20, 30));
    cairo_fill(cr);
  }
  for (const double dx : {-14.0, 14.0}) {
    cairo_arc(cr, 60 + dx, 30, 7, 0, 2 * M_PI);
    cut(cr, palette::kInk, 1.2);
  }
}

// Draws object `n` of item type `type`.
void draw_object(cairo_t* cr, std::string_view n, std::int64_t type, const Obj& o) {
  // Within each item type the first matching word wins, so the order of the tests is part of the
  // result. An accessory with both the jade word and a bracelet word becomes a jade disc, because
  // jade is asked first. Names that match nothing fall back to a ring here and to a glowing orb
  // for treasures and props.
  if (type == data::kTypeAccessory) {
    if (has(n, "花宴")) {
      int layers = 1;
      if (has(n, "二重")) layers = 2;
      if (has(n, "三重")) layers = 3;
      if (has(n, "四重")) layers = 4;
      if (has(n, "五重")) layers = 5;
      // The flower is capped at four rings, whose petals reach 49 units from the centre; a fifth
      // ring would reach 57 and nearly touch the edge of the square. The fifth rank is shown by a
      // golden glow instead.
      flower(cr, o, std::min(layers, 4));
      if (layers == 5) glow(cr, 60, 62, 56, palette::kGold.alpha(0.4));
    } else if (has(n, "好运")) {
      coin(cr, o, "福");
    } else if (has(n, "玉")) {
      jade(cr, o);
    } else if (has_any(n, {"镯", "琢"})) {
      bracelet(cr, o);
    } else if (has_any(n, {"链", "挂饰", "守护"})) {
      necklace(cr, o, true);
    } else if (has_any(n, {"坠", "壳"})) {
      necklace(cr, o, false);
    } else {
      ring(cr, o);
    }
    return;
  }
  if (type == data::kTypeTreasure) {
    if (has(n, "葫芦")) return gourd(cr, o, has(n, "枯"));
    if (has(n, "镜")) return mirror(cr, o);
    if (has(n, "伞")) return umbrella(cr, o);
    if (has(n, "铃")) return bell(cr, o);
    if (has(n, "琢")) return bracelet(cr, o);
    if (has_any(n, {"旗", "幡"})) return banner(cr, o, n);
    if (has(n, "瓶")) return vase(cr, o, has(n, "灰"));
    if (has(n, "箫")) return flute(cr, o);
    if (has(n, "扇")) return fan(cr, o);
    if (has(n, "板")) return clappers(cr, o);
    if (has(n, "渔鼓")) return drum(cr, o);
    if (has(n, "莲")) return lotus(cr, o, has(n, "枯"));
    if (has(n, "花篮")) return basket(cr, o, has(n, "枯"));
    if (has(n, "八卦")) return taiji_disc(cr, has(n, "灰"));
    if (has(n, "笔")) return brush(cr, o);
    if (has(n, "剑")) return floating_sword(cr, o);
    if (has(n, "童")) return child(cr, o);
    // The facet count tells the stones of this family apart: 5 or 4 for the two named kinds, 3 for
    // the rest.
    if (has(n, "邪")) return crystal_stone(cr, o, has(n, "渊") ? 5 : has(n, "沙") ? 4 : 3);
    return orb(cr, o);
  }
  // Props.
  if (has(n, "令")) return token(cr, o, n);
  if (has(n, "碎片")) {
    if (has(n, "流石")) return crystal_stone(cr, o, 2);
    return shard(cr, o, has(n, "前") ? 0 : has(n, "今") ? 1 : 2);
  }
  if (has(n, "符石")) return crystal_stone(cr, o, 4);
  if (has(n, "印记")) return seal_mark(cr, o, n);
  if (has(n, "花瓣")) return petal(cr, n);
  if (has(n, "念")) return thought(cr, n);
  if (has(n, "符文")) return rune(cr, o, n);
  if (has(n, "封印")) return sealed_sword(cr, o);
  if (has(n, "诅咒")) return curse(cr);
  if (has(n, "丝袜")) return stockings(cr);
  if (has(n, "靴")) return boots(cr, o);
  if (has(n, "桃")) return peach(cr, has(n, "嫩"), has(n, "万寿"));
  if (has(n, "萝卜")) return carrot(cr);
  if (has(n, "蓝瓶")) return potion(cr);
  // A pearl is painted in fixed blues, not in the world colour. It is tested before jade, so a
  // prop whose name has both words is drawn as a pearl.
  if (has(n, "珠")) {
    glow(cr, 60, 60, 52, rgb255(120, 200, 255, 0.6));
    cairo_arc(cr, 60, 60, 26, 0, 2 * M_PI);
    cut(cr, rgb255(150, 220, 250), 2);
    sheen(cr, 48, 52, 50, 46, 58, 42, 4, 0.8);
    return;
  }
  if (has(n, "玉")) return jade(cr, o);
  if (has(n, "鹊")) return magpie(cr);
  if (has_any(n, {"爻", "太初"})) return trigram(cr, n);
  return orb(cr, o);
}

// The bag icon of an object: a soft shadow, then the object.
void object_icon(Canvas& c, std::string_view n, std::int64_t type, int world) {
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // Shapes are designed on 120 by 120 units and stretched to the canvas. The two axes are scaled
  // separately, so a canvas that is not square distorts the object.
  cairo_scale(cr, c.w() / 120.0, c.h() / 120.0);
  // Bag cells are 63 pixels apart: objects keep to the middle of their frame, the way the worn
  // garments do, so neighbouring icons do not crowd each other.
  cairo_translate(cr, 60, 66);
  cairo_scale(cr, 0.74, 0.74);
  cairo_translate(cr, -60, -66);
  // The shadow is drawn inside the shrunken frame, so it stays in proportion to the object. The
  // point (60, 66) stays fixed: design x 0 to 120 lands on 15.6 to 104.4, and the shadow's y 110
  // on about 98.6.
  ground_shadow(cr, 60, 110, 36, 6, 0.3);
  const Colour wc = vary(item_world_colour(world), n, 0.1);
  Obj o{keyword_colour(n, wc).mix(wc, 0.35), wc.darker(0.3),
        world >= 2 ? palette::kGold : rgb255(226, 226, 232), std::clamp(world, 0, 3)};
  draw_object(cr, n, type, o);
  cairo_restore(cr);
}

}  // namespace

// Each painter that returns true has drawn the whole picture, so the order sets priority: costume
// bodies, worn items, pets, one named exception, then the general object. A name missing from the
// catalogue is treated as a prop of world 0 without an owner.
Bytes paint_item(const AssetEntry& e, std::string_view) {
  Canvas c(e.w, e.h);
  const data::ItemFacts* f = data::find_item(e.name);
  const std::int64_t type = f ? f->type : data::kTypeProp;
  const int world = f ? static_cast<int>(f->world) : 0;
  const int owner = f ? hero_index(f->owner) : -1;
  if (paint_costume_item_body(c, e.name)) return c.png();
  if (paint_worn_item(c, e.name, type, world, owner)) return c.png();
  if (type == data::kTypePet) {
    paint_creature(c, e.name, world, false);
    return c.png();
  }
  // This item is drawn as the creature under its shorter name. Creature colours are seeded from
  // the name, so passing the short one gives the same look as the creature painted under that name
  // in world 0.
  if (e.name == "愤怒的水牛") {
    paint_creature(c, "水牛", 0, false);
    return c.png();
  }
  object_icon(c, e.name, type, world);
  return c.png();
}

// A locked hero on the hero-select screen: the figure in solid ink with a faint rim.
void silhouette(Canvas& c, std::string_view name) {
  cairo_t* cr = c.cr();
  // Hero 2 stands unless the name says otherwise. The loop compares the first three bytes of each
  // hero's name, which is one Chinese character in UTF-8, and runs to the end, so a later match
  // replaces an earlier one and also the choice made just above.
  int hero = 2;
  if (has(name, "沙")) hero = 3;
  for (std::size_t i = 0; i < data::k四人.size(); ++i) {
    if (name.find(data::k四人[i].substr(0, 3)) != std::string_view::npos)
      hero = static_cast<int>(i);
  }
  // The hero is painted into an off-screen group whose result is used only as a mask. Just its
  // coverage counts, so the hero's own colours never show. The pattern returned by cairo_pop_group
  // belongs to this function and is destroyed at the end.
  cairo_push_group(cr);
  cairo_save(cr);
  cairo_scale(cr, c.w() / 120.0, c.h() / 120.0);
  paint_hero_layers(cr, hero);
  cairo_restore(cr);
  cairo_pattern_t* mask = cairo_pop_group(cr);
  // The rim is the same mask painted 3 pixels up and to the left, and the ink figure then covers
  // all but that edge. The shift lies outside the 120-unit scaling, so it is in canvas pixels at
  // any picture size.
  set_colour(cr, rgb255(120, 110, 140, 0.8));
  cairo_save(cr);
  cairo_translate(cr, -3, -3);
  cairo_mask(cr, mask);
  cairo_restore(cr);
  set_colour(cr, palette::kInk);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

// The marker behind the chosen hero: a ring of light with rays.
void marker(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.w() / 2.0, cy = c.h() / 2.0, r = std::min(c.w(), c.h()) / 2.0;
  glow(cr, cx, cy, r, palette::kGold.alpha(0.55));
  // Rays stand every 15 degrees and run from 0.45 to 0.95 of the radius. Each is 0.12 radians wide
  // at its outer end against a spacing of about 0.26, which leaves gaps between them. The ring at
  // 0.62 is drawn afterwards and crosses over them.
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    polygon(cr, {{cx + r * 0.45 * std::cos(a), cy + r * 0.45 * std::sin(a)},
                 {cx + r * 0.95 * std::cos(a + 0.06), cy + r * 0.95 * std::sin(a + 0.06)},
                 {cx + r * 0.95 * std::cos(a - 0.06), cy + r * 0.95 * std::sin(a - 0.06)}});
    set_colour(cr, rgb255(255, 236, 160, 0.5));
    cairo_fill(cr);
  }
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * M_PI);
  cairo_set_line_width(cr, r * 0.05);
  set_colour(cr, palette::kVermilion.alpha(0.8));
  cairo_stroke(cr);
}

// Special arguments come first, then the name is offered to one source after another until one can
// draw it. Frames and stage objects are asked before creatures, so a catalogued sprite that
// reaches paint_creature is not a platform, trap or prop. Unclaimed names end as a glow effect.
Bytes paint_sprite(const AssetEntry& e, std::string_view arg) {
  Canvas c(e.w, e.h);
  if (arg == "silhouette") {
    silhouette(c, e.name);
    return c.png();
  }
  if (arg == "marker") {
    marker(c);
    return c.png();
  }
  if (paint_frame_sprite(c, e.name)) return c.png();
  if (paint_stage_object(c, e.name)) return c.png();
  if (const data::SpriteFacts* f = data::find_sprite(e.name)) {
    paint_creature(c, e.name, f->world, f->role == data::SpriteRole::Boss);
    return c.png();
  }
  // Pets listed here have no sprite entry by this point, so their world comes from the item
  // catalogue, or is 0 when they are missing there too.
  for (const auto pet : data::k宠物) {
    if (pet == e.name) {
      const data::ItemFacts* f = data::find_item(e.name);
      paint_creature(c, e.name, f ? static_cast<int>(f->world) : 0, false);
      return c.png();
    }
  }
  // An item picture under a sprite name (the staff's striking picture, the grey vase ...).
  if (const data::ItemFacts* f = data::find_item(e.name)) {
    if (paint_worn_item(c, e.name, f->type, static_cast<int>(f->world), hero_index(f->owner))) {
      return c.png();
    }
    object_icon(c, e.name, f->type, static_cast<int>(f->world));
    return c.png();
  }
  // Everything else is an effect or a missile.
  paint_glow_effect(c, e.name);
  return c.png();
}

// Name plates: the hero's name in brush strokes on a vermilion seal; the unknown hero grey.
Bytes paint_plate(const AssetEntry& e, std::string_view hero) {
  // An empty hero counts as unknown. Such a plate is grey and shows the entry's own name, while a
  // known one shows the hero argument. hero_index gives a negative row for a name it does not
  // know, and the inner frame then uses pale paper instead of a hero colour.
  const bool unknown = hero == "unknown" || hero.empty();
  const int row = hero_index(hero);
  Canvas c(e.w, e.h);
  cairo_t* cr = c.cr();
  // Line widths follow the shorter side with a floor: a 60-pixel plate gets 1.5 and a 210-pixel
  // plate 5.25. The insets of both frames and of the text are multiples of this width, so the
  // parts keep their spacing at any size.
  const double s = std::min(c.w(), c.h());
  const double line = std::max(1.5, s / 40);
  const Colour fill = unknown ? rgb255(110, 108, 112) : palette::kVermilion;
  // A wide seal band through the middle: the plates are drawn at 60 to 210 pixels.
  const double bh = c.h() * 0.42, by = (c.h() - bh) / 2;
  rounded_rect(cr, line, by, c.w() - 2 * line, bh, bh * 0.18);
  set_colour(cr, fill);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, line);
  set_colour(cr, fill.darker(0.45));
  cairo_stroke(cr);
  rounded_rect(cr, line * 3, by + line * 2, c.w() - 6 * line, bh - 4 * line, bh * 0.12);
  cairo_set_line_width(cr, std::max(1.0, s / 80));
  set_colour(cr, row >= 0 ? hero_colour(row).lighter(0.5) : palette::kPaper.alpha(0.7));
  cairo_stroke(cr);
  const std::string text = unknown ? e.name : std::string(hero);
  draw_text_fit(cr, text, {line * 5, by + bh * 0.1, c.w() - 10 * line, bh * 0.8},
                {.face = Face::Brush,
                 .fill = palette::kPaper,
                 .outline = fill.darker(0.5),
                 .outline_ratio = 0.03,
                 .weight_ratio = 0.02});
  return c.png();
}

// The canvas stays empty unless the argument begins with the map stage word, in which case the
// whole argument is handed on to the map painter.
Bytes paint_blank(const AssetEntry& e, std::string_view arg) {
  Canvas c(e.w, e.h);
  if (arg.starts_with("map_stage")) paint_map_overlay(c, arg);
  return c.png();
}

}  // namespace vk::forge
