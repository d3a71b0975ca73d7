// The voodoo doll of "沙悟净": a monster-side unit "毒娃娃" that passes every loss of its life on
// to the enemy it is bound to, as a blow of the hero who made it.
//
// The doll's record carries five fields in `more`:
//   [0] the caster's unit index, [1] the doll's life as last seen, [2] the bound unit's index,
//   [3] the caster's identity,   [4] the bound unit's identity (`Unit::identity`).
// The bond is by identity: each frame the doll finds its caster and its enemy by identity and
// writes their present indices back into [0] and [2], so a removal elsewhere in the list never
// re-binds it to whatever unit took the old index.
#pragma once

#include <cstdint>

namespace vk {

struct Game;

// The identity of unit `i`, given now if it has none (0 for an index past the list).
std::uint64_t identity_of(Game& g, std::int64_t i);
// The index of the unit carrying identity `id`, or -1.  `hint` is tried first.
std::int64_t find_identity(const Game& g, std::uint64_t id, std::int64_t hint = -1);

// Makes hero unit `caster`'s doll at its feet, facing its way, with 42 times its attack in life
// (before the maker's world and mode factors), bound to unit `target`.  Answers the doll's index.
std::int64_t make_voodoo_doll(Game& g, std::int64_t caster, std::int64_t target);

// Removes the first doll in the unit list, if any (one doll at a time).
void remove_first_doll(Game& g);

// What the doll's step did to the walk over the unit list.
struct DollStep {
  bool removed = false;  // the doll is gone: the walk goes on with the unit now at `index`
  std::int64_t index =
      0;  // where the doll now stands (lower when the blow removed units before it)
};

// The doll's share of the monster step, first of all its steps.  While its enemy exists, is of
// the monster side and is not the doll itself, any life the doll lost since the last frame (never
// a gain) is dealt to that enemy through `被打` with the caster as the attacker; if that blow kills
// the enemy the doll goes too, otherwise the enemy hops (vy 2).  A doll whose enemy is gone
// removes itself.
DollStep voodoo_doll_step(Game& g, std::int64_t l);

}  // namespace vk
