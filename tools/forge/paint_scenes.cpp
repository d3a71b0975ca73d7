// Full-screen pictures: stage tiles ("scene:stage"), backdrops by theme word
// ("scene:backdrop"), the world maps ("scene:map<w>") and their stage overlays
// ("blank:map_stage:<w>:<i>:<x>:<y>"), the defeat pictures ("scene:defeat<w>"), the title
// background, the hero-select and main-menu backgrounds, and any other large picture.
//
// Tiles put the ground exactly where units stand: a unit at height h has its feet at screen y
// 876 - h with the camera level, so the usual floor (200) is at y 676, the bridge (400) at 476,
// and the river stages (-1100) show water.  A stage with a backdrop keeps its sky clear so the
// backdrop shows through; a stage without one gets its own walls or sky.
//
// Random draws meant for one call are taken into locals, one statement each: C++ leaves the
// order of a call's arguments open and compilers differ, so drawing inside the argument list
// would make the output depend on the compiler.  The draws keep the order they always had,
// which is why later arguments are often drawn first.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/map_tables.h"
#include "data/stage_table.h"
#include "paint.h"
#include "style.h"

namespace vk::forge {

namespace {
// Reads the number at the start of `s` and ignores what follows it, so "3a" gives 3. Empty text,
// text that does not start with a number and a value too large for an int all give `fallback`.
int parse_int(std::string_view s, int fallback) {
  int v = fallback;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() ? v : fallback;
}

constexpr double kFeetAt200 = 676;  // screen y of feet standing at height 200
// Screen y grows downwards while heights grow upwards, so a higher floor line gives a smaller
// result. A floor of -1100 gives 1976, far below the 756 of a tile, so callers must expect a
// ground line outside the picture.
double ground_y(std::int64_t floor_line) {
  return kFeetAt200 + 200 - static_cast<double>(floor_line);
}

// ---- themes ------------------------------------------------------------------------------------

enum class Ground {
  // theme_of picks one of these from the stage's name. wall, props and ground_strip each switch on
  // it and leave a value they do not list to their default branch; Cave and Bridge also have their
  // own steps in paint_tile.
  Grass,
  Rock,
  Cave,
  Sand,
  Seabed,
  Canyon,
  Street,
  Hall,
  Water,
  Bridge,
  Terrace,
  Stars,
  Lava,
  Bones,
  Clouds,
  Jade,
  Ice,
  Flame,
  Vine,
  Pagoda,
  Rainbow,
  Gold,
  Arena,
  Spiral
};

struct Theme {
  Ground ground;
  Colour sky_top, sky_low;  // sky or wall, when the tile has no backdrop
  Colour soil, soil_dark, top;
  int world;
};

// The first test that matches wins, so narrow names must stand before the wide ones that share
// their characters: 水帘洞 is caught as grass before the test for 洞 would make it a cave, and 彩虹楼前
// gets clouds before 彩虹 would give a rainbow. A name that matches nothing becomes rock in the
// world's colours.
Theme theme_of(std::string_view n, int world) {
  const WorldPalette wp = world_palette(world);
  Theme t{Ground::Grass, wp.light, wp.light, wp.main, wp.dark, wp.main.lighter(0.2), world};
  const auto set = [&](Ground g, Colour soil, Colour top) {
    t.ground = g;
    t.soil = soil;
    t.soil_dark = soil.darker(0.45);
    t.top = top;
  };
  if (has_any(n, {"花果山", "水帘洞", "桃花源", "神兽森林", "御马监", "蟠桃园", "马园"})) {
    set(Ground::Grass, rgb255(120, 92, 56), rgb255(96, 160, 70));
  } else if (has_any(n, {"洞", "窟", "穴"})) {
    set(Ground::Cave, rgb255(96, 84, 76), rgb255(130, 116, 100));
  } else if (has_any(n, {"浅岸"})) {
    set(Ground::Sand, rgb255(222, 196, 140), rgb255(236, 216, 170));
  } else if (has_any(n, {"东海", "鲨", "龙宫"})) {
    set(Ground::Seabed, rgb255(180, 160, 120), rgb255(200, 186, 140));
  } else if (has(n, "牛魔谷")) {
    set(Ground::Canyon, rgb255(160, 74, 44), rgb255(196, 110, 60));
  } else if (has_any(n, {"鬼城", "无常巷", "鬼门关"})) {
    set(Ground::Street, rgb255(70, 64, 84), rgb255(96, 90, 112));
  } else if (has_any(n,
                     {"接引院", "判官府", "阎罗殿", "刑天狱", "Grelvik狱", "宋帝王", "Harlowen"})) {
    set(Ground::Hall, rgb255(76, 50, 60), rgb255(120, 70, 70));
  } else if (has_any(n, {"忘川河", "八仙过海"})) {
    set(Ground::Water, world == 2 ? rgb255(120, 150, 210) : rgb255(50, 70, 110),
        rgb255(150, 190, 220));
  } else if (has(n, "奈何桥")) {
    set(Ground::Bridge, rgb255(110, 70, 50), rgb255(150, 100, 60));
  } else if (has(n, "望乡台")) {
    set(Ground::Terrace, rgb255(110, 106, 120), rgb255(150, 146, 160));
  } else if (has_any(n, {"转轮", "鹊桥"})) {
    set(Ground::Stars, rgb255(60, 44, 90), rgb255(110, 80, 150));
  } else if (has_any(n, {"活大地狱"})) {
    set(Ground::Lava, rgb255(70, 30, 30), rgb255(240, 110, 40));
  } else if (has(n, "白骨")) {
    set(Ground::Bones, rgb255(110, 100, 90), rgb255(220, 210, 190));
  } else if (has(n, "螺旋")) {
    set(Ground::Spiral, rgb255(60, 30, 60), rgb255(140, 60, 120));
  } else if (has_any(n, {"九重天", "天宫道", "南天门", "Ulmsee", "彩虹楼前", "登天"})) {
    set(Ground::Clouds, rgb255(236, 236, 246), rgb255(250, 250, 255));
  } else if (has_any(n, {"寿星", "昆仑", "流沙河"})) {
    set(has(n, "流沙") ? Ground::Sand : Ground::Jade,
        has(n, "流沙") ? rgb255(214, 180, 110) : rgb255(140, 190, 160),
        has(n, "流沙") ? rgb255(232, 206, 150) : rgb255(190, 230, 200));
  } else if (has(n, "南天王殿")) {
    set(Ground::Ice, rgb255(150, 196, 226), rgb255(220, 240, 252));
  } else if (has(n, "西天王殿")) {
    set(Ground::Flame, rgb255(120, 50, 36), rgb255(240, 120, 50));
  } else if (has_any(n, {"北天王殿", "东天", "Pellimo"})) {
    set(Ground::Vine, rgb255(90, 70, 46), rgb255(90, 150, 70));
  } else if (has(n, "玲珑")) {
    set(Ground::Pagoda, rgb255(150, 60, 44), rgb255(214, 170, 70));
  } else if (has(n, "彩虹")) {
    set(Ground::Rainbow, rgb255(190, 150, 200), rgb255(240, 200, 220));
  } else if (has_any(n, {"朝会殿", "凌霄宝殿", "绝境宫"})) {
    set(Ground::Gold, rgb255(170, 120, 50), rgb255(230, 190, 90));
  } else if (has(n, "竞技场")) {
    set(Ground::Arena, rgb255(150, 120, 90), rgb255(196, 170, 130));
  } else {
    set(Ground::Rock, wp.main.darker(0.3), wp.main);
  }
  // Walls or sky for tiles without a backdrop.
  switch (world) {
    case 1:
      t.sky_top = rgb255(28, 20, 46);
      t.sky_low = rgb255(80, 50, 90);
      break;
    case 2:
      t.sky_top = rgb255(120, 170, 230);
      t.sky_low = rgb255(250, 236, 200);
      break;
    default:
      t.sky_top = rgb255(120, 170, 210);
      t.sky_low = rgb255(240, 230, 200);
      break;
  }
  return t;
}

void paper_wash(cairo_t* cr, double w, double h, std::string_view seed, double alpha) {
  // The wash has its own generator, seeded from the name plus a tag, so it takes no draws from the
  // caller and can be added or left out without moving anything else in the picture. `alpha` is
  // the upper limit for a spot's opacity and must not be under 0.02.
  Rng rng(fnv1a(seed, fnv1a("wash")));
  for (int i = 0; i < 40; ++i) {
    const double a = rng.uniform(0.02, alpha);
    const double r = rng.uniform(60, 220);
    const double y = rng.uniform(0, h);
    const double x = rng.uniform(0, w);
    glow(cr, x, y, r, palette::kPaper.alpha(a));
  }
}

// A ridge line across [0, w] around y0 with amplitude amp, filled down to `bottom`.
void ridge(cairo_t* cr, double w, double y0, double amp, double bottom, Rng& rng, bool jagged) {
  // Adds three sine waves of falling height: amp, a half and a third of it. With amp 60 the line
  // can leave y0 by at most 60 + 30 + 20 = 110, plus 9 for the jitter of a jagged ridge. Only the
  // path is built; the caller fills it or clips to it.
  double f[3], ph[3];
  for (int k = 0; k < 3; ++k) {
    f[k] = rng.uniform(1.0, 2.8) * (k + 1) * 2 * M_PI / w;
    ph[k] = rng.uniform(0, 2 * M_PI);
  }
  cairo_move_to(cr, 0, bottom);
  const double step = jagged ? 24 : 8;
  for (double x = 0; x <= w + step; x += step) {
    double y = y0;
    for (int k = 0; k < 3; ++k) y -= amp / (k + 1) * std::sin(f[k] * x + ph[k]);
    if (jagged) y += rng.uniform(-amp * 0.15, amp * 0.15);
    cairo_line_to(cr, x, y);
  }
  // `bottom` may lie above the line as well: the cave backdrop passes -10, and the shape then
  // closes over the top and becomes a ceiling.
  cairo_line_to(cr, w, bottom);
  cairo_close_path(cr);
}

// ---- scenery pieces ---------------------------------------------------------------------------

void tree(cairo_t* cr, double x, double base, double s, const Colour& leaf, bool blossom,
          Rng& rng) {
  // x and base are the foot of the trunk, and s is the scale of the whole tree. The trunk is drawn
  // first and ends 0.9 s up, among the crown's five discs, whose centres lie between 0.8 and 1.25
  // s.
  limb_curve(cr, x, base, x - s * 0.1, base - s * 0.5, x + s * 0.05, base - s * 0.9, s * 0.12,
             palette::kWoodDark, 2);
  for (int i = 0; i < 5; ++i) {
    const double cx = x + rng.uniform(-s * 0.4, s * 0.4), cy = base - s * rng.uniform(0.8, 1.25);
    cairo_arc(cr, cx, cy, s * rng.uniform(0.25, 0.38), 0, 2 * M_PI);
    cut(cr, leaf.mix(palette::kWhite, rng.uniform(0, 0.15)), 2);
    if (blossom) {
      for (int k = 0; k < 4; ++k) {
        const double dy = rng.uniform(-s * 0.2, s * 0.2);
        const double dx = rng.uniform(-s * 0.2, s * 0.2);
        cairo_arc(cr, cx + dx, cy + dy, s * 0.04, 0, 2 * M_PI);
        set_colour(cr, rgb255(250, 170, 190));
        cairo_fill(cr);
      }
    }
  }
}

void boulder(cairo_t* cr, double x, double base, double s, const Colour& c, Rng& rng) {
  cairo_move_to(cr, x - s, base);
  cairo_curve_to(cr, x - s, base - s * rng.uniform(0.8, 1.2), x - s * 0.2, base - s * 1.3,
                 x + s * 0.3, base - s * 1.1);
  cairo_curve_to(cr, x + s, base - s * 0.9, x + s * 1.1, base - s * 0.4, x + s, base);
  cairo_close_path(cr);
  cut(cr, c, 2);
}

void lantern(cairo_t* cr, double x, double y, double s, const Colour& c) {
  glow(cr, x, y, s * 2.2, c.alpha(0.35));
  // The scale applies only while the circle is added to the path. It is undone before the outline
  // is drawn, so the body becomes an ellipse but its line keeps an even width.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s * 0.8, s);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cut(cr, c, 1.8);
  cairo_rectangle(cr, x - s * 0.4, y - s * 1.15, s * 0.8, s * 0.25);
  cut(cr, palette::kInk, 1);
}

void pillar(cairo_t* cr, double x, double top, double base, double w, const Colour& c) {
  cairo_rectangle(cr, x - w / 2, top, w, base - top);
  cut(cr, c, 2.5);
  cairo_rectangle(cr, x - w * 0.7, base - w * 0.5, w * 1.4, w * 0.5);
  cut(cr, c.darker(0.2), 2);
  cairo_rectangle(cr, x - w * 0.7, top, w * 1.4, w * 0.5);
  cut(cr, palette::kGold.darker(0.2), 2);
}

void cloud_lobes(cairo_t* cr, double x, double y, double s) {
  // Only lays the path, which cloud asks for three times. Each lobe opens a sub-path, since
  // cairo_arc would otherwise join it to the previous one by a straight line; the leading
  // cairo_new_path drops whatever the caller left.
  cairo_new_path(cr);
  cairo_arc(cr, x, y, s * 0.42, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + s * 0.55, y - s * 0.16, s * 0.4, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + s * 1.05, y + s * 0.02, s * 0.32, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  rounded_rect(cr, x - s * 0.5, y, s * 1.85, s * 0.3, s * 0.15);
}

// An auspicious cloud: round lobes on a flat foot, one outline round the whole, a curl inside.
void cloud(cairo_t* cr, double x, double y, double s, const Colour& c) {
  // The outline is stroked first at twice its width, and the fill then hides the inner half along
  // with the lines where lobes overlap, which leaves one contour round the whole cloud. The width
  // is s / 40 held between 1.2 and 2.5, so a cloud of size 80 gets 2.
  const double line = std::clamp(s / 40, 1.2, 2.5);
  cloud_lobes(cr, x, y, s);
  cairo_set_line_width(cr, line * 2);
  set_colour(cr, palette::kInk.alpha(std::min(1.0, c.a + 0.1)));
  cairo_stroke(cr);
  cloud_lobes(cr, x, y, s);
  // Winding keeps the overlaps of the lobes filled; with an even-odd rule left over from a caller
  // they could come out as holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  set_colour(cr, c.alpha(1));
  cairo_fill(cr);
  cloud_lobes(cr, x, y, s);
  cairo_save(cr);
  cairo_clip(cr);
  paint_vertical(cr, y - s * 0.6, y + s * 0.3, {1, 1, 1, 0}, {0.55, 0.6, 0.75, 0.35});
  cairo_restore(cr);
  // The inward curl of an auspicious cloud.
  cairo_new_path(cr);
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0, a = M_PI * 0.9 + t * 3.4 * M_PI, r = s * 0.2 * (1 - 0.8 * t);
    const double px = x + s * 0.5 + r * std::cos(a), py = y + s * 0.02 + r * std::sin(a) * 0.8;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_set_line_width(cr, line * 0.8);
  set_colour(cr, rgb255(120, 130, 170, 0.6));
  cairo_stroke(cr);
}

void stars(cairo_t* cr, double w, double h, Rng& rng, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(0.6, 2.2);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_colour(cr, palette::kWhite.alpha(rng.uniform(0.4, 1.0)));
    cairo_fill(cr);
  }
}

// ---- the ground strip --------------------------------------------------------------------------

void water(cairo_t* cr, double w, double top, double h, const Colour& c, Rng& rng) {
  cairo_rectangle(cr, 0, top, w, h - top);
  fill_vertical(cr, top, h, c.lighter(0.2), c.darker(0.35));
  for (int row = 0; row < 7; ++row) {
    // The rows divide the depth below the surface by seven, so they crowd together in a shallow
    // strip: from 690 to 756 they are about 9 pixels apart.
    const double y = top + 10 + row * (h - top) / 7;
    for (double x = rng.uniform(-60, 0); x < w; x += rng.uniform(80, 160)) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 12, y - 8, x + 28, y - 8, x + 40, y);
      cairo_set_line_width(cr, 2);
      set_colour(cr, palette::kWhite.alpha(0.35));
      cairo_stroke(cr);
    }
  }
  cairo_move_to(cr, 0, top);
  // The crest is a chain of waves 32 pixels long. The loop includes w, so the last wave runs past
  // the right edge and the line has no gap there.
  for (double x = 0; x <= w; x += 32) {
    cairo_curve_to(cr, x + 8, top - 7, x + 24, top - 7, x + 32, top);
  }
  cairo_set_line_width(cr, 3);
  set_colour(cr, palette::kWhite.alpha(0.7));
  cairo_stroke(cr);
}

