// The creature generator: monsters, bosses and pets.  A body plan is chosen from the name's
// words (apes, beasts, birds, bats, fish, crabs, shrimps, turtles, robed spirits, serpents,
// skeletons, armoured lords, soldiers, plants, insects, lanterns, eggs, dolls...), the palette
// from the world the creature fights in, and the details from a hash of the name.  Bosses are
// drawn larger, with a crown or horns, gold trim and an aura.  Every creature faces right and
// stands on the bottom edge.  Also the stage objects, platforms and traps.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/creature_catalogue.h"
#include "paint.h"
#include "paint_parts.h"
#include "style.h"

namespace vk::forge {

namespace {
// draw_plan turns each plan into a drawing. Bull, Spirit, Lord, Soldier, Humanoid and Woman have
// no case of their own there and share humanoid(), which varies the figure by plan and name. A new
// plan added without a case is drawn as a humanoid as well.
enum class Plan {
  Ape,
  Beast,
  Bull,
  Bird,
  Bat,
  Fish,
  Crab,
  Shrimp,
  Turtle,
  Spirit,
  Lantern,
  Serpent,
  Skeleton,
  Zombie,
  Lord,
  Soldier,
  Plant,
  Insect,
  Egg,
  Doll,
  Blob,
  Humanoid,
  Woman,
  Child,
  Statue
};

// The first matching word wins, so narrow words must stand before broad ones. An egg named after a
// phoenix has to meet the egg test before the bird test, and the horse-faced demon must become a
// Bull before the plain horse character makes it a Beast. Moving a line can change the body of
// existing creatures.
Plan plan_of(std::string_view n) {
  if (has(n, "石像")) return Plan::Statue;
  if (has_any(n, {"蛋"})) return Plan::Egg;
  if (has_any(n, {"猴", "猩", "禺狨", "袁洪", "猿", "金刚"})) return Plan::Ape;
  if (has_any(n, {"牛", "马面", "羊妖"})) return Plan::Bull;
  if (has_any(n, {"狮", "虎", "犬", "狗", "熊", "饕餮", "年兽", "马", "雪球", "寒野"}))
    return Plan::Beast;
  if (has(n, "蝙蝠")) return Plan::Bat;
  if (has_any(n, {"鹰", "鹏", "雀", "凤", "鸟"})) return Plan::Bird;
  // Animal words are tested before rank words such as king or general. A fish king is therefore a
  // Fish and not a Lord, and fish() and turtle() look for ranks in the name themselves to draw an
  // upright figure.
  if (has_any(n, {"鲨", "鱼"})) return Plan::Fish;
  if (has(n, "蟹")) return Plan::Crab;
  if (has(n, "虾")) return Plan::Shrimp;
  if (has_any(n, {"龟", "玄武"})) return Plan::Turtle;
  if (has_any(n, {"蜈蚣", "蛛"})) return Plan::Insect;
  if (has_any(n, {"龙", "蛇", "蛟", "蛭"})) return Plan::Serpent;
  if (has(n, "灯")) return Plan::Lantern;
  if (has_any(n, {"骨", "骷"})) return Plan::Skeleton;
  if (has(n, "僵")) return Plan::Zombie;
  if (has_any(n, {"花", "叶", "藤", "桃"})) return Plan::Plant;
  if (has(n, "傀儡")) return Plan::Doll;
  if (has_any(n, {"孟婆", "何仙姑", "Pellimo"})) return Plan::Woman;
  if (has_any(n, {"红孩儿", "哪吒", "土行孙", "童"})) return Plan::Child;
  if (has_any(n, {"肥肥", "瘦瘦", "飞飞", "火丸", "烤猪", "Grelvik子"})) return Plan::Blob;
  if (has_any(n, {"鬼", "无常", "判官", "守夜", "夜叉", "前世"})) return Plan::Spirit;
  if (has(n, "天兵") || has(n, "亲卫")) return Plan::Soldier;
  // These are mostly single characters that occur in many names, so they are asked last, after the
  // more telling words have had their chance. What matches nothing at all becomes a plain
  // Humanoid.
  if (has_any(n, {"王", "神", "将", "君", "天王", "刑天", "二郎", "李靖", "托塔", "教主", "千里眼",
                  "顺风耳", "朱子真", "黑衣"}))
    return Plan::Lord;
  return Plan::Humanoid;
}

// The palette and traits that travel to the body painters. boss and world are carried along
// because costume depends on them as well as colour. line is the width of the main outlines;
// paint_creature replaces the starting value with one suited to the canvas size.
struct Paint {
  Colour body, belly, accent, dark, eye;
  bool boss;
  double line;
  int world;
};

// Takes the palette by value and returns the changed copy, so a head can be given a skin colour
// while the caller goes on drawing the body with its own palette.
Paint recolour(Paint p, const Colour& body) {
  p.body = body;
  return p;
}

Paint paint_for(std::string_view n, int world, bool boss) {
  const WorldPalette wp = world_palette(world);
  // The generator is seeded from the name, so a creature gets the same colours on each run. The
  // extra seed word keeps this stream apart from the "plan" and "attr" streams; changing it would
  // recolour creatures whose base is drawn here.
  Rng rng(fnv1a(n, fnv1a("creature")));
  Paint p;
  // Two regions from the world, leaning on the name's own words where they name a colour.
  const Colour choices[] = {wp.main, wp.second, wp.main.mix(wp.accent, 0.35),
                            wp.second.mix(wp.dark, 0.3), wp.main.mix(wp.second, 0.5)};
  const Colour base = choices[rng.range(0, 4)];
  // The name's colour words are blended back towards the base by a quarter, so a creature still
  // belongs to its world. The belly is derived from the body and must be worked out after it.
  p.body = vary(keyword_colour(n, base).mix(base, 0.25), n, 0.16);
  p.belly = wp.light.mix(p.body, 0.35);
  p.accent = boss ? palette::kGold : wp.accent;
  p.dark = wp.dark;
  // Eye colour marks the world: pale blue in world 1, red in world 3 and yellow elsewhere. The
  // evil word and the later boss phases below override it.
  p.eye = world == 1   ? rgb255(120, 230, 250)
          : world == 3 ? rgb255(255, 50, 50)
                       : rgb255(250, 200, 40);
  // These tests run in sequence and overwrite each other, so in a name with several of the words
  // the last one here decides the body. White and black set a matching belly, while red and evil
  // leave the belly already worked out.
  if (has(n, "白")) p.body = rgb255(236, 234, 228), p.belly = rgb255(250, 250, 246);
  if (has(n, "黑")) p.body = rgb255(50, 48, 58), p.belly = rgb255(96, 92, 104);
  if (has(n, "红") || has(n, "赤")) p.body = rgb255(200, 50, 40);
  if (has(n, "邪")) p.body = rgb255(80, 70, 86), p.eye = rgb255(255, 50, 50);
  // Later phases of a boss burn darker and redder.
  const int phase = has(n, "·贰") ? 1 : has(n, "·叁") ? 2 : 0;
  // Phases work on top of the colours chosen so far. The second phase blends 0.3 towards red and
  // darkens by 0.1, the third 0.6 and 0.2, so each step looks angrier than the last while keeping
  // some of the creature's own colour.
  if (phase > 0) {
    p.body = p.body.mix(rgb255(150, 30, 40), 0.3 * phase).darker(0.1 * phase);
    p.eye = rgb255(255, 60, 40);
  }
  p.boss = boss;
  p.line = 2.0;
  p.world = world;
  return p;
}

// One horn is drawn and mirrored through d. Its base is 6 units wide and centred 0.4 s from the
// middle, and the tip ends s to the side and 0.9 s up: with s 18 that is 18 out and 16.2 up.
void horns(cairo_t* cr, double x, double y, double s, const Colour& c) {
  for (const double d : {-1.0, 1.0}) {
    cairo_move_to(cr, x + d * s * 0.4 - 3, y);
    cairo_curve_to(cr, x + d * s * 0.7, y - s * 0.5, x + d * s * 0.9, y - s * 0.6, x + d * s,
                   y - s * 0.9);
    cairo_curve_to(cr, x + d * s * 0.6, y - s * 0.5, x + d * s * 0.3, y - s * 0.3,
                   x + d * s * 0.4 + 3, y);
    cairo_close_path(cr);
    cut(cr, c, 1.6);
  }
}

// Five points alternate between tall (0.6 w) and short (0.35 w), with a valley at 0.22 w after
// each but the last. A crown 18 wide has points 10.8 and 6.3 high. y is the lower edge, so callers
// place it on the top of the head.
void crown(cairo_t* cr, double x, double y, double w, const Colour& c) {
  cairo_move_to(cr, x - w / 2, y);
  for (int i = 0; i <= 4; ++i) {
    const double px = x - w / 2 + w * i / 4;
    cairo_line_to(cr, px, y - w * (i % 2 ? 0.35 : 0.6));
    if (i < 4) cairo_line_to(cr, px + w / 8, y - w * 0.22);
  }
  cairo_line_to(cr, x + w / 2, y);
  cairo_close_path(cr);
  cut(cr, c, 1.6);
  cairo_arc(cr, x, y - w * 0.18, w * 0.08, 0, 2 * M_PI);
  cut(cr, palette::kVermilion, 1);
}

// A row of four teeth pointing down from the line at y. Depth follows width: a row 8 wide has
// teeth 2 wide and 1.76 deep. Closing the path draws the straight gum line.
void teeth(cairo_t* cr, double x, double y, double w) {
  cairo_move_to(cr, x, y);
  for (int i = 0; i < 4; ++i) {
    cairo_line_to(cr, x + w * (i + 0.5) / 4, y + w * 0.22);
    cairo_line_to(cr, x + w * (i + 1) / 4, y);
  }
  cairo_close_path(cr);
  cut(cr, palette::kWhite, 1);
}

// A generic head facing right.
void head(cairo_t* cr, double x, double y, double r, const Paint& p, bool fangs = false) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cut(cr, p.body, p.line);
  // The eye sits right of the middle, which is what makes the round head face right. Its place and
  // size, like those of the fangs, are fractions of r, so heads of any size keep their
  // proportions.
  eye(cr, x + r * 0.45, y - r * 0.15, r * 0.22, p.eye);
  if (fangs) teeth(cr, x + r * 0.2, y + r * 0.45, r * 0.6);
}

// A humanoid frame used by lords, soldiers and demons: legs, robe or armour, arms, head.
struct Humanoid {
  double cx, ground, height;  // height: foot to crown
};

// The left leg is darker and drawn first, so it reads as the far one. Legs stop 3 units above the
// ground to leave room for the shoes. w is a measure for the stance, not the full width: the feet
// land 0.5 w left and 0.6 w right of cx.
void legs_pair(cairo_t* cr, double cx, double hip, double ground, double w, const Colour& c) {
  limb(cr, cx - w * 0.4, hip, cx - w * 0.55, ground - 3, w * 0.35, c.darker(0.15), 1.8);
  limb(cr, cx + w * 0.3, hip, cx + w * 0.5, ground - 3, w * 0.35, c, 1.8);
  ellipse(cr, cx - w * 0.5, ground - 2.5, w * 0.35, 3);
  cut(cr, palette::kInk.lighter(0.15), 1);
  ellipse(cr, cx + w * 0.6, ground - 2.5, w * 0.38, 3);
  cut(cr, palette::kInk.lighter(0.15), 1);
}

enum class Attr {
  Spear,
  Sword,
  Blade,
  Axe,
  Hammer,
  Trident,
  Umbrella,
  Pipa,
  Pagoda,
  Fan,
  Flute,
  Gourd,
  Crutch,
  Lotus,
  Basket,
  Clappers,
  Drum,
  Tablet,
  Brush,
  Bowl,
  Lantern,
  Whisk,
  Scythe,
  Bow,
  Staff,
  Rake
};

// Full names come first in the table and plain weapon words near the end, and the first hit wins,
// so a named figure keeps its own attribute. The generator is used only when nothing matches.
// humanoid() goes on drawing from the same generator, so adding a word here can also change a
// creature's skin or headgear.
Attr attr_of(std::string_view n, Plan plan, Rng& rng) {
  static const std::pair<std::string_view, Attr> kWords[] = {
      {"增长", Attr::Sword},      {"广目", Attr::Trident},  {"多闻", Attr::Umbrella},
      {"持国天王", Attr::Pipa},   {"托塔", Attr::Pagoda},   {"李靖", Attr::Pagoda},
      {"二郎", Attr::Trident},    {"哪吒", Attr::Spear},    {"雷震", Attr::Hammer},
      {"巨灵", Attr::Axe},        {"土行孙", Attr::Staff},  {"铁拐李", Attr::Crutch},
      {"张果老", Attr::Drum},     {"韩湘子", Attr::Flute},  {"汉钟离", Attr::Fan},
      {"何仙姑", Attr::Lotus},    {"蓝采和", Attr::Basket}, {"吕洞宾", Attr::Sword},
      {"曹国舅", Attr::Clappers}, {"判官", Attr::Brush},    {"孟婆", Attr::Bowl},
      {"守夜", Attr::Lantern},    {"教主", Attr::Whisk},    {"黑衣", Attr::Sword},
      {"Tovrane", Attr::Scythe},  {"替身", Attr::Scythe},   {"夜叉", Attr::Trident},
      {"刑天", Attr::Axe},        {"牛头", Attr::Trident},  {"马面", Attr::Spear},
      {"朱子真", Attr::Rake},     {"Pellimo", Attr::Brush}, {"前世", Attr::Staff},
      {"Ulmsee", Attr::Staff},    {"亲卫", Attr::Blade},    {"弓", Attr::Bow},
      {"刀", Attr::Blade},        {"斧", Attr::Axe},        {"锤", Attr::Hammer},
      {"枪", Attr::Spear},        {"牛魔", Attr::Axe},      {"狗妖", Attr::Blade},
  };
  for (const auto& [w, a] : kWords) {
    if (has(n, w)) return a;
  }
  // Reached only by kings the table does not know. A heavenly king listed there by name has
  // already received his own attribute and never gets the tablet.
  if (plan == Plan::Lord && has(n, "王")) return Attr::Tablet;
  static constexpr Attr kAny[] = {Attr::Spear, Attr::Sword, Attr::Blade, Attr::Axe, Attr::Staff};
  return kAny[rng.range(0, 4)];
}

// The held attribute, its grip at (hx, hy), `len` long.
void held_weapon(cairo_t* cr, double hx, double hy, double len, Attr a, const Paint& p) {
  const Colour metal = rgb255(226, 230, 236);
  const auto pole = [&](const Colour& c) {
    limb(cr, hx - len * 0.15, hy + len * 0.45, hx + len * 0.2, hy - len * 0.55, 3.2, c, 1.3);
  };
  // (tx, ty) is the top end of the pole, the same point the helper above ends on. With len 56 it
  // lies 11.2 right of the grip and 30.8 above it. Weapon heads are added there in fixed units, so
  // a longer len stretches the shaft but not the head.
  const double tx = hx + len * 0.2, ty = hy - len * 0.55;
  switch (a) {
    case Attr::Bow:
      cairo_move_to(cr, hx - 2, hy - len * 0.45);
      cairo_curve_to(cr, hx + len * 0.3, hy - len * 0.2, hx + len * 0.3, hy + len * 0.2, hx - 2,
                     hy + len * 0.45);
      inked_stroke(cr, 5, 3, palette::kWood);
      stroke_line(cr, hx - 2, hy - len * 0.45, hx - 2, hy + len * 0.45, 1, palette::kInk);
      return;
    case Attr::Axe:
      pole(palette::kWood);
      cairo_move_to(cr, tx - 2, ty + 2);
      cairo_curve_to(cr, tx + 16, ty - 6, tx + 18, ty + 14, tx + 6, ty + 20);
      cairo_close_path(cr);
      cut(cr, metal, 1.5);
      return;
    case Attr::Hammer:
      pole(palette::kWood);
      ellipse(cr, tx, ty, 8, 8);
      cut(cr, p.accent, 1.6);
      return;
    case Attr::Sword:
    // Sword and blade share the starting point, the closing of the path and the guard. Only the
    // edge between differs: straight lines for the sword, two curves for the blade. Neither has a
    // pole, but both use its top end as the place for the tip.
    case Attr::Blade:
      cairo_move_to(cr, hx - 3, hy + 4);
      if (a == Attr::Sword) {
        cairo_line_to(cr, tx + 6, ty - 8);
        cairo_line_to(cr, tx + 10, ty - 12);
        cairo_line_to(cr, tx + 9, ty - 6);
        cairo_line_to(cr, hx + 2, hy + 6);
      } else {
        cairo_curve_to(cr, hx + 4, hy - 14, tx + 8, ty - 4, tx + 12, ty - 16);
        cairo_curve_to(cr, tx + 12, ty, tx, hy - 8, hx + 3, hy + 6);
      }
      cairo_close_path(cr);
      cut(cr, metal, 1.4);
      limb(cr, hx - 5, hy + 2, hx + 4, hy + 8, 2.5, p.accent, 1);
      return;
    case Attr::Trident:
      pole(palette::kWood.darker(0.2));
      // The middle prong rises 14 units above the pole's end and the outer two 9. The crossbar
      // comes last to cover their feet.
      for (const double d : {-5.0, 0.0, 5.0}) {
        polygon(cr, {{tx + d - 1.5, ty + 4},
                     {tx + d + (d == 0 ? 3 : 1.5), ty - (d == 0 ? 14 : 9)},
                     {tx + d + 2, ty + 4}});
        cut(cr, metal, 1.1);
      }
      limb(cr, tx - 6, ty + 4, tx + 7, ty + 4, 2, metal, 1);
      return;
    case Attr::Scythe:
      pole(rgb255(60, 50, 60));
      cairo_move_to(cr, tx, ty);
      cairo_curve_to(cr, tx - 4, ty - 14, tx - 24, ty - 18, tx - 34, ty - 10);
      cairo_curve_to(cr, tx - 22, ty - 10, tx - 8, ty - 4, tx - 2, ty + 6);
      cairo_close_path(cr);
      cut(cr, metal, 1.4);
      return;
    case Attr::Umbrella:
      pole(palette::kWoodDark);
      cairo_move_to(cr, tx - 18, ty + 6);
      cairo_curve_to(cr, tx - 16, ty - 14, tx + 16, ty - 14, tx + 18, ty + 6);
      cairo_close_path(cr);
      cut(cr, p.accent.mix(palette::kVermilion, 0.4), 1.5);
      return;
    case Attr::Pipa:
      cairo_save(cr);
      cairo_translate(cr, hx - 4, hy - 10);
      cairo_rotate(cr, 0.5);
      ellipse(cr, 0, 6, 9, 12);
      cut(cr, rgb255(170, 110, 50), 1.5);
      limb(cr, 0, -4, 0, -24, 3, palette::kWoodDark, 1);
      cairo_restore(cr);
      return;
    case Attr::Pagoda:
      // Four tiers stacked upwards from just above the hand, 6 units apart. Their half widths
      // shrink from 8 to 3.2, and the two colours alternate.
      for (int i = 0; i < 4; ++i) {
        const double y = hy - 4 - i * 6, half = 8 - i * 1.6;
        polygon(
            cr,
            {{hx - half, y}, {hx + half, y}, {hx + half * 0.6, y - 6}, {hx - half * 0.6, y - 6}});
        cut(cr, i % 2 ? palette::kGold : palette::kVermilion, 1.1);
      }
      glow(cr, hx, hy - 14, 14, palette::kGold.alpha(0.4));
      return;
    case Attr::Fan:
      cairo_move_to(cr, hx, hy);
      cairo_arc(cr, hx, hy, 18, -M_PI * 0.85, -M_PI * 0.25);
      cairo_close_path(cr);
      cut(cr, rgb255(200, 150, 80), 1.4);
      return;
    case Attr::Flute:
      limb(cr, hx - 10, hy + 10, hx + 14, hy - 18, 3.2, rgb255(150, 200, 150), 1);
      return;
    case Attr::Gourd:
    case Attr::Crutch:
      // The lower end is fixed at y 96 and not measured from the grip, so the crutch touches the
      // ground of the 100-unit square wherever the hand is. It therefore only works for a figure
      // standing at the usual height.
      limb(cr, hx, hy - 20, hx + 2, 96, 3.5, rgb255(70, 60, 56), 1.3);
      cairo_arc(cr, hx - 4, hy - 10, 5, 0, 2 * M_PI);
      cut(cr, rgb255(220, 170, 70), 1.2);
      cairo_arc(cr, hx - 4, hy - 2, 7, 0, 2 * M_PI);
      cut(cr, rgb255(220, 170, 70), 1.2);
      return;
    case Attr::Lotus:
      for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, hx + 2, hy - 6);
        cairo_rotate(cr, -M_PI / 2 + (i - 2) * 0.45);
        ellipse(cr, 7, 0, 7, 3.2);
        // The path survives cairo_restore, because cairo does not keep it in the saved state. The
        // petal is thus placed in the turned frame but painted in the normal one.
        cairo_restore(cr);
        cut(cr, rgb255(246, 170, 200), 1);
      }
      return;
    case Attr::Basket:
      cairo_arc(cr, hx, hy - 8, 8, M_PI, 2 * M_PI);
      cairo_set_line_width(cr, 2);
      set_colour(cr, palette::kInk);
      cairo_stroke(cr);
      rounded_rect(cr, hx - 9, hy - 8, 18, 11, 3);
      cut(cr, rgb255(190, 140, 70), 1.2);
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, hx - 5 + i * 5, hy - 9, 2.6, 0, 2 * M_PI);
        cut(cr, hsl(330 + 40 * i, 0.7, 0.7), 0.8);
      }
      return;
    case Attr::Clappers:
      for (int i = 0; i < 3; ++i) {
        limb(cr, hx - 2 + i * 3, hy + 4, hx + 2 + i * 5, hy - 16, 3.5, rgb255(190, 140, 70), 0.9);
      }
      return;
    case Attr::Drum:
      cairo_save(cr);
      cairo_translate(cr, hx, hy - 8);
      cairo_rotate(cr, -0.5);
      rounded_rect(cr, -4, -16, 8, 30, 4);
      cut(cr, rgb255(200, 180, 130), 1.2);
      cairo_restore(cr);
      return;
    case Attr::Tablet:
      cairo_save(cr);
      cairo_translate(cr, hx, hy - 8);
      cairo_rotate(cr, 0.25);
      rounded_rect(cr, -3, -16, 6, 26, 2);
      cut(cr, rgb255(230, 226, 200), 1.2);
      cairo_restore(cr);
      return;
    case Attr::Brush:
      limb(cr, hx - 6, hy + 6, hx + 10, hy - 18, 2.6, palette::kWoodDark, 0.9);
      cairo_arc(cr, hx + 11, hy - 20, 2.8, 0, 2 * M_PI);
      set_colour(cr, palette::kInk);
      cairo_fill(cr);
      return;
    case Attr::Bowl:
      cairo_arc(cr, hx, hy - 4, 8, 0, M_PI);
      cairo_close_path(cr);
      cut(cr, rgb255(230, 224, 210), 1.4);
      for (int i = 0; i < 2; ++i) {
        limb_curve(cr, hx - 3 + i * 5, hy - 6, hx - 6 + i * 5, hy - 12, hx - 2 + i * 5, hy - 18, 1,
                   palette::kWhite.alpha(0.6), 0);
      }
      return;
    case Attr::Lantern:
      limb(cr, hx, hy, hx + 8, hy - 14, 1.6, palette::kWoodDark, 0.6);
      glow(cr, hx + 10, hy - 6, 14, rgb255(255, 200, 90, 0.55));
      ellipse(cr, hx + 10, hy - 6, 6, 8);
      cut(cr, rgb255(240, 90, 60), 1.2);
      return;
    case Attr::Whisk:
      limb(cr, hx - 4, hy + 6, hx + 6, hy - 10, 2.4, palette::kWoodDark, 0.8);
      // Five thin curves start at the tip of the handle and spread out to the right, each ending 2
      // units further out and 3 lower than the one before, so they hang like hair.
      for (int i = 0; i < 5; ++i) {
        limb_curve(cr, hx + 6, hy - 10, hx + 10 + i * 2, hy - 18, hx + 18 + i * 2, hy - 8 + i * 3,
                   1, palette::kWhite, 0.2);
      }
      return;
    case Attr::Rake:
      pole(palette::kWood);
      rounded_rect(cr, tx - 9, ty - 3, 18, 6, 2);
      cut(cr, metal, 1.2);
      for (int i = 0; i < 5; ++i)
        limb(cr, tx - 8 + i * 4, ty + 3, tx - 9 + i * 4, ty + 10, 1.2, metal, 0.5);
      return;
    case Attr::Staff:
      pole(rgb255(150, 100, 50));
      cairo_arc(cr, tx, ty - 2, 5, 0, 2 * M_PI);
      cut(cr, p.accent, 1.2);
      return;
    case Attr::Spear:
      pole(palette::kWood);
      polygon(cr, {{tx - 3, ty + 2}, {tx + 5, ty - 14}, {tx + 5, ty + 4}});
      cut(cr, metal, 1.4);
      cairo_arc(cr, tx - 1, ty + 6, 3, 0, 2 * M_PI);
      cut(cr, palette::kVermilion, 1);
      return;
  }
}

