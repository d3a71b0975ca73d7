// The shared frame loop of the screens opened inside a battle, and the nightmare hero swap.
#include "progression/screens.h"

#include <gtest/gtest.h>

#include "battle/units.h"
#include "progression/modal.h"
#include "screen_fixture.h"

namespace vk {
namespace {

// A screen that only remembers what it was given.
struct Probe final : ModalScreen {
  std::vector<std::pair<std::int64_t, Key>> seen;  // frame, key
  int frames = 0;
  bool closed = false;
  std::string loop_seen, open_seen;
  ModalKey key(Game& g, Key k) override {
    seen.emplace_back(g.run.frame, k);
    if (k == Key::X) return ModalKey::Close;
    if (k == Key::Q) return ModalKey::SkipRest;
    return ModalKey::Next;
  }
  void frame(Game& g) override {
    ++frames;
    loop_seen = g.run.loop;
    open_seen = g.battle.screens.open;
  }
  void close(Game&) override { closed = true; }
};

struct ModalTest : test::ScreenFixture {};

TEST_F(ModalTest, KeysArriveFromTheNextFrameInOrderUntilTheScreenCloses) {
  heroes({{"孙悟空", 10}});
  // The key that opened the screen belongs to the battle's frame.
  g.input.presses = {Key::C};
  g.run.script[2] = {{Key::A, true}, {Key::Q, true}, {Key::B, true}};
  g.run.script[3] = {{Key::D, true}, {Key::X, true}, {Key::E, true}};
  const std::int64_t shijian = g.battle.shijian;
  g.run.frame_limit = 30;
  Probe p;
  run_modal(g, "bag", p);
  const std::vector<std::pair<std::int64_t, Key>> want = {
      {2, Key::A}, {2, Key::Q}, {3, Key::D}, {3, Key::X}};
  EXPECT_EQ(p.seen, want);
  EXPECT_EQ(p.frames, 2) << "frames 1 and 2 were drawn; frame 3 goes back to the battle";
  EXPECT_EQ(t.rec->presents, 2);
  EXPECT_EQ(g.run.frame, 3);
  EXPECT_TRUE(p.closed);
  EXPECT_EQ(p.loop_seen, "bag");
  EXPECT_EQ(p.open_seen, "bag");
  EXPECT_EQ(g.battle.screens.open, "");
  EXPECT_EQ(g.battle.shijian, shijian) << "the battle does not move";
}

struct SwapTest : test::ScreenFixture {
  void SetUp() override {
    ScreenFixture::SetUp();
    g.session.噩梦模式 = true;
    heroes({{"孙悟空", 10}, {"唐三藏", 10}});
    g.battle.噩梦人 = g.battle.单位;
    g.battle.单位.erase(g.battle.单位.begin() + 1);
  }
};

TEST_F(SwapTest, EachHeroKeepsItsOwnLifeManaAndStatuses) {
  Unit& field = g.battle.单位[0];
  field.hp = 321;
  field.mp = 12;
  field.x = 900;
  field.height = 400;
  field.facing = 0;
  field.vx = -3;
  add_status(field, "神行", 100);
  g.battle.噩梦人[1].hp = 111;

  swap_nightmare_hero(g);
  ASSERT_EQ(g.battle.单位.size(), 1u);
  const Unit& monk = g.battle.单位[0];
  EXPECT_EQ(monk.name, "唐三藏");
  EXPECT_EQ(monk.side, 2);
  EXPECT_EQ(monk.hp, 111);
  EXPECT_EQ(monk.x, 900);
  EXPECT_EQ(monk.height, 400);
  EXPECT_EQ(monk.facing, 0);
  EXPECT_EQ(monk.vx, -3);
  EXPECT_FALSE(has_status(monk, "神行"));
  EXPECT_EQ(g.battle.噩梦人号, 1);
  EXPECT_EQ(g.battle.噩梦人[0].hp, 321);

  // The stored copy is a copy: what befalls the monk never reaches it.
  add_status(g.battle.单位[0], "中毒", 50);
  EXPECT_EQ(g.battle.噩梦人[0].statuses.size(), 1u);
  EXPECT_EQ(g.battle.噩梦人[1].statuses.size(), 0u);

  g.battle.单位[0].x = 100;
  swap_nightmare_hero(g);
  const Unit& back = g.battle.单位[0];
  EXPECT_EQ(back.name, "孙悟空");
  EXPECT_EQ(back.hp, 321);
  EXPECT_EQ(back.mp, 12);
  EXPECT_EQ(back.x, 100);
  EXPECT_TRUE(has_status(back, "神行"));
  EXPECT_FALSE(has_status(back, "中毒"));
  EXPECT_EQ(g.battle.噩梦人[1].statuses.size(), 1u);
}

TEST_F(SwapTest, NothingToSwapWithoutAHeroOnTheFieldOrASecondHero) {
  g.battle.单位[0].side = 0;  // a monster stands at unit 0
  swap_nightmare_hero(g);
  EXPECT_EQ(g.battle.噩梦人号, 0);
  g.battle.单位[0].side = 1;
  g.battle.噩梦人.pop_back();
  swap_nightmare_hero(g);
  EXPECT_EQ(g.battle.单位[0].name, "孙悟空");
}

}  // namespace
}  // namespace vk
