// Damage resolution: every blow of a hero on the monsters' side and of a monster on a hero.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

// `被打`: a blow of hero-side unit `attacker` on unit `target`.  True only when the target died
// and was removed from the unit list (a walk over the list then does not advance).
bool 被打(Game& g, std::int64_t target, std::int64_t attacker, std::int64_t damage);

// `怪打`: a blow of unit `attacker` (-1: the last unit) on hero unit `hero`.  Always false.
bool 怪打(Game& g, std::int64_t hero, std::int64_t attacker, std::int64_t damage);

}  // namespace vk