// Chooses the weapon from a name for painters that have no generator of their own. It seeds a
// separate stream, so the caller's random choices are not disturbed. Passing the Soldier plan
// means that the king's tablet can never be picked here.
void held_weapon(cairo_t* cr, double hx, double hy, double len, std::string_view n,
                 const Paint& p) {
  Rng rng(fnv1a(n, fnv1a("attr")));
  held_weapon(cr, hx, hy, len, attr_of(n, Plan::Soldier, rng), p);
}

enum class Headgear { None, Crown, KingCap, Helmet, OfficialHat, Bun, Horns, TallHat, Hood };

// First match wins and named figures come first. Humanoids get horns before the boss test, so a
// humanoid boss keeps its horns and does not get a crown. The generator is touched only on the
// last line, for lesser figures that nothing else describes.
Headgear headgear_of(std::string_view n, Plan plan, bool boss, int world, Rng& rng) {
  if (has(n, "判官")) return Headgear::OfficialHat;
  if (has(n, "无常") || has(n, "守夜")) return Headgear::TallHat;
  if (has(n, "魔") && plan != Plan::Bull) return Headgear::Bun;
  if (has(n, "教主") || has(n, "前世")) return Headgear::Bun;
  if (has(n, "黑衣")) return Headgear::Hood;
  // The flat crown needs all three: the Lord plan, the king word and world 1. Kings elsewhere fall
  // through to the helmet, the boss crown or the random choice.
  if (plan == Plan::Lord && has(n, "王") && world == 1) return Headgear::KingCap;
  if (has(n, "天王") || has(n, "神") || has(n, "天君") || plan == Plan::Soldier) {
    return Headgear::Helmet;
  }
  if (plan == Plan::Humanoid || has(n, "夜叉")) return Headgear::Horns;
  if (boss) return Headgear::Crown;
  return rng.unit() < 0.5 ? Headgear::Helmet : Headgear::None;
}

