// The hero frame and the pieces drawn on it (see figure.h).
#include "figure.h"

#include <algorithm>
#include <cmath>

namespace vk::forge::frame {

namespace {

constexpr double L = kLine;

Colour skin_tone() {
  return rgb255(246, 212, 176);
}

// The weapon axis: through the front hand, leaning forward.
struct Axis {
  double ux, uy;  // unit vector towards the tip
  double px(double t) const { return kHandX + ux * t; }
  double py(double t) const { return kHandY + uy * t; }
};
const Axis kAxis{kWeaponTilt, -std::sqrt(1 - kWeaponTilt * kWeaponTilt)};

// Legs, feet and the back arm: shared by every body.
void legs(cairo_t* cr, const Colour& trousers, const Colour& shoes, bool long_robe) {
  if (!long_robe) {
    limb(cr, 55, 84, 51, 112, 9, trousers.darker(0.12), L);
    limb(cr, 67, 84, 71, 112, 9, trousers, L);
  }
  ellipse(cr, 53, 114.5, 8, 3.6);
  cut(cr, shoes.darker(0.1), L);
  ellipse(cr, 74, 114.5, 8.5, 3.8);
  cut(cr, shoes, L);
}

void back_arm(cairo_t* cr, const Colour& sleeve, const Colour& hand) {
  limb_curve(cr, 50, 60, 40, 68, kBackHandX, kBackHandY, 8, sleeve.darker(0.15), L);
  cairo_arc(cr, kBackHandX, kBackHandY, 4, 0, 2 * M_PI);
  cut(cr, hand.darker(0.08), 1.4);
}

void front_arm(cairo_t* cr, const Colour& sleeve, const Colour& hand) {
  limb_curve(cr, 72, 60, 82, 62, kHandX - 2, kHandY - 3, 8, sleeve, L);
  cairo_arc(cr, kHandX, kHandY, 4.6, 0, 2 * M_PI);
  cut(cr, hand, 1.5);
}

void torso_base(cairo_t* cr, const Colour& c, bool long_robe) {
  cairo_move_to(cr, kTorsoL + 2, kShoulderY - 4);
  cairo_curve_to(cr, 52, kNeckY, 70, kNeckY, kTorsoR - 2, kShoulderY - 4);
  cairo_line_to(cr, kTorsoR + 1, kWaistY);
  if (long_robe) {
    cairo_line_to(cr, kTorsoR + 8, 112);
    cairo_curve_to(cr, 70, 115, 52, 115, kTorsoL - 8, 112);
  } else {
    cairo_line_to(cr, kTorsoR + 2, 92);
    cairo_line_to(cr, kTorsoL - 2, 92);
  }
  cairo_line_to(cr, kTorsoL - 1, kWaistY);
  cairo_close_path(cr);
  cut(cr, c, L);
}

void head_disc(cairo_t* cr, double cx, double cy, double r, const Colour& c) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cut(cr, c, L);
}

void mouth(cairo_t* cr, double x, double y, double w) {
  cairo_move_to(cr, x - w / 2, y);
  cairo_curve_to(cr, x - w / 4, y + w / 3, x + w / 4, y + w / 3, x + w / 2, y - w / 6);
  cairo_set_line_width(cr, 1.2);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
}

// ---- the five heroes -------------------------------------------------------------------------

void monkey(cairo_t* cr) {
  const Colour fur = rgb255(178, 112, 48), face = rgb255(250, 214, 168);
  // Tail curling up behind.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 48, 88);
  cairo_curve_to(cr, 20, 96, 10, 70, 24, 58);
  cairo_curve_to(cr, 30, 52, 36, 58, 30, 62);
  inked_stroke(cr, 7, 4, fur);
  back_arm(cr, fur, face);
  legs(cr, fur.darker(0.1), rgb255(60, 40, 30), false);
  torso_base(cr, fur, false);
  // Head: fur disc, ear, heart-shaped face towards the right.
  cairo_arc(cr, kHeadX - 15, kHeadY + 2, 6, 0, 2 * M_PI);
  cut(cr, face.darker(0.1), L);
  head_disc(cr, kHeadX, kHeadY, kHeadR, fur);
  cairo_move_to(cr, kHeadX + 1, kHeadY - 7);
  cairo_curve_to(cr, kHeadX + 8, kHeadY - 14, kHeadX + 19, kHeadY - 8, kHeadX + 15, kHeadY + 2);
  cairo_curve_to(cr, kHeadX + 18, kHeadY + 12, kHeadX + 6, kHeadY + 17, kHeadX - 2, kHeadY + 10);
  cairo_curve_to(cr, kHeadX - 6, kHeadY + 2, kHeadX - 5, kHeadY - 6, kHeadX + 1, kHeadY - 7);
  cairo_close_path(cr);
  cut(cr, face, 1.2);
  // Fur tufts on the crown.
  for (int i = 0; i < 3; ++i) {
    const double x = kHeadX - 9 + i * 7;
    polygon(cr, {{x - 4, kHeadY - 14}, {x, kHeadY - 23 + i}, {x + 4, kHeadY - 14}});
    cut(cr, fur, 1.4);
  }
  // The golden headband with its ring.
  cairo_move_to(cr, kHeadX - 16, kHeadY - 6);
  cairo_curve_to(cr, kHeadX - 4, kHeadY - 11, kHeadX + 8, kHeadY - 11, kHeadX + 16, kHeadY - 5);
  inked_stroke(cr, 5, 3, palette::kGold);
  eye(cr, kHeadX + 8, kHeadY - 1, 3.2, rgb255(200, 60, 20));
  cairo_arc(cr, kHeadX + 15, kHeadY + 5, 1.1, 0, 2 * M_PI);
  set_colour(cr, palette::kInk);
  cairo_fill(cr);
  mouth(cr, kHeadX + 9, kHeadY + 9, 7);
  front_arm(cr, fur, face);
}

void monk(cairo_t* cr) {
  const Colour skin = skin_tone(), robe = rgb255(236, 196, 92);
  back_arm(cr, robe, skin);
  legs(cr, robe, rgb255(110, 70, 40), true);
  torso_base(cr, robe, true);
  cairo_arc(cr, kHeadX - 15, kHeadY + 3, 4.5, 0, 2 * M_PI);  // long earlobe
  cut(cr, skin.darker(0.05), L);
  head_disc(cr, kHeadX, kHeadY, kHeadR - 1, skin);
  // The five-leaf crown of the master.
  for (int i = 0; i < 5; ++i) {
    const double x = kHeadX - 13 + i * 6.5;
    cairo_move_to(cr, x - 4, kHeadY - 10);
    cairo_curve_to(cr, x - 4, kHeadY - 22, x + 4, kHeadY - 22, x + 4, kHeadY - 10);
    cairo_close_path(cr);
    cut(cr, i == 2 ? palette::kVermilion : palette::kGold, 1.3);
  }
  stroke_line(cr, kHeadX - 16, kHeadY - 9, kHeadX + 15, kHeadY - 9, 3, palette::kGold.darker(0.3));
  // Calm closed eye, a mark on the brow, a small smile.
  cairo_move_to(cr, kHeadX + 4, kHeadY);
  cairo_curve_to(cr, kHeadX + 6, kHeadY + 3, kHeadX + 10, kHeadY + 3, kHeadX + 12, kHeadY);
  cairo_set_line_width(cr, 1.6);
  set_colour(cr, palette::kInk);
  cairo_stroke(cr);
  cairo_arc(cr, kHeadX + 8, kHeadY - 5, 1.4, 0, 2 * M_PI);
  set_colour(cr, palette::kVermilion);
  cairo_fill(cr);
  cairo_arc(cr, kHeadX + 8, kHeadY + 7, 2.6, 0, 2 * M_PI);
  set_colour(cr, rgb255(240, 150, 140, 0.6));
  cairo_fill(cr);
  mouth(cr, kHeadX + 12, kHeadY + 10, 4);
  front_arm(cr, robe, skin);
}

void pig(cairo_t* cr) {
  const Colour skin = rgb255(244, 170, 176), robe = rgb255(54, 62, 92);
  back_arm(cr, robe, skin);
  legs(cr, robe.darker(0.2), rgb255(40, 36, 40), false);
  // A round belly.
  torso_base(cr, robe, false);
  ellipse(cr, 63, 76, 16, 14);
  cut(cr, skin.lighter(0.15), L);
  // Big head, a drooping ear, the snout to the right.
  head_disc(cr, kHeadX - 1, kHeadY + 1, kHeadR + 2, skin);
  cairo_move_to(cr, kHeadX - 8, kHeadY - 12);
  cairo_curve_to(cr, kHeadX - 24, kHeadY - 14, kHeadX - 26, kHeadY + 6, kHeadX - 14, kHeadY + 10);
  cairo_curve_to(cr, kHeadX - 12, kHeadY + 2, kHeadX - 8, kHeadY - 4, kHeadX - 8, kHeadY - 12);
  cairo_close_path(cr);
  cut(cr, skin.darker(0.1), L);
  ellipse(cr, kHeadX + 17, kHeadY + 5, 7, 6);
  cut(cr, skin.darker(0.06), L);
  for (const double dy : {2.5, 7.5}) {
    ellipse(cr, kHeadX + 20, kHeadY + dy, 1.4, 1.8);
    set_colour(cr, palette::kInk);
    cairo_fill(cr);
  }
  // A black cap.
  cairo_move_to(cr, kHeadX - 14, kHeadY - 10);
  cairo_curve_to(cr, kHeadX - 8, kHeadY - 24, kHeadX + 10, kHeadY - 24, kHeadX + 14, kHeadY - 11);
  cairo_close_path(cr);
  cut(cr, rgb255(40, 40, 48), L);
  eye(cr, kHeadX + 7, kHeadY - 3, 2.6);
  mouth(cr, kHeadX + 12, kHeadY + 13, 6);
  front_arm(cr, robe, skin);
}

void sandy(cairo_t* cr) {
  const Colour skin = rgb255(132, 164, 176), hair = rgb255(196, 64, 44), robe = rgb255(60, 110, 90);
  back_arm(cr, skin, skin);
  legs(cr, robe.darker(0.2), rgb255(60, 46, 36), true);
  torso_base(cr, robe, true);
  // Wild red hair behind the head: a spiky mane.
  cairo_move_to(cr, kHeadX + 8, kHeadY - 14);
  for (int i = 0; i <= 8; ++i) {
    const double a = M_PI * (1.45 - 0.11 * i);  // from the crown round to the nape
    const double r_out = 27 - (i % 2) * 9;
    cairo_line_to(cr, kHeadX - 3 + r_out * std::cos(a), kHeadY + 2 + r_out * std::sin(a));
  }
  cairo_line_to(cr, kHeadX - 6, kHeadY + 14);
  cairo_close_path(cr);
  cut(cr, hair, L);
  head_disc(cr, kHeadX, kHeadY, kHeadR - 1, skin);
  // The beard, jutting forward.
  cairo_move_to(cr, kHeadX - 4, kHeadY + 8);
  cairo_curve_to(cr, kHeadX, kHeadY + 26, kHeadX + 14, kHeadY + 24, kHeadX + 18, kHeadY + 12);
  cairo_line_to(cr, kHeadX + 10, kHeadY + 12);
  cairo_close_path(cr);
  cut(cr, hair, 1.5);
  // Heavy brow, round eye.
  stroke_line(cr, kHeadX + 2, kHeadY - 7, kHeadX + 15, kHeadY - 4, 3, hair.darker(0.3));
  eye(cr, kHeadX + 9, kHeadY - 1, 3.4, rgb255(220, 160, 30));
  front_arm(cr, skin, skin);
}

void dragon(cairo_t* cr) {
  const Colour skin = skin_tone(), robe = rgb255(240, 242, 248), hair = rgb255(30, 32, 44);
  back_arm(cr, robe, skin);
  legs(cr, rgb255(200, 210, 228), rgb255(60, 80, 120), false);
  torso_base(cr, robe, false);
  // Hair flowing behind, a topknot with a blue ribbon, two small horns.
  cairo_move_to(cr, kHeadX - 12, kHeadY - 10);
  cairo_curve_to(cr, kHeadX - 30, kHeadY, kHeadX - 26, kHeadY + 22, kHeadX - 16, kHeadY + 26);
  cairo_line_to(cr, kHeadX - 6, kHeadY + 8);
  cairo_close_path(cr);
  cut(cr, hair, L);
  for (const double dx : {-6.0, 5.0}) {
    cairo_move_to(cr, kHeadX + dx - 2, kHeadY - 14);
    cairo_curve_to(cr, kHeadX + dx - 2, kHeadY - 22, kHeadX + dx + 6, kHeadY - 26, kHeadX + dx + 8,
                   kHeadY - 27);
    cairo_curve_to(cr, kHeadX + dx + 4, kHeadY - 20, kHeadX + dx + 3, kHeadY - 17, kHeadX + dx + 3,
                   kHeadY - 13);
    cairo_close_path(cr);
    cut(cr, rgb255(236, 220, 150), 1.3);
  }
  head_disc(cr, kHeadX, kHeadY, kHeadR - 1, skin);
  cairo_move_to(cr, kHeadX - 16, kHeadY + 2);
  cairo_curve_to(cr, kHeadX - 16, kHeadY - 20, kHeadX + 14, kHeadY - 22, kHeadX + 16, kHeadY - 4);
  cairo_curve_to(cr, kHeadX + 6, kHeadY - 10, kHeadX - 4, kHeadY - 8, kHeadX - 8, kHeadY + 4);
  cairo_close_path(cr);
  cut(cr, hair, L);
  cairo_arc(cr, kHeadX - 4, kHeadY - 18, 5, 0, 2 * M_PI);
  cut(cr, hair, L);
  stroke_line(cr, kHeadX - 8, kHeadY - 16, kHeadX - 16, kHeadY - 10, 2.4, rgb255(70, 130, 220));
  eye(cr, kHeadX + 8, kHeadY, 3.0, rgb255(40, 90, 190));
  stroke_line(cr, kHeadX + 4, kHeadY - 6, kHeadX + 13, kHeadY - 7, 1.6, palette::kInk);
  mouth(cr, kHeadX + 11, kHeadY + 9, 4);
  front_arm(cr, robe, skin);
}

}  // namespace

