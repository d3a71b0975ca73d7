// The effect families register their kind steps (and post-draw steps) into the pass's table
// through these functions, one per family; effect_steps() calls each once.
#pragma once

namespace vk {

struct EffectSteps;

// Projectiles, hazards and pulls that monsters make: they strike heroes.
void add_monster_effect_steps(EffectSteps& s);
// Effects of hero skills, basic attacks, passives and treasures: they strike monsters.
void add_hero_effect_steps(EffectSteps& s);
// Stage props, traps and scripted pictures.
void add_stage_prop_steps(EffectSteps& s);
// Pets ("宠物") and the effects pets make.
void add_pet_steps(EffectSteps& s);

}  // namespace vk