void headgear(cairo_t* cr, Headgear g, double cx, double hy, double hr, const Paint& p) {
  switch (g) {
    case Headgear::None:
      break;
    case Headgear::Crown:
      // The crown's lower edge sits 2 units below the top of the head, so no gap shows between
      // them.
      crown(cr, cx, hy - hr + 2, 18, palette::kGold);
      break;
    case Headgear::KingCap: {
      // The flat-topped crown of the underworld's judges, with bead strings.
      rounded_rect(cr, cx - 8, hy - hr - 8, 16, 10, 2);
      cut(cr, p.dark, 1.3);
      cairo_rectangle(cr, cx - 16, hy - hr - 11, 32, 4);
      cut(cr, palette::kInk.lighter(0.1), 1.2);
      // Six strings of beads stand 5.6 units apart, from 14 left to 14 right of the middle, which
      // keeps them inside the 32-unit board above them.
      for (int i = 0; i < 6; ++i) {
        const double x = cx - 14 + i * 5.6;
        stroke_line(cr, x, hy - hr - 7, x, hy - hr + 2, 0.8, palette::kInk);
        cairo_arc(cr, x, hy - hr + 3, 1.3, 0, 2 * M_PI);
        set_colour(cr, i % 2 ? palette::kVermilion : palette::kGold);
        cairo_fill(cr);
      }
      break;
    }
    case Headgear::Helmet:
      cairo_move_to(cr, cx - hr - 1, hy - 1);
      cairo_curve_to(cr, cx - hr, hy - hr * 1.8, cx + hr, hy - hr * 1.8, cx + hr + 1, hy - 1);
      cairo_close_path(cr);
      cut(cr, p.accent.mix(p.body, 0.3), 1.5);
      // The plume is an open curve that is only stroked. It starts inside the helmet at 1.3 head
      // radii and ends 2.8 radii above the head's centre, so it needs free room above the figure.
      cairo_move_to(cr, cx - 2, hy - hr * 1.3);
      cairo_curve_to(cr, cx - 4, hy - hr * 2.2, cx + 4, hy - hr * 2.4, cx + 2, hy - hr * 2.8);
      cairo_set_line_width(cr, 3);
      set_colour(cr, palette::kVermilion);
      cairo_stroke(cr);
      break;
    case Headgear::OfficialHat:
      rounded_rect(cr, cx - 10, hy - hr - 8, 20, 12, 5);
      cut(cr, palette::kInk.lighter(0.1), 1.3);
      for (const double d : {-1.0, 1.0}) {
        ellipse(cr, cx + d * 15, hy - hr - 1, 7, 2.5);
        cut(cr, palette::kInk.lighter(0.1), 1);
      }
      break;
    case Headgear::Bun:
      cairo_arc(cr, cx - 2, hy - hr - 3, 5.5, 0, 2 * M_PI);
      cut(cr, rgb255(40, 36, 44), 1.3);
      limb(cr, cx - 9, hy - hr - 3, cx + 6, hy - hr - 5, 1.5, palette::kGold, 0.5);
      break;
    case Headgear::Horns:
      horns(cr, cx, hy - 6, 14, p.accent.mix(palette::kPaper, 0.5));
      break;
    case Headgear::TallHat:
      rounded_rect(cr, cx - 9, hy - 30, 18, 22, 3);
      // The hat follows the body colour: a body brighter than 0.7 gets a white hat, others the
      // dark world colour. paint_for makes the body nearly white for names with the white word, so
      // such a figure wears white from head to foot.
      cut(cr, p.body.luminance() > 0.7 ? rgb255(240, 240, 236) : p.dark, 1.6);
      break;
    case Headgear::Hood:
      cairo_move_to(cr, cx - hr - 4, hy + hr);
      cairo_curve_to(cr, cx - hr - 6, hy - hr * 2.2, cx + hr + 6, hy - hr * 2.2, cx + hr + 3, hy);
      cairo_line_to(cr, cx + hr * 0.4, hy - hr * 0.4);
      cairo_curve_to(cr, cx - hr * 0.4, hy - hr * 0.8, cx - hr * 0.6, hy, cx - hr * 0.5, hy + hr);
      cairo_close_path(cr);
      cut(cr, rgb255(30, 28, 36), 1.5);
      break;
  }
}

// Colour words in the name beat the plan, and the plan beats chance. A Humanoid's face is a
// lighter shade of its body, so it looks like one hide. Only the plans left over, such as lords
// and spirits, draw a skin from the generator.
Colour skin_of(std::string_view n, Plan plan, Rng& rng, const Paint& p) {
  if (has(n, "白")) return rgb255(240, 238, 232);
  if (has(n, "黑")) return rgb255(90, 84, 96);
  if (plan == Plan::Soldier || plan == Plan::Woman) return rgb255(240, 206, 170);
  if (has(n, "夜叉") || has(n, "雷震")) return rgb255(90, 140, 200);
  static const Colour kSkins[] = {rgb255(240, 206, 170), rgb255(214, 90, 70), rgb255(100, 150, 110),
                                  rgb255(110, 130, 190), rgb255(200, 170, 120)};
  if (plan == Plan::Humanoid) return p.body.lighter(0.15);
  return kSkins[rng.range(0, 4)];
}

