/*
 * Pins the frame-by-frame behaviour of the shell's feedback effects: chasing motion, random
 * jitter, tips, flying texts, damage numbers, blinking and doors. Tests that need a game build
 * their own, so the state under g.fb that the effects share starts anew. Plain helpers are checked
 * against worked values, while drawn effects are called once per simulated frame and judged by the
 * recorder's accumulated calls. Random results are checked by range, or over enough draws to show
 * the whole spread.
 */
#include "shell/feedback.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::TestGame;

TEST(ChaseStep, FirstStepsAccelerateThenBrakeOntoTheTarget) {
  double p = 0, v = 0;
  // The speed changes by 0.5 a step, except that the first step from rest starts at 1.0. The new
  // speed is added to the position: 4.5 + 2.5 = 7.0, then braking gives 7.0 + 2.0 = 9.0.
  const double expected_p[] = {1.0, 2.5, 4.5, 7.0, 9.0};
  const double expected_v[] = {1.0, 1.5, 2.0, 2.5, 2.0};
  for (int i = 0; i < 5; ++i) {
    chase_step(p, v, 10, 0.5);
    EXPECT_DOUBLE_EQ(p, expected_p[i]) << "step " << i;
    EXPECT_DOUBLE_EQ(v, expected_v[i]) << "step " << i;
  }
}

TEST(ChaseStep, EveryUserSettlesOnItsTargetFromEitherSide) {
  // Step sizes of the arrow, flying texts, bag icons and the camera.
  for (const double a : {0.5, 0.3, 1.2, 0.1}) {
    for (const double target : {-300.0, 250.0}) {
      double p = 0, v = 0;
      // The chase may hover around its target, so after 2000 steps the gap and the speed need only
      // be within one step size.
      for (int i = 0; i < 2000; ++i) chase_step(p, v, target, a);
      EXPECT_NEAR(p, target, a) << "a=" << a << " target=" << target;
      EXPECT_LE(std::abs(v), a + 1e-9) << "a=" << a;
    }
  }
}

TEST(ChaseStep, AtRestOnTargetStaysPut) {
  double p = 42, v = 0;
  chase_step(p, v, 42, 0.3);
  EXPECT_EQ(p, 42);
  EXPECT_EQ(v, 0);
}

TEST(Jitter, ZeroAmplitudeGivesZeroWithoutDrawing) {
  TestGame t;
  t.g.fb.shake_amp = 0;
  // The draw count shows that the generator is left alone: without shake, 抖 must not shift later
  // random results.
  const auto before = t.g.rng.draws();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(抖(t.g, 5), 0);
  EXPECT_EQ(t.g.rng.draws(), before);
}

TEST(Jitter, HalfAmplitudeHalvesRoundingDown) {
  TestGame t;
  t.g.fb.shake_amp = 0.5;
  std::map<std::int64_t, int> seen;
  const int n = 30000;
  for (int i = 0; i < n; ++i) ++seen[抖(t.g, 1)];
  // -1 // 2 = -1, 0 // 2 = 0, 1 // 2 = 0: only -1 and 0, -1 once in three.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[-1] / double(n), 1.0 / 3, 0.02);
  EXPECT_NEAR(seen[0] / double(n), 2.0 / 3, 0.02);

  // Halving -4..4 and rounding down turns -3 into -2 but 3 into 1, so 2 comes from 4 alone.
  std::set<std::int64_t> wide;
  for (int i = 0; i < 2000; ++i) wide.insert(抖(t.g, 4));
  EXPECT_EQ(wide, (std::set<std::int64_t>{-2, -1, 0, 1, 2}));
}

TEST(Jitter, WholeAmplitudesSpanNTimesAmplitude) {
  TestGame t;
  for (const double amp : {1.0, 2.0, 3.0}) {
    t.g.fb.shake_amp = amp;
    std::set<std::int64_t> seen;
    for (int i = 0; i < 4000; ++i) seen.insert(抖(t.g, 2));
    // At amplitude 3 the bound is 6 and all 13 integers from -6 to 6 must turn up. Scaling a draw
    // from -2..2 would leave gaps and give only 5 values.
    const auto m = static_cast<std::int64_t>(2 * amp);
    EXPECT_EQ(*seen.begin(), -m) << amp;
    EXPECT_EQ(*seen.rbegin(), m) << amp;
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * m + 1)) << amp;
  }
}

using test::RecordingGame;

TEST(Tip, NewTipReplacesTheRunningOneWithoutDropping) {
  RecordingGame t;
  show_tip(t.g, "第一", 30);
  for (int i = 0; i < 5; ++i) 提示(t.g);
  show_tip(t.g, "第二条", 20);
  提示(t.g);
  EXPECT_EQ(t.g.fb.tip.text, "第二条");
  EXPECT_EQ(t.g.fb.tip.frames, 19);
  EXPECT_TRUE(t.g.fb.tsst.empty()) << "the replaced text must not fall";
}

