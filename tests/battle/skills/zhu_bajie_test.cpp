// The ten skills of "猪八戒", cast from their keys in real battle frames against pinned targets.
// At level 30 his attack is 240 and his critical chance 0, so every blow is exact.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/skills.h"
#include "battle/skills/skill_fixture.h"
#include "data/skill_costs.h"
#include "effects/effects.h"

namespace vk {
namespace {

using test::beats;
using test::Blows;
using test::frames_of;
using test::kAbsent;
using test::kSkillKeys;
using test::SkillFixture;

constexpr std::int64_t kA = 240;
// Every press falls in frame 29, so "every 5th frame" beats fall 1, 6, 11... frames after it.
constexpr std::int64_t kPressFrame = 29;

struct Pig : SkillFixture {
  Pig() : SkillFixture("猪八戒", 30) {}
  // The pig standing at x, ready for a press in frame 29.
  void ready(double x = 500) {
    run_to(kPressFrame - 1);
    stand(x);
    unit(0).mp_regen = 0;
  }
};

TEST(ZhuBajieSkills, EachSkillStrikesAtItsFramesForItsAmount) {
  struct Case {
    int slot;
    double target_x;
    int frames;
    Blows blows;     // (frames after the press, damage)
    int again = -1;  // frames after the first press at which the key is pressed again
  };
  const std::vector<Case> cases = {
      // 巨石破: three boulders 120 ahead, each striking full attack on its first frame; a phase
      // gives way to the next on its last frame.
      {0, 600, 80, {{1, kA}, {20, kA}, {39, kA}}},
      // 地滚球: half attack every 10th frame over [-110, 140] as he rolls 9 a frame.
      {2, 800, 80, beats(21, 10, 41, kA / 2)},
      // 土魔刺: rooted after 40 frames; pressed again at 60, the twelve thorns all strike.
      {4, 700, 200, {}, 60},
      // 旋空破: a tenth every 5th frame of the dash once it reaches, then 3 x attack from the
      // reach stretched 150 ahead when the spin ends.
      {5, 800, 60, {{21, kA / 10}, {26, kA / 10}, {30, 3 * kA}}},
      // 沙尘暴: a third every 5th frame over [-90, 120] while the storm carries him 18 pixels
      // every 4 frames (vx 5 on the 4-frame beat, less friction) past the target.
      {6, 700, 130, beats(21, 5, 66, kA / 3)},
      // 飞沙走石: the swing at once and its follow-up on the 15-frame beat (the next one finds
      // him stepped back out of reach), and the boulder's 3 x attack on the 5-frame beat while
      // it passes.
      {7, 600, 60, {{0, kA}, {1, kA / 3 + 3 * kA}, {6, 3 * kA}}},
      // 撼天震地: full attack at steps 2 and 4, 4 x at steps 6 and 8, 9 x at step 10.
      {9, 600, 200, {{15, kA}, {45, kA}, {75, 4 * kA}, {105, 4 * kA}, {150, 9 * kA}}},
  };
  for (const auto& c : cases) {
    Pig f;
    const auto m = f.target(c.target_x);
    f.ready();
    const Blows blows =
        f.blows_after(kSkillKeys[static_cast<std::size_t>(c.slot)], m, c.frames, c.again);
    if (c.slot == 4) {
      // The thorns come in on their arcs over a few frames: twelve blows in all.
      std::int64_t total = 0;
      for (const auto& [t, damage] : blows) {
        EXPECT_GT(t, c.again);
        total += damage;
      }
      EXPECT_EQ(total, 12 * kA);
      continue;
    }
    EXPECT_EQ(blows, c.blows) << "slot " << c.slot;
  }
}

TEST(ZhuBajieSkills, TheSkillsCostTheirManaAndHopTheirIcon) {
  for (int slot = 0; slot < 10; ++slot) {
    Pig f;
    f.ready();
    const std::int64_t before = f.unit(0).mp;
    f.cast(slot);
    const auto& row = data::kSkillMana[2][static_cast<std::size_t>(slot)];
    EXPECT_EQ(f.unit(0).mp, before - row.cost) << row.skill;
    EXPECT_EQ(f.b().飞技能[0][static_cast<std::size_t>(slot)], -20) << row.skill;
  }
}

// What each cast leaves: the statuses on the pig, his speed, and the effects on the field, at
// the moment they are made.
TEST(ZhuBajieSkills, EachCastLeavesItsStatusesAndEffects) {
  struct Seen {
    std::string kind;
    double height, x;
    int dir;
    std::int64_t life;
    double speed;
  };
  struct Case {
    int slot;
    int facing;
    int after;                                                   // frames after the press
    std::vector<std::pair<std::string, std::int64_t>> statuses;  // first entry's frames
    std::vector<Seen> effects;
    double vx;
    std::int64_t quake = -1;  // the quake counter right after the press, when not -1
  };
  const std::vector<Case> cases = {
      // 巨石破: the boulders burst 120 ahead facing right, 240 ahead facing left, 60 up.
      {0,
       1,
       0,
       {{"顿", 60}, {"霸体", 60}, {"滞空", 60}, {"施法", 60}},
       {{"特巨石破1", 260, 620, 1, 20, 0}},
       0,
       2},
      {0, 0, 0, {{"顿", 60}}, {{"特巨石破1", 260, 260, 0, 20, 0}}, 0, 2},
      {1, 1, 0, {{"圣盾", 480}, {"霸体", 480}, {"顿", 10}}, {}, 0},
      {2, 1, 0, {{"地滚球", 60}, {"无敌", 60}, {"不转向", 70}}, {}, 9},
      {2, 0, 30, {{"地滚球", 30}}, {}, -9},  // no friction while rolling
      {3, 1, 0, {{"战争怒吼", 15}, {"举起", 15}, {"顿", 10}}, {}, 0},
      {4, 1, 0, {{"土魔刺一", 40}, {"顿", 40}, {"举起", 40}}, {}, 0},
      // Rooted: super armour and a stun renewed every frame, and no sliding.
      {4, 1, 41, {{"土魔刺一", kAbsent}, {"土魔刺二", 298}, {"霸体", 1}, {"顿", 1}}, {}, 0},
      {5,
       1,
       0,
       {{"旋空破", 30}, {"顿", 50}, {"霸体", 50}, {"旋空破冲击", 30}, {"滞空", 50}},
       {},
       12},
      {5, 1, 30, {{"旋空破", kAbsent}, {"旋空破冲击", kAbsent}, {"破它", 19}}, {}, 6},
      {6,
       0,
       0,
       {{"沙尘暴", 120},
        {"霸体", 120},
        {"滞空", 120},
        {"施法", 120},
        {"减伤", 120},
        {"不转向", 125}},
       {},
       0},
      // 飞沙走石: the swing's lock first, then the step back and the boulder thrown ahead.
      {7, 1, 0, {{"沉默", 40}, {"顿", 40}}, {{"巨石石", 230, 500, 1, 180, 20}}, -4},
      {8, 1, 0, {{"顿", 20}, {"举起", 20}}, {{"石墙", 210, 590, 1, 600, 0}}, 0, 5},
      {8, 0, 0, {{"顿", 20}}, {{"石墙", 210, 410, 0, 600, 0}}, 0, 5},
      {9, 1, 0, {{"撼天震地", 15}, {"顿", 15}}, {}, 0},
  };
  for (const auto& c : cases) {
    Pig f;
    f.ready();
    f.unit(0).facing = c.facing;
    f.cast(c.slot);
    if (c.quake >= 0) {
      EXPECT_EQ(f.b().地震, c.quake) << "slot " << c.slot;
    }
    f.frames(c.after);
    const Unit& u = f.unit(0);
    const std::string where =
        "slot " + std::to_string(c.slot) + " after " + std::to_string(c.after);
    for (const auto& [name, frames] : c.statuses) {
      EXPECT_EQ(frames_of(u, name), frames) << where << ": " << name;
    }
    EXPECT_NEAR(u.vx, c.vx, 1e-9) << where;
    ASSERT_EQ(f.b().ufo.size(), c.effects.size()) << where;
    for (std::size_t k = 0; k < c.effects.size(); ++k) {
      const Effect& e = f.b().ufo[k];
      const Seen& s = c.effects[k];
      EXPECT_EQ(e.kind, s.kind) << where;
      EXPECT_EQ(e.height, s.height) << where;
      EXPECT_EQ(e.x, s.x) << where;
      EXPECT_EQ(e.dir, s.dir) << where;
      EXPECT_EQ(e.owner, 0) << where;
      EXPECT_EQ(e.life, s.life) << where;
      EXPECT_EQ(e.speed, s.speed) << where;
    }
  }
  {
    // The storm keeps the facing of the cast.
    Pig f;
    f.ready();
    f.unit(0).facing = 0;
    f.cast(6);
    const Unit& u = f.unit(0);
    EXPECT_EQ(u.statuses[static_cast<std::size_t>(find_status(u, "沙尘暴"))].whole(0), 0);
  }
}

// The thorns start from two arcs about him, at offsets the arcs' formulas give: upper
// -(dx²) // 70 + 90, lower dx² // 70 - 70, and each is aimed to reach the target with the
// others.
TEST(ZhuBajieSkills, TheSecondPressOfTheEarthThornsLaunchesTwelveAtTheNearestOrAtHimself) {
  struct Thorn {
    double dx, dh;
  };
  const std::vector<Thorn> points = {
      {-80, -2}, {-50, 54},  {-20, 84},  {10, 88},  {40, 67},  {70, 20},
      {-80, 21}, {-50, -35}, {-20, -65}, {10, -69}, {40, -48}, {70, 0},
  };
  struct Case {
    bool monsters;
    double th, tx;  // where the thorns aim
  };
  for (const Case& c : {Case{false, 200, 500}, Case{true, 260, 900}}) {
    Pig f;
    if (c.monsters) {
      f.target(1200);
      f.target(c.tx, 1000000, c.th);  // nearer
      f.target(1300);
    }
    f.ready();
    f.cast(4);
    f.frames(41);
    // Rooted and stunned: the second press still works, free.
    ASSERT_TRUE(has_status(f.unit(0), "顿"));
    const std::int64_t mana = f.unit(0).mp;
    f.b().飞技能[0][4] = 0;
    f.cast_now(4);
    const Unit& u = f.unit(0);
    EXPECT_EQ(u.mp, mana);
    EXPECT_EQ(f.b().飞技能[0][4], -20);
    EXPECT_FALSE(has_status(u, "土魔刺二"));
    EXPECT_EQ(u.statuses.back().name, "顿");
    EXPECT_EQ(u.statuses.back().frames, 10);
    const auto thorns = f.effects_of("土刺");
    ASSERT_EQ(thorns.size(), 12u);
    for (std::size_t k = 0; k < points.size(); ++k) {
      const Effect& e = *thorns[k];
      const double y = 200 + points[k].dh, x = 500 + points[k].dx;
      EXPECT_EQ(e.height, y) << k;
      EXPECT_EQ(e.x, x) << k;
      EXPECT_EQ(e.dir, x <= c.tx ? 1 : 0) << k;
      EXPECT_EQ(e.owner, 0);
      EXPECT_EQ(e.life, 150);
      EXPECT_EQ(e.speed, 0);
      ASSERT_EQ(e.extras.size(), 3u);
      EXPECT_EQ(extra_number(e.extras[0]), 0) << "vy";
      const double ay = std::fabs(y - c.th) / 2240 * (y > c.th ? -1 : 1);
      EXPECT_DOUBLE_EQ(extra_number(e.extras[1]), ay) << k;
      EXPECT_DOUBLE_EQ(extra_number(e.extras[2]), std::fabs(x - c.tx) / 2240) << k;
    }
    // Pressed once more, with the thorns away: a fresh cast, refused while stunned.
    f.cast_now(4);
    EXPECT_EQ(f.unit(0).mp, mana);
  }
}

TEST(ZhuBajieSkills, TheHammerQuakeRunsAllTenStepsAndDragsMonstersIn) {
  Pig f;
  // Pinned, and one free to be dragged: 400 away, within the 510 the pull reaches.
  f.target(600);
  const auto free = f.monster(900, 1000000, "小猴");
  add_status(f.unit(static_cast<std::size_t>(free)), "顿", 9999);
  f.ready();
  f.cast(9);
  std::vector<std::int64_t> steps;
  std::vector<std::int64_t> quakes;
  for (int t = 1; t <= 181; ++t) {
    f.frames(1);
    const Unit& u = f.unit(0);
    const int k = find_status(u, "撼天震地");
    if (t < 180) {
      ASSERT_GE(k, 0) << "the status stays while it re-arms, frame " << t;
      const std::int64_t step = u.statuses[static_cast<std::size_t>(k)].whole(0);
      if (steps.empty() || steps.back() != step) {
        steps.push_back(step);
        quakes.push_back(f.b().地震);
        // Each step stuns him for its own length (counted down once in the frame it is given).
        EXPECT_EQ(frames_of(u, "顿"), step >= 9 ? 29 : 14) << "step " << step;
      }
    } else {
      EXPECT_LT(k, 0) << "the hammer rests after 180 frames";
    }
    if (t == 15) {
      // Step 2: struck, then dragged toward 240 ahead of him, half as fast again as a pull.
      const Unit& m = f.unit(static_cast<std::size_t>(free));
      EXPECT_EQ(m.hp, 1000000 - kA);
      EXPECT_EQ(m.statuses.back().name, "顿");
      EXPECT_EQ(m.statuses.back().frames, 19);
      EXPECT_EQ(f.unit(0).x, 500) << "he comes back";
    }
  }
  EXPECT_EQ(steps, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Quake 5 at the even steps only.
  for (std::size_t k = 1; k < steps.size(); ++k) {
    EXPECT_EQ(quakes[k] > 0, steps[k] % 2 == 0) << "step " << steps[k];
  }
}

TEST(ZhuBajieSkills, TheHammersPullIsHalfAgainAPlainPull) {
  Pig f;
  const auto m = f.monster(900, 1000000, "小猴");
  add_status(f.unit(static_cast<std::size_t>(m)), "顿", 9999);
  f.ready();
  f.cast(9);
  f.frames(14);
  // Step 2 in the next frame: 160 from 740 (240 ahead of him), so a plain pull would be
  // √(0.4 × 160) = 8; half again is 12, toward him (less one frame's friction).
  ASSERT_EQ(f.unit(static_cast<std::size_t>(m)).x, 900);
  const std::int64_t hp = f.unit(static_cast<std::size_t>(m)).hp;
  f.frames(1);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(m)).hp, hp - kA);
  EXPECT_NEAR(f.unit(static_cast<std::size_t>(m)).x, 900 - 12 + 0.2, 1e-9);
}

TEST(ZhuBajieSkills, TheWarCryDrawsEveryMonsterInAndCostsManaWithNoneThere) {
  for (const bool alone : {false, true}) {
    Pig f;
    std::vector<std::int64_t> ms;
    if (!alone) {
      ms.push_back(f.monster(900, 1000000, "小猴"));
      ms.push_back(f.monster(100, 1000000, "小猴", 300));
      for (const auto m : ms) add_status(f.unit(static_cast<std::size_t>(m)), "顿", 9999);
      add_status(f.unit(static_cast<std::size_t>(ms[1])), "滞空", 9999);
    }
    f.ready();
    const std::int64_t mana = f.unit(0).mp;
    f.cast_now(3);
    EXPECT_EQ(f.unit(0).mp, mana - data::kSkillMana[2][3].cost);
    EXPECT_EQ(frames_of(f.unit(0), "顿"), 10);
    if (alone) continue;
    const Unit& right = f.unit(static_cast<std::size_t>(ms[0]));
    const Unit& left = f.unit(static_cast<std::size_t>(ms[1]));
    EXPECT_DOUBLE_EQ(right.vx, -std::sqrt(0.4 * 400));
    EXPECT_DOUBLE_EQ(right.vy, 0);
    EXPECT_DOUBLE_EQ(left.vx, std::sqrt(0.4 * 400));
    EXPECT_DOUBLE_EQ(left.vy, -10);
    EXPECT_EQ(right.statuses.back().name, "顿");
    EXPECT_EQ(right.statuses.back().frames, 60);
    EXPECT_EQ(left.statuses.back().frames, 60);
  }
}

TEST(ZhuBajieSkills, TheSandstormSpinsHimAndCarriesHimTheWayHeFaced) {
  Pig f;
  f.ready();
  f.unit(0).facing = 0;
  f.cast(6);
  std::vector<int> facing;
  for (int t = 0; t < 8; ++t) {
    f.frames(1);
    facing.push_back(f.unit(0).facing);
  }
  // Turned on the even frames (30, 32...); pushed left on frames 32, 36... whatever he faces:
  // 5, less friction, four frames running.
  EXPECT_EQ(facing, (std::vector<int>{1, 1, 0, 0, 1, 1, 0, 0}));
  EXPECT_NEAR(f.unit(0).x, 500 - (4.8 + 4.6 + 4.4 + 4.2) - (4.8 + 4.6), 1e-9);
  f.frames(120);
  EXPECT_FALSE(has_status(f.unit(0), "沙尘暴"));
}

TEST(ZhuBajieSkills, AWallStartsSlidingAtTheNextCastAndWallsMeetingHeadOnBlowUp) {
  Pig f;
  const auto m = f.target(680);
  f.ready();
  f.cast(8);  // a wall at 590, facing right
  ASSERT_EQ(f.effects_of("石墙").size(), 1u);
  f.frames(30);
  EXPECT_EQ(f.effects_of("石墙")[0]->x, 590) << "a standing wall stays";
  // From the other side, facing left: the first wall slides right into the new one.
  f.stand(800);
  f.unit(0).facing = 0;
  const std::int64_t hp = f.unit(static_cast<std::size_t>(m)).hp;
  f.cast(8);
  ASSERT_EQ(f.effects_of("石墙").size(), 2u);
  EXPECT_GT(f.effects_of("石墙")[0]->speed, 0);
  EXPECT_EQ(f.effects_of("石墙")[1]->speed, 0);
  EXPECT_EQ(f.effects_of("石墙")[1]->x, 710);
  f.frames(120);
  EXPECT_TRUE(f.effects_of("石墙").empty()) << "both walls go";
  EXPECT_EQ(hp - f.unit(static_cast<std::size_t>(m)).hp, 14 * kA) << "once";
}

// What the skills draw, by their statuses.
TEST(ZhuBajieSkills, TheSkillsPoseAndDressThePig) {
  struct Case {
    int slot;
    int after;  // frames after the press
    std::vector<std::string> shown;
    bool hidden = false;  // the body not drawn
    bool weapon = true;   // the weapon drawn
  };
  const std::vector<Case> cases = {
      {0, 3, {"特巨石破1.png"}},
      {0, 22, {"特巨石破2.png"}},
      {1, 3, {"特圣盾.png"}},
      {2, 3, {"特地滚球.png"}, true, false},
      {3, 3, {"特战争怒吼.png"}},
      {4, 3, {"土魔刺1.png"}},
      {4, 50, {"土魔刺3.png"}},
      {5, 3, {"旋空破冲击.png"}},
      {5, 35, {"特旋空破.png"}},
      {6, 3, {"龙卷风.png"}},
      {7, 3, {"巨石石.png"}},
      {8, 3, {"石墙.png"}},
      {9, 3, {"大锤1.png"}, false, false},
      {9, 20, {"大锤2.png"}, false, false},
      {9, 80, {"大锤2.png", "震击.png"}, false, false},
  };
  for (const auto& c : cases) {
    test::BlowFixture probe({{"猪八戒", 30}}, true);
    probe.g.settings.沉浸式模式 = 2;
    for (std::size_t k = 0; k < 10; ++k) {
      probe.record().skills[k] = std::string(data::k技名[2][k]);
    }
    probe.frames(kPressFrame - 1);
    Unit& u = probe.unit(0);
    u.height = 200;
    u.x = 500;
    u.vx = u.vy = 0;
    u.facing = 1;
    u.mp = u.max_mp;
    u.statuses.clear();
    probe.player().attack_timer = 0;
    probe.press(kSkillKeys[static_cast<std::size_t>(c.slot)]);
    probe.frames(1);
    probe.g.input.presses.clear();
    probe.frames(c.after - 1);
    probe.recorder->forget();
    probe.frames(1);
    const std::string where =
        "slot " + std::to_string(c.slot) + " after " + std::to_string(c.after);
    for (const auto& file : c.shown) {
      EXPECT_FALSE(probe.recorder->draws_of(file).empty()) << where << ": " << file;
    }
    EXPECT_EQ(probe.recorder->draws_of("猪八戒.png").empty(), c.hidden) << where;
    EXPECT_EQ(probe.recorder->draws_of("猪八戒：白武.png").empty(), !c.weapon) << where;
  }
}

}  // namespace
}  // namespace vk
