// Damage resolution: every blow of a hero on the monsters' side and of a monster on a hero.
#pragma once

#include <cstdint>
#include <string_view>

namespace vk {

struct Game;

// How long a monster staggers ("顿") after every hero blow.  A little longer than the combo's
// beat of 15 frames, so a monster caught in a combo stays caught until the window closes.
inline constexpr std::int64_t kMonsterStaggerFrames = 20;
// How long a hero staggers ("顿") and stays invulnerable ("无敌") after every monster blow:
// as long as a monster pauses after landing one, so neither side gets a free second hit.
inline constexpr std::int64_t kHeroHitFrames = 30;
// The "顿" and "死死死" of a fallen hero: far longer than the one frame the unit still stands
// before the frame loop removes it and leaves its tombstone.
inline constexpr std::int64_t kFallenFrames = 600;

// `被打`: a blow of hero-side unit `attacker` on unit `target`.  True when the target's place in
// the unit list no longer holds it: it died and was removed, or its next phase took the place of
// a unit before it (the king of the blood river eating a leech).  A walk over the list then does
// not advance, so the unit that moved into the place is not skipped.
bool 被打(Game& g, std::int64_t target, std::int64_t attacker, std::int64_t damage);
bool 被打(Game& g, std::int64_t target, std::int64_t attacker, std::int64_t damage);

// `怪打`: a blow of unit `attacker` (-1: the last unit) on hero unit `hero`.  Always false.
// With `spare_life` the blow never takes the hero below 1 life (a treasure's blow on its own
// user).
bool 怪打(Game& g, std::int64_t hero, std::int64_t attacker, std::int64_t damage,
          bool spare_life = false);

// The red copy of a sprite for the flash of a blow, made once per sprite name.
void make_red_copy(Game& g, std::string_view sprite_name);

}  // namespace vk
