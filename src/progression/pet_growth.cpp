#include "progression/pet_growth.h"

#include <algorithm>

#include "battle/arith.h"
#include "data/item_types.h"
#include "progression/hero_stats.h"

namespace vk {

namespace {

Item* equipped_pet(HeroRecord& r) {
  if (r.equipment.size() <= static_cast<std::size_t>(data::kPosPet)) return nullptr;
  Item& pet = r.equipment[data::kPosPet];
  return pet.empty() ? nullptr : &pet;
}

}  // namespace

PetForm pet_form(std::string_view kind) {
  for (const auto& row : data::kPetLines) {
    for (std::size_t f = 0; f < row.forms.size(); ++f) {
      if (row.forms[f] == kind) return {&row, static_cast<int>(f)};
    }
  }
  return {};
}

std::int64_t pet_attack(std::string_view kind, std::int64_t level) {
  const PetForm f = pet_form(kind);
  const std::int64_t m = f.line ? f.line->multiplier : data::kPetDefaultMultiplier;
  return std::min(level, data::kPetLevelCap) * m;
}

Item 进阶(Item pet) {
  const PetForm f = pet_form(pet.item_name);
  if (!f.line || f.form >= 3) return pet;
  int form = f.form;
  for (int next = 1; next <= 3; ++next) {
    if (pet.pet_level() >= data::kPetEvolveLevels[static_cast<std::size_t>(next - 1)]) {
      form = std::max(form, next);
    }
  }
  pet.item_name = std::string(f.line->forms[static_cast<std::size_t>(form)]);
  return pet;
}

void 重置宠物(HeroRecord& r) {
  Item* pet = equipped_pet(r);
  if (!pet) return;
  if (pet->pet_level() > data::kPetLevelCap) pet->pet_level() = data::kPetLevelCap;
  pet->bonus_attack = pet_attack(pet->item_name, pet->pet_level());
}

void feed_pet(HeroRecord& r, std::int64_t experience) {
  Item* pet = equipped_pet(r);
  if (!pet) return;
  pet->pet_exp() = sat_add(pet->pet_exp(), sat_mul(experience, 2));
  bool levelled = false;
  while (pet->pet_exp() >= 需经(pet->pet_level())) {
    pet->pet_exp() -= 需经(pet->pet_level());
    ++pet->pet_level();
    levelled = true;
  }
  // Evolution goes straight to the highest form the level reached allows, so it is the same
  // whether it is applied after each level or once after the last.
  if (levelled) *pet = 进阶(std::move(*pet));
}

}  // namespace vk
