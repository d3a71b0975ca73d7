// The bosses of the heavens, the eight immortals, the evil disciples, the final palace and the
// hidden trial: their moves, their drawing rows and the effects only they make, one file per
// area under stages/bosses/heaven/.
#include "effects/effects.h"
#include "stages/bosses/families.h"
#include "stages/bosses/heaven/common.h"
#include "stages/monsters/rows.h"

namespace vk {

void add_heaven_boss_rows(MonsterRows& r) {
  heaven::add_gate_moves(r);
  heaven::add_immortal_moves(r);
  heaven::add_palace_moves(r);
  heaven::add_pagoda_moves(r);
  heaven::add_disciple_moves(r);
  heaven::add_final_moves(r);
}

void add_heaven_boss_effects(EffectSteps& s) {
  heaven::add_gate_effects(s);
  heaven::add_immortal_effects(s);
  heaven::add_palace_effects(s);
  heaven::add_pagoda_effects(s);
  heaven::add_disciple_effects(s);
  heaven::add_final_effects(s);
}

}  // namespace vk