void ground_strip(cairo_t* cr, const Theme& t, double w, double h, double gy, Rng& rng) {
  const Ground g = t.ground;
  if (g == Ground::Water) {
    // Water stages ignore gy, because their floor line can lie far below the picture; the surface
    // is fixed at 690, just under the usual standing line. Returning here also skips the top edge,
    // which would draw a solid bank.
    water(cr, w, kFeetAt200 + 14, h, t.soil, rng);
    return;
  }
  // The body of the ground below the standing line.
  cairo_move_to(cr, 0, gy);
  // The rough edge of up to 2 pixels is hidden later by the band from gy - 4 to gy + 8, so the
  // line where feet stand stays level.
  for (double x = 0; x <= w; x += 48) cairo_line_to(cr, x, gy + rng.uniform(-2, 2));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  cut(cr, t.soil, 3, gy, h);
  // Strata or tiles inside it.
  switch (g) {
    case Ground::Hall:
    case Ground::Gold:
    case Ground::Street:
    case Ground::Terrace:
    case Ground::Pagoda:
    case Ground::Jade:
    case Ground::Arena:
    case Ground::Ice:
      // Courses are 26 high. The joints of every other course are moved by 48, half of their 96
      // spacing, which gives a brick bond: one set runs from gy to gy + 22, the next from gy + 26
      // to gy + 48. All lines are gathered in one path and stroked once, so crossings do not come
      // out darker.
      for (double y = gy + 22; y < h; y += 26) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
      }
      for (double x = rng.uniform(0, 60); x < w; x += 96) {
        for (double y = gy; y < h; y += 52) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x, y + 22);
          cairo_move_to(cr, x + 48, y + 26);
          cairo_line_to(cr, x + 48, y + 48);
        }
      }
      cairo_set_line_width(cr, 2);
      set_colour(cr, t.soil_dark.alpha(0.55));
      cairo_stroke(cr);
      break;
    default:
      // Natural ground gets short strokes and pebbles instead of courses. The ranges need gy + 18
      // to stay above h - 6, as it does for the usual floor at 676 in a tile 756 high: 694 to 750.
      for (int i = 0; i < 28; ++i) {
        const double x = rng.uniform(0, w), y = rng.uniform(gy + 18, h - 6);
        cairo_move_to(cr, x, y);
        const double dy = rng.uniform(-3, 3);
        const double dx = rng.uniform(16, 50);
        cairo_line_to(cr, x + dx, y + dy);
        cairo_set_line_width(cr, rng.uniform(1.5, 3));
        set_colour(cr, t.soil_dark.alpha(0.4));
        cairo_stroke(cr);
      }
      for (int i = 0; i < 10; ++i) {
        const double r = rng.uniform(3, 7);
        const double y = rng.uniform(gy + 20, h);
        const double x = rng.uniform(0, w);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        set_colour(cr, t.soil.lighter(0.2).alpha(0.6));
        cairo_fill(cr);
      }
      break;
  }
  // The top edge where feet stand.
  cairo_rectangle(cr, 0, gy - 4, w, 12);
  set_colour(cr, t.top);
  cairo_fill(cr);
  stroke_line(cr, 0, gy - 4, w, gy - 4, 2.5, palette::kInk);
  switch (g) {
    case Ground::Grass:
    case Ground::Vine:
      // Blades stand on gy and rise 8 to 20 pixels, crossing the ink line; that is why this switch
      // runs after the top edge is drawn.
      for (double x = 0; x < w; x += rng.uniform(10, 22)) {
        const double hgt = rng.uniform(8, 20);
        polygon(cr, {{x - 4, gy}, {x + rng.uniform(-3, 3), gy - hgt}, {x + 4, gy}});
        set_colour(cr, t.top.mix(rgb255(60, 120, 50), rng.uniform(0, 0.6)));
        cairo_fill(cr);
      }
      break;
    case Ground::Ice:
      for (double x = 20; x < w; x += 120) {
        sheen(cr, x, gy + 4, x + 20, gy + 2, x + 60, gy + 4, 2, 0.8);
      }
      break;
    case Ground::Flame:
    case Ground::Lava:
      for (double x = rng.uniform(0, 60); x < w; x += rng.uniform(70, 140)) {
        glow(cr, x, gy + 20, 40, rgb255(255, 140, 40, 0.45));
      }
      break;
    case Ground::Clouds:
      for (double x = -40; x < w; x += rng.uniform(90, 140)) {
        cloud(cr, x, gy + 8, rng.uniform(50, 80), palette::kWhite);
      }
      break;
    case Ground::Rainbow:
      for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 0, gy + 8 + i * 8, w, 8);
        set_colour(cr, hsl(i * 55, 0.6, 0.75, 0.7));
        cairo_fill(cr);
      }
      break;
    case Ground::Bones:
      for (double x = rng.uniform(0, 40); x < w; x += rng.uniform(60, 120)) {
        cairo_arc(cr, x, gy - 6, 7, 0, 2 * M_PI);
        cut(cr, rgb255(236, 228, 206), 1.5);
      }
      break;
    default:
      break;
  }
}

