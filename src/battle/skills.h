// Hero skills: casting from the ten skill keys, and the statuses that carry a skill's phases.
#pragma once

#include <cstdint>

namespace vk {

struct Game;
struct StatusHooks;
struct HeroDrawHooks;

// `放技能`: hero unit `l` casts the skill bound to key position `slot` (0..9).
void 放技能(Game& g, std::int64_t l, int slot);

// The expiry and per-frame actions of the skills' statuses.
void add_skill_status_hooks(StatusHooks& h);
// The poses and overlays the skills' statuses give the hero's picture.
void add_skill_draw_hooks(HeroDrawHooks& h);

}  // namespace vk
