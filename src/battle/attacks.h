// Basic attacks and combos, the melee reach and the target test.
#pragma once

#include <cstdint>
#include <string_view>

namespace vk {

struct Game;

// `给范围`: the horizontal reach of a melee blow of unit `l`: [left, right].
struct Reach {
  double left = 0, right = 0;
};
Reach 给范围(const Game& g, std::int64_t l);

// `可攻`: may unit `attacker` strike unit `target`?  The target must be on the monsters' side
// (side 0 or below) and not the attacker's own arena proxy.  False for an index past the end.
bool 可攻(const Game& g, std::int64_t attacker, std::int64_t target);

// The frames an attack window of `hero` lasts.
std::int64_t attack_window(std::string_view hero);

// `攻击`: the basic attack of hero unit `l` (J or keypad 1).
void 攻击(Game& g, std::int64_t l);
// `连普攻`: the follow-up blow of the combo, on frames that are a multiple of 15.
void 连普攻(Game& g, std::int64_t l);

}  // namespace vk
