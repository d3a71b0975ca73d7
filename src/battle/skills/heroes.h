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

// "唐三藏" (tang_sanzang.cpp).
void add_tang_sanzang_skills(SkillBook& book);
void add_tang_sanzang_status_hooks(StatusHooks& h);
void add_tang_sanzang_draw_hooks(HeroDrawHooks& h);

// "猪八戒" (zhu_bajie.cpp).
void add_zhu_bajie_skills(SkillBook& book);
void add_zhu_bajie_status_hooks(StatusHooks& h);
void add_zhu_bajie_draw_hooks(HeroDrawHooks& h);

// "沙悟净" (sha_wujing.cpp).
void add_sha_wujing_skills(SkillBook& book);
void add_sha_wujing_status_hooks(StatusHooks& h);
void add_sha_wujing_draw_hooks(HeroDrawHooks& h);

// "小白龙" (xiao_bailong.cpp).
void add_xiao_bailong_skills(SkillBook& book);
void add_xiao_bailong_status_hooks(StatusHooks& h);
void add_xiao_bailong_draw_hooks(HeroDrawHooks& h);

}  // namespace vk