void enter(Canvas& c) {
  cairo_scale(c.cr(), c.w() / kSize, c.h() / kSize);
  // The figure stands a little taller than the frame's geometry and a little left of its middle,
  // feet still on the ground line: the hero's 300-pixel picture, which the HUD draws at (-70, 0),
  // then has its head inside the player panel's round medallion.
  cairo_translate(c.cr(), kHeadX - kFigureShift, kGround);
  cairo_scale(c.cr(), kFigureScale, kFigureScale);
  cairo_translate(c.cr(), -kHeadX, -kGround);
}

void hero_body(cairo_t* cr, int hero) {
  ground_shadow(cr, 62, 116, 30, 4, 0.35);
  switch (hero) {
    case 0:
      monkey(cr);
      break;
    case 1:
      monk(cr);
      break;
    case 2:
      pig(cr);
      break;
    case 3:
      sandy(cr);
      break;
    default:
      dragon(cr);
      break;
  }
}

// ---- garments --------------------------------------------------------------------------------

namespace {

// The outline of a garment: shoulders to the hem.  `hem` is the lowest point.
void garment_path(cairo_t* cr, double hem, double flare) {
  cairo_move_to(cr, kTorsoL, kShoulderY - 3);
  cairo_curve_to(cr, 52, kNeckY - 1, 70, kNeckY - 1, kTorsoR, kShoulderY - 3);
  cairo_line_to(cr, kTorsoR + 2, kWaistY);
  cairo_line_to(cr, kTorsoR + 2 + flare, hem);
  cairo_curve_to(cr, 70, hem + 2, 54, hem + 2, kTorsoL - 2 - flare, hem);
  cairo_line_to(cr, kTorsoL - 2, kWaistY);
  cairo_close_path(cr);
}

void shoulder_pads(cairo_t* cr, const Colour& c, int grade) {
  for (const double x : {kTorsoL - 1.0, kTorsoR - 3.0}) {
    cairo_move_to(cr, x - 7, kShoulderY + 6);
    cairo_curve_to(cr, x - 8, kShoulderY - 8, x + 10, kShoulderY - 10, x + 11, kShoulderY + 4);
    cairo_curve_to(cr, x + 6, kShoulderY + 2, x - 2, kShoulderY + 3, x - 7, kShoulderY + 6);
    cairo_close_path(cr);
    cut(cr, x < 60 ? c.darker(0.15) : c, L);
    if (grade >= 2) {
      cairo_arc(cr, x + 2, kShoulderY - 2, 1.8, 0, 2 * M_PI);
      set_colour(cr, palette::kGold.lighter(0.3));
      cairo_fill(cr);
    }
  }
}

void belt(cairo_t* cr, const Colour& c, const Colour& buckle) {
  cairo_rectangle(cr, kTorsoL - 2, kWaistY - 4, kTorsoR - kTorsoL + 4, 6);
  cut(cr, c, 1.4);
  cairo_arc(cr, 66, kWaistY - 1, 3.6, 0, 2 * M_PI);
  cut(cr, buckle, 1.2);
}

}  // namespace

