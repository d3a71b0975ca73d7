// The shared hero frame (120 x 120, feet on the bottom edge, facing right) and the pieces that
// are drawn on it: bodies, garments, held weapons, wings and headgear.  Hero layers, worn items,
// costume parts and the evil doubles all use this one geometry, so any body, armour, fashion and
// weapon stack into one figure.
#pragma once

#include <string_view>

#include "kit.h"
#include "style.h"

namespace vk::forge::frame {

// Geometry in frame units (120 per side).
inline constexpr double kSize = 120;
inline constexpr double kGround = 117.5;
inline constexpr double kHeadX = 63, kHeadY = 35, kHeadR = 17;
inline constexpr double kNeckY = 51;
inline constexpr double kShoulderY = 57;
inline constexpr double kWaistY = 84;
inline constexpr double kTorsoL = 46, kTorsoR = 76;
inline constexpr double kHandX = 87, kHandY = 75;  // the front hand: weapons are held here
inline constexpr double kBackHandX = 41, kBackHandY = 80;
inline constexpr double kWeaponTilt = 0.42;  // sin of the weapon's lean forward
inline constexpr double kLine = 2.0;         // ink outline
// How `enter` places the figure: scaled about the head's line at the ground, then moved left.
inline constexpr double kFigureScale = 1.08;
inline constexpr double kFigureShift = 5.4;

// Scales the canvas so that frame units map onto it.
void enter(Canvas& c);

// Hero bodies: index into the hero table (0 to 4).
void hero_body(cairo_t* cr, int hero);
// The hero's plain outfit ("：白装").
void hero_outfit(cairo_t* cr, int hero);

enum class WeaponShape {
  Staff,
  RingStaff,
  Rake,
  Spade,
  Spear,
  Sword,
  Blade,
  Halberd,
  Hammer,
  Axe,
  Bow,
  Trident,
  Scythe,
  OrbStaff
};
// The plain weapon of a hero.
WeaponShape hero_weapon_shape(int hero);
// The shape a weapon name asks for; `fallback` when the name says nothing.
WeaponShape weapon_shape_of(std::string_view name, WeaponShape fallback);
struct WeaponLook {
  Colour metal;   // blade or head
  Colour shaft;   // handle
  Colour accent;  // tassels, gems, bands
  int grade = 0;  // 0 plain .. 3 ornate: more trim, a glow
};
void weapon(cairo_t* cr, WeaponShape shape, const WeaponLook& look);

enum class GarmentCut { Plate, Robe, Kasaya, Scale, Shell, Light };
GarmentCut garment_cut_of(std::string_view name, int owner_hero);
struct GarmentLook {
  Colour main, second, trim;
  int grade = 0;
  bool long_skirt = false;
};
void garment(cairo_t* cr, GarmentCut cut, const GarmentLook& look);

// Wings behind the shoulders.
enum class WingKind { Feather, Bat, Flame, Cloud };
void wings(cairo_t* cr, WingKind kind, const Colour& main, const Colour& tip, int grade);

// Headgear on the head: a crown, a helmet, a cap or a mask.
enum class HatKind { Crown, Helmet, Cap, Scholar, Band, Official, Trophy };
void hat(cairo_t* cr, HatKind kind, const Colour& main, const Colour& trim);

// A complete human figure for the costume bodies and the heaven's heroes of legend:
// face colour, beard, hair.
struct PersonLook {
  Colour skin, hair, robe, robe2, trim;
  int beard = 0;  // 0 none, 1 short, 2 long flowing
  bool long_robe = false;
};
void person_body(cairo_t* cr, const PersonLook& look);

}  // namespace vk::forge::frame