// Props standing on the ground line, by theme.
void props(cairo_t* cr, const Theme& t, double w, double gy, bool clear_sky, Rng& rng) {
  // One spacing is drawn for the tile and varied by 0.8 to 1.3 after each prop, so two props stand
  // 208 to 494 pixels apart. In a tile 1344 wide that makes room for between two and six props.
  const double step = rng.uniform(260, 380);
  // Props keep clear of the tile's edges, where the next screen's tile begins.
  for (double x = rng.uniform(150, 260); x < w - 150; x += step * rng.uniform(0.8, 1.3)) {
    switch (t.ground) {
      case Ground::Grass: {
        const bool blossom = rng.unit() < 0.5;
        const double size = rng.uniform(110, 170);
        tree(cr, x, gy, size, rgb255(90, 150, 80), blossom, rng);
        break;
      }
      case Ground::Rock:
      case Ground::Canyon:
      case Ground::Cave:
        boulder(cr, x, gy, rng.uniform(30, 60), t.soil.lighter(0.15), rng);
        break;
      case Ground::Sand:
      case Ground::Seabed:
        for (int k = 0; k < 3; ++k) {
          limb_curve(cr, x + k * 10, gy, x + k * 10 - 12, gy - 50, x + k * 10 + 6, gy - 90 - k * 10,
                     5, t.ground == Ground::Seabed ? rgb255(60, 140, 90) : rgb255(226, 110, 100),
                     1.5);
        }
        break;
      case Ground::Street:
        lantern(cr, x, gy - 150, 16, rgb255(230, 80, 60));
        limb(cr, x, gy - 134, x, gy, 5, palette::kWoodDark, 1.5);
        break;
      case Ground::Hall:
      case Ground::Gold:
      case Ground::Pagoda:
        // With a backdrop behind it the pillar stands free, 260 high; without one it runs up to
        // the top of the tile like a part of the wall.
        pillar(cr, x, clear_sky ? gy - 260 : 0, gy, 34,
               t.ground == Ground::Gold ? rgb255(200, 50, 40) : rgb255(120, 40, 40));
        break;
      case Ground::Terrace:
      case Ground::Jade:
        cairo_rectangle(cr, x - 30, gy - 40, 60, 40);
        cut(cr, t.top, 2);
        break;
      case Ground::Clouds: {
        const double size = rng.uniform(60, 110);
        const double rise = rng.uniform(160, 300);
        cloud(cr, x, gy - rise, size, palette::kWhite.alpha(0.9));
        break;
      }
      case Ground::Ice:
        for (int k = 0; k < 3; ++k) {
          polygon(cr, {{x + k * 18 - 10, gy},
                       {x + k * 18, gy - rng.uniform(40, 90)},
                       {x + k * 18 + 10, gy}});
          cut(cr, rgb255(200, 236, 252, 0.9), 1.5);
        }
        break;
      case Ground::Flame:
      case Ground::Lava:
        glow(cr, x, gy - 30, 60, rgb255(255, 110, 30, 0.5));
        break;
      case Ground::Vine:
        limb_curve(cr, x, gy, x + 40, gy - 80, x - 10, gy - 160, 6, rgb255(80, 130, 60), 1.5);
        break;
      case Ground::Stars:
        cairo_arc(cr, x, gy - 40, 36, 0, 2 * M_PI);
        cairo_set_line_width(cr, 4);
        set_colour(cr, palette::kGold.alpha(0.6));
        cairo_stroke(cr);
        break;
      default:
        break;
    }
  }
}

// The sky, walls or void behind a tile without a backdrop.
void wall(cairo_t* cr, const Theme& t, double w, double gy, std::string_view seed) {
  // Uses its own generator, as does paper_wash, so the tile's later draws are the same whether or
  // not a wall is painted.
  Rng rng(fnv1a(seed, fnv1a("wall")));
  cairo_rectangle(cr, 0, 0, w, gy);
  fill_vertical(cr, 0, gy, t.sky_top, t.sky_low);
  switch (t.ground) {
    case Ground::Hall:
    case Ground::Gold:
    case Ground::Arena: {
      // Palace walls: panels with lattice windows, a beam at the top.
      const Colour panel = t.ground == Ground::Gold ? rgb255(150, 40, 36) : rgb255(70, 40, 60);
      cairo_rectangle(cr, 0, 0, w, gy);
      set_colour(cr, panel);
      cairo_fill(cr);
      for (double x = 40; x < w; x += 220) {
        // The windows reach from 120 down to gy - 100, so gy has to be well over 220; with the
        // usual 676 each is 456 high. The bars keep at least 20 pixels from its top and bottom.
        rounded_rect(cr, x, 120, 140, gy - 220, 6);
        cut(cr, panel.lighter(0.12), 2);
        for (double yy = 140; yy < gy - 120; yy += 22) {
          cairo_move_to(cr, x + 10, yy);
          cairo_line_to(cr, x + 130, yy);
        }
        cairo_set_line_width(cr, 1.5);
        set_colour(cr, palette::kGold.alpha(0.35));
        cairo_stroke(cr);
      }
      cairo_rectangle(cr, 0, 0, w, 70);
      cut(cr, rgb255(50, 70, 110), 3);
      for (double x = 10; x < w; x += 60) {
        regular_polygon(cr, x + 20, 35, 4, 16, 0);
        set_colour(cr, palette::kGold.alpha(0.7));
        cairo_fill(cr);
      }
      break;
    }
    case Ground::Spiral: {
      cairo_rectangle(cr, 0, 0, w, gy);
      set_colour(cr, rgb255(30, 14, 34));
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k) {
        cairo_new_path(cr);
        // Four arms a quarter turn apart. Each runs through 16 radians, about two and a half
        // turns, out to a radius of 640, and the 0.55 flattens it into a whirl seen at a slant.
        for (int i = 0; i <= 200; ++i) {
          const double a = i * 0.08 + k * M_PI / 2, r = i * 3.2;
          const double x = w / 2 + r * std::cos(a), y = gy * 0.45 + r * std::sin(a) * 0.55;
          if (i == 0)
            cairo_move_to(cr, x, y);
          else
            cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 14);
        set_colour(cr, rgb255(150, 50, 110, 0.45));
        cairo_stroke(cr);
      }
      glow(cr, w / 2, gy * 0.45, 160, rgb255(255, 90, 120, 0.5));
      break;
    }
    default:
      paper_wash(cr, w, gy, seed, 0.12);
      if (t.world == 1) stars(cr, w, gy * 0.7, rng, 80);
      for (int i = 0; i < 5; ++i) {
        const double size = rng.uniform(60, 120);
        const double y = rng.uniform(40, gy * 0.5);
        const double x = rng.uniform(-50, w);
        cloud(cr, x, y, size, (t.world == 1 ? rgb255(90, 70, 110) : palette::kWhite).alpha(0.8));
      }
      break;
  }
}