GarmentCut garment_cut_of(std::string_view n, int owner) {
  if (has_any(n, {"袈裟", "教皇", "旃檀", "残昼"})) return GarmentCut::Kasaya;
  if (has(n, "壳")) return GarmentCut::Shell;
  if (has_any(n, {"鳞", "麟", "龙铠", "龙甲", "天龙"})) return GarmentCut::Scale;
  if (has_any(n, {"袍", "衣", "裳", "衫", "犹绝"})) return GarmentCut::Robe;
  if (has_any(n, {"轻甲", "胸甲"})) return GarmentCut::Light;
  if (has_any(n, {"甲", "铠", "凯", "金刚", "战", "狱"})) {
    return GarmentCut::Plate;
  }
  switch (owner) {
    case 1:
      return GarmentCut::Kasaya;
    case 3:
      return GarmentCut::Robe;
    case 4:
      return GarmentCut::Scale;
    default:
      return GarmentCut::Plate;
  }
}

void garment(cairo_t* cr, GarmentCut cut_kind, const GarmentLook& g) {
  const double hem = g.long_skirt ? 111 : 98;
  switch (cut_kind) {
    case GarmentCut::Robe:
    case GarmentCut::Kasaya: {
      garment_path(cr, g.long_skirt || cut_kind == GarmentCut::Kasaya ? 112 : 104, 6);
      cut(cr, g.main, L);
      // Crossed collar.
      cairo_move_to(cr, 54, kNeckY + 1);
      cairo_line_to(cr, 66, kWaistY - 4);
      cairo_line_to(cr, 72, kNeckY + 2);
      cairo_set_line_width(cr, 3.2);
      set_colour(cr, g.trim);
      cairo_stroke(cr);
      if (cut_kind == GarmentCut::Kasaya) {
        // The patchwork sash over one shoulder.
        polygon(cr, {{kTorsoL - 1, kShoulderY - 2},
                     {kTorsoL + 8, kShoulderY - 6},
                     {kTorsoR + 6, 106},
                     {kTorsoR - 6, 110}});
        cut(cr, g.second, 1.6);
        for (int i = 1; i < 5; ++i) {
          const double t = i / 5.0;
          stroke_line(cr, kTorsoL - 1 + t * (kTorsoR - 6 - kTorsoL + 1),
                      kShoulderY - 2 + t * (110 - kShoulderY + 2),
                      kTorsoL + 8 + t * (kTorsoR + 6 - kTorsoL - 8),
                      kShoulderY - 6 + t * (106 - kShoulderY + 6), 1.6, g.trim);
        }
      } else {
        belt(cr, g.second, g.trim);
      }
      // Wide sleeves over the shoulders.
      for (const double x : {kTorsoL + 1.0, kTorsoR - 1.0}) {
        cairo_move_to(cr, x - 6, kShoulderY - 2);
        cairo_curve_to(cr, x - 10, kShoulderY + 14, x + 2, kShoulderY + 18, x + 8, kShoulderY + 10);
        cairo_line_to(cr, x + 4, kShoulderY - 4);
        cairo_close_path(cr);
        cut(cr, x < 60 ? g.main.darker(0.15) : g.main, L);
      }
      break;
    }
    case GarmentCut::Shell: {
      // A carapace: a round shell of plates.
      garment_path(cr, hem, 3);
      cut(cr, g.second, L);
      ellipse(cr, 61, 72, 19, 20);
      cut(cr, g.main, L);
      for (int i = 0; i < 3; ++i) {
        regular_polygon(cr, 61, 60 + 11 * i, 6, 6.5, 30);
        cut(cr, g.main.lighter(0.15), 1.3);
      }
      break;
    }
    case GarmentCut::Light: {
      // A breastplate with a skirt of strips.
      for (int i = 0; i < 5; ++i) {
        rounded_rect(cr, kTorsoL - 1 + i * 6.6, kWaistY, 6.2, hem - kWaistY - 2, 2);
        cut(cr, i % 2 ? g.second : g.second.darker(0.1), 1.2);
      }
      cairo_move_to(cr, kTorsoL, kShoulderY - 2);
      cairo_curve_to(cr, 52, kNeckY, 70, kNeckY, kTorsoR, kShoulderY - 2);
      cairo_curve_to(cr, kTorsoR + 3, 72, kTorsoR, 84, 61, 88);
      cairo_curve_to(cr, kTorsoL, 84, kTorsoL - 3, 72, kTorsoL, kShoulderY - 2);
      cairo_close_path(cr);
      cut(cr, g.main, L);
      stroke_line(cr, 61, kNeckY + 3, 61, 84, 1.4, g.trim);
      shoulder_pads(cr, g.main, g.grade);
      break;
    }
    case GarmentCut::Scale:
    case GarmentCut::Plate: {
      garment_path(cr, hem, 4);
      cut(cr, g.second, L);
      // Rows of scales or lamellae.
      cairo_save(cr);
      garment_path(cr, hem, 4);
      cairo_clip(cr);
      for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 8; ++col) {
          const double x = kTorsoL - 4 + col * 5 + (row % 2) * 2.5, y = kShoulderY - 2 + row * 5.2;
          if (cut_kind == GarmentCut::Scale) {
            cairo_arc(cr, x, y, 3.2, 0, M_PI);
          } else {
            cairo_rectangle(cr, x - 2.3, y - 2, 4.6, 4.4);
          }
          set_colour(cr, g.main.mix(g.second, 0.15 * (row % 3)));
          cairo_fill_preserve(cr);
          cairo_set_line_width(cr, 0.7);
          set_colour(cr, palette::kInk.alpha(0.6));
          cairo_stroke(cr);
        }
      }
      cairo_restore(cr);
      garment_path(cr, hem, 4);
      cairo_set_line_width(cr, L);
      set_colour(cr, palette::kInk);
      cairo_stroke(cr);
      // A chest mirror.
      cairo_arc(cr, 63, 66, 5.5 + g.grade * 0.6, 0, 2 * M_PI);
      cut(cr, g.trim, 1.4);
      belt(cr, g.trim.darker(0.3), g.trim);
      shoulder_pads(cr, g.main, g.grade);
      break;
    }
  }
  if (g.grade >= 3) {
    // Ornate: a gleam and a gem.
    sheen(cr, 50, 62, 52, 70, 50, 80, 2, 0.35);
    cairo_arc(cr, 63, kNeckY + 4, 2.4, 0, 2 * M_PI);
    cut(cr, palette::kVermilion, 1);
  }
}

