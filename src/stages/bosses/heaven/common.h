// Small operations the bosses of the heavens share: timed moves, pulls, strikes on the heroes at
// the front of the list and effects that pick a random unit.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "effects/monster_drawing.h"
#include "shell/assets.h"
#include "shell/settings.h"
#include "stages/bosses/moves.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"

namespace vk::heaven {

// The casting lock (`casting`): while a boss holds it, it starts none of its locked moves.
inline constexpr std::string_view kLock = "正在放";

// Adds several statuses of the same length.
inline void add_all(Unit& u, std::initializer_list<std::string_view> names, std::int64_t frames) {
  for (const auto n : names) add_status(u, n, frames);
}

// A water pillar erupting: it turns into `into`, shakes the screen, and strikes the heroes at the
// front of the list standing under its top for `damage`, with the last unit of the list as the
// attacker when that is a monster.
void pillar_erupts(Game& g, std::size_t l, std::string_view into, std::int64_t damage);
// The sideways speed at which the abyss of 魔铁拐李 throws a hero standing `dx` away from it
// (toward it: faster the further off).
inline double abyss_pull(double dx) {
  return std::copysign(std::floor(1.5 * std::sqrt(0.4 * jdz(dx))) * 2 / 3, dx);
}

// Every hero gets `status` for `frames`.
void give_heroes(Game& g, std::string_view status, std::int64_t frames);
// Silence on every hero, with its sign above it.
void silence_heroes(Game& g, std::int64_t frames);

// The nearest hero of unit `l` when its x lies in the boss's reach widened by `forward` in front
// (or `behind` on the back as well) and its height strictly between the boss's − below and
// + above; -1 otherwise.
std::int64_t hero_in_reach(const Game& g, std::int64_t l, double forward, double below,
                           double above, double behind = 0);

// A random unit whose side is not 0 (heroes, proxies), or -1 when there is none.
std::int64_t random_other_unit(Game& g);

// An aimed shot of unit `l` from (height + dh, x + dx) whose run is `k` frames of speed-up: the
// shot of the heavens, made with no division by the horizontal distance for its climb.
void aimed_from(Game& g, std::int64_t l, std::string_view kind, double dh, double dx, double k);

// A thrown effect entering the view from one side at random: from x −30 moving right or from
// the right edge + 160 moving left, at a random height 200..556.
void from_a_side(Game& g, std::string_view kind, std::int64_t owner, std::int64_t life);

// The families' parts.
void add_gate_moves(MonsterRows& r);
void add_gate_effects(EffectSteps& s);
void add_immortal_moves(MonsterRows& r);
void add_immortal_effects(EffectSteps& s);
void add_palace_moves(MonsterRows& r);
void add_palace_effects(EffectSteps& s);
void add_pagoda_moves(MonsterRows& r);
void add_pagoda_effects(EffectSteps& s);
void add_disciple_moves(MonsterRows& r);
void add_disciple_effects(EffectSteps& s);
void add_final_moves(MonsterRows& r);
void add_final_effects(EffectSteps& s);

}  // namespace vk::heaven
