#include "shell/hud.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "battle/units.h"

namespace vk {
namespace {

using test::BattleFixture;

int draws_of(const BattleFixture& f, const std::string& file) {
  return static_cast<int>(f.recorder->draws_of(file).size());
}

int texts_of(const BattleFixture& f, const std::string& text) {
  int n = 0;
  for (const auto& t : f.recorder->texts) n += t.text == text ? 1 : 0;
  return n;
}

// Two heroes, a skill learned, a full gauge and a boss on the field; one frame drawn.
BattleFixture& hud_frame(BattleFixture& f, int immersive) {
  f.g.settings.沉浸式模式 = immersive;
  f.g.session.玩家[0].skills[2] = "烈焰闪";
  f.b().玩[0].musou_gauge = 30;
  Unit boss;
  boss.name = "禺狨王";
  boss.hp = boss.max_hp = 1000;
  boss.x = 600;
  boss.height = 200;
  add_status(boss, "固定", 0);
  f.b().单位.push_back(boss);
  f.b().boss.push_back({"禺狨王", 2});
  f.frames(2);
  f.recorder->forget();
  f.frames(1);
  return f;
}

TEST(Hud, FullHudAtImmersiveLevelZero) {
  BattleFixture f({{"孙悟空", 3}, {"唐三藏", 4}}, "花果山", true);
  hud_frame(f, 0);
  EXPECT_EQ(draws_of(f, "属性.png"), 2) << "both players' panels";
  EXPECT_EQ(draws_of(f, "属性贰.png"), 0);
  EXPECT_EQ(draws_of(f, "功能栏.png"), 2);
  EXPECT_EQ(draws_of(f, "背包.png"), 1);
  EXPECT_EQ(draws_of(f, "烈焰闪.png"), 1) << "the learned skill's icon";
  EXPECT_EQ(draws_of(f, "无双.png"), 1) << "player 1's gauge is full";
  EXPECT_EQ(draws_of(f, "boss血条.png"), 1);
  EXPECT_EQ(texts_of(f, "禺狨王"), 6) << "the boss name, black and white, three times";
  EXPECT_EQ(texts_of(f, "3"), 1) << "player 1's level";
  EXPECT_EQ(texts_of(f, "4"), 1) << "player 2's level";
  // Player 2's panel is the mirror image at the right edge.
  const auto panels = f.recorder->draws_of("属性.png");
  EXPECT_FALSE(panels[0].flipped);
  EXPECT_TRUE(panels[1].flipped);
  EXPECT_NEAR(panels[1].x, 1056, 1);
  EXPECT_NEAR(panels[0].x, -12, 1);
  // Bars: full life is 150 long.
  const auto life = f.recorder->draws_of("血条.png");
  ASSERT_GE(life.size(), 3u);
  EXPECT_EQ(life[0].w, 150);
  EXPECT_EQ(life[0].h, 13);
}

TEST(Hud, ImmersiveLevelOneKeepsBarsAndTheMusouIconOnly) {
  BattleFixture f({{"孙悟空", 3}, {"唐三藏", 4}}, "花果山", true);
  hud_frame(f, 1);
  EXPECT_EQ(draws_of(f, "属性.png"), 0);
  EXPECT_EQ(draws_of(f, "属性贰.png"), 2);
  EXPECT_EQ(draws_of(f, "功能栏.png"), 0);
  EXPECT_EQ(draws_of(f, "背包.png"), 0);
  EXPECT_EQ(draws_of(f, "烈焰闪.png"), 0);
  EXPECT_EQ(draws_of(f, "经验条.png"), 0);
  EXPECT_EQ(draws_of(f, "蓝条.png"), 2);
  EXPECT_EQ(draws_of(f, "无双.png"), 1);
  EXPECT_EQ(draws_of(f, "boss血条.png"), 1) << "the boss bar stays";
  EXPECT_EQ(texts_of(f, "禺狨王"), 0) << "the boss name goes";
  EXPECT_EQ(texts_of(f, "3"), 0);
}

TEST(Hud, ImmersiveLevelTwoDrawsNothingButTheBossListStaysBound) {
  BattleFixture f({{"孙悟空", 3}, {"唐三藏", 4}}, "花果山", true);
  hud_frame(f, 2);
  for (const char* file :
       {"属性.png", "属性贰.png", "血条.png", "蓝条.png", "无双.png", "boss血条.png", "背包.png"}) {
    EXPECT_EQ(draws_of(f, file), 0) << file;
  }
  // A dead boss leaves the list whatever the immersive level.
  f.b().单位[2].hp = 0;
  f.frames(1);
  EXPECT_TRUE(f.b().boss.empty());
}

TEST(Hud, TwoBossesOfOneNameBindToDifferentUnits) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  for (const double x : {300.0, 700.0}) {
    Unit boss;
    boss.name = "狮驼王";
    boss.hp = boss.max_hp = 100;
    boss.x = x;
    boss.height = 200;
    add_status(boss, "固定", 0);
    f.b().单位.push_back(boss);
  }
  f.b().boss = {{"狮驼王", 1}, {"狮驼王", 1}};
  f.frames(1);
  ASSERT_EQ(f.b().boss.size(), 2u);
  EXPECT_EQ(f.b().boss[0].index, 1);
  EXPECT_EQ(f.b().boss[1].index, 2);
  EXPECT_EQ(draws_of(f, "boss血条.png"), 2);
}

TEST(Hud, BossEntriesTakeTheFirstUnitsOfTheirNameNotYetTakenAndSpareOnesGo) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  for (const char* name : {"狮驼王", "禺狨王", "狮驼王"}) {
    Unit boss;
    boss.name = name;
    boss.hp = boss.max_hp = 100;
    boss.x = 300 + 200.0 * static_cast<double>(f.b().单位.size());
    boss.height = 200;
    add_status(boss, "固定", 0);
    f.b().单位.push_back(boss);
  }
  // Stale hints, and one entry more than there are units of its name.
  f.b().boss = {{"狮驼王", 3}, {"狮驼王", 0}, {"禺狨王", 7}, {"狮驼王", 2}};
  f.frames(1);
  ASSERT_EQ(f.b().boss.size(), 3u);
  EXPECT_EQ(f.b().boss[0].index, 1);
  EXPECT_EQ(f.b().boss[1].index, 3);
  EXPECT_EQ(f.b().boss[2].name, "禺狨王");
  EXPECT_EQ(f.b().boss[2].index, 2);
}