void hero_outfit(cairo_t* cr, int hero) {
  switch (hero) {
    case 0: {  // tunic of the monkey with a tiger-skin skirt
      garment_path(cr, 97, 4);
      cut(cr, rgb255(234, 170, 60), L);
      cairo_save(cr);
      garment_path(cr, 97, 4);
      cairo_clip(cr);
      cairo_rectangle(cr, 30, kWaistY, 60, 20);
      set_colour(cr, rgb255(236, 196, 90));
      cairo_fill(cr);
      for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, kTorsoL - 2 + i * 6, kWaistY + 1);
        cairo_curve_to(cr, kTorsoL + 2 + i * 6, 90, kTorsoL - 2 + i * 6, 92, kTorsoL + 1 + i * 6,
                       97);
        cairo_set_line_width(cr, 2);
        set_colour(cr, palette::kInk);
        cairo_stroke(cr);
      }
      cairo_restore(cr);
      garment_path(cr, 97, 4);
      cairo_set_line_width(cr, L);
      set_colour(cr, palette::kInk);
      cairo_stroke(cr);
      belt(cr, palette::kVermilion, palette::kGold);
      // A red scarf at the neck.
      cairo_move_to(cr, 50, kNeckY + 2);
      cairo_curve_to(cr, 58, kNeckY + 8, 68, kNeckY + 8, 74, kNeckY + 2);
      cairo_line_to(cr, 44, kNeckY + 14);
      cairo_close_path(cr);
      cut(cr, palette::kVermilion, 1.5);
      break;
    }
    case 1:  // saffron robe and the red kasaya
      garment(cr, GarmentCut::Kasaya,
              {rgb255(240, 200, 100), rgb255(200, 50, 40), palette::kGold, 1, true});
      break;
    case 2:  // black robe with a blue sash, open over the belly
      garment_path(cr, 100, 5);
      cut(cr, rgb255(46, 48, 62), L);
      ellipse(cr, 63, 77, 12, 11);
      cut(cr, rgb255(250, 190, 196), L);
      stroke_line(cr, kTorsoL - 1, kWaistY + 6, kTorsoR + 1, kWaistY + 6, 4, rgb255(70, 120, 200));
      break;
    case 3: {  // green robe and the necklace of nine skulls
      garment(cr, GarmentCut::Robe,
              {rgb255(70, 130, 100), rgb255(150, 100, 50), rgb255(200, 170, 90), 0, true});
      for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (0.15 + 0.7 * i / 6.0);
        const double x = 61 + 15 * std::cos(a), y = kNeckY + 2 + 11 * std::sin(a);
        cairo_arc(cr, x, y, 3.1, 0, 2 * M_PI);
        cut(cr, rgb255(240, 232, 210), 1.0);
        cairo_arc(cr, x + 0.8, y - 0.2, 0.7, 0, 2 * M_PI);
        set_colour(cr, palette::kInk);
        cairo_fill(cr);
      }
      break;
    }
    default:  // white robe with blue trim and a light silver breastplate
      garment(cr, GarmentCut::Light,
              {rgb255(226, 232, 244), rgb255(90, 140, 220), rgb255(70, 110, 200), 1, false});
      break;
  }
}

