/*
 * Checks which image files a hero is drawn from, and at what position and angle, as equipment, the
 * display setting, statuses and timers change. Each test edits the hero's record, the settings or
 * the live battle state, draws one frame, then looks up the recorded draws by file name. Changes
 * pile up within a test, so later expectations rest on earlier ones.
 */
#include "battle/hero.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "battle/units.h"

namespace vk {
namespace {

using test::BattleFixture;

Item wearable(const char* name, std::int64_t slot) {
  Item it;
  it.item_name = name;
  it.slot = slot;
  return it;
}

// A hero standing on the first stage, drawn for one frame with no HUD over it.
struct HeroDrawing : ::testing::Test {
  BattleFixture f{{{"孙悟空", 5}}, "花果山", true};
  void SetUp() override {
    f.g.settings.沉浸式模式 = 2;
    f.frames(12);
  }
  HeroRecord& record() { return f.g.session.玩家[0]; }
  void draw_frame() {
    // Cleared before the frame runs, so the counts cover that single frame and not the twelve from
    // SetUp.
    f.recorder->forget();
    f.frames(1);
  }
  int draws(const std::string& file) { return static_cast<int>(f.recorder->draws_of(file).size()); }
};

TEST_F(HeroDrawing, EmptyPositionsShowThePlainArmourAndWeapon) {
  draw_frame();
  EXPECT_EQ(draws("孙悟空.png"), 1);
  EXPECT_EQ(draws("孙悟空：白装.png"), 1);
  EXPECT_EQ(draws("孙悟空：白武.png"), 1);
  record().equipment[0] = wearable("大圣战铠", 0);
  record().equipment[1] = wearable("如意金箍棒", 1);
  draw_frame();
  EXPECT_EQ(draws("孙悟空：白装.png"), 0);
  EXPECT_EQ(draws("大圣战铠.png"), 1);
  EXPECT_EQ(draws("雉鸡翎.png"), 1) << "the armour's feathers";
  EXPECT_EQ(draws("如意金箍棒.png"), 1);
}

TEST_F(HeroDrawing, FashionIsHiddenByDefaultAndDressesTheHeroWhenShown) {
  record().equipment[4] = wearable("转轮之翼", 4);
  // The item's own slot is 6 while it sits at equipment index 5; for the other items here the two
  // numbers agree.
  record().equipment[5] = wearable("关羽", 6);
  draw_frame();
  EXPECT_EQ(draws("转轮之翼.png"), 1) << "wings show at the default setting";
  EXPECT_EQ(draws("关羽.png"), 0);
  EXPECT_EQ(draws("孙悟空.png"), 1);
  f.g.settings.隐藏装备 = 0;
  draw_frame();
  EXPECT_EQ(draws("关羽身.png"), 1) << "the costume's body";
  EXPECT_EQ(draws("关羽.png"), 1) << "as armour, and no fashion layer besides";
  EXPECT_EQ(draws("孙悟空.png"), 0);
  f.g.settings.隐藏装备 = 3;
  draw_frame();
  EXPECT_EQ(draws("转轮之翼.png"), 0);
  EXPECT_EQ(draws("关羽.png"), 0);
}

TEST_F(HeroDrawing, PosesFollowTheStatuses) {
  // The weapon thrusts 30 pixels forward during an attack window.
  draw_frame();
  // Copied out as a number because the next draw_frame wipes the recorder.
  const double rest = f.recorder->draws_of("孙悟空：白武.png").at(0).x;
  f.b().玩[0].attack_timer = 1;
  draw_frame();
  EXPECT_EQ(f.recorder->draws_of("孙悟空：白武.png").at(0).x, rest + 30);
  // The evil costume.
  add_status(f.unit(0), "邪气", 100);
  draw_frame();
  EXPECT_EQ(draws("邪·悟空.png"), 1);
  EXPECT_EQ(draws("邪猴棍.png"), 1);
  EXPECT_EQ(draws("孙悟空：白装.png"), 0);
  // The somersault turns every layer.
  f.b().玩[0].flip_frame = 1;
  draw_frame();
  // 邪气 is still on, so this also needs the body to be drawn under the evil costume; at(0) throws
  // if it is not.
  EXPECT_EQ(f.recorder->draws_of("孙悟空.png").at(0).angle, 270);
}

TEST_F(HeroDrawing, ARevivedHeroBlinksAndTheMusouTrailNeedsSpeed) {
  add_status(f.unit(0), "重生", 100);
  int hidden = 0;
  // Any eight frames in a row hold exactly two multiples of 4, so the starting frame does not
  // matter.
  for (int i = 0; i < 8; ++i) {
    draw_frame();
    hidden += draws("孙悟空.png") == 0 ? 1 : 0;
  }
  EXPECT_EQ(hidden, 2) << "hidden on every 4th frame";
  // Ends the blinking so it cannot affect the trail counts below.
  remove_statuses(f.unit(0), "重生");
  f.b().玩[0].musou_active = 1;
  f.b().玩[0].musou_gauge = 30;
  draw_frame();
  EXPECT_EQ(draws("黑影.png"), 0) << "standing still draws no trail";
  f.unit(0).vx = 5;
  draw_frame();
  EXPECT_EQ(draws("黑影.png"), 3);
}

}  // namespace
}  // namespace vk
