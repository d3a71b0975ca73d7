// What the treasure families share: the use of a treasure as its action sees it, the table the
// families fill, and the small acts many treasures make (their picture, a gift).
#pragma once

#include <cstdint>
#include <string_view>

#include "battle/state.h"
#include "shell/assets.h"

namespace vk {

struct Game;

// One press of the treasure key, as the action sees it.
struct TreasureUse {
  Game& g;
  std::int64_t l;    // the hero's unit index
  TreasureState& t;  // where the treasure floats; the action may move it
  int d;             // the treasure's facing toward the hero: 1 when it floats left of the hero
  std::string_view name;

  Unit& hero() const;
  std::int64_t A() const;  // the hero's attack
};

// An action answers the recharge it sends the treasure away for (0: it stays).
using TreasureAction = std::int64_t (*)(TreasureUse& use);
using TreasureTable = NameMap<TreasureAction>;

// Each family adds its treasures.
void add_restoring_treasures(TreasureTable& t);  // life, mana and shields
void add_weapon_treasures(TreasureTable& t);     // blades, drops and things that strike
void add_spell_treasures(TreasureTable& t);      // spells on the monsters and standing devices
void add_evil_treasures(TreasureTable& t);       // the three evil stones that trade life
void add_travel_treasures(TreasureTable& t);     // speed, wind and the flying sword

// The treasure's picture where it floats: an entry of the treasure's `name` (owner −100 leaves a
// corpse when it expires; −1 leaves nothing).
void treasure_picture(TreasureUse& use, std::string_view name, std::int64_t life,
                      std::int64_t owner = -100);
// Every monster (`side` 0) receives the status.
void to_every_monster(Game& g, std::string_view status, std::int64_t frames,
                      std::string_view extra = {});
// Left edge of the view.
double view_left(const Game& g);

}  // namespace vk
