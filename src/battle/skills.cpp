#include "battle/skills.h"

#include "battle/hero.h"
#include "battle/statuses.h"

namespace vk {

// Seam: the skills of the five heroes fill these in.
void 放技能(Game&, std::int64_t, int) {}
void add_skill_status_hooks(StatusHooks&) {}
void add_skill_draw_hooks(HeroDrawHooks&) {}

}  // namespace vk
