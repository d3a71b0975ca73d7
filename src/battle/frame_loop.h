// One frame of a battle, in its fixed order, and the pieces of it that tests drive directly.
#pragma once

#include <cstdint>

#include "shell/settings.h"

namespace vk {

// The boats' courses, which the platform pass moves them along.  The river boat drifts right a
// pixel a frame until it docks at this x; the immortals' boat shuttles two a frame, turning
// round at these distances from the camera's x.
inline constexpr double kRiverBoatDock = 5.0 * k总宽 - 710;
inline constexpr double kRiverBoatSpeed = 1;
inline constexpr double kImmortalBoatSpeed = 2;
inline constexpr double kImmortalBoatTurnLeft = -100;
inline constexpr double kImmortalBoatTurnRight = 1144;

struct Game;

struct Battle;

// Where a hero stands to leave by the exit sign, in world x: 60 into the sign over the last
// screen.
double exit_spot_x(const Battle& b);

// One whole battle frame: bookkeeping, drawing, input, and the wait for the next tick.
void battle_frame(Game& g);

// Wave bookkeeping and the camera (start of the frame).
void wave_bookkeeping_and_camera(Game& g);
// The pass over every unit: death, falls, poison, gravity, statuses, behaviour, motion, drawing.
void unit_pass(Game& g);
// Gravity and platforms for unit `l` (side 0 or above), with its gravity step.
void gravity_and_platforms(Game& g, std::int64_t l, double gravity);
// Regeneration and upkeep of every hero, then every unit's life held to its maximum.
void hero_upkeep(Game& g);
// The second death pass after the effects; answers whether a hero was met.
void second_death_pass(Game& g);
// The placeholder that keeps the unit list from staying empty.
void keep_unit_list_filled(Game& g);

// Attack windows and the draining 无双 gauge of every player (start of the frame).
void player_timers(Game& g);

}  // namespace vk
