// Small operations the moves of monsters and bosses share: cooldowns, recoil, the hero a move
// aims at, and the aimed shot.
#pragma once

#include <cstdint>
#include <string_view>

#include "battle/state.h"
#include "effects/effects.h"

namespace vk {

struct Game;

// The unit at `l` (which must be a valid index).
Unit& unit_ref(Game& g, std::int64_t l);

// A move's cooldown: when unit `u` has no `status`, it is added with a random lo..hi frames and
// the answer is true (the move starts).
bool cooldown_over(Game& g, Unit& u, std::string_view status, std::int64_t lo, std::int64_t hi);

// Whether the first entry of `status` shows exactly `frames` frames left (a wind-up's strike
// falls when it shows 1).
bool shows(const Unit& u, std::string_view status, std::int64_t frames = 1);

// The monster steps back as it shoots: `vx` := -v facing right, +v facing left.
void recoil(Unit& u, double v);

// The hero a move of unit `l` aims at: `nearest_hero`, or -1 when that unit is no hero.
std::int64_t target_hero(const Game& g, std::int64_t l);

// An aimed shot of unit `l` ("紫球", "蛇丸"): made only when more than one unit exists and the
// hero stands more than 0.1 away horizontally; it flies toward where the hero stood, speeding up.
void aimed_shot(Game& g, std::int64_t l, std::string_view kind);

// Reach of unit `l` (`给范围`) widened by `forward` on its front side.
Span reach_forward(const Game& g, std::int64_t l, double forward);

}  // namespace vk