void humanoid(cairo_t* cr, std::string_view n, const Paint& p, Plan plan, Rng& rng) {
  // The fixed frame for the figure: feet at y 98, hips at 66, shoulders at 40, and a head of
  // radius 11 centred at 28. Drawing goes from back to front. The generator is consumed in the
  // order attribute, skin, headgear, and changing that order would change existing figures.
  const double cx = 50, ground = 98;
  const bool robe = plan == Plan::Spirit || plan == Plan::Woman || has(n, "魔") || has(n, "判官") ||
                    has(n, "教主") || has(n, "前世") ||
                    (plan == Plan::Lord && has(n, "王") && p.world == 1);
  const bool headless = has(n, "刑天");
  // w is the shoulder width, 32 for the giants and 26 for the rest. Limbs, hem and belt are given
  // as multiples of it, so a broader figure grows sideways without becoming taller.
  const double hip = 66, shoulder = 40, w = has(n, "巨灵") || headless ? 32 : 26;
  const Attr attr = attr_of(n, plan, rng);
  if (!robe) legs_pair(cr, cx, hip, ground, w * 0.55, p.dark.mix(p.body, 0.4));
  // Back arm.
  limb(cr, cx - w * 0.45, shoulder + 4, cx - w * 0.7, hip + 2, 6, p.body.darker(0.2), 1.8);
  // Torso: a robe flaring to the ground, or armour to the hips.
  cairo_move_to(cr, cx - w * 0.5, shoulder);
  cairo_curve_to(cr, cx - w * 0.2, shoulder - 5, cx + w * 0.2, shoulder - 5, cx + w * 0.5,
                 shoulder);
  if (robe) {
    // The robe's hem spreads to 0.85 w on each side just above the ground, which is why legs are
    // not drawn under it. Armour ends 6 units below the hips at 0.58 w, low enough to cover the
    // tops of the legs drawn earlier.
    cairo_line_to(cr, cx + w * 0.85, ground - 2);
    cairo_curve_to(cr, cx + w * 0.3, ground + 1, cx - w * 0.3, ground + 1, cx - w * 0.85,
                   ground - 2);
  } else {
    cairo_line_to(cr, cx + w * 0.58, hip + 6);
    cairo_line_to(cr, cx - w * 0.58, hip + 6);
  }
  cairo_close_path(cr);
  cut(cr, p.body, p.line);
  if (robe) {
    // A wide collar band and a sash.
    cairo_move_to(cr, cx - 6, shoulder - 2);
    cairo_line_to(cr, cx + 2, hip - 6);
    cairo_line_to(cr, cx + 8, shoulder - 2);
    cairo_set_line_width(cr, 3);
    set_colour(cr, p.belly);
    cairo_stroke(cr);
  }
  // Armour bands, the chest disc and shoulder plates go to lords and soldiers even over a robe.
  // Other plans get them only as bosses, and only without a robe.
  if (plan == Plan::Lord || plan == Plan::Soldier || (p.boss && !robe)) {
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, cx - w * 0.45, shoulder + 8 + i * 7);
      cairo_curve_to(cr, cx - w * 0.1, shoulder + 12 + i * 7, cx + w * 0.1, shoulder + 12 + i * 7,
                     cx + w * 0.45, shoulder + 8 + i * 7);
      cairo_set_line_width(cr, 1.2);
      set_colour(cr, palette::kInk.alpha(0.7));
      cairo_stroke(cr);
    }
    cairo_arc(cr, cx + 2, shoulder + 10, 4.5, 0, 2 * M_PI);
    cut(cr, p.accent, 1.3);
    for (const double d : {-1.0, 1.0}) {
      ellipse(cr, cx + d * w * 0.5, shoulder + 2, 7, 5);
      cut(cr, p.accent.mix(p.body, 0.4), 1.5);
    }
  }
  // The belt is drawn after the torso and the armour so that it lies over both, from y 60 to 65.
  cairo_rectangle(cr, cx - w * 0.55, hip - 6, w * 1.1, 5);
  cut(cr, p.dark, 1.2);
  const double hy = shoulder - 12, hr = 11;
  if (headless) {
    // The headless giant: eyes on the chest, a mouth at the navel.
    eye(cr, cx - 5, shoulder + 10, 3.5, p.eye);
    eye(cr, cx + 7, shoulder + 10, 3.5, p.eye);
    teeth(cr, cx - 4, hip - 14, 12);
    rounded_rect(cr, cx - w * 0.9, shoulder + 4, 12, 26, 4);  // the shield
    cut(cr, p.accent, 1.6);
  } else {
    switch (plan) {
      case Plan::Bull:
        // Horns are drawn before the head, so the head covers their roots. The muzzle follows the
        // head and sticks out to the right.
        horns(cr, cx, hy - 6, 18, palette::kPaper.darker(0.1));
        head(cr, cx + 1, hy, hr, p);
        ellipse(cr, cx + 10, hy + 5, 6, 5);
        cut(cr, p.belly, 1.3);
        break;
      case Plan::Woman:
        // The long hair goes behind the head and the bun on top of it, so the head has to be drawn
        // between the two. The same test picks the hair colour both times, grey for one named
        // figure and black for the others.
        cairo_move_to(cr, cx - 12, hy - 4);
        cairo_curve_to(cr, cx - 22, hy + 20, cx - 10, hy + 30, cx - 4, hy + 26);
        cairo_line_to(cr, cx, hy);
        cairo_close_path(cr);
        cut(cr, has(n, "孟婆") ? rgb255(220, 220, 226) : rgb255(40, 36, 50), 1.5);
        head(cr, cx, hy, hr, recolour(p, rgb255(246, 222, 206)));
        cairo_arc(cr, cx - 3, hy - 10, 6, 0, 2 * M_PI);
        cut(cr, has(n, "孟婆") ? rgb255(220, 220, 226) : rgb255(40, 36, 50), 1.4);
        break;
      default: {
        const Colour face = skin_of(n, plan, rng, p);
        // Humanoids and spirits bare their fangs. Lords and soldiers come through this branch too
        // and keep a closed mouth.
        const bool demon = plan == Plan::Humanoid || plan == Plan::Spirit;
        head(cr, cx, hy, hr, recolour(p, face), demon);
        if (plan == Plan::Spirit && has(n, "无常")) {
          limb(cr, cx + 6, hy + 6, cx + 8, hy + 22, 3, palette::kVermilion, 1);
        }
        if (has(n, "千里眼")) eye(cr, cx + 1, hy - 5, 5.5, palette::kVermilion);
        if (has(n, "二郎") || has(n, "马天君")) eye(cr, cx + 3, hy - 7, 2.4, palette::kVermilion);
        if (has(n, "顺风耳")) {
          for (const double d : {-1.0, 1.0}) {
            ellipse(cr, cx + d * 13, hy - 2, 6, 12);
            cut(cr, face.darker(0.1), 1.4);
          }
        }
        // A single one of these characters or names is enough for a white beard, including the
        // surname, so any figure in this branch whose name contains it will have one.
        if (has(n, "黄") || has(n, "老") || has(n, "李") || has(n, "汉钟离")) {
          cairo_move_to(cr, cx - 2, hy + 6);
          cairo_curve_to(cr, cx, hy + 24, cx + 8, hy + 24, cx + 12, hy + 18);
          cairo_line_to(cr, cx + 10, hy + 6);
          cairo_close_path(cr);
          cut(cr, rgb255(236, 236, 236), 1.2);
        }
        break;
      }
    }
    // Headgear goes on after the face, hair and beard because it overlaps them. It is skipped with
    // the rest of the head for the headless giant.
    headgear(cr, headgear_of(n, plan, p.boss, p.world, rng), cx, hy, hr, p);
  }
  if (has(n, "雷震")) {
    // Here d does not mirror: both wings lie on the left, behind the right-facing figure's back.
    // The second is shifted and 0.4 lighter than the base, while the first keeps the base colour,
    // so they read as a near and a far wing.
    for (const double d : {-1.0, 1.0}) {
      cairo_move_to(cr, cx - 4, shoulder + 2);
      cairo_curve_to(cr, cx - 20, shoulder - 20, cx - 30 + d * 4, shoulder - 26, cx - 40,
                     shoulder - 10 + d * 6);
      cairo_curve_to(cr, cx - 24, shoulder - 2, cx - 14, shoulder + 6, cx - 4, shoulder + 8);
      cairo_close_path(cr);
      cut(cr, rgb255(90, 130, 200).lighter(0.2 * (d + 1)), 1.4);
    }
  }
  if (has(n, "哪吒")) {
    // Two glowing discs under the feet and an open ring at the side. The ring is stroked, not
    // filled, so the body shows through it.
    for (const double x : {cx - 8, cx + 14}) {
      cairo_arc(cr, x, ground - 4, 5, 0, 2 * M_PI);
      cut(cr, rgb255(250, 120, 40), 1.2);
    }
    cairo_arc(cr, cx - 14, shoulder + 20, 7, 0, 2 * M_PI);
    cairo_set_line_width(cr, 3);
    set_colour(cr, palette::kGold);
    cairo_stroke(cr);
  }
  // Front arm and the attribute.
  const double hx = cx + w * 0.8, hyy = hip - 4;
  // The weapon comes first, then the arm, then the fist, so the hand closes over the shaft. For w
  // 26 the fist is at (70.8, 62) and the grip 6 units higher, so a 56-unit pole runs from about
  // (62.4, 81.2) to (82, 25.2).
  held_weapon(cr, hx, hyy - 6, 56, attr, p);
  limb(cr, cx + w * 0.45, shoulder + 4, hx, hyy, 6, p.body, 1.8);
  cairo_arc(cr, hx, hyy, 3.8, 0, 2 * M_PI);
  cut(cr, p.belly, 1.2);
}

void ape(cairo_t* cr, const Paint& p) {
  // Hunched: long arms to the ground, round head forward.
  limb_curve(cr, 30, 70, 14, 60, 20, 34, 6, p.body.darker(0.1), 1.8);  // tail
  // The far arm is darker and drawn before the body, which hides its shoulder. The near arm is the
  // last thing drawn, so it passes in front of the chest.
  limb(cr, 36, 50, 24, 92, 9, p.body.darker(0.2), 1.8);
  ellipse(cr, 46, 62, 22, 24);
  cut(cr, p.body, p.line);
  ellipse(cr, 52, 66, 12, 14);
  cut(cr, p.belly, 1.4);
  limb(cr, 40, 80, 36, 96, 9, p.body.darker(0.15), 1.8);
  limb(cr, 54, 80, 60, 96, 9, p.body, 1.8);
  cairo_arc(cr, 64, 36, 15, 0, 2 * M_PI);
  cut(cr, p.body, p.line);
  ellipse(cr, 70, 40, 9, 9);
  cut(cr, p.belly, 1.3);
  eye(cr, 71, 34, 3, p.eye);
  teeth(cr, 68, 45, 8);
  cairo_arc(cr, 50, 34, 5, 0, 2 * M_PI);
  cut(cr, p.belly.darker(0.1), 1.3);
  limb(cr, 58, 52, 78, 92, 9, p.body, 1.8);
}

void beast(cairo_t* cr, std::string_view n, const Paint& p) {
  // Single words in the name add the details to one shared body. The mane test also takes in the
  // year beast. Only the horse gets a different head; the others share a round one with ears,
  // muzzle and teeth.
  const bool mane = has(n, "狮") || has(n, "年");
  const bool striped = has(n, "虎");
  const bool horse = has(n, "马");
  // Tail.
  limb_curve(cr, 20, 56, 6, 50, 8, 30, 4, p.body.darker(0.1), 1.6);
  // Far legs.
  for (const double x : {28.0, 66.0}) limb(cr, x + 4, 66, x + 2, 96, 8, p.body.darker(0.25), 1.8);
  ellipse(cr, 48, 58, 32, 17);
  cut(cr, p.body, p.line);
  ellipse(cr, 50, 66, 22, 8);
  cut(cr, p.belly, 1.2);
  if (striped) {
    for (int i = 0; i < 5; ++i) {
      cairo_move_to(cr, 28 + i * 9, 43);
      cairo_curve_to(cr, 31 + i * 9, 50, 26 + i * 9, 54, 30 + i * 9, 60);
      cairo_set_line_width(cr, 2.5);
      set_colour(cr, palette::kInk);
      cairo_stroke(cr);
    }
  }
  // The near legs are in the full body colour and stand a few units left of the darker far pair,
  // so all four can be seen. They are drawn after the belly and the stripes and cover those where
  // they meet.
  for (const double x : {24.0, 62.0}) limb(cr, x, 66, x - 1, 96, 8, p.body, 1.8);
  // Head and neck.
  if (mane) {
    // The mane is a twelve-pointed star painted before the head. With an outer radius of 22
    // against the head's 14, about 8 units show around the face.
    star(cr, 76, 38, 12, 22, 15, 0);
    cut(cr, p.accent.mix(rgb255(200, 120, 40), 0.5), 1.6);
  }
  if (horse) {
    // The neck reaches from the shoulder to the raised head, so it is drawn before the head covers
    // its end. The mane is one thick open stroke down the back of the neck.
    limb(cr, 70, 50, 78, 26, 12, p.body, 1.8);
    ellipse(cr, 84, 24, 12, 7);
    cut(cr, p.body, p.line);
    eye(cr, 84, 21, 2.4, p.eye);
    cairo_move_to(cr, 72, 20);
    cairo_curve_to(cr, 60, 30, 62, 44, 66, 52);
    cairo_set_line_width(cr, 4);
    set_colour(cr, p.dark);
    cairo_stroke(cr);
  } else {
    cairo_arc(cr, 76, 38, 14, 0, 2 * M_PI);
    cut(cr, p.body, p.line);
    for (const double dx : {-8.0, 4.0}) {
      polygon(cr, {{76 + dx - 4, 28}, {76 + dx, 18}, {76 + dx + 4, 27}});
      cut(cr, p.body.darker(0.1), 1.4);
    }
    ellipse(cr, 87, 43, 7, 6);
    cut(cr, p.belly, 1.3);
    cairo_arc(cr, 92, 40, 1.8, 0, 2 * M_PI);
    set_colour(cr, palette::kInk);
    cairo_fill(cr);
    eye(cr, 82, 33, 2.8, p.eye);
    teeth(cr, 84, 48, 8);
  }
}

