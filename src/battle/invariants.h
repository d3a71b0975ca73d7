// What must hold at the end of every battle frame, whatever the players press: the soak checks
// it after each frame of its random play, and a test can check it after a replayed demo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

struct Game;

// Bounds of the lists that nothing in the rules caps by itself.  They are far above anything
// a stage makes in play (a crowded stage holds a few dozen units and a few hundred effects), so
// only a list that grows without end reaches them.
struct BattleBounds {
  std::size_t units = 200;
  std::size_t effects = 5000;
  std::size_t loot = 2000;
  std::size_t orbs = 2000;
  std::size_t corpses = 2000;
  std::size_t numbers = 5000;
  // A unit below the fall-off line by more than this (beyond one frame of its own fall) should
  // have been removed by the unit pass.
  double below_fall_line = 600;
};

// Empty when the battle holds together, else the first broken rule in words, naming the unit
// or entry.  Checks: the unit list is not empty and within its bound; no unit, effect or loot
// has a position or speed that is not finite; no unit lies far below the fall-off line; the
// effect, loot, orb, corpse and number lists are within their bounds.
std::string battle_invariant_failure(const Game& g, const BattleBounds& bounds = {});

// What the frame loop puts right once a frame, and so may stand wrong for the rest of the frame
// that made it so: a life above its maximum (equipment taken off on the bag screen, a heal after
// the regeneration step; the next regeneration step holds it back), player 2 counted at index 1
// after player 2's hero fell in the second death pass (the next unit pass counts again), a boss
// entry whose unit went after the boss list was bound (the next frame binds it again).
struct Unsettled {
  std::string key;   // the same key for the same fault on the same unit or entry
  std::string what;  // in words
};
std::vector<Unsettled> unsettled(const Game& g);

// The checks of every frame: the rules above, and no unsettled fault still there at the end of
// the next battle frame (frames of the screens opened from a battle do not count: the battle
// waits during them).
class BattleWatch {
 public:
  std::string check(const Game& g, const BattleBounds& bounds = {});

 private:
  std::vector<Unsettled> last_;  // at the end of the last frame
  std::int64_t frame_ = -1;      // its battle frame counter
};

}  // namespace vk
