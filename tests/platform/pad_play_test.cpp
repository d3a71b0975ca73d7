// Two pads play a battle: the pads' presses become the game's own keys, so the heroes walk,
// jump, attack and cast as they do from the keyboard, and a recorded demo holds keyboard keys.
#include <gtest/gtest.h>

#include <map>

#include "app/game.h"
#include "battle/frame_loop.h"
#include "platform/null_platform.h"
#include "progression/hero_stats.h"
#include "stages/stage_setup.h"
#include "support/test_game.h"

namespace vk {
namespace {

// The null backend with two pads in the players' hands: button events by frame number.
class PadPlatform final : public NullPlatform {
 public:
  using NullPlatform::NullPlatform;
  Game* g = nullptr;
  std::map<std::int64_t, std::vector<DeviceEvent>> schedule;

  void poll(FrameInput& out) override {
    const auto it = schedule.find(g->run.frame);
    if (it != schedule.end()) out.devices = it->second;
  }
  void at(std::int64_t frame, int pad, PadButton b, bool down) {
    DeviceEvent e;
    e.kind = DeviceEvent::Kind::Pad;
    e.pad = pad;
    e.button = b;
    e.down = down;
    schedule[frame].push_back(e);
  }
};

struct PadBattle {
  std::unique_ptr<PadPlatform> platform;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;

  PadBattle() {
    PlatformOptions o;
    o.asset_dir = test::asset_dir();
    platform = std::make_unique<PadPlatform>(o);
    platform->g = &g;
    g.plat = platform.get();
    g.rng.reseed(5);
    g.run.recording = true;
    load_fixed_assets(g);
    for (int slice = 1; slice <= 6; ++slice) 加载(g, slice);
    load_fades_and_plates(g);
    g.session.玩家.push_back(new_hero("孙悟空", 10));
    g.session.玩家.push_back(new_hero("小白龙", 10));
    begin_frames(g);
    set_up_stage(g, "花果山");
  }
  void frames(int n) {
    LoopScope scope(g, "battle");
    for (int i = 0; i < n; ++i) battle_frame(g);
  }
  bool recorded(const std::string& line) const {
    const auto& lines = g.run.demo_lines;
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST(PadPlay, BothPlayersWalkJumpAttackAndCast) {
  PadBattle t;
  PadPlatform& pads = *t.platform;
  // Player 1 pushes the stick right, player 2 holds the d-pad left.
  pads.at(2, 0, PadButton::StickRight, true);
  pads.at(2, 1, PadButton::DpadLeft, true);
  pads.at(40, 0, PadButton::StickRight, false);
  pads.at(40, 1, PadButton::DpadLeft, false);
  // Jumps, attacks and skills come after the battle's first ten frames.
  pads.at(45, 0, PadButton::East, true);
  pads.at(45, 1, PadButton::East, true);
  pads.at(46, 0, PadButton::East, false);
  pads.at(46, 1, PadButton::East, false);
  pads.at(80, 0, PadButton::South, true);
  pads.at(80, 1, PadButton::South, true);
  pads.at(81, 0, PadButton::South, false);
  pads.at(81, 1, PadButton::South, false);
  // Skill 0 from a face button alone, skill 2 with the left shoulder held.
  pads.at(120, 0, PadButton::West, true);
  pads.at(120, 1, PadButton::LeftShoulder, true);
  pads.at(121, 1, PadButton::West, true);
  pads.at(122, 0, PadButton::West, false);
  pads.at(122, 1, PadButton::West, false);
  pads.at(122, 1, PadButton::LeftShoulder, false);

  Battle& b = t.g.battle;
  ASSERT_GE(b.单位.size(), 2u);
  const double x1 = b.单位[0].x, x2 = b.单位[1].x;
  t.frames(40);
  EXPECT_GT(b.单位[0].x, x1 + 30) << "player 1 walked right";
  EXPECT_EQ(b.单位[0].facing, 1);
  EXPECT_LT(b.单位[1].x, x2 - 30) << "player 2 walked left";
  EXPECT_EQ(b.单位[1].facing, 0);

  t.frames(5);  // frame 45 handles the jumps
  EXPECT_EQ(b.玩[0].jump_count, 1);
  EXPECT_EQ(b.玩[1].jump_count, 1);
  EXPECT_GT(b.单位[0].vy, 0);

  t.frames(35);  // frame 80 handles the attacks
  EXPECT_NE(b.玩[0].attack_timer, 0) << "player 1 attacked";
  EXPECT_NE(b.玩[1].attack_timer, 0) << "player 2 attacked";

  t.frames(45);
  // The skill keys reached the game as the keyboard's own skill keys.
  EXPECT_TRUE(t.recorded("120 press y"));
  EXPECT_TRUE(t.recorded("121 press kp5"));
  EXPECT_TRUE(t.recorded("122 release kp5"));
  // Everything the pads did is in the demo as keyboard keys.
  EXPECT_TRUE(t.recorded("2 press d"));
  EXPECT_TRUE(t.recorded("2 press left"));
  EXPECT_TRUE(t.recorded("80 press j"));
  EXPECT_TRUE(t.recorded("80 press kp1"));
  for (const auto& line : t.g.run.demo_lines) {
    EXPECT_EQ(line.find("pad"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace vk
