#include "battle/skills.h"

#include "battle/hero.h"
#include "battle/skills/heroes.h"
#include "battle/statuses.h"

namespace vk {

// Each hero's skill file adds the actions of its statuses and the pictures they give the hero;
// the casting itself is in skills/casting.cpp.
void add_skill_status_hooks(StatusHooks& h) {
  add_shadow_status_hooks(h);
  add_sun_wukong_status_hooks(h);
}

void add_skill_draw_hooks(HeroDrawHooks& h) {
  add_shadow_draw_hooks(h);
  add_sun_wukong_draw_hooks(h);
}

}  // namespace vk