// ---- weapons ---------------------------------------------------------------------------------

WeaponShape hero_weapon_shape(int hero) {
  switch (hero) {
    case 0:
      return WeaponShape::Staff;
    case 1:
      return WeaponShape::RingStaff;
    case 2:
      return WeaponShape::Rake;
    case 3:
      return WeaponShape::Spade;
    default:
      return WeaponShape::Spear;
  }
}

WeaponShape weapon_shape_of(std::string_view n, WeaponShape fallback) {
  if (has(n, "镰")) return WeaponShape::Scythe;
  if (has(n, "弓")) return WeaponShape::Bow;
  if (has(n, "叉")) return WeaponShape::Trident;
  if (has(n, "戟")) return WeaponShape::Halberd;
  if (has(n, "耙")) return WeaponShape::Rake;
  if (has(n, "铲")) return WeaponShape::Spade;
  if (has(n, "斧")) return WeaponShape::Axe;
  if (has(n, "锤")) return WeaponShape::Hammer;
  if (has(n, "枪")) return WeaponShape::Spear;
  if (has(n, "刀")) return WeaponShape::Blade;
  if (has(n, "剑")) return WeaponShape::Sword;
  if (has_any(n, {"禅杖", "锡"})) return WeaponShape::RingStaff;
  if (has(n, "杖")) return WeaponShape::OrbStaff;
  if (has_any(n, {"棒", "棍", "柱"})) return WeaponShape::Staff;
  return fallback;
}

namespace {

// A shaft along the axis from t0 to t1.
void shaft(cairo_t* cr, double t0, double t1, double w, const Colour& c) {
  limb(cr, kAxis.px(t0), kAxis.py(t0), kAxis.px(t1), kAxis.py(t1), w, c, 1.5);
}

// Draws in axis space: x along the weapon towards the tip, y across it (positive forward).
void axis_space(cairo_t* cr, double t) {
  cairo_translate(cr, kAxis.px(t), kAxis.py(t));
  cairo_rotate(cr, std::atan2(kAxis.uy, kAxis.ux));
}

void band(cairo_t* cr, double t, double w, const Colour& c) {
  cairo_save(cr);
  axis_space(cr, t);
  cairo_rectangle(cr, -2.5, -w / 2, 5, w);
  cut(cr, c, 1.2);
  cairo_restore(cr);
}

void tassel(cairo_t* cr, double t, const Colour& c) {
  cairo_save(cr);
  axis_space(cr, t);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, -4, 6, -10, 6, -14, 9);
  cairo_curve_to(cr, -10, 2, -6, -2, 0, 0);
  cairo_close_path(cr);
  cut(cr, c, 1.2);
  cairo_restore(cr);
}

}  // namespace

