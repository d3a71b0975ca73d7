// The alchemy furnace: three items refined into one by the recipe table.
#pragma once

#include <string_view>
#include <vector>

#include "data/furnace_recipes.h"
#include "progression/records.h"

namespace vk {

// The first recipe the three items match in a battle of world `world`, or null.
const data::Recipe* find_recipe(const std::vector<Item>& three, int world);

struct RefineResult {
  bool success = false;
  bool mortal = false;          // refused because an item of the living world was among the three
  Item item;                    // the result, on success
  std::string_view bonus_loot;  // a prop that also drops beside the hero, or ""
};

// Refines three items in a battle of world `world`.  The result takes the first item's world.
RefineResult refine(const std::vector<Item>& three, int world);

}  // namespace vk
