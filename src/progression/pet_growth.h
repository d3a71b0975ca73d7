// A pet grows with its hero's kills: experience, levels on the hero's curve, and evolution.
#pragma once

#include <cstdint>

#include "progression/records.h"

namespace vk {

// `进阶`: a pet item evolved as far as its level allows.
Item 进阶(Item pet);

// A kill worth `experience` to the hero gives its equipped pet twice as much; levels follow the
// hero's curve (`需经`) and each level passes through `进阶`.  Nothing without a pet.
void feed_pet(HeroRecord& r, std::int64_t experience);

}  // namespace vk
