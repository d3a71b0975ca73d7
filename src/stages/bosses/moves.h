// What the moves of every boss share.  A boss keeps no state of its own: each move is timed by
// status entries on the boss, counted down by the frame loop.
//
//   cooldown  a status whose absence starts the move; the move adds it again with its period
//             (`move_ready`).  A first delay is simply an initial status of the same name.
//   lock      "正在放": while present, a boss that uses it starts no other move (`casting`,
//             `first_ready_move`).
//   wind-up   a short status (often with "顿" of the same length); the strike falls on the
//             frame it shows exactly 1 frame left (`strikes_now`).
//   state     a status whose presence changes how the boss acts or is drawn ("转风", "冲"...).
//
// A typical step:
//
//   MoveEnd 某王(Game& g, std::int64_t& l) {
//     Unit& u = unit_ref(g, l);
//     if (move_ready(u, "不", 600)) add_statuses(u, {{"准备", 30}, {"顿", 30}});
//     if (strikes_now(u, "准备")) strike_nearest(g, l, reach_forward(g, l, 60), 60, 120, 500);
//     return MoveEnd::Go;
//   }
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "battle/state.h"
#include "effects/effects.h"

namespace vk {

struct Game;

// A status and its frames, for adding several at once.
struct Timed {
  std::string_view name;
  std::int64_t frames;
};
void add_statuses(Unit& u, std::initializer_list<Timed> list);

// The casting lock "正在放" is on.
bool casting(const Unit& u);

// A move's cooldown: when `u` has no `cooldown`, it is added with `period` frames and the move
// starts (true).
bool move_ready(Unit& u, std::string_view cooldown, std::int64_t period);

// The wind-up `status` shows exactly 1 frame left: the frame its strike falls.
bool strikes_now(const Unit& u, std::string_view status);

// A move tried in a fixed order: its cooldown status, its period and what starting it does.
struct BossMove {
  std::string_view cooldown;
  std::int64_t period;
  void (*start)(Game& g, std::int64_t l);
};
// Unless the casting lock is on, starts the first move of `moves` whose cooldown is absent
// (adding it with its period).  Answers whether one started.
bool first_ready_move(Game& g, std::int64_t l, std::span<const BossMove> moves);

// Frames whose counter `shijian` is a multiple of k.
bool every_frames(const Game& g, std::int64_t k);

// An offset along the boss's facing: `right` when it faces right, `left` when it faces left.
double along(const Unit& u, double right, double left);

// A new phase under a new name gets a life bar of its own.
void add_boss_entry(Game& g, std::int64_t l);

// Unit `l` takes the name of another kind with the walking speed and contact damage given (a
// form that differs from its kind's table row).
void change_form(Game& g, std::int64_t l, std::string_view name, double walk_speed,
                 std::int64_t hit_damage);

// The hero a move of unit `l` strikes: `nearest_hero` when it is a hero whose x lies in `span`
// (ends included) and whose height lies strictly between the boss's height − below and +
// above; else -1.
std::int64_t nearest_in(const Game& g, std::int64_t l, Span span, double below, double above);
// The same within dx horizontally (strictly).
std::int64_t nearest_within(const Game& g, std::int64_t l, double dx, double below, double above);

// An effect of unit `l` placed on the spot of `nearest_hero` (its height and x, the boss's
// facing).  Nothing is made when there is no hero.
void effect_on_nearest_hero(Game& g, std::int64_t l, std::string_view kind, std::int64_t owner,
                            std::int64_t life, double speed);

// The pull: every hero gets `vx` := √(0.4 × |dx|) and `vy` := √|dh|, each toward unit `l`.
void pull_heroes(Game& g, std::int64_t l);

}  // namespace vk
