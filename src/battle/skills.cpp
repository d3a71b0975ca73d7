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
  add_tang_sanzang_status_hooks(h);
  add_zhu_bajie_status_hooks(h);
  add_sha_wujing_status_hooks(h);
  add_xiao_bailong_status_hooks(h);
}

void add_skill_draw_hooks(HeroDrawHooks& h) {
  add_shadow_draw_hooks(h);
  add_sun_wukong_draw_hooks(h);
  add_tang_sanzang_draw_hooks(h);
  add_zhu_bajie_draw_hooks(h);
  add_sha_wujing_draw_hooks(h);
  add_xiao_bailong_draw_hooks(h);
}

}  // namespace vk
