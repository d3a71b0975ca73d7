// What each hero's skill file adds: its rows of the skill book, the expiry and per-frame actions
// of its statuses, and the poses and overlays those statuses give the hero's picture.
#pragma once

namespace vk {

struct SkillBook;
struct StatusHooks;
struct HeroDrawHooks;

// The thunder shadow that any cast swaps the hero onto (casting.cpp).
void add_shadow_status_hooks(StatusHooks& h);
void add_shadow_draw_hooks(HeroDrawHooks& h);

// "孙悟空" (sun_wukong.cpp).
void add_sun_wukong_skills(SkillBook& book);
void add_sun_wukong_status_hooks(StatusHooks& h);
void add_sun_wukong_draw_hooks(HeroDrawHooks& h);

}  // namespace vk
