#include "battle/hero.h"
#include "battle/skills/casting.h"
#include "battle/skills/heroes.h"
#include "battle/statuses.h"

namespace vk {

// Seam: the ten skills of "沙悟净" fill their rows of the skill book, their status actions and
// their pictures here.  Until then the rows are empty and the keys cast nothing.
void add_sha_wujing_skills(SkillBook&) {}
void add_sha_wujing_status_hooks(StatusHooks&) {}
void add_sha_wujing_draw_hooks(HeroDrawHooks&) {}

}  // namespace vk