struct StageInfo {
  int world = 0;
  std::int64_t floor = 200;
  bool backdrop = true;
  std::string base;
};

StageInfo stage_info(std::string_view stem) {
  StageInfo s;
  std::string base(stem);
  while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
  // The base is the stem without its trailing digits, so 水帘洞3 becomes 水帘洞 and the screens of a
  // stage share one row. The byte is cast to unsigned char because isdigit is undefined for the
  // negative values that UTF-8 bytes can take in a plain char.
  s.base = base;
  // The stage table comes first, then the transfers, then the tests on the name at the end; a hit
  // in either table returns at once. A backdrop of 空 in the table means none, so the tile must
  // paint its own walls.
  if (const data::StageRow* r = data::find_stage(base)) {
    s.world = r->world;
    s.floor = r->floor_line;
    s.backdrop = r->backdrop != "空";
    return s;
  }
  for (const auto& t : data::kTransfers) {
    if (t.tile_stem == base) {
      // A transfer tile takes the world of the stage it leads from; if that stage is not in the
      // table, the world stays 0.
      if (const data::StageRow* from = data::find_stage(t.from)) s.world = from->world;
      s.floor = 200;
      s.backdrop = true;
      return s;
    }
  }
  // Pictures of the arena and of the places behind doors.
  if (has(base, "竞技场")) s.backdrop = false;
  if (has_any(base, {"螺旋", "白骨", "刑天", "Grelvik", "Harlowen"})) s.world = 1;
  if (has_any(base, {"蟠桃", "御马", "Pellimo", "东天"})) s.world = 2;
  return s;
}

void paint_tile(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  const StageInfo info = stage_info(stem);
  const Theme t = theme_of(info.base, info.world);
  // Arena pictures are larger than the window: scale the layout to them.
  const double sx = c.w() / 1344.0, sy = c.h() / 756.0;
  // From here on everything is drawn in the units of a 1344 by 756 window: on a canvas twice that
  // size the shapes and their line widths come out doubled.
  cairo_save(cr);
  cairo_scale(cr, sx, sy);
  const double w = 1344, h = 756;
  const double gy = ground_y(info.floor);
  // Seeded from the full stem with its screen number, so the screens of a stage differ while each
  // one can be repeated. The tag keeps this stream apart from the one wall takes from the same
  // stem.
  Rng rng(fnv1a(stem, fnv1a("tile")));
  // The limit matters for the water stages: a floor of -1100 puts gy at 1976, and the gradient and
  // the clouds would be spread over a height that is mostly out of view.
  if (!info.backdrop) wall(cr, t, w, std::min(gy, h), stem);
  if (t.ground == Ground::Cave) {
    // A ceiling of hanging rock above the fight.
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= w; x += 40) cairo_line_to(cr, x, rng.uniform(20, 70));
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    cut(cr, t.soil.darker(0.2), 2.5);
    for (double x = rng.uniform(0, 80); x < w; x += rng.uniform(70, 150)) {
      polygon(cr, {{x - 14, 40}, {x, 40 + rng.uniform(40, 110)}, {x + 14, 40}});
      cut(cr, t.soil.darker(0.1), 2);
    }
  }
  if (t.ground == Ground::Bridge) {
    // The bridge at the floor line over dark water.
    water(cr, w, kFeetAt200 + 30, h, rgb255(40, 40, 80), rng);
    cairo_rectangle(cr, 0, gy - 4, w, 30);
    cut(cr, t.soil, 3);
    for (double x = 0; x < w; x += 64) {
      cairo_rectangle(cr, x, gy - 4, 64, 30);
      cairo_set_line_width(cr, 1.5);
      set_colour(cr, t.soil_dark);
      cairo_stroke(cr);
      limb(cr, x + 10, gy - 4, x + 10, gy - 44, 5, t.soil.darker(0.2), 1.5);
    }
    limb(cr, 0, gy - 40, w, gy - 40, 5, t.top, 1.5);
    for (double x = 200; x < w; x += 400) {
      cairo_move_to(cr, x, gy + 26);
      cairo_curve_to(cr, x + 40, h, x + 120, h, x + 160, gy + 26);
      cairo_set_line_width(cr, 10);
      set_colour(cr, t.soil.darker(0.3));
      cairo_stroke(cr);
    }
  } else {
    // Props go first so that the ground covers their feet and its edge line runs unbroken in front
    // of them.
    props(cr, t, w, gy, info.backdrop, rng);
    ground_strip(cr, t, w, h, gy, rng);
  }
  // The hidden doors: a faint carved arch where pressing W takes the party through, on the
  // screen that holds it (the water curtain of the cave of the monkeys).
  struct Door {
    std::string_view stage;
    int screen;   // 1-based
    double left;  // within the screen
  };
  static constexpr Door kDoors[] = {
      {"水帘洞", 3, 672}, {"无常巷", 3, 672},   {"判官府", 1, 672},
      {"判官府", 3, 672}, {"阎罗殿", 1, 672},   {"阎罗殿", 3, 672},
      {"天宫道", 3, 672}, {"北天王殿", 2, 672}, {"东天王殿", 1, 160},
  };
  // The screen is the number after the base: 水帘洞3 gives 3. A stem without digits, or with 0,
  // counts as screen 1. The base is a prefix of the stem, so substr cannot start past the end.
  const int screen = std::max(1, parse_int(std::string_view(stem).substr(info.base.size()), 1));
  for (const auto& d : kDoors) {
    if (d.stage != info.base || d.screen != screen) continue;
    if (d.stage == "水帘洞") {
      cairo_rectangle(cr, d.left, 0, 240, gy);
      cairo_pattern_t* p = cairo_pattern_create_linear(d.left, 0, d.left + 240, 0);
      cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.8, 1, 0.0);
      cairo_pattern_add_color_stop_rgba(p, 0.5, 0.8, 0.92, 1, 0.6);
      cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.8, 1, 0.0);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      // The context holds its own reference to the pattern, so this gives up only the one made
      // here; without it each curtain would leak a pattern.
      cairo_pattern_destroy(p);
      for (int i = 0; i < 12; ++i) {
        const double x = d.left + 30 + i * 16;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + rng.uniform(-4, 4), gy);
        cairo_set_line_width(cr, 1.5);
        set_colour(cr, palette::kWhite.alpha(0.45));
        cairo_stroke(cr);
      }
      continue;
    }
    const double cx = d.left + 120, top = gy - 200;
    cairo_move_to(cr, cx - 70, gy - 4);
    cairo_line_to(cr, cx - 70, top + 70);
    // The half circle starts on top of the left side, 130 above the ground line, and ends on the
    // right side, so the crown lies exactly 200 above gy.
    cairo_arc(cr, cx, top + 70, 70, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 70, gy - 4);
    cairo_close_path(cr);
    // cairo_fill clears the path, so a copy is kept for the gold outline; it must be freed with
    // cairo_path_destroy.
    cairo_path_t* arch = cairo_copy_path(cr);
    set_colour(cr, palette::kInk.alpha(0.28));
    cairo_fill(cr);
    cairo_append_path(cr, arch);
    cairo_set_line_width(cr, 4);
    set_colour(cr, palette::kGold.alpha(0.45));
    cairo_stroke(cr);
    cairo_path_destroy(arch);
  }
  cairo_restore(cr);
}

// ---- backdrops ---------------------------------------------------------------------------------

struct Sky {
  Colour top, low, sun, far, near;
  int kind;  // 0 mountains, 1 cave, 2 sea, 3 town, 4 stars, 5 forest, 6 palace, 7 clouds
  bool night;
};