void bird(cairo_t* cr, std::string_view n, const Paint& p, bool bat) {
  // Flying: wings raised, body in the middle, claws hanging.
  const Colour wing = bat ? p.dark.mix(p.body, 0.5) : p.body.darker(0.1);
  // Two passes over the same outline: first the far wing, at 0.75 size and darker, then the near
  // one at full size. Both are scaled around the shoulder at (44, 48), so they grow from the same
  // joint, and the body drawn next hides their roots.
  for (int side = 0; side < 2; ++side) {
    const double s = side ? 1 : 0.75;
    cairo_save(cr);
    cairo_translate(cr, 44, 48);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 0, 0);
    if (bat) {
      cairo_line_to(cr, -40, -34);
      cairo_curve_to(cr, -34, -18, -30, -14, -38, -4);
      cairo_curve_to(cr, -26, -8, -20, -4, -24, 8);
      cairo_curve_to(cr, -14, 4, -8, 6, 0, 10);
    } else {
      cairo_curve_to(cr, -12, -20, -30, -34, -44, -38);
      // The rear edge steps down in four feathers. Each adds two points, starting at (-40, -28)
      // and (-34, -30) and moving 8 right and 9 down each time, until the line returns to the
      // body.
      for (int i = 0; i < 4; ++i) {
        cairo_line_to(cr, -40 + i * 8, -28 + i * 9);
        cairo_line_to(cr, -34 + i * 8, -30 + i * 9);
      }
      cairo_line_to(cr, 0, 10);
    }
    cairo_close_path(cr);
    cut(cr, side ? wing : wing.darker(0.2), 1.8);
    cairo_restore(cr);
  }
  ellipse(cr, 50, 52, 18, 14);
  cut(cr, p.body, p.line);
  ellipse(cr, 54, 56, 10, 8);
  cut(cr, p.belly, 1.2);
  if (!bat) {  // tail feathers
    polygon(cr, {{34, 56}, {12, 70}, {18, 74}, {36, 62}});
    cut(cr, p.accent.mix(p.body, 0.5), 1.4);
  }
  cairo_arc(cr, 68, 38, 11, 0, 2 * M_PI);
  cut(cr, p.body, p.line);
  if (bat) {
    for (const double dx : {-6.0, 4.0}) {
      polygon(cr, {{68 + dx - 3, 30}, {68 + dx, 20}, {68 + dx + 4, 30}});
      cut(cr, p.body, 1.4);
    }
    teeth(cr, 70, 44, 7);
  } else {
    polygon(cr, {{76, 34}, {92, 40}, {76, 44}});
    cut(cr, palette::kGold, 1.4);
    // Only the noble birds get the crest of three red plumes. Other birds have the beak alone.
    if (has(n, "凤") || has(n, "雀") || has(n, "鹏")) {
      for (int i = 0; i < 3; ++i)
        limb_curve(cr, 64, 28, 56 - i * 6, 14, 48 - i * 8, 18, 2, palette::kVermilion, 0.7);
    }
  }
  eye(cr, 72, 35, 2.6, p.eye);
  for (const double x : {46.0, 56.0}) {
    limb(cr, x, 64, x + 2, 84, 2.5, palette::kGold.darker(0.3), 1);
    for (const double dx : {-3.0, 0.0, 3.0})
      limb(cr, x + 2, 84, x + 2 + dx, 90, 1.5, palette::kGold.darker(0.3), 0.6);
  }
}

void fish(cairo_t* cr, std::string_view n, const Paint& p) {
  const bool shark = has(n, "鲨");
  // plan_of has already settled that this is a fish, so rank and spirit words now only decide
  // whether it stands upright like a person.
  const bool man = has(n, "王") || has(n, "女皇") || has(n, "鬼") || has(n, "童") || has(n, "灵儿");
  if (man) {
    // Standing on a tail fin: a fish-man.
    cairo_move_to(cr, 40, 96);
    cairo_curve_to(cr, 30, 86, 38, 70, 46, 66);
    cairo_line_to(cr, 58, 66);
    cairo_curve_to(cr, 66, 76, 70, 86, 62, 96);
    cairo_close_path(cr);
    cut(cr, p.body.darker(0.15), p.line);
  }
  // An upright fish has its body 12 units higher to make room for the tail fin it stands on. The
  // tail, body, fins, gills and face are all measured from cy, so they move together.
  const double cy = man ? 44 : 56;
  // Tail.
  cairo_move_to(cr, 26, cy);
  cairo_line_to(cr, 6, cy - 16);
  cairo_curve_to(cr, 10, cy, 10, cy, 6, cy + 16);
  cairo_close_path(cr);
  cut(cr, p.body.darker(0.1), 1.6);
  // Body.
  cairo_move_to(cr, 22, cy);
  cairo_curve_to(cr, 40, cy - 28, 76, cy - 24, 94, cy + 2);
  cairo_curve_to(cr, 76, cy + 22, 40, cy + 24, 22, cy);
  cairo_close_path(cr);
  cut(cr, p.body, p.line);
  // The belly is the crescent between two curves with the same end points. Both dip below the
  // middle line, the second one deeper.
  cairo_move_to(cr, 30, cy + 4);
  cairo_curve_to(cr, 50, cy + 16, 74, cy + 14, 90, cy + 4);
  cairo_curve_to(cr, 74, cy + 20, 44, cy + 20, 30, cy + 4);
  cairo_close_path(cr);
  cut(cr, p.belly, 1);
  // Dorsal fin.
  polygon(cr, {{46, cy - 17}, {shark ? 56.0 : 50.0, cy - (shark ? 36 : 28)}, {64, cy - 18}});
  cut(cr, p.body.darker(0.1), 1.5);
  // Scales or gills.
  for (int i = 0; i < 3; ++i) {
    // Three arcs open to the left, each 4 units further back and slightly larger. Their angles
    // from -0.9 to 0.9 radians keep only the right-hand side of each circle.
    cairo_arc(cr, 70 - i * 4, cy, 8 + i * 0.5, -0.9, 0.9);
    cairo_set_line_width(cr, 1.2);
    set_colour(cr, palette::kInk.alpha(0.6));
    cairo_stroke(cr);
  }
  eye(cr, 82, cy - 6, 3, p.eye);
  if (shark || has(n, "食人")) teeth(cr, 80, cy + 4, 12);
}

void crab(cairo_t* cr, const Paint& p) {
  // Legs are drawn before the shell so that it covers the joints. The feet all end at y 96, level
  // with the ground.
  for (int i = 0; i < 3; ++i) {
    limb_curve(cr, 40 + i * 8, 70, 30 + i * 10, 80, 26 + i * 12, 96, 3, p.body.darker(0.2), 1.2);
    limb_curve(cr, 56 + i * 6, 70, 66 + i * 6, 80, 70 + i * 8, 96, 3, p.body, 1.2);
  }
  ellipse(cr, 52, 64, 30, 16);
  cut(cr, p.body, p.line);
  for (const double x : {46.0, 60.0}) {
    limb(cr, x, 52, x, 40, 2.5, p.body, 1);
    eye(cr, x, 38, 3.5, palette::kInk);
  }
  // The great claws held high.
  for (const double d : {0.0, 1.0}) {
    // The two claws have the same outline and are not mirrored. The first stands at (26, 40) and
    // the second at (78, 36), a little higher. Each arm is drawn first so that its end disappears
    // under the claw.
    const double x = 26 + d * 52, y = 40 - d * 4;
    limb(cr, 42 + d * 20, 60, x, y + 12, 5, p.body, 1.4);
    cairo_move_to(cr, x - 10, y);
    cairo_curve_to(cr, x - 12, y - 16, x + 10, y - 16, x + 10, y - 2);
    cairo_line_to(cr, x + 2, y - 4);
    cairo_line_to(cr, x + 4, y + 8);
    cairo_curve_to(cr, x - 4, y + 12, x - 10, y + 8, x - 10, y);
    cairo_close_path(cr);
    cut(cr, p.body.lighter(0.1), 1.6);
  }
}

void shrimp(cairo_t* cr, const Paint& p, std::string_view n) {
  // A shrimp soldier standing on its tail, holding a spear.
  held_weapon(cr, 74, 54, 70, n, p);
  // Five segments are stacked from the tail at y 90 up to 46. Each is 14 high and the next only 11
  // further up, so they overlap by 3 like plates. Their half width shrinks from 13 to 9.8 while
  // the colour drifts towards the belly's.
  for (int i = 0; i < 5; ++i) {
    ellipse(cr, 44 + i * 1.5, 90 - i * 11, 13 - i * 0.8, 7);
    cut(cr, p.body.mix(p.belly, i * 0.08), 1.6);
  }
  polygon(cr, {{40, 96}, {28, 98}, {44, 86}});
  cut(cr, p.body.darker(0.1), 1.4);
  cairo_arc(cr, 56, 30, 11, 0, 2 * M_PI);
  cut(cr, p.body, p.line);
  for (int i = 0; i < 2; ++i)
    limb_curve(cr, 62, 22, 74 + i * 8, 4, 90, 10 + i * 6, 1.4, p.dark, 0.4);
  eye(cr, 61, 27, 3, p.eye);
  // The arm ends at (74, 54), the same point at which the weapon was placed at the start. It is
  // drawn last so that it lies over the shaft; if one point moves, the other has to follow.
  limb(cr, 56, 56, 74, 54, 4, p.body, 1.2);
}

void turtle(cairo_t* cr, const Paint& p, std::string_view n) {
  // Turtles with a rank stand on two legs with the shell on their back, and that branch returns
  // early. Any other turtle is drawn on all fours with a domed shell.
  const bool standing = has(n, "丞相") || has(n, "将军") || has(n, "大帝");
  if (standing) {
    legs_pair(cr, 50, 70, 98, 16, p.body);
    ellipse(cr, 44, 58, 22, 28);
    cut(cr, p.dark.mix(p.accent, 0.3), p.line);
    for (int i = 0; i < 3; ++i) {
      regular_polygon(cr, 42, 42 + 14 * i, 6, 7, 30);
      cut(cr, p.dark.mix(p.accent, 0.5), 1.2);
    }
    ellipse(cr, 60, 62, 10, 20);
    cut(cr, p.belly, 1.4);
    cairo_arc(cr, 62, 26, 11, 0, 2 * M_PI);
    cut(cr, p.body, p.line);
    eye(cr, 67, 23, 2.6, p.eye);
    if (has(n, "丞相")) {
      rounded_rect(cr, 52, 6, 18, 10, 2);
      cut(cr, p.dark, 1.4);
      limb(cr, 62, 34, 60, 50, 2, rgb255(236, 236, 236), 0.6);
    }
    limb(cr, 60, 46, 76, 60, 5, p.body, 1.4);
    return;
  }
  for (const double x : {32.0, 68.0}) limb(cr, x, 80, x + 2, 95, 9, p.body, 1.6);
  cairo_move_to(cr, 16, 84);
  cairo_curve_to(cr, 18, 44, 80, 40, 86, 84);
  cairo_close_path(cr);
  cut(cr, p.dark.mix(p.accent, 0.25), p.line);
  // Three hexagons in a row on the shell, the middle one 8 units higher so that the row follows
  // the dome: (34, 68), (50, 60), (66, 68).
  for (int i = 0; i < 3; ++i) {
    regular_polygon(cr, 34 + 16 * i, 68 - (i == 1 ? 8 : 0), 6, 8, 30);
    cut(cr, p.dark.mix(p.accent, 0.45), 1.2);
  }
  ellipse(cr, 90, 74, 9, 8);
  cut(cr, p.body, p.line);
  eye(cr, 93, 71, 2.4, p.eye);
}

void serpent(cairo_t* cr, std::string_view n, const Paint& p) {
  const bool dragon = has(n, "龙") || has(n, "蛟");
  // A coiled body rising to the head.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // One path is stroked three times with shrinking widths: ink at 18, the body at 14 and a belly
  // stripe at 5, which leaves 2 units of outline on each side. The first two strokes must preserve
  // the path, and the last one clears it.
  cairo_move_to(cr, 14, 88);
  cairo_curve_to(cr, 30, 100, 60, 100, 70, 86);
  cairo_curve_to(cr, 80, 70, 40, 70, 38, 56);
  cairo_curve_to(cr, 36, 40, 60, 30, 66, 28);
  cairo_set_line_width(cr, 18);
  set_colour(cr, palette::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 14);
  set_colour(cr, p.body);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  set_colour(cr, p.belly);
  cairo_stroke(cr);
  // The context is shared and its state was not saved here, so the round line cap is set back by
  // hand. Otherwise later strokes on the same context would also get round ends.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  if (dragon) {
    // Spines along the back, whiskers, antlers.
    for (int i = 0; i < 6; ++i) {
      const double x = 20 + i * 9, y = 88 - (i > 3 ? (i - 3) * 9 : 0);
      polygon(cr, {{x - 3, y - 6}, {x, y - 13}, {x + 3, y - 6}});
      cut(cr, p.accent, 1);
    }
    horns(cr, 66, 18, 12, palette::kGold);
  }
  // The head goes on after the body and the horns, so it covers the open end of the coil and the
  // roots of the horns.
  ellipse(cr, 72, 26, 14, 10);
  cut(cr, p.body, p.line);
  eye(cr, 76, 22, 3, p.eye);
  if (dragon) {
    limb_curve(cr, 84, 30, 92, 36, 96, 46, 1.2, palette::kInk, 0.2);
    teeth(cr, 76, 31, 10);
  } else {
    limb(cr, 86, 30, 94, 34, 1.4, palette::kVermilion, 0.4);
  }
}

