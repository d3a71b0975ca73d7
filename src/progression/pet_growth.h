// A pet grows with its hero's kills: experience, levels on the hero's curve, evolution through
// the forms of its line, and the attack its level gives.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/pet_lines.h"
#include "progression/records.h"

namespace vk {

// Where a pet kind stands: its line and its form (0 to 3).  `line` is null for a kind of no line.
struct PetForm {
  const data::PetLineRow* line = nullptr;
  int form = 0;
};
PetForm pet_form(std::string_view kind);

// The attack of a pet of `kind` at `level` (the level held at the cap first).
std::int64_t pet_attack(std::string_view kind, std::int64_t level);

// `进阶`: a pet item evolved as far as its level allows.
Item 进阶(Item pet);

// `重置宠物`: the pet in the record's pet position has its level held at the cap and its attack
// set from its level and line.  Nothing without a pet.
void 重置宠物(HeroRecord& r);

// A kill worth `experience` to the hero gives its equipped pet twice as much; levels follow the
// hero's curve (`需经`) and the pet evolves as far as its new level allows.  Nothing without a
// pet.
void feed_pet(HeroRecord& r, std::int64_t experience);

}  // namespace vk
