// Family I: pictures without a step of their own: the blows of a punch flurry, a bolt's flash.
// Their makers strike by themselves; a few are drawn away from where the pass puts them.
#include "effects/monster_side/families.h"

namespace vk {

void add_picture_kinds(EffectSteps& s) {
  s.step.insert_or_assign("紫电", shifted_picture<0.0, -60.0>);
}

}  // namespace vk