Sky sky_of(std::string_view word) {
  // As in theme_of, the first match wins. The daytime mountains set here stay for a word that no
  // test matches, such as 仙山, which the title uses.
  Sky s{rgb255(120, 170, 214),
        rgb255(242, 230, 200),
        rgb255(255, 244, 210),
        rgb255(130, 160, 150),
        rgb255(70, 110, 80),
        0,
        false};
  if (has_any(word, {"洞穴"})) {
    s = {rgb255(40, 34, 40),
         rgb255(90, 76, 70),
         rgb255(255, 200, 120),
         rgb255(80, 66, 60),
         rgb255(56, 46, 44),
         1,
         true};
  } else if (has_any(word, {"海", "龙宫"})) {
    s = {rgb255(90, 150, 210),
         rgb255(220, 236, 240),
         rgb255(255, 250, 220),
         rgb255(60, 120, 180),
         rgb255(40, 90, 150),
         2,
         false};
  } else if (has(word, "牛魔谷")) {
    s = {rgb255(200, 110, 70),
         rgb255(250, 200, 140),
         rgb255(255, 220, 150),
         rgb255(170, 80, 50),
         rgb255(120, 50, 36),
         0,
         false};
  } else if (has_any(word, {"鬼", "接引院", "忘川", "宋帝王", "刑天", "Grelvik", "Harlowen", "白骨",
                            "螺旋"})) {
    s = {rgb255(24, 18, 44),
         rgb255(90, 60, 110),
         rgb255(200, 220, 230),
         rgb255(70, 56, 100),
         rgb255(44, 34, 66),
         has(word, "山") || has(word, "白骨") ? 0 : 3,
         true};
  } else if (has_any(word, {"星"})) {
    s = {rgb255(12, 14, 40),
         rgb255(60, 50, 110),
         rgb255(240, 240, 220),
         rgb255(50, 50, 100),
         rgb255(30, 30, 70),
         4,
         true};
  } else if (has_any(word, {"森林", "蟠桃", "马园", "废墟"})) {
    s = {rgb255(140, 190, 200),
         rgb255(240, 236, 200),
         rgb255(255, 250, 220),
         rgb255(110, 160, 110),
         rgb255(60, 120, 70),
         5,
         false};
  } else if (has_any(word, {"寿月"})) {
    s = {rgb255(30, 40, 80),
         rgb255(120, 120, 170),
         rgb255(255, 250, 220),
         rgb255(80, 90, 130),
         rgb255(50, 60, 100),
         7,
         true};
  } else if (has_any(word, {"天庭", "广场", "亭台", "玲珑", "Ulmsee", "彩虹", "东天"})) {
    s = {rgb255(110, 160, 230),
         rgb255(255, 236, 190),
         rgb255(255, 240, 180),
         rgb255(220, 180, 110),
         rgb255(190, 60, 50),
         6,
         false};
  } else if (has_any(word, {"苍天", "登天"})) {
    s = {rgb255(70, 130, 220),
         rgb255(230, 240, 250),
         rgb255(255, 250, 230),
         rgb255(240, 240, 250),
         rgb255(210, 220, 240),
         7,
         false};
  } else if (has(word, "南天之冰")) {
    s = {rgb255(140, 190, 230),
         rgb255(230, 246, 255),
         rgb255(250, 255, 255),
         rgb255(170, 210, 236),
         rgb255(120, 170, 210),
         0,
         false};
  } else if (has(word, "西天之焰")) {
    s = {rgb255(120, 30, 30),
         rgb255(250, 150, 60),
         rgb255(255, 220, 120),
         rgb255(160, 50, 30),
         rgb255(100, 30, 20),
         0,
         false};
  } else if (has(word, "北天之藤")) {
    s = {rgb255(90, 140, 110),
         rgb255(220, 236, 190),
         rgb255(250, 250, 210),
         rgb255(80, 130, 80),
         rgb255(46, 90, 50),
         5,
         false};
  }
  return s;
}

void pagoda(cairo_t* cr, double x, double base, double s, const Colour& c) {
  // Five tiers, each 0.28 s above the last, with eaves 0.06 s narrower on each side. A tier with
  // its roof is 0.3 s high, so it overlaps the next a little and no gap shows. The whole is 1.42 s
  // high: 369 pixels for s = 260.
  for (int i = 0; i < 5; ++i) {
    const double y = base - i * s * 0.28, half = s * (0.42 - i * 0.06);
    cairo_rectangle(cr, x - half * 0.6, y - s * 0.2, half * 1.2, s * 0.2);
    set_colour(cr, c);
    cairo_fill(cr);
    polygon(cr, {{x - half, y - s * 0.2},
                 {x + half, y - s * 0.2},
                 {x + half * 0.6, y - s * 0.3},
                 {x - half * 0.6, y - s * 0.3}});
    set_colour(cr, c.darker(0.2));
    cairo_fill(cr);
  }
}

void roofline(cairo_t* cr, double x, double base, double wdt, double hgt, const Colour& c,
              double line = 0) {
  // x is the left side of the building, not its middle, and the eaves reach 8 percent of the width
  // beyond it on both sides. The walls go up to 0.7 of the height and the eaves come down to 0.62,
  // so the roof covers the joint.
  cairo_rectangle(cr, x + wdt * 0.12, base - hgt * 0.7, wdt * 0.76, hgt * 0.7);
  // A line width of 0 gives a flat silhouette for the distance; above 0 the hall is outlined and
  // gets columns.
  if (line > 0) {
    cut(cr, c.lighter(0.25).mix(palette::kPaper, 0.3), line);
    for (double px = x + wdt * 0.2; px < x + wdt * 0.8; px += wdt * 0.15) {
      cairo_rectangle(cr, px, base - hgt * 0.6, wdt * 0.06, hgt * 0.6);
      set_colour(cr, c.darker(0.3));
      cairo_fill(cr);
    }
  } else {
    set_colour(cr, c.lighter(0.1));
    cairo_fill(cr);
  }
  cairo_move_to(cr, x - wdt * 0.08, base - hgt * 0.62);
  cairo_curve_to(cr, x + wdt * 0.2, base - hgt * 0.75, x + wdt * 0.3, base - hgt, x + wdt * 0.5,
                 base - hgt);
  cairo_curve_to(cr, x + wdt * 0.7, base - hgt, x + wdt * 0.8, base - hgt * 0.75, x + wdt * 1.08,
                 base - hgt * 0.62);
  cairo_close_path(cr);
  if (line > 0) {
    cut(cr, c, line);
  } else {
    set_colour(cr, c);
    cairo_fill(cr);
  }
}

