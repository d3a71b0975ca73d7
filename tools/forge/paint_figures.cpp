// Everything drawn on the shared hero frame: the five heroes ("hero:<hero>"), their plain
// outfits ("hero_armour:<hero>") and weapons ("hero_weapon:<hero>"), the worn items (armour,
// weapons, wings, fashion), the costume parts of the fashion items and the evil doubles.  All
// of them stack: a body, any garment, any headgear and any weapon land on the same spots.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/creature_catalogue.h"
#include "data/item_catalogue.h"
#include "data/item_types.h"
#include "figure.h"
#include "paint.h"
#include "paint_parts.h"

namespace vk::forge {

namespace {

using frame::GarmentCut;
using frame::GarmentLook;
using frame::HatKind;
using frame::WeaponLook;
using frame::WeaponShape;

// Turns a world number into a grade from 0 to 3. Several honour words still add only one step, and
// the second clamp catches the overflow: world 3 with "神" gives 4, then 3. The humble words are
// tested last and win outright, so a "家传" item is grade 0 in any world.
int grade_of(std::string_view name, int world) {
  int g = std::clamp(world, 0, 3);
  if (has(name, "神") || has(name, "圣") || has(name, "天") || has(name, "紫金")) ++g;
  if (has(name, "家传") || has(name, "铜") || has(name, "古腾")) g = 0;
  return std::clamp(g, 0, 3);
}

// Starts from colours derived from the world and the name, then lets one named weapon replace
// them.
WeaponLook weapon_look(std::string_view name, int world) {
  const Colour wc = item_world_colour(world);
  WeaponLook w;
  w.grade = grade_of(name, world);
  w.metal = keyword_colour(name, rgb255(222, 228, 236)).mix(rgb255(230, 234, 240), 0.25);
  w.shaft = world == 3 ? rgb255(70, 66, 72) : wc.darker(0.25);
  w.accent = wc.lighter(0.1);
  // Only the three colours are replaced; the grade worked out above stays. The test is has(), not
  // equality, so longer names containing this one get the red and gold too.
  if (has(name, "如意金箍棒")) {
    w.shaft = rgb255(200, 40, 30);
    w.metal = palette::kGold;
    w.accent = palette::kGold;
  }
  return w;
}

// The name shifts the world colour a little, so two garments of one world need not share a shade.
// A negative owner simply gets no long skirt.
GarmentLook garment_look(std::string_view name, int world, int owner) {
  const Colour wc = vary(item_world_colour(world), name, 0.12);
  GarmentLook g;
  g.grade = grade_of(name, world);
  g.main = wc;
  g.second = keyword_colour(name, wc.darker(0.3));
  // Two bright colours together would make the garment's parts run into each other, so the second
  // is darkened when it is above 0.8 and the main above 0.6.
  if (g.second.luminance() > 0.8 && g.main.luminance() > 0.6) g.second = g.second.darker(0.3);
  // Gold trim starts at grade 2: a world 1 garment with "天" in its name reaches it, a plain world
  // 1 garment gets the pale grey.
  g.trim = g.grade >= 2 ? palette::kGold : rgb255(214, 214, 220);
  g.long_skirt = owner == 1 || owner == 3;
  return g;
}

// Wings by name.
void wings_item(cairo_t* cr, std::string_view name, int world) {
  // Two names have drawings of their own and return early; all other names pick a wing kind and
  // colours for frame::wings.
  const Colour wc = item_world_colour(world);
  if (name == "真的滑稽") {
    // A smug round face that bobs above the hero.
    cairo_arc(cr, 60, 50, 30, 0, 2 * M_PI);
    cut(cr, rgb255(250, 214, 80), 2.5);
    for (const double dx : {-12.0, 12.0}) {
      cairo_move_to(cr, 60 + dx - 8, 42);
      cairo_curve_to(cr, 60 + dx - 4, 36, 60 + dx + 4, 36, 60 + dx + 8, 42);
      cairo_set_line_width(cr, 2.5);
      set_colour(cr, palette::kInk);
      cairo_stroke(cr);
      // The stroke just above has emptied the path, so this arc starts afresh and no line joins
      // the brow to the pupil.
      cairo_arc(cr, 60 + dx + 4, 42, 2.4, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    // The mouth sets no colour: it relies on the ink left as the source by the eye loop. Drawing
    // the cheeks first would turn it pink.
    cairo_move_to(cr, 44, 60);
    cairo_curve_to(cr, 52, 72, 70, 72, 78, 58);
    cairo_set_line_width(cr, 2.8);
    cairo_stroke(cr);
    for (const double dx : {-18.0, 18.0}) {
      cairo_arc(cr, 60 + dx, 56, 5, 0, 2 * M_PI);
      set_colour(cr, rgb255(240, 120, 110, 0.6));
      cairo_fill(cr);
    }
    return;
  }
  if (name == "山河社稷图") {
    // An open scroll behind the back: mountains and rivers.
    cairo_save(cr);
    // Moves the origin to the middle of the scroll, so the sheet, the landscape and the rollers
    // use coordinates around zero and tilt together.
    cairo_translate(cr, 34, 56);
    cairo_rotate(cr, -0.25);
    rounded_rect(cr, -26, -30, 52, 60, 3);
    cut(cr, palette::kPaper, 2);
    for (int i = 0; i < 3; ++i) {
      // Each step lifts the mountain by 10 and shifts its peak: the peaks lie at (-10, -6), (-4,
      // -14) and (2, -22). Later ones paint over earlier ones.
      polygon(cr,
              {{-22, 14.0 - i * 10}, {-10.0 + i * 6, -6.0 - i * 8}, {4.0 + i * 6, 14.0 - i * 10}});
      // The share of paper colour grows 0, 0.3, 0.6, so the higher mountains look paler and
      // farther away.
      set_colour(cr, rgb255(70, 130, 90).mix(palette::kPaper, i * 0.3));
      cairo_fill(cr);
    }
    cairo_move_to(cr, -22, 20);
    cairo_curve_to(cr, -4, 14, 6, 26, 22, 18);
    cairo_set_line_width(cr, 2);
    set_colour(cr, rgb255(60, 120, 200));
    cairo_stroke(cr);
    // The rollers come last because they hide the sheet's ends: each spans 3 either side of y =
    // ±32, over the edges at ±30, and is 60 wide against the sheet's 52.
    for (const double y : {-32.0, 32.0}) {
      rounded_rect(cr, -30, y - 3, 60, 6, 3);
      cut(cr, palette::kWoodDark, 1.2);
    }
    cairo_restore(cr);
    return;
  }
  // Feathers in the world's colour, with lighter tips, are what a name gets when none of the tests
  // below matches.
  frame::WingKind kind = frame::WingKind::Feather;
  Colour main = wc, tip = wc.lighter(0.5);
  if (has(name, "转轮")) {
    kind = frame::WingKind::Bat;
    main = rgb255(70, 50, 110);
    tip = rgb255(170, 90, 200);
  } else if (has(name, "刑天")) {
    kind = frame::WingKind::Flame;
    main = rgb255(200, 50, 30);
    tip = rgb255(250, 200, 80);
  } else if (name == "OHH") {
    kind = frame::WingKind::Cloud;
    main = rgb255(150, 150, 160);
    tip = rgb255(240, 240, 244);
  }
  // The grade still follows the name and world even where the colours were fixed above; "刑天"
  // contains "天" and so gains a step.
  frame::wings(cr, kind, main, tip, grade_of(name, world));
}

}  // namespace

// ---- hero layers -------------------------------------------------------------------------------

Bytes paint_hero(const AssetEntry& e, std::string_view hero_name) {
  Canvas c(e.w, e.h);
  frame::enter(c);
  // An empty hero_name falls back on the asset's own name, and a negative index becomes hero 0, so
  // something is always drawn.
  frame::hero_body(c.cr(), std::max(0, hero_index(hero_name.empty() ? e.name : hero_name)));
  return c.png();
}

// Draws the outfit alone, without the body, so it can be laid over the picture from paint_hero.
// There is no fallback to the asset's name here.
Bytes paint_hero_armour(const AssetEntry& e, std::string_view hero_name) {
  Canvas c(e.w, e.h);
  frame::enter(c);
  frame::hero_outfit(c.cr(), std::max(0, hero_index(hero_name)));
  return c.png();
}

Bytes paint_hero_weapon(const AssetEntry& e, std::string_view hero_name) {
  // One clamped index picks both the colours below and the weapon shape, so the two cannot
  // disagree about the hero.
  const int hero = std::max(0, hero_index(hero_name));
  WeaponLook w;
  switch (hero) {
    case 0:  // the gold-banded red staff
      // The values are positional: metal, shaft, accent, grade. Here they give gold metal, a red
      // shaft and gold accents at grade 1.
      w = {palette::kGold, rgb255(196, 40, 30), palette::kGold, 1};
      break;
    case 1:  // the ringed staff
      w = {palette::kGold, rgb255(150, 100, 50), palette::kVermilion, 1};
      break;
    case 2:
      w = {rgb255(214, 220, 228), rgb255(120, 80, 44), rgb255(70, 120, 200), 0};
      break;
    case 3:
      w = {rgb255(220, 228, 236), rgb255(110, 76, 40), palette::kVermilion, 1};
      break;
    default:
      w = {rgb255(226, 232, 240), rgb255(220, 224, 232), palette::kVermilion, 1};
      break;
  }
  Canvas c(e.w, e.h);
  frame::enter(c);
  frame::weapon(c.cr(), frame::hero_weapon_shape(hero), w);
  return c.png();
}

// Works on a bare cairo context: it neither calls frame::enter nor clamps the hero index, so both
// are up to the caller. The body must come first, or it would cover the outfit.
void paint_hero_layers(cairo_t* cr, int hero) {
  frame::hero_body(cr, hero);
  frame::hero_outfit(cr, hero);
}

// ---- worn items --------------------------------------------------------------------------------

namespace {

// Also draws the costume head sprites for paint_frame_sprite. Names are compared whole except for
// the "首级" trophies. Each branch paints from the back forwards, garment before headgear before
// extras, since later shapes cover earlier ones.
void fashion_item(cairo_t* cr, std::string_view name, int world, int owner) {
  const Colour wc = item_world_colour(world);
  // The costumes of the legends replace the armour layer: a garment and headgear.
  if (name == "关羽") {
    // The braces list main colour, second colour, trim, grade and long skirt in that order, as in
    // the other garments here.
    frame::garment(cr, GarmentCut::Robe,
                   {rgb255(40, 130, 80), rgb255(190, 40, 40), palette::kGold, 2, true});
    frame::hat(cr, HatKind::Cap, rgb255(40, 120, 76), palette::kGold);
  } else if (name == "诸葛亮") {
    frame::garment(cr, GarmentCut::Robe,
                   {rgb255(236, 236, 240), rgb255(50, 50, 60), palette::kInk, 2, true});
    frame::hat(cr, HatKind::Scholar, rgb255(60, 70, 90), rgb255(90, 110, 160));
  } else if (name == "张飞") {
    frame::garment(cr, GarmentCut::Plate,
                   {rgb255(50, 50, 60), rgb255(120, 30, 30), rgb255(200, 200, 210), 2, false});
    frame::hat(cr, HatKind::Helmet, rgb255(50, 50, 60), rgb255(190, 40, 40));
  } else if (name == "黄忠") {
    frame::garment(cr, GarmentCut::Plate,
                   {rgb255(214, 170, 60), rgb255(130, 70, 30), palette::kVermilion, 2, false});
    frame::hat(cr, HatKind::Helmet, rgb255(214, 170, 60), rgb255(236, 236, 236));
  } else if (name == "赵云") {
    frame::garment(cr, GarmentCut::Scale,
                   {rgb255(226, 232, 240), rgb255(90, 130, 200), palette::kGold, 2, false});
    frame::hat(cr, HatKind::Helmet, rgb255(236, 240, 246), palette::kVermilion);
  } else if (name == "齐天") {
    frame::garment(cr, GarmentCut::Plate,
                   {palette::kGold, rgb255(200, 40, 30), palette::kVermilion, 3, false});
    frame::hat(cr, HatKind::Crown, palette::kGold, palette::kVermilion);
    // Both plumes sweep the same way rather than mirroring each other: one runs from (56, 14) to
    // (12, 6), the other from (64, 14) to (28, 6).
    for (const double s : {-1.0, 1.0}) {  // the two pheasant plumes
      limb_curve(cr, 60 + s * 4, 14, 40 + s * 6, -4, 20 + s * 8, 6, 2.2, palette::kVermilion, 0.8);
    }
  } else if (name == "黑兜" || name == "黑兜亮") {
    frame::garment(cr, GarmentCut::Robe,
                   {rgb255(34, 34, 44), rgb255(90, 30, 40), rgb255(120, 120, 140), 1, true});
    // The hood is one closed outline: an outer curve from behind the head over the top to the
    // brow, then an inner curve back down, leaving the face open. All points hang off kHeadX and
    // kHeadY, so it follows the head if that moves.
    cairo_move_to(cr, frame::kHeadX - 20, frame::kHeadY + 10);
    cairo_curve_to(cr, frame::kHeadX - 24, frame::kHeadY - 30, frame::kHeadX + 22,
                   frame::kHeadY - 32, frame::kHeadX + 18, frame::kHeadY - 4);
    cairo_line_to(cr, frame::kHeadX + 6, frame::kHeadY - 8);
    cairo_curve_to(cr, frame::kHeadX - 4, frame::kHeadY - 14, frame::kHeadX - 10, frame::kHeadY - 4,
                   frame::kHeadX - 10, frame::kHeadY + 12);
    cairo_close_path(cr);
    cut(cr, rgb255(34, 34, 44), frame::kLine);
    // The only difference between the two names. The glow has to follow the cut, or the dark hood
    // could cover part of it.
    if (name == "黑兜亮") {
      glow(cr, frame::kHeadX + 9, frame::kHeadY, 10, rgb255(250, 60, 60, 0.8));
    }
  } else if (name == "青靛") {
    frame::garment(cr, GarmentCut::Robe,
                   {rgb255(40, 60, 130), rgb255(30, 120, 130), rgb255(200, 200, 220), 2, true});
  } else if (name == "白面头" || name == "猪头") {
    frame::garment(cr, GarmentCut::Plate,
                   {rgb255(236, 236, 244), rgb255(60, 90, 170), palette::kGold, 2, false});
    if (name == "猪头") {
      // Two units wider than the head radius, so the disc covers the head it lands on.
      cairo_arc(cr, frame::kHeadX, frame::kHeadY + 1, frame::kHeadR + 2, 0, 2 * M_PI);
      cut(cr, rgb255(244, 170, 176), frame::kLine);
      cairo_save(cr);
      cairo_translate(cr, frame::kHeadX + 17, frame::kHeadY + 5);
      cairo_scale(cr, 7, 6);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // The scale turns the unit circle into a 7 by 6 ellipse. Restoring before the cut keeps the
      // path but drops the scale, so the outline is drawn at its normal, even width.
      cairo_restore(cr);
      cut(cr, rgb255(234, 160, 166), frame::kLine);
      eye(cr, frame::kHeadX + 7, frame::kHeadY - 3, 2.6, palette::kVermilion);
    }
    // Both names share this helmet; it comes after the pig's face so that it sits on top of it.
    frame::hat(cr, HatKind::Helmet, rgb255(236, 236, 244), rgb255(60, 90, 170));
  } else if (name == "龙女头") {
    frame::garment(cr, GarmentCut::Robe,
                   {rgb255(246, 190, 210), rgb255(120, 180, 230), palette::kGold, 2, true});
    frame::hat(cr, HatKind::Crown, rgb255(120, 200, 230), palette::kVermilion);
  } else if (name == "上善若火") {
    frame::garment(cr, GarmentCut::Kasaya,
                   {rgb255(240, 110, 40), rgb255(180, 30, 20), palette::kGold, 3, true});
    glow(cr, 62, 74, 30, rgb255(255, 140, 40, 0.35));
  } else if (name == "清廷官帽") {
    // A hat and no garment, so whatever armour is worn underneath stays visible. The medal below
    // likewise adds no garment.
    frame::hat(cr, HatKind::Official, rgb255(40, 40, 60), rgb255(200, 40, 40));
  } else if (name == "勋章") {
    polygon(cr, {{58, 52}, {66, 68}, {74, 52}});
    cut(cr, palette::kVermilion, 1.4);
    // Centred 6 below the ribbon's tip at (66, 68) with an outer radius of 8, so the star overlaps
    // the tip and appears to hang from it.
    star(cr, 66, 74, 5, 8, 3.5, -90);
    cut(cr, palette::kGold, 1.4);
  } else if (has(name, "首级")) {
    // Other trophies take the world's colour, varied by name, so that heads from one world can be
    // told apart.
    frame::hat(cr, HatKind::Trophy, has(name, "Vexmor") ? rgb255(90, 90, 100) : vary(wc, name, 0.1),
               rgb255(236, 226, 200));
  } else {
    // Any other costume: a robe in its world's colour and a crown.
    frame::garment(cr, GarmentCut::Robe, garment_look(name, world, owner));
    frame::hat(cr, HatKind::Crown, palette::kGold, wc);
  }
}

}  // namespace

// Draws a worn item (types 0, 1, 4 and 6) on the frame; false for other types.
bool paint_worn_item(Canvas& c, std::string_view name, std::int64_t type, int world, int owner) {
  // frame::enter is called inside each handled case rather than here, so a type that returns false
  // leaves the canvas untouched.
  cairo_t* cr = c.cr();
  switch (type) {
    case data::kTypeArmour:
      frame::enter(c);
      frame::garment(cr, frame::garment_cut_of(name, owner), garment_look(name, world, owner));
      return true;
    case data::kTypeWeapon: {
      frame::enter(c);
      // Used when the name itself doesn't settle the shape: the owner's usual weapon, or a sword
      // when the owner is negative.
      const WeaponShape fallback =
          owner >= 0 ? frame::hero_weapon_shape(owner) : WeaponShape::Sword;
      WeaponLook look = weapon_look(name, world);
      // Set after weapon_look so that it overrides the grade from name and world, even a 0 forced
      // by a humble word.
      if (has(name, "攻")) look.grade = 3;  // the staff in its striking glow
      frame::weapon(cr, frame::weapon_shape_of(name, fallback), look);
      return true;
    }
    case data::kTypeWings:
      frame::enter(c);
      wings_item(cr, name, world);
      return true;
    case data::kTypeFashion:
      frame::enter(c);
      fashion_item(cr, name, world, owner);
      return true;
    default:
      return false;
  }
}

// ---- costume parts and the evil doubles
// ------------------------------------------------------------

namespace {

// Gives the look of a whole figure by name. The first match wins. Most tests accept the key
// anywhere in the name, so variants share one body.
frame::PersonLook legend_body(std::string_view name) {
  if (has(name, "关羽")) {
    return {rgb255(200, 60, 50),
            rgb255(30, 30, 36),
            rgb255(40, 130, 80),
            rgb255(30, 90, 60),
            palette::kGold,
            2,
            true};
  }
  if (has(name, "诸葛")) {
    return {rgb255(246, 220, 190),
            rgb255(30, 30, 36),
            rgb255(236, 236, 240),
            rgb255(60, 60, 70),
            palette::kInk,
            1,
            true};
  }
  if (has(name, "张飞")) {
    return {rgb255(150, 110, 90),
            rgb255(20, 20, 24),
            rgb255(60, 60, 70),
            rgb255(40, 40, 50),
            palette::kVermilion,
            1,
            false};
  }
  if (has(name, "黄忠")) {
    return {rgb255(236, 200, 170),
            rgb255(236, 236, 236),
            rgb255(200, 160, 60),
            rgb255(120, 80, 40),
            palette::kVermilion,
            2,
            false};
  }
  if (has(name, "赵云")) {
    return {rgb255(246, 220, 196),
            rgb255(30, 30, 40),
            rgb255(226, 232, 240),
            rgb255(90, 120, 180),
            palette::kGold,
            0,
            false};
  }
  if (has(name, "青靛")) {
    return {rgb255(90, 110, 200),
            rgb255(200, 60, 50),
            rgb255(40, 60, 130),
            rgb255(30, 40, 90),
            palette::kGold,
            2,
            true};
  }
  if (has(name, "黑兜")) {
    return {rgb255(246, 220, 196),
            rgb255(20, 20, 24),
            rgb255(40, 40, 50),
            rgb255(30, 30, 40),
            rgb255(130, 130, 150),
            0,
            true};
  }
  if (has(name, "齐天")) {
    return {rgb255(250, 214, 168),
            rgb255(178, 112, 48),
            palette::kGold,
            rgb255(170, 40, 30),
            palette::kVermilion,
            0,
            false};
  }
  // Compared whole, like "龙女" below, so the head names "白面头" and "龙女头", which fashion_item
  // handles, do not match.
  if (name == "白面") {
    return {rgb255(250, 240, 236),
            rgb255(20, 20, 28),
            rgb255(236, 236, 244),
            rgb255(60, 90, 170),
            palette::kGold,
            0,
            false};
  }
  if (name == "龙女") {
    return {rgb255(250, 226, 210),
            rgb255(40, 40, 70),
            rgb255(246, 190, 210),
            rgb255(120, 180, 230),
            palette::kGold,
            0,
            true};
  }
  // Unknown names still get a figure, with clothing in the colour family_of gives and a darker
  // shade of it.
  return {rgb255(246, 220, 196),
          rgb255(30, 30, 36),
          family_of(name),
          family_of(name).darker(0.3),
          palette::kGold,
          0,
          false};
}

// A costume extra: banners, ribbons, plumes, a halo or a pile of bones.
void costume_prop(cairo_t* cr, std::string_view name) {
  // Names are matched whole, and any name not listed ends up as the closed scroll.
  if (name == "齐天旗") {
    limb(cr, 30, 116, 30, 6, 3, palette::kWoodDark, 1.2);
    polygon(cr, {{31, 8}, {74, 12}, {66, 32}, {74, 52}, {31, 48}});
    cut(cr, rgb255(220, 60, 40), 2);
    // The text box covers x 34 to 64 and y 14 to 46, which keeps the letters inside the flag and
    // clear of its notch at x = 66.
    draw_text_fit(cr, "齐天", {34, 14, 30, 32}, {.face = Face::Brush, .fill = palette::kGold});
  } else if (name == "飘带") {
    // Each ribbon is 6 wide at the shoulder and narrows to a point at x = 6. The second starts
    // where the first ends, at y = 64, and its tip hangs 16 lower.
    for (int i = 0; i < 2; ++i) {
      cairo_move_to(cr, 56, 58 + i * 6);
      cairo_curve_to(cr, 30, 40 + i * 20, 24, 90 - i * 10, 6, 70 + i * 16);
      cairo_curve_to(cr, 22, 96 - i * 10, 30, 50 + i * 20, 56, 64 + i * 6);
      cairo_close_path(cr);
      cut(cr, i ? rgb255(120, 190, 236, 0.9) : rgb255(246, 180, 210, 0.9), 1.5);
    }
  } else if (name == "骨堆") {
    for (int i = 0; i < 6; ++i) {
      // Two rows of three: x is 20, 34, 48 at y = 100, then 27, 41, 55 at y = 88. The half step of
      // 7 sets the upper row in the gaps of the lower one.
      const double x = 20 + (i % 3) * 14 + (i / 3) * 7, y = 100 - (i / 3) * 12;
      cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
      cut(cr, rgb255(236, 228, 206), 1.4);
      eye(cr, x + 2, y - 1, 1.6);
    }
  } else if (name == "雉鸡翎") {
    for (const double s : {-1.0, 1.0}) {
      limb_curve(cr, 60 + s * 4, 70, 40 + s * 10, 20, 14 + s * 16, 30, 2.6, rgb255(220, 60, 40),
                 0.8);
    }
  } else if (name == "光环") {
    cairo_arc(cr, 62, 60, 40, 0, 2 * M_PI);
    cairo_set_line_width(cr, 6);
    set_colour(cr, palette::kGold.alpha(0.7));
    cairo_stroke(cr);
    glow(cr, 62, 60, 50, rgb255(255, 230, 140, 0.3));
  } else {  // the closed scroll
    cairo_save(cr);
    cairo_translate(cr, 34, 60);
    cairo_rotate(cr, -0.4);
    rounded_rect(cr, -8, -30, 16, 60, 6);
    cut(cr, palette::kPaper.darker(0.1), 2);
    for (const double y : {-30.0, 30.0}) {
      rounded_rect(cr, -11, y - 3, 22, 6, 3);
      cut(cr, palette::kWoodDark, 1.2);
    }
    cairo_restore(cr);
  }
}

}  // namespace

// Draws sprites that live on the hero frame; false for any other sprite.
bool paint_frame_sprite(Canvas& c, std::string_view name) {
  const data::SpriteFacts* f = data::find_sprite(name);
  // An unknown sprite, like a role not handled below, returns before frame::enter, so the canvas
  // is left as it was.
  if (!f) return false;
  cairo_t* cr = c.cr();
  switch (f->role) {
    case data::SpriteRole::CostumeBody:
      frame::enter(c);
      frame::person_body(cr, legend_body(name));
      if (has(name, "齐天")) frame::hat(cr, HatKind::Band, palette::kGold, palette::kVermilion);
      return true;
    case data::SpriteRole::CostumeHead:
      frame::enter(c);
      // Sprites carry no world or owner, so fixed ones are passed: world 2 sets the colour and
      // grade wherever the name has no costume of its own, and -1 means no owner.
      fashion_item(cr, name, 2, -1);
      return true;
    case data::SpriteRole::CostumeProp:
      frame::enter(c);
      costume_prop(cr, name);
      return true;
    case data::SpriteRole::EvilDouble: {
      // The hero in ash and crimson with burning eyes: a whole figure, so it serves as a
      // monster and as the evil costume's armour alike.
      int hero = 0;
      // Separate tests, not a chain: a later match replaces an earlier one, and a name with none
      // of these keys stays hero 0.
      if (has(name, "唐")) hero = 1;
      if (has(name, "八戒")) hero = 2;
      if (has(name, "沙")) hero = 3;
      if (has(name, "白龙")) hero = 4;
      frame::enter(c);
      // Body and garment are gathered in a group and painted onto the canvas as one finished
      // picture.
      cairo_push_group(cr);
      frame::hero_body(cr, hero);
      frame::garment(cr, hero == 1 || hero == 3 ? GarmentCut::Robe : GarmentCut::Plate,
                     {rgb255(70, 66, 76), rgb255(150, 30, 40), rgb255(200, 60, 60), 3,
                      hero == 1 || hero == 3});
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
      // Darken everything but keep the alpha: a purple-grey wash over the figure.
      cairo_push_group(cr);
      // Drawn a second time only for its coverage: cairo_mask reads the alpha of the group, so the
      // black given to the garment never shows.
      frame::hero_body(cr, hero);
      frame::garment(cr, GarmentCut::Plate,
                     {rgb255(0, 0, 0), rgb255(0, 0, 0), rgb255(0, 0, 0), 0, true});
      // Unlike cairo_pop_group_to_source above, this hands the pattern to the caller, hence the
      // destroy after the mask is used.
      cairo_pattern_t* mask = cairo_pop_group(cr);
      // At 0.45 an opaque pixel keeps 55% of its colour: the garment's red of 150 becomes about
      // 101. Where the mask is empty nothing is painted, so the background gets no wash.
      cairo_set_source_rgba(cr, 0.16, 0.1, 0.2, 0.45);
      cairo_mask(cr, mask);
      cairo_pattern_destroy(mask);
      // Comes after the wash, which would otherwise dull the burning eye.
      glow(cr, frame::kHeadX + 8, frame::kHeadY - 1, 7, rgb255(255, 40, 40, 0.9));
      return true;
    }
    case data::SpriteRole::HeroWeapon: {
      frame::enter(c);
      // The last matching key wins, so a name with both "铲" and "杖" becomes a ringed staff; with
      // no key it stays a plain staff.
      WeaponShape shape = WeaponShape::Staff;
      if (has(name, "龙枪")) shape = WeaponShape::Spear;
      if (has(name, "弓")) shape = WeaponShape::Bow;
      if (has(name, "铲")) shape = WeaponShape::Spade;
      if (has(name, "斧")) shape = WeaponShape::Axe;
      if (has(name, "杖")) shape = WeaponShape::RingStaff;
      // Colours and grade are the same for every name, so these weapons differ only in shape.
      frame::weapon(cr, shape, {rgb255(150, 140, 160), rgb255(60, 50, 66), rgb255(200, 40, 50), 3});
      return true;
    }
    default:
      return false;
  }
}

// The costume bodies that are also item names ("白面", "龙女"): drawn as whole figures.
bool paint_costume_item_body(Canvas& c, std::string_view name) {
  // Whole-name test made before frame::enter, so for any other name the caller gets false and an
  // unchanged canvas.
  if (name != "白面" && name != "龙女") return false;
  frame::enter(c);
  frame::person_body(c.cr(), legend_body(name));
  // The same crown colours as "龙女头" in fashion_item; change them together to keep the figure and
  // the headgear alike. "白面" is left without headgear.
  if (name == "龙女")
    frame::hat(c.cr(), HatKind::Crown, rgb255(120, 200, 230), palette::kVermilion);
  return true;
}

}  // namespace vk::forge