void skeleton(cairo_t* cr, const Paint& p, bool boss) {
  // The bone colour is fixed, so from the creature's palette only the glint in the eye socket
  // shows the world.
  const Colour bone = rgb255(236, 228, 206);
  legs_pair(cr, 50, 66, 98, 14, bone);
  // Ribs.
  for (int i = 0; i < 4; ++i) {
    ellipse(cr, 50, 42 + i * 6, 12 - i, 3);
    inked_stroke(cr, 4.5, 2.5, bone);
  }
  // The spine is drawn after the ribs so that it runs in front of them. The ribs narrow from a
  // half width of 12 at the top to 9 at the bottom.
  limb(cr, 50, 36, 50, 66, 3, bone, 1.2);
  limb(cr, 40, 40, 34, 64, 3, bone, 1.2);
  limb(cr, 60, 40, 72, 56, 3, bone, 1.2);
  cairo_arc(cr, 52, 24, 12, 0, 2 * M_PI);
  cut(cr, bone, p.line);
  ellipse(cr, 57, 22, 3.5, 4);
  set_colour(cr, palette::kInk);
  cairo_fill(cr);
  cairo_arc(cr, 57, 22, 1.3, 0, 2 * M_PI);
  set_colour(cr, p.eye);
  cairo_fill(cr);
  teeth(cr, 52, 31, 10);
  if (boss) {
    // The bone lady's flowing hair and a robe.
    cairo_move_to(cr, 42, 16);
    cairo_curve_to(cr, 26, 30, 24, 60, 30, 78);
    cairo_curve_to(cr, 34, 60, 38, 40, 46, 28);
    cairo_close_path(cr);
    cut(cr, rgb255(30, 28, 40), 1.5);
  }
}

void zombie(cairo_t* cr, const Paint& p, std::string_view n) {
  // Skin and clothes are fixed colours that ignore the world; only the eye comes from the palette.
  // The head is drawn with a recoloured copy so the shared head painter can be used.
  const Colour skin = rgb255(150, 176, 150);
  legs_pair(cr, 50, 66, 98, 14, rgb255(40, 40, 70));
  rounded_rect(cr, 36, 38, 28, 32, 4);
  cut(cr, rgb255(40, 50, 110), p.line);
  cairo_rectangle(cr, 36, 60, 28, 4);
  cut(cr, palette::kGold, 1);
  // Arms held straight out.
  limb(cr, 56, 44, 86, 44, 6, rgb255(40, 50, 110), 1.5);
  cairo_arc(cr, 88, 44, 3.5, 0, 2 * M_PI);
  cut(cr, skin, 1);
  head(cr, 52, 26, 11, recolour(p, skin));
  rounded_rect(cr, 42, 6, 20, 12, 3);
  cut(cr, rgb255(36, 36, 52), 1.5);
  // The yellow strip hangs from under the hat over the right half of the face. It has to be drawn
  // after both the head and the hat.
  cairo_rectangle(cr, 58, 16, 8, 18);
  cut(cr, rgb255(240, 220, 120), 1.1);
  (void)n;
}

void plant(cairo_t* cr, std::string_view n, const Paint& p) {
  // A peach is a complete drawing of its own and returns early. The leaf and flower spirit below
  // it is used for the other plant names.
  if (has(n, "桃")) {
    // A giant peach with a face and leaves.
    cairo_move_to(cr, 50, 22);
    cairo_curve_to(cr, 90, 18, 96, 90, 50, 96);
    cairo_curve_to(cr, 4, 90, 10, 18, 50, 22);
    cairo_close_path(cr);
    cut(cr, has(n, "僵") ? rgb255(160, 150, 130) : rgb255(250, 160, 150), p.line);
    cairo_move_to(cr, 50, 24);
    cairo_curve_to(cr, 44, 50, 46, 80, 50, 94);
    cairo_set_line_width(cr, 1.5);
    set_colour(cr, palette::kInk.alpha(0.5));
    cairo_stroke(cr);
    for (const double d : {-1.0, 1.0}) {
      cairo_move_to(cr, 50, 22);
      cairo_curve_to(cr, 50 + d * 10, 6, 50 + d * 24, 8, 50 + d * 26, 14);
      cairo_curve_to(cr, 50 + d * 20, 22, 50 + d * 8, 22, 50, 22);
      cairo_close_path(cr);
      cut(cr, rgb255(80, 160, 70), 1.4);
    }
    eye(cr, 66, 52, 4, p.eye);
    teeth(cr, 58, 66, 16);
    return;
  }
  // A flower or leaf spirit: a stem body, leaf arms, a blossom head.
  const bool flower = has(n, "花");
  cairo_move_to(cr, 34, 98);
  cairo_curve_to(cr, 36, 80, 44, 66, 50, 50);
  cairo_curve_to(cr, 56, 66, 64, 80, 66, 98);
  cairo_close_path(cr);
  cut(cr, rgb255(70, 140, 70).mix(p.body, 0.3), p.line);
  for (const double d : {-1.0, 1.0}) {
    cairo_move_to(cr, 50, 64);
    cairo_curve_to(cr, 50 + d * 14, 50, 50 + d * 30, 54, 50 + d * 36, 62);
    cairo_curve_to(cr, 50 + d * 26, 70, 50 + d * 12, 70, 50, 64);
    cairo_close_path(cr);
    cut(cr, rgb255(90, 170, 80), 1.5);
  }
  // Flower and leaf spirits share one head and differ in their petals: six round ones for a
  // flower, five narrow upright ones for a leaf. The disc painted afterwards hides where the
  // petals meet and carries the eye.
  const Colour petal = flower ? rgb255(236, 110, 150).mix(p.body, 0.25) : rgb255(110, 180, 70);
  for (int i = 0; i < (flower ? 6 : 5); ++i) {
    const double a = i * 2 * M_PI / (flower ? 6 : 5);
    ellipse(cr, 52 + 14 * std::cos(a), 32 + 14 * std::sin(a), flower ? 10 : 7, flower ? 10 : 13);
    cut(cr, petal, 1.5);
  }
  cairo_arc(cr, 52, 32, 10, 0, 2 * M_PI);
  cut(cr, flower ? rgb255(250, 220, 110) : rgb255(200, 230, 140), 1.5);
  eye(cr, 56, 30, 2.6, p.eye);
}

void insect(cairo_t* cr, std::string_view n, const Paint& p) {
  if (has(n, "蜈蚣")) {
    // Eight segments follow a sine wave while the whole body climbs 3 units per step: segment 0 is
    // at y 84, segment 3 near 61 and segment 7 near 68. They stand 10 apart with a half width of
    // 8, so they overlap, each one lying over the last.
    for (int i = 0; i < 8; ++i) {
      const double x = 12 + i * 10, y = 84 - std::sin(i * 0.5) * 14 - i * 3;
      limb(cr, x, y, x - 2, y + 14, 1.8, palette::kInk, 0.3);
      ellipse(cr, x, y, 8, 7);
      cut(cr, i % 2 ? p.body : p.body.darker(0.15), 1.4);
    }
    ellipse(cr, 92, 48, 9, 8);
    cut(cr, p.accent.mix(p.body, 0.5), p.line);
    eye(cr, 95, 45, 2.4, p.eye);
    return;
  }
  // The eight legs are drawn before the body. The knees fan out 8 units lower per leg, but the
  // feet all come down at y 96.
  for (int i = 0; i < 4; ++i) {
    limb_curve(cr, 50, 60, 30 - i * 4, 50 + i * 8, 16 - i * 2, 96, 2.2, palette::kInk, 0.3);
    limb_curve(cr, 56, 60, 76 + i * 4, 50 + i * 8, 88 + i * 2, 96, 2.2, palette::kInk, 0.3);
  }
  ellipse(cr, 44, 58, 20, 16);
  cut(cr, p.body, p.line);
  cairo_arc(cr, 66, 60, 9, 0, 2 * M_PI);
  cut(cr, p.body.darker(0.1), p.line);
  eye(cr, 70, 57, 2.2, p.eye);
}

void lantern(cairo_t* cr, const Paint& p) {
  glow(cr, 50, 50, 40, rgb255(120, 220, 250, 0.35));
  limb(cr, 50, 8, 50, 22, 2, palette::kInk, 0.3);
  ellipse(cr, 50, 48, 24, 28);
  cut(cr, rgb255(250, 230, 200).mix(p.body, 0.2), p.line);
  // The ribs of the paper shade. The control points lie 1.6 times as far out as the ends, so the
  // outer ribs bulge with the shade (from x 62 towards 69.2) while the middle one stays straight.
  for (const double dx : {-12.0, 0.0, 12.0}) {
    cairo_move_to(cr, 50 + dx, 22);
    cairo_curve_to(cr, 50 + dx * 1.6, 40, 50 + dx * 1.6, 56, 50 + dx, 74);
    cairo_set_line_width(cr, 1);
    set_colour(cr, palette::kInk.alpha(0.5));
    cairo_stroke(cr);
  }
  rounded_rect(cr, 40, 18, 20, 6, 2);
  cut(cr, p.dark, 1.2);
  rounded_rect(cr, 40, 72, 20, 6, 2);
  cut(cr, p.dark, 1.2);
  eye(cr, 56, 44, 4, p.eye);
  teeth(cr, 48, 56, 14);
  for (int i = 0; i < 3; ++i)
    limb(cr, 46 + i * 4, 78, 44 + i * 5, 92, 1.2, palette::kVermilion, 0.2);
}

void egg(cairo_t* cr, const Paint& p, std::string_view n) {
  // plan_of asks for the egg word first, so eggs of fire birds arrive here with the bird's name
  // still in theirs, and that is what lights the glow.
  if (has(n, "凤") || has(n, "雀")) glow(cr, 50, 58, 44, rgb255(255, 140, 40, 0.4));
  cairo_move_to(cr, 50, 16);
  cairo_curve_to(cr, 80, 16, 86, 96, 50, 96);
  cairo_curve_to(cr, 14, 96, 20, 16, 50, 16);
  cairo_close_path(cr);
  cut(cr, p.belly.mix(rgb255(250, 200, 120), 0.5), p.line);
  cairo_move_to(cr, 26, 56);
  // The crack is a zigzag: y switches between 50 and 60 while x moves 8 per step from 30 to 70. It
  // is stroked as an open line, since a fill would cut a shape out of the shell.
  for (int i = 0; i < 6; ++i) cairo_line_to(cr, 30 + i * 8, 50 + (i % 2) * 10);
  cairo_set_line_width(cr, 1.6);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_arc(cr, 40 + i * 6, 36 + (i % 2) * 30, 3, 0, 2 * M_PI);
    set_colour(cr, p.accent.alpha(0.8));
    cairo_fill(cr);
  }
}

void doll(cairo_t* cr, const Paint& p) {
  // A puppet on strings.
  for (const double x : {36.0, 64.0}) {
    stroke_line(cr, x, 0, x, 40, 0.8, palette::kInk.alpha(0.7));
  }
  // The strings come down from the upper edge at y 0, so the doll needs its square to touch the
  // top of the picture. Body and arms are drawn over the lower ends of the strings.
  legs_pair(cr, 50, 70, 98, 14, p.dark);
  rounded_rect(cr, 36, 40, 28, 32, 6);
  cut(cr, rgb255(120, 40, 60).mix(p.body, 0.3), p.line);
  limb(cr, 38, 44, 26, 60, 4, p.body, 1.2);
  limb(cr, 62, 44, 76, 58, 4, p.body, 1.2);
  cairo_arc(cr, 50, 28, 12, 0, 2 * M_PI);
  cut(cr, rgb255(246, 236, 226), p.line);
  for (const double x : {46.0, 56.0}) {
    cairo_arc(cr, x, 26, 2.2, 0, 2 * M_PI);
    set_colour(cr, palette::kInk);
    cairo_fill(cr);
  }
  cairo_arc(cr, 52, 33, 3, 0, M_PI);
  set_colour(cr, palette::kVermilion);
  cairo_fill(cr);
  for (const double x : {44.0, 58.0}) {
    cairo_arc(cr, x, 31, 2.5, 0, 2 * M_PI);
    set_colour(cr, rgb255(240, 120, 130, 0.6));
    cairo_fill(cr);
  }
  rounded_rect(cr, 38, 12, 24, 8, 3);
  cut(cr, rgb255(36, 36, 50), 1.4);
}

