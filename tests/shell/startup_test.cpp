/*
 * Checks the turning emblem, first as bare arithmetic in EmblemSpin and then as the animation that
 * runs at startup and can load sprites and sounds while it plays. The animated tests go through
 * StartupGame, which loads the fixed assets before frames begin, and judge the result by the
 * presents and draws its recording platform has kept. The last test covers which digit pictures
 * exist for each colour.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

TEST(Emblem, EndsUprightAfterWholeTurnsInEitherDirection) {
  for (int turns = 1; turns <= 4; ++turns) {
    // Multiplying a step by dir lets one check serve both ways: a turn of -5 with dir -1 counts as
    // 5.
    for (const int dir : {1, -1}) {
      EmblemSpin spin(turns, dir);
      double previous = 0;
      for (int f = 1; f <= EmblemSpin::kFrames; ++f) {
        spin.step();
        // Always turning the same way, fastest at the middle.
        EXPECT_GE((spin.angle() - previous) * dir, 0) << f;
        previous = spin.angle();
      }
      // Compared exactly, not nearly: three turns backwards must end on -1080, with no rounding
      // left over from the 72 steps.
      EXPECT_EQ(spin.angle(), 360.0 * turns * dir) << turns << " turns, direction " << dir;
    }
  }
}

TEST(Emblem, SpeedPeaksAtFrameThirtySix) {
  EmblemSpin spin(1, 1);
  double last_angle = 0, last_speed = 0, peak = 0;
  int peak_frame = 0;
  for (int f = 1; f <= 72; ++f) {
    spin.step();
    last_speed = spin.angle() - last_angle;
    last_angle = spin.angle();
    if (last_speed > peak) {
      peak = last_speed;
      peak_frame = f;
    }
  }
  EXPECT_EQ(peak_frame, 36);
  // Ten degrees. Speeds rise in steps 1 to 36 and fall from 35 to 0; these add up to 1296 parts,
  // which make one full turn.
  EXPECT_NEAR(peak, 36 * 360.0 / 1296, 1e-9);
  EXPECT_NEAR(last_speed, 0, 1e-9) << "the last frame adds nothing: it has braked to a stop";
}

struct StartupGame : test::RecordingGame {
  StartupGame() {
    load_fixed_assets(g);
    begin_frames(g);
  }
};

TEST(Emblem, RunsSeventyTwoFramesAndLoadsTheSixSlices) {
  StartupGame t;
  转太极(t.g, true);
  EXPECT_EQ(t.rec->presents, 72);
  EXPECT_EQ(t.g.run.frame, 73) << "frame 73 is the first after the emblem";
  EXPECT_EQ(t.g.fb.shake_amp, 0) << "the amplitude is restored";

  // Every frame draws the emblem centred on (672, 378), jittered by at most 2 x 3.
  const auto emblem = t.rec->draws_of("太极.png");
  ASSERT_EQ(emblem.size(), 72u);
  for (const auto& d : emblem) {
    // Bounds taken at the origin give the shift that rotation causes in the drawn corner.
    // Subtracting it leaves the centre, within 6 pixels of jitter plus a little rounding.
    const Rect r = rotated_bounds(Image{0, 420, 420}, d.angle, 0, 0);
    EXPECT_NEAR(d.x - r.x, 672, 6.001);
    EXPECT_NEAR(d.y - r.y, 378, 6.001);
  }
  EXPECT_EQ(std::fmod(std::abs(emblem.back().angle), 360.0), 0.0);

  // A name loaded by two slices keeps the later size.
  struct Case {
    const char* name;
    int w, h;
  };
  for (const Case c : {Case{"雷刃", 45, 45}, Case{"牛头头", 150, 150}, Case{"马面面", 150, 150},
                       Case{"饕餮", 300, 300}, Case{"特雷刃", 240, 240}, Case{"小猴", 120, 120},
                       Case{"大猩猩", 180, 180}, Case{"蛛网", 360, 360},
                       Case{"孙悟空：白武", 120, 120}, Case{"空", 1, 1}}) {
    const Image* img = find_sprite(t.g, c.name);
    ASSERT_NE(img, nullptr) << c.name;
    EXPECT_EQ(img->w, c.w) << c.name;
    EXPECT_EQ(img->h, c.h) << c.name;
  }
  EXPECT_EQ(t.g.assets.音效.count("猪八戒普攻2"), 1u);
  EXPECT_EQ(t.g.assets.音效.count("腾空射"), 1u);
}

TEST(Emblem, LaterRunsOnlyAnimate) {
  StartupGame t;
  转太极(t.g, false);
  EXPECT_EQ(t.rec->presents, 72);
  // The sprite is absent because false skips the loading, though the animation is as long.
  EXPECT_EQ(find_sprite(t.g, "小猴"), nullptr);
}

TEST(Numerals, BlueHasOnlyZeroAndOne) {
  StartupGame t;
  EXPECT_NE(numeral(t.g, "蓝", '0'), nullptr);
  EXPECT_NE(numeral(t.g, "蓝", '1'), nullptr);
  EXPECT_EQ(numeral(t.g, "蓝", '2'), nullptr);
  for (const char* colour : {"红", "紫", "绿"}) {
    for (char d = '0'; d <= '9'; ++d) EXPECT_NE(numeral(t.g, colour, d), nullptr) << colour << d;
  }
  // An unknown colour gives null, just like a missing digit.
  EXPECT_EQ(numeral(t.g, "黄", '1'), nullptr);
}

}  // namespace
}  // namespace vk
