// The hero's own share of a battle frame: the combo beat, the pickup of drops and the drawing of
// its five stacked layers posed by its statuses.
#pragma once

#include <cstdint>

#include "battle/state.h"
#include "shell/assets.h"

namespace vk {

struct Game;

// The picture of a hero for one frame, as the statuses pose it.  Skills' pose hooks may change
// any part of it.
struct HeroLook {
  bool hidden = false;  // the five layers are not drawn
  const Image* wings = nullptr;
  const Image* body = nullptr;
  const Image* armour = nullptr;
  const Image* fashion = nullptr;
  const Image* weapon = nullptr;
  double weapon_forward = 0;  // pixels in the facing direction
  double weapon_raise = 0;    // pixels up
  double weapon_angle = 0;    // degrees, anticlockwise, before mirroring
  bool weapon_fixed = false;  // a skill pose holds the weapon: the somersault does not turn it
  double angle = 0;           // every layer, degrees
  bool somersault = false;
};

using HeroPoseHook = void (*)(Game& g, std::int64_t l, const Status& s, HeroLook& look);
using HeroOverlayHook = void (*)(Game& g, std::int64_t l, const Status& s, double xx, double yy);

// Poses and overlays of hero statuses by name, filled by the families that own the statuses.
struct HeroDrawHooks {
  NameMap<HeroPoseHook> pose;
  NameMap<HeroOverlayHook> overlay;
};
const HeroDrawHooks& hero_draw_hooks();

// After the common update moved hero unit `l`: the combo beat, pickup and drawing at (xx, yy).
void hero_after_move(Game& g, std::int64_t l, double xx, double yy);

// Draws hero unit `l` with its drawing position at (xx, yy).
void draw_hero(Game& g, std::int64_t l, double xx, double yy);

}  // namespace vk