void weapon(cairo_t* cr, WeaponShape shape, const WeaponLook& w) {
  cairo_save(cr);
  if (w.grade >= 2) {
    // A faint aura along the weapon.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke_line(cr, kAxis.px(-30), kAxis.py(-30), kAxis.px(52), kAxis.py(52), 7 + 2 * w.grade,
                w.accent.alpha(0.1));
  }
  switch (shape) {
    case WeaponShape::Staff:
      shaft(cr, -40, 58, 5.5, w.shaft);
      for (const double t : {-37.0, 55.0}) band(cr, t, 8, w.metal);
      if (w.grade >= 1) {
        for (const double t : {-31.0, 49.0}) band(cr, t, 7, w.accent);
      }
      break;
    case WeaponShape::OrbStaff:
    case WeaponShape::RingStaff:
      shaft(cr, -40, 44, 4.5, w.shaft);
      if (shape == WeaponShape::RingStaff) {
        cairo_save(cr);
        axis_space(cr, 52);
        cairo_move_to(cr, -8, 0);
        cairo_curve_to(cr, -8, -12, 12, -12, 12, 0);
        cairo_curve_to(cr, 12, 12, -8, 12, -8, 0);
        inked_stroke(cr, 4.5, 2.5, w.metal);
        for (int i = 0; i < 3 + w.grade; ++i) {
          const double a = -1.2 + 2.4 * i / std::max(1, 2 + w.grade);
          cairo_arc(cr, 2 + 11 * std::cos(a), 11 * std::sin(a) * 1.2, 2.6, 0, 2 * M_PI);
          cairo_set_line_width(cr, 1.5);
          set_colour(cr, w.metal.darker(0.2));
          cairo_stroke(cr);
        }
        cairo_restore(cr);
      } else {
        cairo_save(cr);
        axis_space(cr, 50);
        // A claw holding an orb.
        for (const double s : {-1.0, 1.0}) {
          cairo_move_to(cr, -6, 0);
          cairo_curve_to(cr, 0, s * 12, 10, s * 10, 12, s * 3);
          cairo_set_line_width(cr, 3);
          set_colour(cr, palette::kInk);
          cairo_stroke(cr);
        }
        cairo_arc(cr, 5, 0, 6.5, 0, 2 * M_PI);
        cut(cr, w.accent, 1.4);
        cairo_arc(cr, 3, -2, 2, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      band(cr, 40, 7, w.metal);
      break;
    case WeaponShape::Rake:
      shaft(cr, -40, 44, 4.5, w.shaft);
      cairo_save(cr);
      axis_space(cr, 46);
      rounded_rect(cr, -4, -12, 8, 24, 2);
      cut(cr, w.metal, 1.5);
      for (int i = 0; i < 9; ++i) {
        const double y = -11 + i * 2.75;
        cairo_move_to(cr, -2, y);
        cairo_line_to(cr, -11, y + 2);
        inked_stroke(cr, 2.6, 1.3, w.metal.lighter(0.2));
      }
      cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
      cut(cr, w.accent, 1);
      cairo_restore(cr);
      break;
    case WeaponShape::Spade:
      shaft(cr, -40, 48, 4.5, w.shaft);
      cairo_save(cr);
      axis_space(cr, 50);
      // The crescent moon blade.
      cairo_move_to(cr, -2, -3);
      cairo_curve_to(cr, 4, -14, 14, -14, 16, -10);
      cairo_curve_to(cr, 10, -8, 6, -2, 8, 0);
      cairo_curve_to(cr, 6, 2, 10, 8, 16, 10);
      cairo_curve_to(cr, 14, 14, 4, 14, -2, 3);
      cairo_close_path(cr);
      cut(cr, w.metal, 1.5);
      cairo_restore(cr);
      cairo_save(cr);
      axis_space(cr, -42);
      polygon(cr, {{2, -5}, {-8, 0}, {2, 5}});
      cut(cr, w.metal.darker(0.1), 1.3);
      cairo_restore(cr);
      if (w.grade >= 1) tassel(cr, 44, w.accent);
      break;
    case WeaponShape::Spear:
    case WeaponShape::Halberd:
    case WeaponShape::Trident:
      shaft(cr, -40, 46, 4, w.shaft);
      cairo_save(cr);
      axis_space(cr, 46);
      if (shape == WeaponShape::Trident) {
        for (const double y : {-7.0, 0.0, 7.0}) {
          polygon(cr, {{0, y - 1.8}, {y == 0 ? 20.0 : 14.0, y}, {0, y + 1.8}});
          cut(cr, w.metal, 1.2);
        }
        stroke_line(cr, 0, -8, 0, 8, 3.5, palette::kInk);
      } else {
        cairo_move_to(cr, -2, 0);
        cairo_curve_to(cr, 2, -6, 10, -5, 22, 0);
        cairo_curve_to(cr, 10, 5, 2, 6, -2, 0);
        cairo_close_path(cr);
        cut(cr, w.metal, 1.4);
        stroke_line(cr, 0, 0, 16, 0, 0.8, palette::kInk.alpha(0.6));
        if (shape == WeaponShape::Halberd) {
          cairo_move_to(cr, -4, 2);
          cairo_curve_to(cr, -8, 8, -2, 15, 6, 14);
          cairo_curve_to(cr, 0, 10, 0, 6, 2, 2);
          cairo_close_path(cr);
          cut(cr, w.metal, 1.3);
        }
      }
      cairo_restore(cr);
      tassel(cr, 43, w.accent);
      break;
    case WeaponShape::Sword:
    case WeaponShape::Blade: {
      // Held by the hilt: the blade runs up from the hand.
      shaft(cr, -10, 4, 4.5, w.shaft);
      cairo_save(cr);
      axis_space(cr, 5);
      if (shape == WeaponShape::Sword) {
        polygon(cr, {{0, -3}, {48, -3}, {55, 0}, {48, 3}, {0, 3}});
        cut(cr, w.metal, 1.4);
        stroke_line(cr, 2, 0, 48, 0, 0.8, palette::kInk.alpha(0.5));
      } else {
        cairo_move_to(cr, 0, -3);
        cairo_curve_to(cr, 20, -5, 40, -4, 52, -9);
        cairo_curve_to(cr, 48, 0, 40, 6, 0, 4);
        cairo_close_path(cr);
        cut(cr, w.metal, 1.4);
      }
      sheen(cr, 6, -1.2, 25, -1.5, 42, -1.8, 1.2, 0.6);
      rounded_rect(cr, -2.5, -8, 5, 16, 2);
      cut(cr, w.accent, 1.3);
      cairo_restore(cr);
      cairo_arc(cr, kAxis.px(-11), kAxis.py(-11), 2.6, 0, 2 * M_PI);
      cut(cr, w.accent, 1);
      if (w.grade >= 1) tassel(cr, -11, w.accent);
      break;
    }
    case WeaponShape::Hammer:
    case WeaponShape::Axe:
      shaft(cr, -30, 38, 5, w.shaft);
      cairo_save(cr);
      axis_space(cr, 38);
      if (shape == WeaponShape::Hammer) {
        ellipse(cr, 2, 0, 13, 12);
        cut(cr, w.metal, 1.6);
        for (int i = 0; i < 6; ++i) {
          const double a = i * M_PI / 3;
          cairo_arc(cr, 2 + 8 * std::cos(a), 8 * std::sin(a), 1.8, 0, 2 * M_PI);
          set_colour(cr, w.accent);
          cairo_fill(cr);
        }
        rounded_rect(cr, -3, -13, 6, 26, 2);
        cut(cr, w.accent, 1.2);
      } else {
        cairo_move_to(cr, -8, 1);
        cairo_line_to(cr, 8, 1);
        cairo_curve_to(cr, 12, 8, 10, 18, 4, 22);
        cairo_curve_to(cr, 0, 16, -6, 10, -8, 1);
        cairo_close_path(cr);
        cut(cr, w.metal, 1.5);
        cairo_move_to(cr, 6, 2);
        cairo_curve_to(cr, 9, 8, 8, 15, 4, 20);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_stroke(cr);
        polygon(cr, {{12, 0}, {4, 0}, {12, -2.5}});
        cut(cr, w.metal.darker(0.1), 1.2);
      }
      cairo_restore(cr);
      break;
    case WeaponShape::Bow: {
      // An upright bow held at the grip, string behind.
      cairo_save(cr);
      cairo_translate(cr, kHandX, kHandY - 8);
      cairo_move_to(cr, -6, -46);
      cairo_curve_to(cr, 14, -30, 14, 30, -6, 44);
      inked_stroke(cr, 6, 3.5, w.shaft);
      stroke_line(cr, -6, -46, -6, 44, 1, palette::kInk);
      for (const double y : {-46.0, 44.0}) {
        cairo_arc(cr, -6, y, 3, 0, 2 * M_PI);
        cut(cr, w.metal, 1);
      }
      rounded_rect(cr, 4, -4, 7, 14, 2);
      cut(cr, w.accent, 1.2);
      cairo_restore(cr);
      break;
    }
    case WeaponShape::Scythe:
      shaft(cr, -40, 50, 4.5, w.shaft);
      cairo_save(cr);
      axis_space(cr, 50);
      cairo_move_to(cr, 2, -2);
      cairo_curve_to(cr, 0, -20, -18, -34, -34, -30);
      cairo_curve_to(cr, -20, -24, -8, -12, -4, 3);
      cairo_close_path(cr);
      cut(cr, w.metal, 1.5);
      cairo_restore(cr);
      break;
  }
  cairo_restore(cr);
}

// ---- wings, hats, people ---------------------------------------------------------------------

void wings(cairo_t* cr, WingKind kind, const Colour& main, const Colour& tip, int grade) {
  // Anchored between the shoulder blades; the near wing spreads up and back (left), the far
  // one shows a little on the right.
  const double ax = 50, ay = 60;
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    cairo_translate(cr, ax, ay);
    if (side == 0) cairo_scale(cr, -0.5, 0.85);  // the far wing
    const Colour c = side == 0 ? main.darker(0.25) : main;
    // The wing's outline: up from the anchor, out to the tip, back along a scalloped edge.
    const int lobes = 4 + grade;
    const double tipx = -48, tipy = -40;
    cairo_move_to(cr, 0, -2);
    cairo_curve_to(cr, -8, -30, -30, -48, tipx, tipy);
    for (int i = 1; i <= lobes; ++i) {
      const double t = double(i) / lobes;
      const double ex = tipx + (2 - tipx) * t, ey = tipy + (16 - tipy) * t;
      const double px = tipx + (2 - tipx) * (t - 0.5 / lobes),
                   py = tipy + (16 - tipy) * (t - 0.5 / lobes);
      switch (kind) {
        case WingKind::Bat:
          cairo_curve_to(cr, px + 4, py - 2, px + 6, py + 2, ex, ey);
          break;
        case WingKind::Flame:
          cairo_curve_to(cr, px - 14, py + 14, px - 4, py + 8, ex, ey);
          break;
        case WingKind::Cloud:
          cairo_curve_to(cr, px - 12, py + 12, px + 2, py + 14, ex, ey);
          break;
        case WingKind::Feather:
          cairo_line_to(cr, px - 10, py + 12);
          cairo_line_to(cr, ex, ey);
          break;
      }
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, tipx, tipy);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, tip.r, tip.g, tip.b, 1);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.8);
    set_colour(cr, palette::kInk);
    cairo_stroke(cr);
    // Ribs or feather lines from the anchor.
    for (int i = 1; i < lobes; ++i) {
      const double t = double(i) / lobes;
      stroke_line(cr, -2, -4, tipx + (2 - tipx) * t - 6, tipy + (16 - tipy) * t + 4,
                  kind == WingKind::Bat ? 1.4 : 0.9,
                  palette::kInk.alpha(kind == WingKind::Bat ? 0.9 : 0.45));
    }
    cairo_restore(cr);
  }
}