void blob(cairo_t* cr, std::string_view n, const Paint& p) {
  // The words set independent traits, so one name may combine several. Where two would set the
  // same size, thin is asked before pig.
  const bool fire = has(n, "火");
  const bool pig = has(n, "猪") || has(n, "肥");
  const bool thin = has(n, "瘦");
  const bool flier = has(n, "飞");
  if (fire) glow(cr, 50, 60, 44, rgb255(255, 130, 40, 0.45));
  const double rx = thin ? 16 : pig ? 34 : 26, ry = thin ? 36 : pig ? 28 : 26;
  // A blob rests on the ground because its centre is placed one half height above y 98: a pig with
  // ry 28 is centred at 70, a thin one with ry 36 at 62. Fliers hang at 50 instead.
  const double cy = flier ? 50 : 98 - ry;
  if (flier) {
    for (const double d : {-1.0, 1.0}) {
      cairo_move_to(cr, 50 + d * rx * 0.6, cy - 6);
      cairo_curve_to(cr, 50 + d * (rx + 20), cy - 30, 50 + d * (rx + 26), cy - 10,
                     50 + d * (rx + 4), cy + 4);
      cairo_close_path(cr);
      cut(cr, p.belly, 1.4);
    }
  }
  // Short legs for blobs that stand. Fliers and fireballs have none. They are drawn before the
  // body, which covers their upper ends.
  if (!flier && !fire) {
    for (const double x : {40.0, 60.0}) limb(cr, x, cy + ry - 6, x, 96, 7, p.body.darker(0.2), 1.4);
  }
  ellipse(cr, 50, cy, rx, ry);
  cut(cr, fire ? rgb255(250, 120, 40) : p.body, p.line);
  if (fire) {
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, 36 + i * 14, cy - ry + 6);
      cairo_curve_to(cr, 34 + i * 14, cy - ry - 10, 44 + i * 14, cy - ry - 14, 40 + i * 14,
                     cy - ry - 22);
      cairo_curve_to(cr, 48 + i * 14, cy - ry - 8, 46 + i * 14, cy - ry, 44 + i * 14, cy - ry + 6);
      cairo_close_path(cr);
      cut(cr, rgb255(250, 200, 60), 1.2);
    }
  }
  if (pig) {
    ellipse(cr, 50 + rx - 4, cy - 2, 7, 6);
    cut(cr, p.belly, 1.2);
  }
  // Eye and teeth are placed by fractions of the body's half widths, so the face stays right of
  // the middle on thin and fat bodies alike.
  eye(cr, 50 + rx * 0.45, cy - ry * 0.3, 3.2, p.eye);
  teeth(cr, 50 + rx * 0.2, cy + ry * 0.25, 12);
}

void statue(cairo_t* cr, const Paint& p) {
  // A stone bat on a pedestal.
  rounded_rect(cr, 24, 78, 52, 20, 3);
  cut(cr, rgb255(130, 126, 120), p.line);
  // The bat painter is reused with a copy of the palette in stone grey, so the caller's palette
  // stays as it was. The fixed bat name passed below is only read for the bird's crest, which bats
  // do not have.
  Paint stone = recolour(p, rgb255(150, 146, 140));
  stone.belly = rgb255(180, 176, 168);
  cairo_save(cr);
  // The bat is raised by 6 so that its claws, which end at y 90, come down to 84 and overlap the
  // top of the pedestal at 78. The pedestal has to be drawn first for the claws to lie over it.
  cairo_translate(cr, 0, -6);
  bird(cr, "蝙蝠", stone, true);
  cairo_restore(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 30 + i * 12, 40 + i * 7);
    cairo_line_to(cr, 34 + i * 12, 48 + i * 7);
    cairo_line_to(cr, 31 + i * 12, 54 + i * 7);
    cairo_set_line_width(cr, 1);
    set_colour(cr, palette::kInk.alpha(0.6));
    cairo_stroke(cr);
  }
}

// The one place where a plan is bound to its painter. Each painter works in the 100-unit square
// set up by paint_creature, with the ground near y 98. Only the humanoid path uses the generator.
void draw_plan(cairo_t* cr, std::string_view n, Plan plan, const Paint& p, Rng& rng) {
  switch (plan) {
    case Plan::Ape:
      ape(cr, p);
      break;
    case Plan::Beast:
      beast(cr, n, p);
      break;
    case Plan::Bird:
      bird(cr, n, p, false);
      break;
    case Plan::Bat:
      bird(cr, n, p, true);
      break;
    case Plan::Fish:
      fish(cr, n, p);
      break;
    case Plan::Crab:
      crab(cr, p);
      break;
    case Plan::Shrimp:
      shrimp(cr, p, n);
      break;
    case Plan::Turtle:
      turtle(cr, p, n);
      break;
    case Plan::Lantern:
      lantern(cr, p);
      break;
    case Plan::Serpent:
      serpent(cr, n, p);
      break;
    case Plan::Skeleton:
      skeleton(cr, p, p.boss);
      break;
    case Plan::Zombie:
      zombie(cr, p, n);
      break;
    case Plan::Plant:
      plant(cr, n, p);
      break;
    case Plan::Insect:
      insect(cr, n, p);
      break;
    case Plan::Egg:
      egg(cr, p, n);
      break;
    case Plan::Doll:
      doll(cr, p);
      break;
    case Plan::Blob:
      blob(cr, n, p);
      break;
    case Plan::Statue:
      statue(cr, p);
      break;
    case Plan::Child: {
      cairo_save(cr);
      // The figure is shrunk to 0.8 around (50, 98), so its feet stay on the ground: the head's
      // centre moves from y 28 to 42. It is drawn with the Humanoid plan, so it also takes that
      // plan's skin, fangs and headgear rules.
      cairo_translate(cr, 50, 98);
      cairo_scale(cr, 0.8, 0.8);
      cairo_translate(cr, -50, -98);
      humanoid(cr, n, p, Plan::Humanoid, rng);
      cairo_restore(cr);
      // A fire-tipped spear or rings.
      held_weapon(cr, 78, 62, 60, "枪", p);
      break;
    }
    default:
      humanoid(cr, n, p, plan, rng);
      break;
  }
}

}  // namespace

// Draws one creature in a fixed order: shadow, aura, then the body. Plan, palette and random
// details all come from the name, so equal arguments give the same creature on a canvas of the
// same size.
void paint_creature(Canvas& c, std::string_view name, int world, bool boss) {
  cairo_t* cr = c.cr();
  const Plan plan = plan_of(name);
  Paint p = paint_for(name, world, boss);
  // This stream is separate from the one that chose the colours in paint_for. A change to the
  // number of draws there therefore leaves weapon, skin and headgear as they were.
  Rng rng(fnv1a(name, fnv1a("plan")));
  // A 100-unit square, fitted into the canvas with its feet on the bottom edge.
  const double s = std::min(c.w(), c.h()) / 100.0;
  cairo_save(cr);
  // The square is centred from side to side but pushed to the bottom. On a canvas 120 wide and 200
  // high, s is 1.2 and the square starts 80 pixels down.
  cairo_translate(cr, (c.w() - 100 * s) / 2, c.h() - 100 * s);
  cairo_scale(cr, s, s);
  // Thinner lines in a larger picture keep the ink the same on screen.
  p.line = std::clamp(2.4 * 120 / (100 * s), 1.2, 2.6);
  // Birds, bats and lanterns hang in the air and cast no shadow. The test goes by plan, so a
  // winged blob, whose plan is Blob, still gets one.
  const bool flies = plan == Plan::Bird || plan == Plan::Bat || plan == Plan::Lantern;
  if (!flies) ground_shadow(cr, 50, 97, 36, 3.5, 0.35);
  if (boss) {
    // An aura of the world's colour behind a boss.
    glow(cr, 50, 55, 52, world_palette(world).accent.alpha(0.28));
  }
  // Bosses a touch larger within their frame; minions a touch smaller.
  const double k = boss ? 1.0 : 0.92;
  // Shrinks around (50, 100), the middle of the bottom edge, so smaller minions do not lift off
  // the ground: with k 0.92 the shift is (4, 8), and 4 + 46 and 8 + 92 give the same point again.
  // Shadow and aura were drawn before this and keep their size.
  cairo_translate(cr, 50 * (1 - k), 100 * (1 - k));
  cairo_scale(cr, k, k);
  draw_plan(cr, name, plan, p, rng);
  cairo_restore(cr);
}

// ---- stage objects, platforms, traps ----------------------------------------------------------

namespace {

void platform(Canvas& c, std::string_view n) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  // The tests below are not chained, so for a name with several of these words the last one sets
  // both colours. Wood is what remains when none applies.
  Colour top = rgb255(150, 110, 70), side = rgb255(110, 76, 44);
  if (has(n, "冰")) top = rgb255(200, 230, 250), side = rgb255(120, 170, 210);
  if (has(n, "炎")) top = rgb255(240, 120, 40), side = rgb255(150, 50, 30);
  if (has(n, "天") || has(n, "玲珑")) top = rgb255(250, 246, 236), side = rgb255(214, 176, 90);
  if (has(n, "彩虹")) top = rgb255(240, 150, 150), side = rgb255(120, 160, 230);
  if (has(n, "转轮") || has(n, "持国")) top = rgb255(120, 100, 150), side = rgb255(60, 50, 90);
  // The standing surface lies where the battle puts the feet of a unit standing on it: a platform
  // picture is drawn 70 px above the top of a 120 px unit at its height, so on a 240 px picture
  // the feet are at y 190.
  const double surface = h * (190.0 / 240.0);
  // The slab takes 45 percent of the space under the surface, but no more than 40 pixels. On a
  // 240-pixel picture that is 22.5; the cap takes effect at heights above about 426.
  const double th = std::min((h - surface) * 0.45, 40.0);
  rounded_rect(cr, 2, surface, w - 4, th, 6);
  cut(cr, top, 2.5);
  polygon(cr, {{10, surface + th}, {w - 10, surface + th}, {w * 0.7, h - 2}, {w * 0.3, h - 2}});
  cut(cr, side, 2.5);
  if (has(n, "彩虹")) {
    // Five bars with a step of th / 5.5 and a height of th / 6, so a thin line of the slab shows
    // between them. They are drawn over the finished slab and start 2 pixels below its surface.
    for (int i = 0; i < 5; ++i) {
      cairo_rectangle(cr, 6, surface + 2 + i * th / 5.5, w - 12, th / 6);
      set_colour(cr, hsl(i * 60, 0.7, 0.7, 0.8));
      cairo_fill(cr);
    }
  }
  if (has(n, "天") || has(n, "玲珑")) {
    // Five half discs hang under the slab like clouds. The arc from 0 to pi is the lower half,
    // because y grows downwards.
    for (int i = 0; i < 5; ++i) {
      cairo_arc(cr, w * (0.1 + 0.2 * i), surface + th + 4, th * 0.5, 0, M_PI);
      set_colour(cr, palette::kWhite.alpha(0.9));
      cairo_fill(cr);
    }
  }
}