TEST(Hud, IconHopRisesDropsBelowAndSettles) {
  std::int64_t c = -20;
  double lowest = 0, highest = 0;
  int frames = 0;
  while (c < 0) {
    const double y = icon_hop(c);
    lowest = std::max(lowest, y);
    highest = std::min(highest, y);
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  EXPECT_NEAR(highest, -32.4, 1e-9);
  EXPECT_NEAR(lowest, 12.4, 1e-9);
  EXPECT_EQ(icon_hop(c), 0);
}

TEST(Hud, FloatingNumbersTypeOutAndBlueNeedsOnlyZeroAndOne) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  f.frames(1);
  加数值(f.g, 300, 400, "蓝", "100");
  f.recorder->forget();
  f.frames(10);
  EXPECT_GT(draws_of(f, "蓝1.png"), 0);
  EXPECT_GT(draws_of(f, "蓝0.png"), 0);
  f.frames(40);
  EXPECT_TRUE(f.b().数值.empty()) << "gone after its 40 frames";
  f.g.settings.数值显示 = false;
  加数值(f.g, 300, 400, "红", "7");
  f.frames(1);
  EXPECT_TRUE(f.b().数值.empty());
}

TEST(Hud, CorpsesTumbleAndFallAway) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  f.b().st.push_back({300, 500, "小猴", 0, 0, 25, 8, 6, 1});
  f.frames(25);
  ASSERT_EQ(f.b().st.size(), 1u);
  EXPECT_EQ(f.b().st[0].turn, 1) << "the first turn after 25 frames";
  EXPECT_GT(f.b().st[0].x, 500) << "facing 0 drifts right";
  f.frames(200);
  EXPECT_TRUE(f.b().st.empty());
}

}  // namespace
}  // namespace vk