TEST(Tip, RisesOnePixelAFrameThenFallsOffTheScreen) {
  RecordingGame t;
  t.g.fb.shake_amp = 0.5;
  show_tip(t.g, "四个字啊", 30);
  for (int f = 0; f < 30; ++f) {
    t.rec->forget();
    提示(t.g);
    // Eight draws: white then the picked colour, four times, at y = 358 + frames left +- 2.
    // On the last frame the falling copy is drawn twice more.
    ASSERT_EQ(t.rec->texts.size(), f < 29 ? 8u : 10u);
    for (std::size_t i = 0; i < 8; ++i) {
      const auto& call = t.rec->texts[i];
      EXPECT_NEAR(call.y, 358 + 30 - f, 2);
      // Four characters of size 40 are 160 wide, so starting 80 left of 672 centres them.
      EXPECT_NEAR(call.x, 672 - 20 * 4, 2);
      EXPECT_EQ(call.size, 40);
    }
  }
  EXPECT_EQ(t.g.fb.shake_amp, 0.5) << "the tip restores the amplitude";
  ASSERT_EQ(t.g.fb.tsst.size(), 1u);
  // It was appended at (358, 672 - 80) and already took its first step in the same frame.
  const FallingTip& f = t.g.fb.tsst[0];
  // vy gains its 0.5 before y moves, so one step leaves y at exactly 358 plus the new vy. The
  // bounds below are the starting ranges after that step.
  EXPECT_DOUBLE_EQ(f.y, 358 + f.vy);
  EXPECT_DOUBLE_EQ(f.x, 672 - 80 + (f.dir == 0 ? f.vx : -f.vx));
  EXPECT_GE(f.vx, 4 - 0.05);
  EXPECT_LE(f.vx, 12 - 0.05);
  EXPECT_GE(f.vy, -8 + 0.5);
  EXPECT_LE(f.vy, -5 + 0.5);

  int frames = 0;
  while (!t.g.fb.tsst.empty() && frames < 200) {
    提示(t.g);
    ++frames;
  }
  // From y 358 with vy -8..-5 and gravity 0.5 it passes y 876 after 56 to 64 frames.
  EXPECT_GE(frames, 55);
  EXPECT_LE(frames, 65);
  EXPECT_EQ(t.g.fb.tip.text, "") << "the finished tip is cleared";
}

TEST(FlyingText, VanishesWhenItsLifeIsNotRenewed) {
  RecordingGame t;
  FlyingText ft;
  ft.text = "开始游戏";
  ft.life = 3;
  ft.target_x = 500;
  ft.colour = k白;
  add_flying_text(t.g, ft);
  // Nothing renews the life of 3, so two calls keep the text and the third removes it.
  飞字移动(t.g);
  飞字移动(t.g);
  EXPECT_EQ(t.g.fb.feizi.size(), 1u);
  EXPECT_EQ(t.rec->texts.size(), 12u) << "drawn six times a frame";
  飞字移动(t.g);
  EXPECT_TRUE(t.g.fb.feizi.empty());
}

TEST(Numbers, AddNumberAndHitShake) {
  TestGame t;
  加数值(t.g, 200, 300, "红", "125");
  ASSERT_EQ(t.g.battle.数值.size(), 1u);
  const auto& n = t.g.battle.数值[0];
  EXPECT_EQ(n.text, "125");
  EXPECT_EQ(n.shown, 0);
  EXPECT_EQ(n.life, 40);
  EXPECT_GE(n.vy, 6);
  EXPECT_LE(n.vy, 10);

  喷血(t.g);
  EXPECT_GE(t.g.battle.打击感, 9);
  EXPECT_LE(t.g.battle.打击感, 13);
  // Cleared first, so that a hit with 别抖 on would show up as a non-zero value.
  t.g.battle.打击感 = 0;
  t.g.settings.别抖 = true;
  喷血(t.g);
  EXPECT_EQ(t.g.battle.打击感, 0);
}

TEST(Blink, HalfOfEverySixtyCallsAtLevelZeroNeverWhenImmersive) {
  TestGame t;
  int on = 0;
  for (int i = 0; i < 120; ++i) on += 闪(t.g) ? 1 : 0;
  EXPECT_EQ(on, 60);
  t.g.fb.闪烁 = 0;
  EXPECT_TRUE(闪(t.g));
  for (const int level : {1, 2}) {
    t.g.settings.沉浸式模式 = level;
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(闪(t.g));
  }
}

TEST(Doors, HalvesCoverAtZeroAndLeaveAtFortyTwo) {
  struct Case {
    int k;
    double w;
  };
  // The offset grows with the square of k, as 17 * k * k / 42: at 21 it is 178.5, a quarter of the
  // 714 reached at 42, which is the full width of a half.
  for (const Case c : {Case{0, 0}, Case{1, 17.0 / 42}, Case{21, 178.5}, Case{42, 714}}) {
    EXPECT_NEAR(door_offset(c.k), c.w, 1e-9) << c.k;
  }
  RecordingGame t;
  t.g.assets.fixed["左半边"] = t.rec->load_image("左半边.png", 714, 756);
  t.g.assets.fixed["右半边"] = t.rec->load_image("右半边.png", 714, 756);
  for (const bool title : {true, false}) {
    t.rec->forget();
    draw_doors(t.g, 21, title);
    const double shift = title ? 0 : -2;
    ASSERT_EQ(t.rec->draws.size(), 2u);
    // Closed, the halves stand at 0 and 630 and overlap by 84. Opening moves each outwards by the
    // same 178.5.
    EXPECT_DOUBLE_EQ(t.rec->draws[0].x, -178.5 + shift);
    EXPECT_DOUBLE_EQ(t.rec->draws[1].x, 630 + 178.5 + shift);
  }
}

}  // namespace
}  // namespace vk
