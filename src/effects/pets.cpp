// Pets in the effect pass: the pet's own step, the effects pets make, and the gourd that catches
// new pets.
#include "battle/pets/pets.h"

#include "effects/effects.h"
#include "effects/families.h"

namespace vk {

void add_pet_effect_steps(EffectSteps& s);
void add_pet_capture_steps(EffectSteps& s);

void add_pet_steps(EffectSteps& s) {
  s.step.insert_or_assign("宠物", pet_step);
  add_pet_effect_steps(s);
  add_pet_capture_steps(s);
}

}  // namespace vk
