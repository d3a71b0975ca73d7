// The first world's bosses and the arena's, one file per group: each group registers its moves,
// its rows in the monster drawing and the effect kinds only it makes.
#pragma once

namespace vk {

struct MonsterRows;
struct EffectSteps;

// The monkey kings and the ape king of the peach valley (monkeys.cpp).
void add_monkey_rows(MonsterRows& r);
void add_monkey_effects(EffectSteps& s);
// The bull demon king's three phases (bull.cpp).
void add_bull_rows(MonsterRows& r);
void add_bull_effects(EffectSteps& s);
// The lion king, the roc and its egg (beasts.cpp).
void add_beast_rows(MonsterRows& r);
void add_beast_effects(EffectSteps& s);
// The flood dragon, the shark king and the dragon king (sea.cpp).
void add_sea_rows(MonsterRows& r);
void add_sea_effects(EffectSteps& s);
// The arena's reaper and its stand-in (reaper.cpp).
void add_reaper_rows(MonsterRows& r);
void add_reaper_effects(EffectSteps& s);

}  // namespace vk