void spikes(Canvas& c, std::string_view n) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  // This word marks a spike that hangs from above. Fire vents and thorn nests are handled first
  // and return, so it matters only for the plain spike at the end.
  const bool down = has(n, "天刺");
  Colour col = rgb255(170, 166, 160);
  if (has(n, "冰")) col = rgb255(190, 226, 250);
  if (has(n, "火喷")) {
    glow(cr, w / 2, h * 0.6, w * 0.5, rgb255(255, 120, 30, 0.6));
    rounded_rect(cr, w * 0.3, h * 0.8, w * 0.4, h * 0.2, 3);
    cut(cr, rgb255(70, 60, 56), 2);
    return;
  }
  if (has(n, "刺巢")) {
    for (int i = 0; i < 9; ++i) {
      const double a = i * 2 * M_PI / 9;
      stroke_line(cr, w / 2, h / 2, w / 2 + w * 0.48 * std::cos(a), h / 2 + h * 0.48 * std::sin(a),
                  4, rgb255(90, 70, 40));
    }
    cairo_arc(cr, w / 2, h / 2, w * 0.2, 0, 2 * M_PI);
    cut(cr, rgb255(110, 80, 40), 2);
    return;
  }
  cairo_save(cr);
  if (down) {
    // Turns the drawing upside down: y becomes h - y, so the tip moves from 0.15 h to 0.85 h and
    // the base lies on the upper edge. The highlight is drawn inside the same flip and stays on
    // the spike.
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
  }
  polygon(cr, {{w * 0.2, h}, {w * 0.5, h * 0.15}, {w * 0.8, h}});
  cut(cr, col, 2);
  sheen(cr, w * 0.45, h * 0.4, w * 0.42, h * 0.6, w * 0.4, h * 0.85, 2, 0.5);
  cairo_restore(cr);
}

void prop(Canvas& c, std::string_view n) {
  cairo_t* cr = c.cr();
  const double w = c.w(), h = c.h();
  // From here on the name is tested word by word and each match draws its object and returns, so a
  // name with two of the words gets the one tested first. Sizes are fractions of the canvas, since
  // props come in many shapes.
  if (has(n, "船")) {
    const bool heaven = has(n, "仙");
    // The deck is where the feet of a unit standing on the boat are drawn: the boats are drawn 30
    // px above a unit's picture, the immortals' boat 25 px lower again.
    const double deck = h * (heaven ? 125.0 : 150.0) / 240.0;
    // The hull starts and ends at deck height and bulges down below it. On a 240-pixel picture the
    // deck is at y 150, or at 125 for the immortals' boat. The cabin and pole are measured upwards
    // from the deck, so they follow if it moves.
    cairo_move_to(cr, w * 0.02, deck);
    cairo_line_to(cr, w * 0.98, deck);
    cairo_curve_to(cr, w * 0.9, h * 0.95, w * 0.1, h * 0.95, w * 0.02, deck);
    cairo_close_path(cr);
    cut(cr, heaven ? rgb255(214, 170, 70) : rgb255(110, 76, 50), 3);
    if (heaven) {
      rounded_rect(cr, w * 0.35, deck - h * 0.35, w * 0.3, h * 0.35, 6);
      cut(cr, rgb255(200, 60, 50), 2.5);
      polygon(cr,
              {{w * 0.3, deck - h * 0.33}, {w * 0.5, deck - h * 0.47}, {w * 0.7, deck - h * 0.33}});
      cut(cr, palette::kGold, 2);
    } else {
      limb(cr, w * 0.8, deck, w * 0.95, deck - h * 0.45, 4, palette::kWoodDark, 1.5);
      for (int i = 0; i < 4; ++i) {
        stroke_line(cr, w * (0.1 + i * 0.2), deck + h * 0.07, w * (0.18 + i * 0.2), deck + h * 0.07,
                    2, palette::kInk.alpha(0.5));
      }
    }
    return;
  }
  if (has(n, "灯")) {
    // The lit and unlit lantern share one drawing. The lit word adds the glow behind it and swaps
    // the dull shade for a bright red.
    const bool lit = has(n, "亮");
    if (lit) glow(cr, w / 2, h * 0.45, w * 0.5, rgb255(255, 200, 90, 0.6));
    limb(cr, w / 2, h * 0.05, w / 2, h * 0.2, 2, palette::kInk, 0.5);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.45);
    cairo_scale(cr, w * 0.3, h * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // A unit circle is stretched into an ellipse, and the scale is undone before painting. The
    // path keeps its shape, but the outline is drawn with an even width; inside the scaled frame
    // the pen would be stretched as well.
    cairo_restore(cr);
    cut(cr, lit ? rgb255(250, 90, 60) : rgb255(110, 70, 70), 2);
    rounded_rect(cr, w * 0.38, h * 0.72, w * 0.24, h * 0.06, 2);
    cut(cr, palette::kGold.darker(0.2), 1.5);
    return;
  }
  if (has(n, "门")) {
    // The ghost gate: a dark arch with bone pillars.
    cairo_move_to(cr, w * 0.15, h);
    cairo_line_to(cr, w * 0.15, h * 0.35);
    cairo_curve_to(cr, w * 0.15, h * 0.05, w * 0.85, h * 0.05, w * 0.85, h * 0.35);
    cairo_line_to(cr, w * 0.85, h);
    cairo_close_path(cr);
    cut(cr, rgb255(60, 40, 80), 3);
    // The opening is a smaller arch inside the first, filled without an outline. The light is laid
    // over its darkness, and the sign is drawn last in the space between the tops of the two
    // arches.
    cairo_move_to(cr, w * 0.28, h);
    cairo_line_to(cr, w * 0.28, h * 0.4);
    cairo_curve_to(cr, w * 0.28, h * 0.2, w * 0.72, h * 0.2, w * 0.72, h * 0.4);
    cairo_line_to(cr, w * 0.72, h);
    cairo_close_path(cr);
    set_colour(cr, rgb255(14, 10, 24));
    cairo_fill(cr);
    glow(cr, w / 2, h * 0.6, w * 0.25, rgb255(120, 220, 250, 0.5));
    draw_text_fit(cr, "鬼门", {w * 0.35, h * 0.08, w * 0.3, h * 0.14},
                  {.face = Face::Brush, .fill = palette::kPaper});
    return;
  }
  if (has(n, "墓") || has(n, "碑")) {
    cairo_move_to(cr, w * 0.2, h);
    cairo_line_to(cr, w * 0.2, h * 0.3);
    cairo_curve_to(cr, w * 0.2, h * 0.08, w * 0.8, h * 0.08, w * 0.8, h * 0.3);
    cairo_line_to(cr, w * 0.8, h);
    cairo_close_path(cr);
    cut(cr, rgb255(130, 130, 140), 2.5);
    draw_text_fit(cr, "冥", {w * 0.3, h * 0.3, w * 0.4, h * 0.4},
                  {.face = Face::Brush, .fill = palette::kInk.alpha(0.7)});
    return;
  }
  if (has(n, "烛")) {
    glow(cr, w / 2, h * 0.3, w * 0.4, rgb255(255, 190, 90, 0.6));
    rounded_rect(cr, w * 0.4, h * 0.4, w * 0.2, h * 0.55, 3);
    cut(cr, rgb255(240, 230, 210), 2);
    cairo_move_to(cr, w / 2, h * 0.15);
    cairo_curve_to(cr, w * 0.6, h * 0.3, w * 0.55, h * 0.38, w / 2, h * 0.38);
    cairo_curve_to(cr, w * 0.45, h * 0.38, w * 0.4, h * 0.3, w / 2, h * 0.15);
    cairo_close_path(cr);
    cut(cr, rgb255(255, 160, 40), 1.2);
    return;
  }
  if (has(n, "转轮")) {
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.45, 0, 2 * M_PI);
    cut(cr, rgb255(110, 80, 150), 2.5);
    // The spokes end at 0.42 of the shorter side, just inside the rim at 0.45. The hub is drawn
    // after them to cover the point where they cross.
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4, r = std::min(w, h) * 0.42;
      stroke_line(cr, w / 2, h / 2, w / 2 + r * std::cos(a), h / 2 + r * std::sin(a), 3,
                  palette::kGold);
    }
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.12, 0, 2 * M_PI);
    cut(cr, palette::kGold, 2);
    return;
  }
  if (has(n, "塔")) {
    // Seven tiers from the ground up, each 0.1 h high with a step of 0.12 h, which leaves narrow
    // gaps. The half width falls from 0.4 w to 0.16 w, and the topmost roof ends at 0.08 h.
    for (int i = 0; i < 7; ++i) {
      const double y = h * (0.9 - i * 0.12), half = w * (0.4 - i * 0.04);
      polygon(cr, {{w / 2 - half, y},
                   {w / 2 + half, y},
                   {w / 2 + half * 0.7, y - h * 0.1},
                   {w / 2 - half * 0.7, y - h * 0.1}});
      cut(cr, i % 2 ? palette::kGold : rgb255(200, 60, 50), 2);
    }
    return;
  }
  if (has(n, "箭头")) {
    polygon(cr, {{w * 0.1, h * 0.4},
                 {w * 0.6, h * 0.4},
                 {w * 0.6, h * 0.2},
                 {w * 0.92, h * 0.5},
                 {w * 0.6, h * 0.8},
                 {w * 0.6, h * 0.6},
                 {w * 0.1, h * 0.6}});
    cut(cr, rgb255(150, 80, 200), 2.5);
    return;
  }
  if (has(n, "珠")) {
    glow(cr, w / 2, h / 2, w * 0.45, rgb255(120, 200, 255, 0.6));
    cairo_arc(cr, w / 2, h / 2, w * 0.22, 0, 2 * M_PI);
    cut(cr, rgb255(150, 220, 250), 2);
    sheen(cr, w * 0.42, h * 0.38, w * 0.44, h * 0.36, w * 0.5, h * 0.34, 3, 0.8);
    return;
  }
  if (has(n, "木桩")) {
    rounded_rect(cr, w * 0.25, h * 0.1, w * 0.5, h * 0.88, 6);
    cut(cr, rgb255(130, 90, 50), 2.5);
    for (int i = 0; i < 3; ++i) {
      cairo_arc(cr, w / 2, h * (0.3 + i * 0.2), w * 0.1, 0, M_PI);
      cairo_set_line_width(cr, 1.5);
      set_colour(cr, palette::kWoodDark);
      cairo_stroke(cr);
    }
    return;
  }
  if (has(n, "杖")) {
    limb(cr, w / 2, h * 0.98, w / 2, h * 0.2, 5, palette::kWoodDark, 1.5);
    // Two vines share their start and end on the staff and bow out to opposite sides, with control
    // points at 0.3 w and 0.7 w, so they close a loop around its head.
    for (int i = 0; i < 2; ++i) {
      limb_curve(cr, w / 2, h * 0.25, w * (0.3 + i * 0.4), h * 0.15, w / 2, h * 0.05, 3,
                 rgb255(80, 160, 80), 1);
    }
    eye(cr, w / 2 + 2, h * 0.08, 3, palette::kVermilion);
    return;
  }
  // Every prop with this word is painted as the same old man: the fixed name decides the body,
  // colours and beard, and the sprite's own name has no influence.
  if (has(n, "npc")) {
    paint_creature(c, "老者", 0, false);
    return;
  }
  // Any other object: a stout jar.
  paint_glow_effect(c, n);
}

}  // namespace

// Returns true only when something was painted. Names missing from the sprite catalogue and roles
// other than platform, trap and prop give false and leave the canvas untouched, so paint_sprite
// can go on to try creatures and items.
bool paint_stage_object(Canvas& c, std::string_view name) {
  const data::SpriteFacts* f = data::find_sprite(name);
  if (!f) return false;
  switch (f->role) {
    case data::SpriteRole::Platform:
      platform(c, name);
      return true;
    case data::SpriteRole::Trap:
      spikes(c, name);
      return true;
    case data::SpriteRole::Prop:
      // This prop uses the puppet painter directly, because nothing in its name would lead plan_of
      // to the doll plan. It is scaled from the upper left corner without the bottom alignment of
      // paint_creature, so the strings begin at the top edge of the picture.
      if (name == "毒娃娃") {
        Paint p = paint_for(name, 1, false);
        cairo_t* cr = c.cr();
        const double s = std::min(c.w(), c.h()) / 100.0;
        cairo_save(cr);
        cairo_scale(cr, s, s);
        doll(cr, p);
        cairo_restore(cr);
        return true;
      }
      // Painted under another name: the effect painter is given the fire missile's name, so both
      // sprites share that look.
      if (name == "飞弹") {
        paint_glow_effect(c, "火弹");
        return true;
      }
      prop(c, name);
      return true;
    default:
      return false;
  }
}

}  // namespace vk::forge
