/*
 * Runs the settings menu, whose entries are flying texts in the shared list g.fb.feizi. The
 * constructor adds them, each frame finds them again by their wording and steers them, and closing
 * removes them by the same wording. A choice either changes g.settings at once and shows a tip, or
 * closes the menu, with g.battle.返回 set when the player leaves the battle.
 */
#include "progression/settings_screen.h"

#include <algorithm>
#include <string>

#include "app/game.h"
#include "data/screen_texts.h"

namespace vk {

namespace {

constexpr int kEntries = static_cast<int>(data::kSettingsEntries.size());

// Rows are 41 apart: entry 0 stands at 160, entry 3 at 160 + 123 = 283.
double entry_y(int i) {
  return 160 + 41.0 * i;
}

// The flying text of an entry, or null.
FlyingText* entry_text(Game& g, int i) {
  const std::string_view name = data::kSettingsEntries[static_cast<std::size_t>(i)];
  for (auto& t : g.fb.feizi) {
    if (t.text == name) return &t;
  }
  return nullptr;
}

void add_entry(Game& g, int i) {
  FlyingText t;
  t.y = t.target_y = entry_y(i);
  t.x = t.target_x = 617;
  // The text starts on its target but with a random speed, so the entries do not begin at rest.
  t.vy = static_cast<double>(g.randint(-4, 4));
  t.vx = static_cast<double>(g.randint(-4, 4));
  t.life = 2;
  t.text = std::string(data::kSettingsEntries[static_cast<std::size_t>(i)]);
  t.colour = k白;
  t.size = 30;
  add_flying_text(g, t);
}

const char* on_off(bool on) {
  return on ? "开" : "关";
}

}  // namespace

SettingsScreen::SettingsScreen(Game& g) : g_(g) {
  g.battle.screens.settings = SettingsScreenState{};
  for (int i = 0; i < kEntries; ++i) add_entry(g, i);
  // The same point that frame() aims at for cursor 0, so the arrow has no way to travel.
  place_arrow(g, 141, 532);
}

ModalKey SettingsScreen::key(Game& g, Key k) {
  int& cursor = g.battle.screens.settings.cursor;
  switch (k) {
    case Key::Z:
      return ModalKey::Close;
    case Key::W:
      // The cursor stops at both ends instead of wrapping, which keeps it a valid index for
      // choose().
      cursor = std::max(cursor - 1, 0);
      break;
    case Key::S:
      cursor = std::min(cursor + 1, kEntries - 1);
      break;
    case Key::G:
      return choose(g);
    default:
      break;
  }
  return ModalKey::Next;
}

// Entries are recognised by their wording, not their position: reordering the table is harmless,
// but a changed wording must be changed here too, or the entry does nothing.
ModalKey SettingsScreen::choose(Game& g) {
  Settings& s = g.settings;
  const std::string_view entry =
      data::kSettingsEntries[static_cast<std::size_t>(g.battle.screens.settings.cursor)];
  if (entry == "返回游戏") return ModalKey::Close;
  if (entry == "返回地图" || entry == "返回主菜单") {
    g.battle.返回 = entry == "返回地图" ? 1 : 2;
    return ModalKey::Close;
  }
  if (entry == "击打特效") {
    s.受击特效显示 = !s.受击特效显示;
    show_tip(g, on_off(s.受击特效显示), 40);
  } else if (entry == "音乐开关") {
    s.music = !s.music;
    g.p().set_music_volume(s.music ? 1 : 0);
    show_tip(g, s.music ? "打开音乐" : "关闭音乐", 40);
  } else if (entry == "数值显示") {
    s.数值显示 = !s.数值显示;
    show_tip(g, on_off(s.数值显示), 40);
  } else if (entry == "受击变红") {
    s.受击变红 = !s.受击变红;
    show_tip(g, on_off(s.受击变红), 40);
  } else if (entry == "音效开关") {
    s.打击音效 = !s.打击音效;
    g.p().set_channels(s.打击音效 ? kMixerChannels : 0);
    show_tip(g, on_off(s.打击音效), 40);
  } else if (entry == "沉浸式模式") {
    // The HUD takes the thinner panel picture at level 1 by itself.
    s.沉浸式模式 = (s.沉浸式模式 + 1) % 3;
    // The level has already moved on: 0, 1, 2, then back to 0.
    show_tip(g, "沉浸式模式：" + std::to_string(s.沉浸式模式) + "级", 30);
  } else if (entry == "UI抖动") {
    s.UI抖动 = !s.UI抖动;
    g.fb.shake_amp = s.UI抖动 ? 1 : 0;
    show_tip(g, on_off(s.UI抖动), 40);
  } else if (entry == "受击震动") {
    // This flag is true when shaking is off, so the test and the tip below use its opposite.
    s.别抖 = !s.别抖;
    if (!s.别抖 && s.UI抖动) g.fb.shake_amp = 1;
    show_tip(g, on_off(!s.别抖), 30);
  }
  return ModalKey::Next;
}

void SettingsScreen::frame(Game& g) {
  const int cursor = g.battle.screens.settings.cursor;
  g.p().draw(fixed_image(g, "设置界面"), 432, 78);
  for (int i = 0; i < kEntries; ++i) {
    FlyingText* t = entry_text(g, i);
    if (!t) {
      add_entry(g, i);
      // Relies on add_flying_text putting the new text at the end of the list.
      t = &g.fb.feizi.back();
    }
    // Renewed every frame, so the entries last as long as the menu does.
    t->life = 2;
    t->colour = i == cursor ? k黄 : k白;
    t->target_y = entry_y(i);
    t->target_x = i == cursor ? 647 : 617;
  }
  设箭头目标(g, 141 + 41.0 * cursor, 532);
  if (闪(g)) g.p().draw_text(20, "【WS切换,G选中】", k白, 497, 608);
  飞字移动(g);
  箭头移动(g);
}

void SettingsScreen::close(Game& g) {
  auto& list = g.fb.feizi;
  // Any text in the shared list that reads like an entry goes too, whoever added it.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](const FlyingText& t) {
                              return std::find(data::kSettingsEntries.begin(),
                                               data::kSettingsEntries.end(),
                                               t.text) != data::kSettingsEntries.end();
                            }),
             list.end());
}

void open_settings(Game& g) {
  SettingsScreen screen(g);
  run_modal(g, "settings", screen);
}

}  // namespace vk
