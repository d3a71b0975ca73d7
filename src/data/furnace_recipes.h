// The alchemy furnace: which three items refine into what, and how the result's numbers are made.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vk::data {

// How the three furnace items must look for a recipe to apply.
enum class RecipeMatch {
  Each,            // each of names[0..2] is among the three, in any order
  AllThree,        // all three items are names[0]
  RingOfThoughts,  // exactly one names[0], and each other item one of names[1..3]
};

// How the result's seven numbers (life to mana regeneration) are made.
enum class RecipeFields {
  Average,      // (a + b + c) // 3 of the three items, field by field
  Sum,          // a + b + c
  ScaledFirst,  // the fields of the item named names[0], times `factor`
  Zero,         // all 0
  Fixed,        // the numbers in `fixed`
  Feast,        // the "花宴" template with life, mana, attack and defence times `factor`,
                // critical `crit`, regenerations 0
};

struct Recipe {
  std::array<std::string_view, 4> names;
  RecipeMatch match = RecipeMatch::Each;
  bool underworld_only = false;  // only in a battle of world 1
  bool mortal_ok = false;        // refines even with items of world 0 ("阳") among the three
  std::string_view result;
  std::int64_t type = 0;  // type code of the result
  RecipeFields fields = RecipeFields::Average;
  std::int64_t factor = 1;
  std::int64_t crit = 0;
  std::array<std::int64_t, 7> fixed{};
  std::string_view owner;       // '' = any hero
  std::string_view bonus_loot;  // a prop of world 2 that also drops beside the hero
};

// In the order they are tried: the first that matches is used.
extern const std::array<Recipe, 29> kRecipes;

// The item "花宴" that the feast recipes multiply: slot 2, world 2, any hero.
struct FeastTemplate {
  std::int64_t life, mana, attack, defence, crit;
};
inline constexpr FeastTemplate k花宴{100000, 10000, 10000, 5000, 20};

// The world the underworld recipes ask for.
inline constexpr int kUnderworld = 1;

}  // namespace vk::data
