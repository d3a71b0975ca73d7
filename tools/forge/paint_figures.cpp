// Hero figures ("hero:<hero>") and their plain armour and weapon layers ("hero_armour:<hero>",
// "hero_weapon:<hero>").  All three share one frame: a figure standing with its feet on the
// bottom edge, facing right, the front hand at kHand.  The layers are transparent apart from
// their own shape, so body, armour and weapon stack into one picture.
#include <algorithm>
#include <cmath>
#include <string>

#include "paint.h"

namespace vk::forge {

namespace {

// Figure geometry in a 120 x 120 frame; other frame sizes scale it.
constexpr double kFrame = 120;
constexpr double kHeadX = 60, kHeadY = 28, kHeadR = 13;
constexpr double kTorsoTop = 43, kTorsoBottom = 80, kTorsoL = 46, kTorsoR = 74;
constexpr double kHandX = 82, kHandY = 70;
constexpr double kLine = 1.6;

struct Look {
  Colour robe, trim, skin;
  bool long_robe;
};

Look look_of(int hero, std::string_view name) {
  switch (hero) {
    case 0:  // the monkey: orange tunic, golden fur
      return {rgb255(214, 84, 40), palette::kGold, rgb255(206, 156, 92), false};
    case 1:  // the monk: saffron robe to the feet
      return {rgb255(226, 150, 40), palette::kVermilion, rgb255(246, 214, 178), true};
    case 2:  // the pig: dark robe, pink face
      return {rgb255(70, 70, 96), rgb255(200, 160, 80), rgb255(238, 168, 172), false};
    case 3:  // the river ogre: deep blue robe, blue-grey skin
      return {rgb255(40, 78, 120), rgb255(168, 60, 50), rgb255(150, 170, 180), true};
    case 4:  // the dragon prince: white robe with blue trim
      return {rgb255(236, 238, 244), rgb255(60, 120, 200), rgb255(244, 218, 190), false};
    default: {
      const Colour fam = family_of(name);
      return {fam, fam.darker(0.35), rgb255(240, 208, 176), false};
    }
  }
}

void scale_to_frame(Canvas& c) {
  cairo_scale(c.cr(), c.w() / kFrame, c.h() / kFrame);
}

void head(cairo_t* cr, int hero, const Look& look) {
  // Ears or hair behind the face.
  if (hero == 2) {  // big pig ears
    cairo_move_to(cr, kHeadX - 8, kHeadY - 8);
    cairo_line_to(cr, kHeadX - 22, kHeadY - 2);
    cairo_line_to(cr, kHeadX - 6, kHeadY + 6);
    cairo_close_path(cr);
    fill_and_ink(cr, look.skin.darker(0.1), kLine);
  }
  if (hero == 4) {  // topknot
    cairo_arc(cr, kHeadX - 3, kHeadY - kHeadR - 2, 5, 0, 2 * M_PI);
    fill_and_ink(cr, palette::kInk, kLine);
  }
  cairo_arc(cr, kHeadX, kHeadY, kHeadR, 0, 2 * M_PI);
  fill_and_ink(cr, look.skin, kLine);
  if (hero == 0) {  // golden headband
    cairo_move_to(cr, kHeadX - kHeadR + 1, kHeadY - 5);
    cairo_line_to(cr, kHeadX + kHeadR - 1, kHeadY - 5);
    cairo_set_line_width(cr, 3);
    set_colour(cr, palette::kGold.darker(0.1));
    cairo_stroke(cr);
  }
  if (hero == 2) {  // snout facing right
    cairo_arc(cr, kHeadX + kHeadR - 1, kHeadY + 4, 5, 0, 2 * M_PI);
    fill_and_ink(cr, look.skin.darker(0.05), kLine);
  }
  if (hero == 3) {  // red beard
    cairo_move_to(cr, kHeadX - 4, kHeadY + 8);
    cairo_curve_to(cr, kHeadX, kHeadY + 20, kHeadX + 12, kHeadY + 16, kHeadX + 12, kHeadY + 6);
    fill_and_ink(cr, look.trim, kLine);
  }
  // The eye on the right: the figure faces right.
  cairo_arc(cr, kHeadX + 6, kHeadY - 1, 1.8, 0, 2 * M_PI);
  set_colour(cr, palette::kInk);
  cairo_fill(cr);
}

}  // namespace

Bytes paint_hero(const AssetEntry& e, std::string_view hero_name) {
  const int hero = hero_index(hero_name);
  const Look look = look_of(hero, hero_name.empty() ? e.name : hero_name);
  Canvas c(e.w, e.h);
  scale_to_frame(c);
  cairo_t* cr = c.cr();
  // Tail of the monkey, behind everything.
  if (hero == 0) {
    cairo_move_to(cr, kTorsoL + 2, kTorsoBottom - 6);
    cairo_curve_to(cr, 22, 86, 18, 60, 30, 52);
    cairo_set_line_width(cr, 4);
    set_colour(cr, palette::kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.2);
    set_colour(cr, look.skin);
    cairo_stroke(cr);
  }
  // Back arm.
  cairo_move_to(cr, kTorsoL + 4, kTorsoTop + 6);
  cairo_line_to(cr, kTorsoL - 4, kTorsoBottom - 8);
  cairo_set_line_width(cr, 7);
  set_colour(cr, palette::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  set_colour(cr, look.robe.darker(0.2));
  cairo_stroke(cr);
  // Legs, or the hem of a long robe; the feet stand on the bottom edge.
  if (look.long_robe) {
    cairo_move_to(cr, kTorsoL, kTorsoBottom - 2);
    cairo_line_to(cr, kTorsoL - 8, 116);
    cairo_line_to(cr, kTorsoR + 8, 116);
    cairo_line_to(cr, kTorsoR, kTorsoBottom - 2);
    cairo_close_path(cr);
    fill_and_ink(cr, look.robe.darker(0.08), kLine);
    cairo_rectangle(cr, kTorsoL - 8, 110, kTorsoR - kTorsoL + 16, 6);
    fill_and_ink(cr, look.trim, kLine);
  } else {
    for (const double x : {kTorsoL + 4.0, kTorsoR - 13.0}) {
      rounded_rect(cr, x, kTorsoBottom - 4, 9, 116 - kTorsoBottom, 3);
      fill_and_ink(cr, look.robe.darker(0.25), kLine);
    }
  }
  for (const double x : {kTorsoL + 2.0, kTorsoR - 15.0}) {  // shoes, pointing right
    rounded_rect(cr, x, 113, 16, 6, 2.5);
    fill_and_ink(cr, palette::kInk.lighter(0.1), 1.0);
  }
  // Torso with a belt.
  rounded_rect(cr, kTorsoL, kTorsoTop, kTorsoR - kTorsoL, kTorsoBottom - kTorsoTop, 7);
  fill_and_ink(cr, look.robe, kLine);
  cairo_rectangle(cr, kTorsoL, kTorsoBottom - 12, kTorsoR - kTorsoL, 5);
  fill_and_ink(cr, look.trim, 1.0);
  // The hero's first character on the chest.
  const std::string mark = utf8_chars(hero_name.empty() ? e.name : hero_name).front();
  draw_text_fit(cr, mark, {kTorsoL + 5, kTorsoTop + 4, kTorsoR - kTorsoL - 10, 20},
                {.face = Face::Brush, .fill = text_on(look.robe)});
  head(cr, hero, look);
  // Front arm reaching to the hand that holds the weapon.
  cairo_move_to(cr, kTorsoR - 6, kTorsoTop + 6);
  cairo_line_to(cr, kHandX, kHandY);
  cairo_set_line_width(cr, 7);
  set_colour(cr, palette::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 4);
  set_colour(cr, look.robe);
  cairo_stroke(cr);
  cairo_arc(cr, kHandX, kHandY, 3.6, 0, 2 * M_PI);
  fill_and_ink(cr, look.skin, 1.2);
  return c.png();
}

// The plain armour: a pale breastplate with shoulder guards and the hero's mark.
Bytes paint_hero_armour(const AssetEntry& e, std::string_view hero_name) {
  const int hero = hero_index(hero_name);
  const Colour plate = rgb255(226, 230, 236);
  const Colour edge = hero >= 0 ? hero_colour(hero) : family_of(e.name);
  Canvas c(e.w, e.h);
  scale_to_frame(c);
  cairo_t* cr = c.cr();
  rounded_rect(cr, kTorsoL - 1, kTorsoTop + 2, kTorsoR - kTorsoL + 2, 28, 6);
  fill_and_ink(cr, plate, kLine);
  for (const double x : {kTorsoL - 3.0, kTorsoR - 9.0}) {
    rounded_rect(cr, x, kTorsoTop - 1, 12, 9, 4);
    fill_and_ink(cr, plate.darker(0.08), kLine);
  }
  cairo_move_to(cr, kTorsoL + 2, kTorsoTop + 26);
  cairo_line_to(cr, kTorsoR - 2, kTorsoTop + 26);
  cairo_set_line_width(cr, 3);
  set_colour(cr, edge);
  cairo_stroke(cr);
  const std::string mark = utf8_chars(hero_name.empty() ? e.name : hero_name).front();
  draw_text_fit(cr, mark, {kTorsoL + 7, kTorsoTop + 6, kTorsoR - kTorsoL - 14, 17},
                {.face = Face::Brush, .fill = edge.darker(0.2)});
  return c.png();
}

// The plain weapon, held upright in the front hand: staff, ringed staff, rake, crescent spade
// or spear by hero.
Bytes paint_hero_weapon(const AssetEntry& e, std::string_view hero_name) {
  const int hero = hero_index(hero_name);
  const Colour metal = rgb255(222, 226, 232);
  const Colour accent = hero >= 0 ? hero_colour(hero) : family_of(e.name);
  Canvas c(e.w, e.h);
  scale_to_frame(c);
  cairo_t* cr = c.cr();
  const double top = 12, bottom = 114;
  // The shaft through the hand.
  cairo_move_to(cr, kHandX, top + 8);
  cairo_line_to(cr, kHandX, bottom);
  cairo_set_line_width(cr, 6);
  set_colour(cr, palette::kInk);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3.4);
  set_colour(cr, hero == 0 ? metal : palette::kWood.lighter(0.2));
  cairo_stroke(cr);
  switch (hero) {
    case 0:  // staff with coloured caps at both ends
      for (const double y : {top + 6, bottom - 8}) {
        rounded_rect(cr, kHandX - 3.5, y - 4, 7, 10, 2);
        fill_and_ink(cr, accent, 1.2);
      }
      break;
    case 1:  // ringed staff: a loop with rings on top
      cairo_arc(cr, kHandX, top + 4, 8, 0, 2 * M_PI);
      cairo_set_line_width(cr, 2.5);
      set_colour(cr, palette::kGold.darker(0.2));
      cairo_stroke(cr);
      for (const double dx : {-7.0, 7.0}) {
        cairo_arc(cr, kHandX + dx, top + 12, 3, 0, 2 * M_PI);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
      break;
    case 2:  // rake: a head of teeth facing right
      cairo_rectangle(cr, kHandX - 2, top, 6, 18);
      fill_and_ink(cr, metal, 1.2);
      for (int t = 0; t < 5; ++t) {
        cairo_rectangle(cr, kHandX + 4, top + 1.5 + t * 3.4, 9, 1.8);
        fill_and_ink(cr, metal, 0.8);
      }
      break;
    case 3:  // crescent spade
      cairo_move_to(cr, kHandX - 9, top + 2);
      cairo_curve_to(cr, kHandX - 6, top + 14, kHandX + 6, top + 14, kHandX + 9, top + 2);
      cairo_line_to(cr, kHandX, top + 16);
      cairo_close_path(cr);
      fill_and_ink(cr, metal, 1.2);
      break;
    default:  // spear head with a tassel
      cairo_move_to(cr, kHandX, top - 6);
      cairo_line_to(cr, kHandX + 5, top + 8);
      cairo_line_to(cr, kHandX, top + 12);
      cairo_line_to(cr, kHandX - 5, top + 8);
      cairo_close_path(cr);
      fill_and_ink(cr, metal, 1.2);
      cairo_arc(cr, kHandX - 3, top + 15, 3.5, 0, 2 * M_PI);
      fill_and_ink(cr, accent, 1.0);
      break;
  }
  return c.png();
}

}  // namespace vk::forge
