// The bolts of the basic attacks: the monk's magic wave "特魔法波" and the arrow "绿箭" of a
// bow-wielding "沙悟净".  Each flies straight and ends on its first hit.
#pragma once

namespace vk {

struct EffectSteps;

void add_basic_attack_bolt_steps(EffectSteps& s);

}  // namespace vk
