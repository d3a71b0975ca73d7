// Hero records: a new hero, the experience curve, the level caps, and the derivation of a hero
// unit's fighting values from its record.
#pragma once

#include <cstdint>
#include <string_view>

#include "battle/state.h"
#include "progression/records.h"

namespace vk {

struct Game;

// A new hero: level 1, no experience, empty equipment, no skills, no souls, empty bag.
HeroRecord new_hero(std::string_view hero, std::int64_t level = 1);

// `需经`: experience needed to go from `level` to the next.
std::int64_t 需经(std::int64_t level);

// The level cap that applies to the save: the higher one while any hero carries "万寿之桃".
std::int64_t level_cap(const Game& g);

// The fighting values a record gives.
struct HeroStats {
  std::int64_t hp = 0, mp = 0, attack = 0, defense = 0, crit = 0, hp_regen = 0, mp_regen = 0;
};
HeroStats derive_stats(const HeroRecord& r, bool no_damage_mode);

// `升级`: a complete hero unit for player `player`, full of life and mana.
Unit 升级(Game& g, int player);

// `换装`: derives again and copies the values into hero unit `l`; current life and mana stay.
void 换装(Game& g, int player, std::int64_t l);

// Levels gained from the experience in player `player`'s record while its hero is unit `l` (-1
// when not on the field): each level refills the hero.  At the cap the experience is still spent.
// Answers the number of levels gained.
std::int64_t gain_levels(Game& g, int player, std::int64_t l);

}  // namespace vk