// Paints from back to front: sky, wash, stars, sun, then three layers of scenery, each with mist
// at its foot. sky_of decides the colours and the kind, and the word itself seeds the generator,
// so two words with the same sky still get different outlines.
void paint_backdrop_word(Canvas& c, std::string_view word) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  const Sky s = sky_of(word);
  Rng rng(fnv1a(word, fnv1a("backdrop")));
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical(cr, 0, h * 0.8, s.top, s.low);
  paper_wash(cr, w, h, word, 0.08);
  if (s.night) stars(cr, w, h * 0.6, rng, s.kind == 4 ? 400 : 120);
  if (s.kind == 4) {
    // A river of stars across the sky.
    for (int i = 0; i < 500; ++i) {
      const double t = rng.unit();
      // The band falls from 0.15 h at the left to 0.65 h at the right. Its spread is up to 50
      // pixels either way in the middle and 25 at the ends.
      const double x = t * w,
                   y = h * (0.15 + 0.5 * t) + rng.uniform(-50, 50) * (1 - std::fabs(t - 0.5));
      cairo_arc(cr, x, y, rng.uniform(0.5, 1.8), 0, 2 * M_PI);
      set_colour(cr, rgb255(220, 220, 255, rng.uniform(0.3, 0.9)));
      cairo_fill(cr);
    }
    glow(cr, w * 0.5, h * 0.4, w * 0.35, rgb255(140, 120, 220, 0.25));
  }
  // Sun or moon.
  const double sunx = w * rng.uniform(0.6, 0.85), suny = h * rng.uniform(0.14, 0.26);
  glow(cr, sunx, suny, h * 0.22, s.sun.alpha(0.45));
  cairo_arc(cr, sunx, suny, h * 0.06, 0, 2 * M_PI);
  set_colour(cr, s.sun);
  cairo_fill(cr);
  if (s.kind == 1) {
    // Cave: walls closing in, a glow at the far opening.
    glow(cr, w * 0.5, h * 0.45, h * 0.35, rgb255(255, 190, 120, 0.35));
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr);
      // Closing at -10, above the picture, turns the ridge into a ceiling; the second call closes
      // at h and makes the floor. Each pass reaches further into the opening, from 0.15 h to 0.31
      // h above and from 0.62 h to 0.52 h below, and takes a nearer colour.
      ridge(cr, w, h * (0.15 + 0.08 * i), 60, -10, rng, true);
      set_colour(cr, s.far.mix(s.near, i / 2.0));
      cairo_fill(cr);
      cairo_restore(cr);
      ridge(cr, w, h * (0.62 - 0.05 * i), 70, h, rng, true);
      set_colour(cr, s.far.mix(s.near, i / 2.0));
      cairo_fill(cr);
    }
    return;
  }
  for (int layer = 0; layer < 3; ++layer) {
    const double depth = layer / 2.0;
    const Colour col = s.low.mix(s.far, 0.4 + 0.3 * depth).mix(s.near, depth * 0.6);
    const double base = h * (0.5 + 0.12 * layer);
    switch (s.kind) {
      case 2:  // sea: far isles, then the sea surface
        if (layer == 0) {
          ridge(cr, w, base, 30, h, rng, false);
          set_colour(cr, col);
          cairo_fill(cr);
        } else {
          cairo_rectangle(cr, 0, base, w, h - base);
          set_colour(cr, s.far.mix(s.near, depth).alpha(0.85));
          cairo_fill(cr);
          for (int k = 0; k < 40; ++k) {
            const double x = rng.uniform(0, w), y = rng.uniform(base, h);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 10, y - 6, x + 24, y - 6, x + 34, y);
            cairo_set_line_width(cr, 2);
            set_colour(cr, palette::kWhite.alpha(0.35));
            cairo_stroke(cr);
          }
        }
        break;
      case 3:  // town: roofs and lanterns
        ridge(cr, w, base - 30, 40, h, rng, false);
        set_colour(cr, col.darker(0.2));
        cairo_fill(cr);
        for (double x = rng.uniform(-80, 0); x < w; x += rng.uniform(140, 240)) {
          const double hgt = rng.uniform(70, 140);
          const double wdt = rng.uniform(100, 180);
          roofline(cr, x, base + 40, wdt, hgt, col, layer == 2 ? 2.0 : 0);
          if (layer == 2) lantern(cr, x + 40, base - 20, 10, rgb255(240, 90, 60));
        }
        break;
      case 5:  // forest: rounded crowns
        ridge(cr, w, base, 25, h, rng, false);
        set_colour(cr, col);
        cairo_fill(cr);
        for (double x = rng.uniform(-40, 0); x < w; x += rng.uniform(40, 90)) {
          const double r = rng.uniform(40, 80);
          const double rise = rng.uniform(0, 40);
          cairo_arc(cr, x, base - rise, r, 0, 2 * M_PI);
          set_colour(cr, col.mix(s.near, rng.uniform(0, 0.3)));
          cairo_fill(cr);
        }
        break;
      case 6:  // palace: cloud sea, golden halls
        // The first layer holds flat halls with one pagoda, the second outlined halls in the near
        // colour, and the third only a sea of clouds in front of them.
        if (layer < 2) {
          for (double x = rng.uniform(-120, 0); x < w; x += rng.uniform(200, 340)) {
            const double hgt = rng.uniform(100, 180);
            const double wdt = rng.uniform(160, 260);
            roofline(cr, x, base + 10, wdt, hgt, layer ? s.near : s.far, layer ? 2.5 : 0);
          }
          if (layer == 0) pagoda(cr, w * rng.uniform(0.2, 0.8), base, 260, s.far.darker(0.1));
        } else {
          for (double x = -80; x < w; x += rng.uniform(120, 200)) {
            const double size = rng.uniform(90, 140);
            const double drop = rng.uniform(40, 90);
            cloud(cr, x, base + drop, size, palette::kWhite.alpha(0.95));
          }
        }
        break;
      case 7:  // clouds: banks of clouds at every depth
        for (double x = rng.uniform(-100, 0); x < w; x += rng.uniform(110, 200)) {
          const double size = rng.uniform(70, 150 + 40 * layer);
          const double dy = rng.uniform(-40, 40);
          // The furthest bank is mixed half way to the far colour, the next a quarter, and the
          // nearest stays plain white; the largest size also grows from 150 to 230.
          cloud(cr, x, base + dy, size, palette::kWhite.mix(s.far, 0.25 * (2 - layer)).alpha(0.9));
        }
        break;
      default:  // mountains
        // Nearer ranges swing less: 0.16 h, 0.13 h and 0.10 h. The line is jagged only for
        // mountain words with 冰. Kind 4 has no case of its own and also ends here, so a starry sky
        // gets smooth hills.
        ridge(cr, w, base, h * (0.16 - 0.03 * layer), h, rng, s.kind == 0 && has(word, "冰"));
        set_colour(cr, col);
        cairo_fill(cr);
        if (layer == 0 && !s.night) {
          // Snow caps on the far range.
          cairo_save(cr);
          ridge(cr, w, base, h * 0.16, h, rng, false);
          cairo_clip(cr);
          cairo_rectangle(cr, 0, 0, w, base - h * 0.08);
          set_colour(cr, palette::kWhite.alpha(0.35));
          cairo_fill(cr);
          cairo_restore(cr);
        }
        if (layer == 1 && (has(word, "山") || has(word, "焰") || has(word, "藤"))) {
          pagoda(cr, w * rng.uniform(0.15, 0.45), base - 20, 150, col.darker(0.2));
        }
        break;
    }
    // Mist at the foot of each layer.
    cairo_rectangle(cr, 0, base, w, h * 0.15);
    // The mist goes from clear to 0.45 over the layer just painted, and the next layer is drawn on
    // top of it, so depth builds up. The clear end uses the same colour, which keeps the fade from
    // shifting in hue.
    fill_vertical(cr, base, base + h * 0.15, s.low.alpha(0), s.low.alpha(0.45));
  }
  if (has(word, "焰")) glow(cr, w / 2, h, w * 0.5, rgb255(255, 110, 40, 0.4));
}

// ---- maps --------------------------------------------------------------------------------------

// Where the landmark of a stage labelled at (x, y) stands: left of and below where the name is
// typed, but never so near an edge that its ring (50 px round it) meets the map's frame.
Point landmark_spot(double x, double y) {
  // A spot 64 from the edge leaves 14 pixels outside a ring of radius 50. A label at (20, 740)
  // would give (-8, 770) and is held at (64, 692). The map, its road, the compass and the overlay
  // must all ask here, or the ring would miss the landmark. The limits are for a 1344 by 756
  // canvas.
  constexpr double kInside = 64;
  return {std::clamp(x - 28, kInside, 1344 - kInside), std::clamp(y + 30, kInside, 756 - kInside)};
}

void landmark(cairo_t* cr, std::string_view name, double x, double y, int world, Rng& rng) {
  const WorldPalette wp = world_palette(world);
  // A small illustrated spot by the typed name.
  const Point spot = landmark_spot(x, y);
  const double cx = spot.x, cy = spot.y;
  ground_shadow(cr, cx, cy + 18, 34, 7, 0.4);
  // Moving the origin to the spot, scaling and moving back enlarges the drawing by 1.35 about its
  // own centre, so the shapes below can use plain map coordinates. The shadow above is outside
  // this and keeps its size.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.35, 1.35);
  cairo_translate(cr, -cx, -cy);
  // The first test that matches decides, so the order counts: a name with both 山 and 洞 becomes a
  // peak, not a cave. A name that matches none gets a plain disc.
  if (has_any(name, {"山", "谷", "岭", "昆仑"})) {
    polygon(cr, {{cx - 30, cy + 18},
                 {cx - 8, cy - 22},
                 {cx + 4, cy - 4},
                 {cx + 14, cy - 16},
                 {cx + 30, cy + 18}});
    cut(cr, has(name, "牛魔") ? rgb255(180, 80, 50) : wp.main, 2);
  } else if (has_any(name, {"洞", "窟", "穴"})) {
    boulder(cr, cx, cy + 18, 28, wp.dark.lighter(0.3), rng);
    cairo_arc(cr, cx, cy + 18, 12, M_PI, 2 * M_PI);
    set_colour(cr, palette::kInk);
    cairo_fill(cr);
  } else if (has_any(name, {"海", "岸", "漩涡", "河", "桥"})) {
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx - 30, cy + i * 9);
      cairo_curve_to(cr, cx - 15, cy - 10 + i * 9, cx + 5, cy + 8 + i * 9, cx + 30, cy - 4 + i * 9);
      cairo_set_line_width(cr, 3.5);
      set_colour(cr, rgb255(60, 120, 200));
      cairo_stroke(cr);
    }
    if (has(name, "桥")) {
      cairo_arc(cr, cx, cy + 20, 26, M_PI, 2 * M_PI);
      cairo_set_line_width(cr, 5);
      set_colour(cr, palette::kWood);
      cairo_stroke(cr);
    }
  } else if (has_any(name, {"殿", "宫", "府", "院", "门", "关", "楼", "城", "塔", "台", "天"})) {
    roofline(cr, cx - 26, cy + 18, 52, 40, world == 1 ? rgb255(80, 50, 90) : rgb255(190, 50, 40),
             2);
    stroke_line(cr, cx - 26, cy + 18, cx + 26, cy + 18, 2, palette::kInk);
  } else if (has_any(name, {"林", "源", "花", "寿", "巷", "竞技"})) {
    tree(cr, cx, cy + 18, 40, rgb255(90, 150, 80), has(name, "花") || has(name, "源"), rng);
  } else {
    cairo_arc(cr, cx, cy, 16, 0, 2 * M_PI);
    cut(cr, wp.accent, 2);
  }
  cairo_restore(cr);
}

