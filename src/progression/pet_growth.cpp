#include "progression/pet_growth.h"

#include "battle/arith.h"
#include "data/item_types.h"
#include "progression/hero_stats.h"

namespace vk {

// Seam: the pet lines and their forms arrive with the pets; until then a pet keeps its form.
Item 进阶(Item pet) {
  return pet;
}

void feed_pet(HeroRecord& r, std::int64_t experience) {
  if (r.equipment.size() <= static_cast<std::size_t>(data::kPosPet)) return;
  Item& pet = r.equipment[data::kPosPet];
  if (pet.empty()) return;
  pet.pet_exp() = sat_add(pet.pet_exp(), sat_mul(experience, 2));
  while (pet.pet_exp() >= 需经(pet.pet_level())) {
    pet.pet_exp() -= 需经(pet.pet_level());
    ++pet.pet_level();
    pet = 进阶(std::move(pet));
  }
}

}  // namespace vk
