#include "effects/effects.h"
#include "stages/bosses/families.h"
#include "stages/monsters/rows.h"

namespace vk {

// Seam: the underworld's bosses moves and drawing rows arrive with those bosses.  Until then they
// fight with what every monster has: targeting, flying, contact blows and the common drawing.
void add_underworld_boss_rows(MonsterRows&) {}

// Seam: the effect kinds only these bosses make arrive with them, through the monster-side
// family steps (effects/monster_side/families.h).
void add_underworld_boss_effects(EffectSteps&) {}

}  // namespace vk
