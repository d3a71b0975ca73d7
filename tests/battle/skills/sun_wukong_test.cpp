// The ten skills of "孙悟空", cast from their keys in real battle frames against pinned targets.
// At level 10 his attack is 90 and his critical chance 0, so every blow is exact.
#include <gtest/gtest.h>

#include "battle/skills/skill_fixture.h"
#include "data/skill_costs.h"
#include "effects/effects.h"

namespace vk {
namespace {

using test::Blows;
using test::frames_of;
using test::kAbsent;
using test::kSkillKeys;
using test::SkillFixture;

// Every press falls in frame 29, so "every 5th", "6th" and "10th frame" beats start one frame
// after it (frame 30).
constexpr std::int64_t kPressFrame = 29;

TEST(SunWukongSkills, EachSkillStrikesAtItsFramesForItsAmount) {
  struct Case {
    int slot;
    double target_x;
    Blows blows;  // (frames after the press, damage)
  };
  const std::vector<Case> cases = {
      // 升龙斩: at once, 1.5 x attack over the reach widened by 10.
      {0, 600, {{0, 135}}},
      // 火焰突击: a quarter every 5th frame while the dash carries the reach past the target.
      {1, 600, {{1, 22}, {6, 22}, {11, 22}}},
      // 烈焰闪: a tenth every 5th frame, 30 either side of the flashing hero.
      {2, 590, {{6, 9}}},
      // 烈焰风暴: full attack on every 6th frame of 30.
      {3, 600, {{1, 90}, {7, 90}, {13, 90}, {19, 90}, {25, 90}}},
      // 辟地斩: the dive lands the frame after it starts; ten frames on, 3 x attack enraged.
      {5, 600, {{12, 405}}},
      // 七十二斩: a tenth on every 5th frame of 35; each strike halves the hero's run.
      {7, 560, {{1, 9}, {6, 9}, {11, 9}, {16, 9}, {21, 9}, {26, 9}, {31, 9}}},
      // 火猿出击: 3 x attack at t = 179, 160, 135 and 90, and 9 x at t = 45.
      {9, 600, {{1, 270}, {20, 270}, {45, 270}, {90, 270}, {135, 810}}},
  };
  for (const auto& c : cases) {
    SkillFixture f;
    const auto m = f.target(c.target_x);
    f.run_to(kPressFrame - 1);
    f.stand(500);
    EXPECT_EQ(f.blows_after(kSkillKeys[static_cast<std::size_t>(c.slot)], m, 200), c.blows)
        << "slot " << c.slot;
  }
}

TEST(SunWukongSkills, TheSkillsCostTheirManaAndHopTheirIcon) {
  for (int slot = 0; slot < 10; ++slot) {
    SkillFixture f;
    f.run_to(kPressFrame - 1);
    f.stand(500);
    const std::int64_t before = f.unit(0).mp;
    f.press_and_run(kSkillKeys[static_cast<std::size_t>(slot)]);
    const auto& row = data::kSkillMana[0][static_cast<std::size_t>(slot)];
    EXPECT_EQ(f.unit(0).mp, before - row.cost) << row.skill;
    EXPECT_EQ(f.b().飞技能[0][static_cast<std::size_t>(slot)], -20) << row.skill;
  }
}

TEST(SunWukongSkills, FireDemonSlashHopsHoversDivesAndItsLandingEndsTheInvulnerability) {
  SkillFixture f;
  const auto m = f.target(600);
  f.run_to(kPressFrame - 1);
  f.stand(500);
  f.press_and_run(kSkillKeys[4]);
  const Unit& hero = f.unit(0);
  EXPECT_EQ(hero.vy, 11) << "the hop";
  EXPECT_EQ(hero.vx, 8);
  EXPECT_EQ(frames_of(hero, "火魔斩一段"), 20);
  EXPECT_EQ(frames_of(hero, "无敌"), data::skill_duration(data::k火魔斩无敌));

  // The hover: nine slashes of full attack on the 10-frame beat, the hero held in the air.
  Blows blows;
  std::int64_t hp = f.unit(static_cast<std::size_t>(m)).hp;
  std::int64_t landed = -1, blow_frame = -1;
  for (std::int64_t t = 1; t <= 200 && blow_frame < 0; ++t) {
    f.frames(1);
    const std::int64_t now = f.unit(static_cast<std::size_t>(m)).hp;
    if (now != hp) blows.emplace_back(t, hp - now);
    hp = now;
    const Unit& h = f.unit(0);
    const int k = find_status(h, "火魔斩三段");
    if (landed < 0 && k >= 0 && h.statuses[static_cast<std::size_t>(k)].whole(0) == 0) landed = t;
    if (!blows.empty() && blows.back().second == 270) {
      blow_frame = t;
      EXPECT_FALSE(has_status(h, "无敌")) << "the landing removes the invulnerability at once";
      EXPECT_FALSE(has_status(h, "顿"));
    } else {
      EXPECT_TRUE(has_status(h, "无敌")) << "invulnerable at frame " << t;
    }
    if (t > 20 && t < 109) {
      EXPECT_TRUE(has_status(h, "火魔斩二段")) << t;
      EXPECT_EQ(h.vy, 0) << "hovering at frame " << t;
    }
  }
  Blows expected;
  for (std::int64_t t = 21; t <= 101; t += 10) expected.emplace_back(t, 90);
  ASSERT_GT(landed, 109) << "the dive starts when the hover ends";
  expected.emplace_back(landed + 10, 270);
  EXPECT_EQ(blows, expected);
  EXPECT_EQ(f.b().地震, 10) << "the landing shakes the ground";
}

TEST(SunWukongSkills, SplittingTheEarthDivesAtOnceAndCountsItsRage) {
  SkillFixture f;
  f.target(600);
  // A shadow left by an earlier flurry joins in.
  add_effect(f.g, 200, 700, "猴影儿", 1, 0, 90, 0, {Extra{std::string()}});
  f.run_to(kPressFrame - 1);
  f.stand(500);
  f.press_and_run(kSkillKeys[5]);
  const Unit& hero = f.unit(0);
  EXPECT_EQ(frames_of(hero, "狂暴"), 21);
  EXPECT_EQ(frames_of(hero, "辟地斩"), 99);
  ASSERT_EQ(f.b().ufo.size(), 1u);
  EXPECT_EQ(extra_text(f.b().ufo[0].extras[0]), "辟地斩");
  EXPECT_EQ(f.b().ufo[0].life, 21);

  f.frames(1);  // the dive starts
  EXPECT_EQ(f.unit(0).vy, -15);
  EXPECT_EQ(frames_of(f.unit(0), "火魔斩三段"), 59);
  f.frames(1);  // and is seen to land
  {
    const Unit& h = f.unit(0);
    const int k = find_status(h, "火魔斩三段");
    ASSERT_GE(k, 0);
    EXPECT_EQ(h.statuses[static_cast<std::size_t>(k)].frames, 10);
    EXPECT_EQ(h.statuses[static_cast<std::size_t>(k)].whole(0), 0);
  }
  f.frames(10);
  EXPECT_EQ(frames_of(f.unit(0), "辟地斩"), kAbsent) << "the landing ends it";
  EXPECT_EQ(frames_of(f.unit(0), "顿"), 4) << "a short stun after the landing";
}

TEST(SunWukongSkills, TheShadowsRepeatTheMoves) {
  struct Case {
    int slot;
    Blows shadow_blows;  // on a target beside the shadow, far from the hero
  };
  const std::vector<Case> cases = {
      // 辟地斩: once, at the shadow's last frame (the visit 20 frames on): 2 x attack, and the
      // hero's rage, 21 frames long, still counts.
      {5, {{20, 270}}},
      // 烈焰风暴: 1.5 x attack on every 10th frame of its 29.
      {3, {{1, 135}, {11, 135}, {21, 135}}},
  };
  for (const auto& c : cases) {
    SkillFixture f;
    const auto m = f.target(1100);
    add_effect(f.g, 200, 1050, "猴影儿", 1, 0, 90, 0, {Extra{std::string()}});
    f.run_to(kPressFrame - 1);
    f.stand(300);
    EXPECT_EQ(f.blows_after(kSkillKeys[static_cast<std::size_t>(c.slot)], m, 40), c.shadow_blows)
        << "slot " << c.slot;
  }
}

TEST(SunWukongSkills, TheFlurryLeavesShadowsAtWhatItStrikes) {
  SkillFixture f;
  std::vector<std::int64_t> targets;
  for (int k = 0; k < 8; ++k) targets.push_back(f.target(450 + 20.0 * k));
  f.run_to(kPressFrame - 1);
  f.stand(500);
  f.press_and_run(kSkillKeys[7]);
  f.frames(35);
  int shadows = 0;
  for (const auto& e : f.b().ufo) {
    if (e.kind != "猴影儿") continue;
    ++shadows;
    EXPECT_EQ(e.owner, 0);
    EXPECT_EQ(extra_text(e.extras[0]), "");
    EXPECT_LE(e.life, 90);
  }
  EXPECT_GT(shadows, 0) << "about one strike in five leaves one";
  EXPECT_LT(shadows, 56);
  EXPECT_LT(std::abs(f.unit(0).vx), 1) << "each strike halved the run";
}

TEST(SunWukongSkills, BloodthirstStealsLifeAndTheBurningHeartHitsHarder) {
  {
    SkillFixture f;
    const auto m = f.target(560);
    f.run_to(kPressFrame - 1);
    f.stand(500);
    f.press_and_run(kSkillKeys[6]);
    EXPECT_EQ(frames_of(f.unit(0), "嗜血火眼"), data::skill_duration(data::k嗜血火眼时长));
    EXPECT_EQ(frames_of(f.unit(0), "悟空"), 20);
    EXPECT_EQ(frames_of(f.unit(0), "顿"), 10);
    f.frames(10);
    f.unit(0).hp = 100;
    const std::int64_t before = f.unit(static_cast<std::size_t>(m)).hp;
    f.press_and_run(Key::J);
    EXPECT_EQ(before - f.unit(static_cast<std::size_t>(m)).hp, 90);
    EXPECT_EQ(f.unit(0).hp, 100 + 90 / 15);
  }
  {
    SkillFixture f;
    const auto m = f.target(560);
    f.run_to(kPressFrame - 1);
    f.stand(500);
    f.press_and_run(kSkillKeys[8]);
    EXPECT_EQ(frames_of(f.unit(0), "灼心"), data::skill_duration(data::k灼心时长));
    f.frames(10);
    const std::int64_t before = f.unit(static_cast<std::size_t>(m)).hp;
    f.press_and_run(Key::J);
    EXPECT_EQ(before - f.unit(static_cast<std::size_t>(m)).hp, 135);
  }
}

TEST(SunWukongSkills, TheRisingSlashWaitsForTheSwingToEnd) {
  SkillFixture f;
  f.run_to(kPressFrame - 1);
  f.stand(500);
  f.press_and_run(Key::J);
  f.unit(0).statuses.clear();  // free to act, the attack window still open
  const std::int64_t mana = f.unit(0).mp;
  f.press_and_run(kSkillKeys[0]);
  EXPECT_EQ(f.unit(0).mp, mana);
  EXPECT_FALSE(has_status(f.unit(0), "升龙斩"));
}

TEST(SunWukongSkills, TheStormTurnsTheHeroEverySixthFrame) {
  SkillFixture f;
  f.run_to(kPressFrame - 1);
  f.stand(500);
  f.press_and_run(kSkillKeys[3]);
  std::vector<int> facing;
  for (int t = 0; t < 12; ++t) {
    f.frames(1);
    facing.push_back(f.unit(0).facing);
  }
  EXPECT_EQ(facing, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
}

// What the skills draw, by their statuses.
TEST(SunWukongSkills, TheSkillsPoseAndDressTheHero) {
  struct Case {
    int slot;
    int after;                       // frames after the press
    std::vector<std::string> shown;  // pictures drawn
    bool hidden;                     // the hero's own body not drawn
  };
  const std::vector<Case> cases = {
      {1, 3, {"特火焰突击.png"}, false},
      {2, 3, {"特烈焰闪.png"}, true},
      {3, 3, {"特烈焰风暴.png"}, false},
      {4, 3, {"火魔斩1.png"}, true},
      {4, 40, {"火魔斩2.png"}, true},
      {6, 3, {"火眼.png"}, false},
      {7, 3, {"猴影儿.png"}, true},
      {8, 3, {"怒火.png"}, false},
      {9, 3, {"拳盾.png", "火猿1.png"}, false},
      {9, 30, {"火猿3.png"}, false},
      {9, 60, {"火猿2.png"}, false},
      {9, 150, {"火猿1.png", "最后一拳.png"}, false},
  };
  for (const auto& c : cases) {
    test::BlowFixture probe({{"孙悟空", 10}}, true);
    probe.g.settings.沉浸式模式 = 2;
    const int h = 0;
    for (std::size_t k = 0; k < 10; ++k) {
      probe.record().skills[k] = std::string(data::k技名[h][k]);
    }
    probe.frames(kPressFrame - 1);
    Unit& u = probe.unit(0);
    u.height = 200;
    u.vx = u.vy = 0;
    u.mp = u.max_mp;
    u.statuses.clear();
    probe.press(kSkillKeys[static_cast<std::size_t>(c.slot)]);
    probe.frames(1);
    probe.g.input.presses.clear();
    probe.frames(c.after - 1);
    probe.recorder->forget();
    probe.frames(1);
    for (const auto& file : c.shown) {
      EXPECT_FALSE(probe.recorder->draws_of(file).empty())
          << "slot " << c.slot << " after " << c.after << ": " << file;
    }
    EXPECT_EQ(probe.recorder->draws_of("孙悟空.png").empty(), c.hidden)
        << "slot " << c.slot << " after " << c.after;
    if (c.slot == 9) {
      EXPECT_TRUE(probe.recorder->draws_of("孙悟空：白武.png").empty()) << "no staff in the fists";
    }
  }
}

}  // namespace
}  // namespace vk
