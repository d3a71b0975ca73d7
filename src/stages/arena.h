// The two-player arena "竞技场": the duel where each hero strikes the other through a stand-in.
//
// Heroes never strike heroes directly.  Each hero has a proxy: an invisible unit "空" on the
// monsters' side (side -1 for player 1's hero, -2 for player 2's) that copies its hero's place and
// life every frame and hands on to that hero whatever it suffers.  A hero may strike every proxy
// but its own, so the two players fight each other through the proxies.
#pragma once

#include <cstdint>

namespace vk {

struct Game;
struct Unit;

// What the duel gives each hero when it starts.
inline constexpr std::int64_t kArenaLifeFactor = 5;
inline constexpr std::int64_t kArenaOpeningFrames = 90;  // "负魔" and "连击保护" at the start
// A hero staggered this many times within the "被揍" window gets a breather.
inline constexpr int kArenaJuggleLimit = 12;
inline constexpr std::int64_t kArenaBreatherFrames = 120;

// Whether the duel can be fought: two heroes, and never in nightmare mode (one hero on the field).
bool arena_open(const Game& g);

// The duel's set-up, after the hero units are made: fivefold life and the opening statuses for
// both heroes, a proxy for each, player 2 across the ring, a single wave that spawns nothing.
// With fewer than two heroes no proxy is made.
void set_up_arena(Game& g);

// The index of the hero a proxy stands in for (the hero whose side is the proxy's side without
// its sign), or -1 when that hero is gone.
std::int64_t proxy_hero(const Game& g, const Unit& proxy);

// The proxy's frame, after its horizontal motion: it follows its hero and hands on the knocks and
// statuses it took.  Every proxy is removed once fewer than two heroes remain, so the survivor
// finds a clear field and can leave.  True when the proxy at `l` was removed.
bool arena_proxy_step(Game& g, std::int64_t l);

// A blow of `damage` has landed on the proxy at `l`: its hero loses the same life, unless the
// hero's water shield takes it.  The proxy itself never dies: it takes its hero's life back (at
// least 1), and its hero falls in the unit pass like any hero whose life is gone.
void arena_blow_on_proxy(Game& g, std::int64_t l, std::int64_t damage);

}  // namespace vk
