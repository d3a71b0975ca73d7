#include "progression/settings_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/screen_texts.h"
#include "screen_fixture.h"

namespace vk {
namespace {

struct SettingsScreenTest : test::ScreenFixture {
  // Moves the cursor to `entry` and chooses it.
  ModalKey choose(SettingsScreen& s, int entry) {
    for (int i = 0; i < 12; ++i) s.key(g, Key::W);
    for (int i = 0; i < entry; ++i) s.key(g, Key::S);
    return s.key(g, Key::G);
  }
};

TEST_F(SettingsScreenTest, EachSwitchTurnsAndSaysSo) {
  heroes({{"孙悟空", 10}});
  SettingsScreen s(g);
  const Settings& st = g.settings;
  struct Case {
    int entry;
    std::function<bool()> now;  // the switch after the choice
    const char* off_tip;
    const char* on_tip;
  };
  const Case cases[] = {
      {3, [&] { return st.受击特效显示; }, "关", "开"},
      {4, [&] { return st.music; }, "关闭音乐", "打开音乐"},
      {5, [&] { return st.数值显示; }, "关", "开"},
      {6, [&] { return st.受击变红; }, "关", "开"},
      {7, [&] { return st.打击音效; }, "关", "开"},
      {9, [&] { return st.UI抖动; }, "关", "开"},
      {10, [&] { return !st.别抖; }, "关", "开"},
  };
  for (const auto& c : cases) {
    const auto name = data::kSettingsEntries[static_cast<std::size_t>(c.entry)];
    ASSERT_TRUE(c.now()) << name << " starts on";
    EXPECT_EQ(choose(s, c.entry), ModalKey::Next);
    EXPECT_FALSE(c.now()) << name;
    EXPECT_EQ(g.fb.tip.text, c.off_tip) << name;
    choose(s, c.entry);
    EXPECT_TRUE(c.now()) << name;
    EXPECT_EQ(g.fb.tip.text, c.on_tip) << name;
  }
}

TEST_F(SettingsScreenTest, TheSwitchesReachTheSoundAndTheShake) {
  heroes({{"孙悟空", 10}});
  SettingsScreen s(g);
  choose(s, 4);
  EXPECT_EQ(t.rec->music_volume, 0);
  choose(s, 7);
  EXPECT_EQ(t.rec->channels, 0);
  choose(s, 7);
  EXPECT_EQ(t.rec->channels, 100);
  choose(s, 9);  // UI shake off: the interface holds still
  EXPECT_EQ(g.fb.shake_amp, 0);
  choose(s, 10);  // hit shake off
  EXPECT_EQ(g.fb.tip.frames, 30);
  choose(s, 10);  // back on: with UI shake off, the amplitude stays
  EXPECT_EQ(g.fb.shake_amp, 0);
  choose(s, 9);
  EXPECT_EQ(g.fb.shake_amp, 1);
}

TEST_F(SettingsScreenTest, TheImmersiveLevelCycles) {
  heroes({{"孙悟空", 10}});
  SettingsScreen s(g);
  for (const int level : {1, 2, 0}) {
    choose(s, 8);
    EXPECT_EQ(g.settings.沉浸式模式, level);
    EXPECT_EQ(g.fb.tip.text, "沉浸式模式：" + std::to_string(level) + "级");
    EXPECT_EQ(g.fb.tip.frames, 30);
  }
}

TEST_F(SettingsScreenTest, TheWaysOutCloseTheMenu) {
  heroes({{"孙悟空", 10}});
  const std::pair<int, int> ways[] = {{0, 0}, {1, 1}, {2, 2}};
  for (const auto& [entry, request] : ways) {
    g.battle.返回 = 0;
    SettingsScreen s(g);
    EXPECT_EQ(choose(s, entry), ModalKey::Close);
    EXPECT_EQ(g.battle.返回, request);
  }
  SettingsScreen s(g);
  EXPECT_EQ(s.key(g, Key::Z), ModalKey::Close);
  for (int i = 0; i < 15; ++i) s.key(g, Key::S);
  EXPECT_EQ(g.battle.screens.settings.cursor, 10);
}

TEST_F(SettingsScreenTest, TheEntriesFlyWhileTheMenuIsOpenAndLeaveWithIt) {
  heroes({{"孙悟空", 10}});
  FlyingText other;
  other.life = 10;
  other.text = "别的字";
  g.fb.feizi.push_back(other);
  SettingsScreen s(g);
  for (int i = 0; i < 40; ++i) s.frame(g);  // far longer than a text's own life
  EXPECT_EQ(g.fb.feizi.size(), 11u) << "the other text ran out; the entries are kept alive";
  s.key(g, Key::S);
  s.frame(g);
  for (const auto& f : g.fb.feizi) {
    const bool cursor = f.text == "返回地图";
    EXPECT_EQ(f.colour, cursor ? k黄 : k白) << f.text;
    EXPECT_EQ(f.target_x, cursor ? 647 : 617) << f.text;
  }
  s.close(g);
  EXPECT_TRUE(g.fb.feizi.empty());
}

}  // namespace
}  // namespace vk
