// The boss families: where each family of bosses plugs in its moves, its drawing rows and its
// effect kinds.  One row per family in `boss_families()`; the monster step, the monster drawing
// and the effect pass take every family's rows from here.
#pragma once

#include <span>
#include <string_view>

namespace vk {

struct MonsterRows;
struct EffectSteps;

struct BossFamily {
  std::string_view name;
  // Moves (and timers) of the family's bosses, and their rows in the monster drawing.
  void (*add_monster_rows)(MonsterRows& r);
  // The effect kinds only these bosses make, through the monster-side family steps.
  void (*add_effect_steps)(EffectSteps& s);
};

std::span<const BossFamily> boss_families();

// The families, each in its own file under stages/bosses/.
void add_earth_boss_rows(MonsterRows& r);  // the first world and the arena
void add_earth_boss_effects(EffectSteps& s);
void add_underworld_boss_rows(MonsterRows& r);  // the underworld and its hidden areas
void add_underworld_boss_effects(EffectSteps& s);
void add_heaven_boss_rows(MonsterRows& r);  // the heavens, the immortals, the final palace
void add_heaven_boss_effects(EffectSteps& s);

}  // namespace vk
