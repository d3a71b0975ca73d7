#include "battle/hero.h"
#include "battle/skills/casting.h"
#include "battle/skills/heroes.h"
#include "battle/statuses.h"

namespace vk {

// Seam: the ten skills of "小白龙" fill their rows of the skill book, their status actions and
// their pictures here.  Until then the rows are empty and the keys cast nothing.
void add_xiao_bailong_skills(SkillBook&) {}
void add_xiao_bailong_status_hooks(StatusHooks&) {}
void add_xiao_bailong_draw_hooks(HeroDrawHooks&) {}

}  // namespace vk
