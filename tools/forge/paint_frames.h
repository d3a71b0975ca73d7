// The interface frames whose pixel spots the game relies on (paint_frames.cpp).
#pragma once

#include <string_view>

#include "kit.h"

namespace vk::forge {

void draw_bag(Canvas& c, std::string_view stem);            // 背包界面主, 背包界面
void draw_alchemy_flash(Canvas& c, std::string_view stem);  // 炼丹界面
void draw_settings(Canvas& c, std::string_view stem);       // 设置界面
void draw_skill_screen(Canvas& c, std::string_view stem);   // 技能界面
void draw_player_panel(Canvas& c, std::string_view stem);   // 属性, 属性贰
void draw_skill_bar(Canvas& c, std::string_view stem);      // 功能栏
void draw_pet_frame(Canvas& c, std::string_view stem);      // 宠物界面
void draw_tooltip_strip(Canvas& c, std::string_view stem);  // 小条
void draw_saved_notice(Canvas& c, std::string_view stem);   // 保存成功
void draw_boss_bar(Canvas& c, std::string_view stem);       // boss血条

}  // namespace vk::forge