void hat(cairo_t* cr, HatKind kind, const Colour& main, const Colour& trim) {
  const double x = kHeadX, y = kHeadY;
  switch (kind) {
    case HatKind::Crown:
      cairo_move_to(cr, x - 15, y - 9);
      for (int i = 0; i <= 4; ++i) {
        cairo_line_to(cr, x - 15 + i * 7.5 - 3.75, y - 13);
        cairo_line_to(cr, x - 15 + i * 7.5, y - 24 + (i % 2) * 5);
      }
      cairo_line_to(cr, x + 15, y - 9);
      cairo_close_path(cr);
      cut(cr, main, L);
      cairo_arc(cr, x, y - 14, 2.6, 0, 2 * M_PI);
      cut(cr, trim, 1);
      break;
    case HatKind::Helmet:
      cairo_move_to(cr, x - 18, y - 2);
      cairo_curve_to(cr, x - 18, y - 28, x + 16, y - 28, x + 18, y - 4);
      cairo_line_to(cr, x + 8, y - 6);
      cairo_line_to(cr, x - 6, y - 8);
      cairo_line_to(cr, x - 10, y + 6);
      cairo_close_path(cr);
      cut(cr, main, L);
      cairo_move_to(cr, x - 2, y - 22);
      cairo_curve_to(cr, x - 10, y - 36, x - 24, y - 36, x - 30, y - 30);
      cairo_set_line_width(cr, 4);
      set_colour(cr, trim);
      cairo_stroke(cr);
      break;
    case HatKind::Cap:
      cairo_move_to(cr, x - 16, y - 8);
      cairo_curve_to(cr, x - 12, y - 26, x + 12, y - 26, x + 16, y - 8);
      cairo_close_path(cr);
      cut(cr, main, L);
      cairo_rectangle(cr, x - 17, y - 10, 34, 4);
      cut(cr, trim, 1.2);
      break;
    case HatKind::Scholar:
      polygon(cr, {{x - 14, y - 8}, {x - 12, y - 22}, {x + 10, y - 24}, {x + 14, y - 8}});
      cut(cr, main, L);
      cairo_move_to(cr, x - 13, y - 14);
      cairo_curve_to(cr, x - 24, y - 10, x - 26, y, x - 22, y + 8);
      cairo_set_line_width(cr, 2.5);
      set_colour(cr, trim);
      cairo_stroke(cr);
      break;
    case HatKind::Band:
      cairo_move_to(cr, x - 17, y - 6);
      cairo_curve_to(cr, x - 4, y - 12, x + 8, y - 12, x + 17, y - 5);
      inked_stroke(cr, 6, 4, main);
      cairo_move_to(cr, x - 16, y - 6);
      cairo_curve_to(cr, x - 26, y - 2, x - 30, y + 6, x - 34, y + 12);
      cairo_set_line_width(cr, 3);
      set_colour(cr, trim);
      cairo_stroke(cr);
      break;
    case HatKind::Official:
      rounded_rect(cr, x - 13, y - 28, 26, 18, 6);
      cut(cr, main, L);
      cairo_rectangle(cr, x - 18, y - 12, 36, 5);
      cut(cr, main.darker(0.2), 1.5);
      cairo_arc(cr, x, y - 30, 3.5, 0, 2 * M_PI);
      cut(cr, trim, 1.2);
      // The paper talisman hanging in front of the face.
      cairo_rectangle(cr, x + 4, y - 8, 9, 22);
      cut(cr, rgb255(240, 220, 120), 1.2);
      cairo_move_to(cr, x + 6, y - 4);
      cairo_line_to(cr, x + 11, y + 2);
      cairo_line_to(cr, x + 6, y + 8);
      cairo_set_line_width(cr, 1.2);
      set_colour(cr, palette::kVermilion);
      cairo_stroke(cr);
      break;
    case HatKind::Trophy: {
      // A fearsome mask worn over the head.
      cairo_move_to(cr, x - 18, y - 4);
      cairo_curve_to(cr, x - 20, y - 26, x + 20, y - 28, x + 19, y - 2);
      cairo_curve_to(cr, x + 20, y + 14, x - 10, y + 18, x - 18, y - 4);
      cairo_close_path(cr);
      cut(cr, main, L);
      for (const double dx : {-10.0, 10.0}) {
        polygon(cr, {{x + dx - 3, y - 18}, {x + dx * 1.6, y - 34}, {x + dx + 3, y - 18}});
        cut(cr, trim, 1.3);
      }
      eye(cr, x + 9, y - 2, 3.4, palette::kVermilion);
      cairo_move_to(cr, x + 2, y + 9);
      for (int i = 0; i < 4; ++i) {
        cairo_line_to(cr, x + 4 + i * 3.5, y + 13);
        cairo_line_to(cr, x + 5.7 + i * 3.5, y + 9);
      }
      cairo_set_line_width(cr, 1.2);
      set_colour(cr, palette::kInk);
      cairo_stroke(cr);
      break;
    }
  }
}