void paint_world_map(Canvas& c, int world) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  // Palettes are asked for up to world 3, so world 4 borrows that one; its paper and land are set
  // apart below.
  const WorldPalette wp = world_palette(std::min(world, 3));
  Rng rng(fnv1a("map" + std::to_string(world)));
  // The map is painted on old paper, its land tinted by the world.
  Colour paper = palette::kPaper, land = wp.main.mix(palette::kPaper, 0.55);
  if (world == 1) paper = rgb255(60, 50, 80), land = rgb255(96, 80, 120);
  if (world == 3) paper = rgb255(70, 66, 76), land = rgb255(110, 100, 120);
  if (world == 4) paper = rgb255(40, 30, 36), land = rgb255(120, 50, 50);
  cairo_rectangle(cr, 0, 0, w, h);
  set_colour(cr, paper);
  cairo_fill(cr);
  paper_wash(cr, w, h, "map" + std::to_string(world), world == 0 || world == 2 ? 0.3 : 0.06);
  // Land masses as soft blobs.
  for (int i = 0; i < 9; ++i) {
    const double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(140, 320);
    cairo_new_path(cr);
    for (int k = 0; k <= 24; ++k) {
      const double a = k * 2 * M_PI / 24, rr = r * rng.uniform(0.75, 1.1);
      if (k == 0)
        cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a) * 0.7);
      else
        cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a) * 0.7);
    }
    cairo_close_path(cr);
    set_colour(cr, land.alpha(0.45));
    cairo_fill(cr);
  }
  if (world == 2) {
    for (int i = 0; i < 16; ++i) {
      const double size = rng.uniform(60, 130);
      const double y = rng.uniform(0, h);
      const double x = rng.uniform(-60, w);
      cloud(cr, x, y, size, palette::kWhite.alpha(0.75));
    }
  }
  if (world == 1) stars(cr, w, h, rng, 60);
  // Scattered scenery, kept clear of the stage labels.
  const auto clear_of_labels = [&](double x, double y) {
    // A world outside the table has no labels to avoid, so every place counts as clear, the edges
    // too.
    if (world < 0 || world >= data::kWorldCount) return true;
    for (const auto& st : data::k关图[static_cast<std::size_t>(world)]) {
      if (x > st.x - 90 && x < st.x + 200 && y > st.y - 60 && y < st.y + 90) return false;
    }
    // Besides the labels, this keeps 30 pixels free along the edges, the top right corner for the
    // seal and the bottom right one, where the compass is tried first.
    return x > 30 && x < w - 30 && y > 30 && y < h - 30 && !(x > w - 240 && y < 140) &&
           !(x > w - 160 && y > h - 160);
  };
  for (int i = 0; i < 70; ++i) {
    const double x = rng.uniform(0, w), y = rng.uniform(0, h);
    // A refused place uses two draws and an accepted one more, so moving a single stage label can
    // change all the scenery after it and the landmarks, which share the generator.
    if (!clear_of_labels(x, y)) continue;
    const double s = rng.uniform(14, 30);
    const int kind = rng.range(0, 2);
    // Kind 0 is a cloud in world 2; kind 2 is a tree in world 0 and ripples elsewhere. All that is
    // left becomes hills, so kind 1 is hills in every world.
    if (world == 2 && kind == 0) {
      cloud(cr, x, y, s * 2.2, palette::kWhite.alpha(0.85));
    } else if (kind == 2 && world == 0) {
      tree(cr, x, y, s * 1.6, rgb255(90, 150, 80), false, rng);
    } else if (kind == 2) {
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, x - s + k * 4, y + k * 7);
        cairo_curve_to(cr, x - s / 2 + k * 4, y - 6 + k * 7, x + k * 4, y + 6 + k * 7,
                       x + s + k * 4, y + k * 7);
      }
      cairo_set_line_width(cr, 2);
      set_colour(cr, (world == 1 ? rgb255(140, 120, 200) : rgb255(70, 130, 200)).alpha(0.7));
      cairo_stroke(cr);
    } else {
      polygon(cr, {{x - s, y + s * 0.5},
                   {x - s * 0.2, y - s},
                   {x + s * 0.2, y - s * 0.5},
                   {x + s * 0.5, y - s * 0.8},
                   {x + s, y + s * 0.5}});
      cut(cr, land.mix(paper, 0.1).darker(0.15), 1.4);
    }
  }
  // A winding road joining the stages in order.
  if (world >= 0 && world < data::kWorldCount) {
    const auto& list = data::k关图[static_cast<std::size_t>(world)];
    cairo_new_path(cr);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Point here = landmark_spot(list[i].x, list[i].y);
      const double x = here.x, y = here.y + 10;
      if (i == 0) {
        cairo_move_to(cr, x, y);
      } else {
        const Point before = landmark_spot(list[i - 1].x, list[i - 1].y);
        const double px = before.x, py = before.y + 10;
        // The bend changes side with each stretch. Both control points are the middle moved
        // sideways by 0.18 of the stretch's length: from (100, 100) to (300, 100) with i = 1 they
        // lie at (200, 136), and the road passes through (200, 127).
        const double bend = (i % 2 ? 1 : -1) * 0.18;
        const double mx = (px + x) / 2 - (y - py) * bend, my = (py + y) / 2 + (x - px) * bend;
        cairo_curve_to(cr, mx, my, mx, my, x, y);
      }
    }
    const double dashes[] = {10, 8};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 4);
    set_colour(cr, (world == 0 || world == 2 ? palette::kVermilion : palette::kGold).alpha(0.6));
    cairo_stroke(cr);
    // The dash pattern stays in the context until it is changed, so it is cleared before the
    // landmarks are outlined.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const auto& st : list) landmark(cr, st.name, st.x, st.y, std::min(world, 3), rng);
  }
  // A compass rose in the first corner clear of the stages, and the world's seal.
  double rx = w - 90, ry = h - 90;
  if (world >= 0 && world < data::kWorldCount) {
    const auto clear = [&](double cx, double cy) {
      for (const auto& st : data::k关图[static_cast<std::size_t>(world)]) {
        const Point spot = landmark_spot(st.x, st.y);
        // The typed name is taken as 40 pixels for each character, so characters are counted and
        // not bytes: three of them make 120.
        const double len = 40.0 * static_cast<double>(utf8_chars(st.name).size());
        const bool near_label =
            cx + 60 > st.x && cx - 60 < st.x + len && cy + 60 > st.y && cy - 60 < st.y + 45;
        // 115 is the star's radius of 50, the overlay ring's 50 and 15 to spare.
        if (near_label || std::hypot(cx - spot.x, cy - spot.y) < 115) return false;
      }
      return true;
    };
    // The top right corner is not tried because the seal is there. If none of the three is clear,
    // the compass keeps the bottom right set above.
    for (const Point corner : {Point{w - 90, h - 90}, Point{90, h - 90}, Point{90, 90}}) {
      if (clear(corner.x, corner.y)) {
        rx = corner.x;
        ry = corner.y;
        break;
      }
    }
  }
  star(cr, rx, ry, 8, 50, 14, 0);
  cut(cr, palette::kGold, 1.5);
  static constexpr std::string_view kSeals[] = {"人间", "幽冥", "天界", "混沌", "绝境"};
  stamp(cr, kSeals[std::clamp(world, 0, 4)], {w - 210, 20, 96, 96}, palette::kVermilion);
  // A brocade frame.
  cairo_rectangle(cr, 6, 6, w - 12, h - 12);
  cairo_set_line_width(cr, 10);
  set_colour(cr, rgb255(48, 52, 86));
  cairo_stroke(cr);
  cairo_rectangle(cr, 13, 13, w - 26, h - 26);
  cairo_set_line_width(cr, 2);
  set_colour(cr, palette::kGold);
  cairo_stroke(cr);
}

void paint_defeat(Canvas& c, int world) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  Rng rng(fnv1a("defeat" + std::to_string(world)));
  // A setting red sun, ravens and a broken banner on an empty field.
  Colour top = rgb255(60, 30, 40), low = rgb255(200, 90, 60);
  if (world == 2) top = rgb255(30, 20, 50), low = rgb255(110, 60, 120);
  if (world == 3) top = rgb255(120, 110, 90), low = rgb255(236, 200, 140);
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical(cr, 0, h, top, low);
  glow(cr, w * 0.62, h * 0.52, h * 0.45, rgb255(255, 120, 80, 0.45));
  cairo_arc(cr, w * 0.62, h * 0.52, h * 0.13, 0, 2 * M_PI);
  set_colour(cr, rgb255(220, 50, 40));
  cairo_fill(cr);
  // Each ridge starts 0.1 h lower, swings 10 less and is darker than the one behind it, so the
  // field comes closer towards the bottom.
  for (int layer = 0; layer < 3; ++layer) {
    ridge(cr, w, h * (0.6 + 0.1 * layer), 40 - 10 * layer, h, rng, false);
    set_colour(cr, top.darker(0.2 + 0.2 * layer));
    cairo_fill(cr);
  }
  limb(cr, w * 0.2, h * 0.92, w * 0.26, h * 0.45, 6, palette::kWoodDark, 2);
  polygon(cr, {{w * 0.26, h * 0.46},
               {w * 0.38, h * 0.5},
               {w * 0.33, h * 0.58},
               {w * 0.36, h * 0.66},
               {w * 0.25, h * 0.62}});
  cut(cr, rgb255(150, 30, 30), 2);
  for (int i = 0; i < 7; ++i) {
    const double x = rng.uniform(w * 0.3, w * 0.95), y = rng.uniform(h * 0.1, h * 0.4),
                 s = rng.uniform(8, 16);
    cairo_move_to(cr, x - s, y);
    cairo_curve_to(cr, x - s / 2, y - s / 2, x - s / 4, y - s / 3, x, y);
    cairo_curve_to(cr, x + s / 4, y - s / 3, x + s / 2, y - s / 2, x + s, y);
    cairo_set_line_width(cr, 2.5);
    set_colour(cr, palette::kInk);
    cairo_stroke(cr);
  }
}

}  // namespace

