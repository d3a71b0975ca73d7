#include "stages/bosses/earth/earth.h"

#include "effects/effects.h"
#include "stages/bosses/families.h"
#include "stages/monsters/rows.h"

namespace vk {

// The first world's bosses and the arena's: the great ape and the bat statue have no moves of
// their own (the statue's bats and the old turtle's shore guard ride on the monster step).
void add_earth_boss_rows(MonsterRows& r) {
  add_monkey_rows(r);
  add_bull_rows(r);
  add_beast_rows(r);
  add_sea_rows(r);
  add_reaper_rows(r);
}

void add_earth_boss_effects(EffectSteps& s) {
  add_monkey_effects(s);
  add_bull_effects(s);
  add_beast_effects(s);
  add_sea_effects(s);
  add_reaper_effects(s);
}

}  // namespace vk