void person_body(cairo_t* cr, const PersonLook& p) {
  ground_shadow(cr, 62, 116, 30, 4, 0.35);
  back_arm(cr, p.robe, p.skin);
  legs(cr, p.robe2, rgb255(40, 34, 30), p.long_robe);
  torso_base(cr, p.robe, p.long_robe);
  cairo_move_to(cr, kHeadX - 14, kHeadY - 6);
  cairo_curve_to(cr, kHeadX - 24, kHeadY + 4, kHeadX - 20, kHeadY + 16, kHeadX - 12, kHeadY + 14);
  cairo_close_path(cr);
  cut(cr, p.hair, L);
  head_disc(cr, kHeadX, kHeadY, kHeadR - 1, p.skin);
  cairo_move_to(cr, kHeadX - 16, kHeadY);
  cairo_curve_to(cr, kHeadX - 16, kHeadY - 20, kHeadX + 14, kHeadY - 22, kHeadX + 16, kHeadY - 6);
  cairo_curve_to(cr, kHeadX + 4, kHeadY - 10, kHeadX - 6, kHeadY - 8, kHeadX - 10, kHeadY + 2);
  cairo_close_path(cr);
  cut(cr, p.hair, L);
  stroke_line(cr, kHeadX + 3, kHeadY - 6, kHeadX + 14, kHeadY - 8, 2.2, p.hair.darker(0.3));
  eye(cr, kHeadX + 8, kHeadY - 1, 2.8);
  if (p.beard > 0) {
    const double len = p.beard == 2 ? 30 : 16;
    cairo_move_to(cr, kHeadX - 2, kHeadY + 6);
    cairo_curve_to(cr, kHeadX, kHeadY + len, kHeadX + 8, kHeadY + len + 2, kHeadX + 12,
                   kHeadY + len - 2);
    cairo_curve_to(cr, kHeadX + 14, kHeadY + 12, kHeadX + 16, kHeadY + 10, kHeadX + 14, kHeadY + 6);
    cairo_close_path(cr);
    cut(cr, p.hair, 1.5);
  } else {
    mouth(cr, kHeadX + 11, kHeadY + 9, 4);
  }
  front_arm(cr, p.robe, p.skin);
}

}  // namespace vk::forge::frame