// The title, hero-select and main-menu backgrounds.
void paint_title_scene(Canvas& c, std::string_view stem) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  // 背景 and 选角 reuse a backdrop and add to it; any other stem is painted as the main menu.
  if (stem == "背景") {
    paint_backdrop_word(c, "仙山");
    // A great sun behind the logo's place and drifting clouds.
    Rng rng("title");
    for (int i = 0; i < 6; ++i) {
      const double size = rng.uniform(100, 180);
      const double y = rng.uniform(h * 0.45, h * 0.8);
      const double x = rng.uniform(-60, w);
      cloud(cr, x, y, size, palette::kWhite.alpha(0.85));
    }
    return;
  }
  if (stem == "选角") {
    paint_backdrop_word(c, "苍天");
    // Five lotus pedestals where the heroes stand (x = 268 i, drawn at 300 px from y 220).
    for (int i = 0; i < 5; ++i) {
      // The pedestals stand at 157, 425, 693, 961 and 1229, all at height 512. These are fixed
      // pixels and not fractions of w and h, so they do not move with the size of the canvas.
      const double cx = 268.0 * i + 157, cy = 220 + 292;
      ground_shadow(cr, cx, cy + 10, 110, 14, 0.4);
      for (int k = 0; k < 9; ++k) {
        // The nine petals fan out from the middle one: each step is 22 pixels and 0.12 radians, so
        // the outer ones are 88 pixels away and tilted by 0.48. The transform is undone before
        // cut, as in lantern, once the path is laid.
        cairo_save(cr);
        cairo_translate(cr, cx + (k - 4) * 22, cy);
        cairo_rotate(cr, (k - 4) * 0.12);
        cairo_move_to(cr, 0, 10);
        cairo_curve_to(cr, -14, -4, -8, -24, 0, -30);
        cairo_curve_to(cr, 8, -24, 14, -4, 0, 10);
        cairo_close_path(cr);
        cairo_restore(cr);
        cut(cr, rgb255(246, 180, 200), 1.8);
      }
      cairo_save(cr);
      cairo_translate(cr, cx, cy + 8);
      cairo_scale(cr, 110, 14);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cut(cr, rgb255(90, 160, 110), 2);
    }
    return;
  }
  // The main menu: mountains at dusk, a temple gate on the left and a pagoda on the right,
  // the middle kept deep and calm for the white menu texts.
  Rng rng("zjm");
  cairo_rectangle(cr, 0, 0, w, h);
  fill_vertical(cr, 0, h, rgb255(40, 36, 80), rgb255(236, 150, 96));
  glow(cr, w * 0.5, h * 0.62, h * 0.5, rgb255(255, 170, 100, 0.45));
  cairo_arc(cr, w * 0.5, h * 0.6, h * 0.1, 0, 2 * M_PI);
  set_colour(cr, rgb255(250, 200, 140));
  cairo_fill(cr);
  stars(cr, w, h * 0.3, rng, 60);
  for (int layer = 0; layer < 3; ++layer) {
    ridge(cr, w, h * (0.55 + 0.1 * layer), h * (0.12 - 0.025 * layer), h, rng, false);
    set_colour(cr, rgb255(60, 50, 90).mix(rgb255(24, 20, 40), layer / 2.0));
    cairo_fill(cr);
  }
  pagoda(cr, w * 0.86, h * 0.78, 320, rgb255(30, 24, 44));
  roofline(cr, w * 0.02, h * 0.86, w * 0.26, h * 0.34, rgb255(150, 36, 34), 3);
  // The columns at 0.07 w and 0.23 w stand under a roof whose hall runs from 0.02 w to 0.28 w;
  // being drawn after it, they cover part of its wall.
  for (const double x : {w * 0.07, w * 0.23}) {
    pillar(cr, x, h * 0.62, h * 0.98, 30, rgb255(150, 36, 34));
    lantern(cr, x + 40, h * 0.66, 16, rgb255(240, 90, 60));
  }
  // Mist in the middle, under the menu.
  cairo_rectangle(cr, 0, h * 0.5, w, h * 0.5);
  // Painted last so that it deepens the whole lower half, gate and pagoda included, from nothing
  // at mid-height to 0.55 at the bottom.
  fill_vertical(cr, h * 0.5, h, {0.1, 0.08, 0.16, 0}, {0.1, 0.08, 0.16, 0.55});
}

// `arg` picks the painter, and the asset's name then gives the stage tile with its screen number
// or the backdrop word. Numbers are read after the prefix: "map2" is world 2, "map" alone world 0
// and "defeat" alone world 1. The title names are checked only when no argument matched, and any
// name left is painted as a backdrop word.
Bytes paint_scene(const AssetEntry& e, std::string_view arg) {
  Canvas c(e.w, e.h);
  if (arg == "stage") {
    paint_tile(c, e.name);
  } else if (arg == "backdrop") {
    paint_backdrop_word(c, e.name);
  } else if (arg.starts_with("map")) {
    paint_world_map(c, parse_int(arg.substr(3), 0));
  } else if (arg.starts_with("defeat")) {
    paint_defeat(c, parse_int(arg.substr(6), 1));
  } else if (e.name == "背景" || e.name == "选角" || e.name == "zjm") {
    paint_title_scene(c, e.name);
  } else {
    paint_backdrop_word(c, e.name);
  }
  return c.png();
}

// The stage overlays of the world maps: transparent but for a glowing ring round the stage's
// landmark and a brush stroke under its name.  `arg` is "map_stage:<w>:<i>:<x>:<y>".
void paint_map_overlay(Canvas& c, std::string_view arg) {
  std::vector<int> v;
  // Whatever stands before the first colon is dropped and each field after it becomes a number:
  // "map_stage:1:3:400:250" gives 1, 3, 400 and 250. A field that is not a number gives 0 rather
  // than being left out, so the later ones keep their places.
  std::size_t at = arg.find(':');
  while (at != std::string_view::npos) {
    const std::size_t next = arg.find(':', at + 1);
    v.push_back(
        parse_int(arg.substr(at + 1, next == std::string_view::npos ? next : next - at - 1), 0));
    at = next;
  }
  // With fewer than four numbers nothing is drawn and the canvas is left as it was.
  if (v.size() < 4) return;
  const int world = v[0], pos = v[1];
  const double x = v[2], y = v[3];
  std::string_view name;
  // An unknown world or position leaves the name empty; the ring is still drawn, and the brush
  // stroke falls back to the length of two characters, 80 pixels.
  if (world >= 0 && world < data::kWorldCount) {
    const auto& list = data::k关图[static_cast<std::size_t>(world)];
    if (pos >= 0 && static_cast<std::size_t>(pos) < list.size())
      name = list[static_cast<std::size_t>(pos)].name;
  }
  cairo_t* cr = c.cr();
  const Point spot = landmark_spot(x, y);
  const double cx = spot.x, cy = spot.y;
  glow(cr, cx, cy, 70, rgb255(255, 220, 120, 0.55));
  cairo_arc(cr, cx, cy, 44, 0, 2 * M_PI);
  cairo_set_line_width(cr, 4);
  set_colour(cr, palette::kVermilion);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 50, -0.3, 1.2 * M_PI);
  cairo_set_line_width(cr, 2);
  set_colour(cr, palette::kGold);
  cairo_stroke(cr);
  // The brush stroke under the typed name (40 px per character).
  const double len = std::max<std::size_t>(2, utf8_chars(name).size()) * 40.0;
  // It stays clear of the frame for names typed by the bottom or right edge.
  const double sy = std::min(y + 46, 756.0 - 20);
  // A name of three characters at x = 1200 would end at 1326 and is cut to 1324; a y of 720 would
  // give 766 and is held at 736. The curve below takes its control points from the shortened
  // length, so the stroke keeps its shape.
  const double ex = std::min(x + len + 6, 1344.0 - 20);
  cairo_move_to(cr, x - 6, sy);
  cairo_curve_to(cr, x + (ex - x) * 0.3, sy - 6, x + (ex - x) * 0.7, sy + 6, ex, sy - 2);
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set_colour(cr, palette::kVermilion.alpha(0.8));
  cairo_stroke(cr);
}

}  // namespace vk::forge
