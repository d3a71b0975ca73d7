// The bosses of the underworld and its hidden areas: their moves, their rows in the monster
// drawing and the effect kinds only they make, each part in its own file under underworld/.
#include "effects/effects.h"
#include "stages/bosses/families.h"
#include "stages/bosses/underworld/common.h"
#include "stages/monsters/rows.h"

namespace vk {

void add_underworld_boss_rows(MonsterRows& r) {
  underworld::add_hall_kings(r);
  underworld::add_lone_bosses(r);
  underworld::add_underworld_drawing(r);
}

void add_underworld_boss_effects(EffectSteps& s) {
  underworld::add_underworld_effects(s);
}

}  // namespace vk
