// The shared frame loop of the screens opened inside a battle.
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

}  // namespace
}  // namespace vk
