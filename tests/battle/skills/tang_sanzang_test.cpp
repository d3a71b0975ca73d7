// The ten skills of "唐三藏", cast from their keys in real battle frames against pinned targets.
// At level 30 his attack is 360 and his critical chance 0, so every blow is exact.
#include <gtest/gtest.h>

#include "battle/skills.h"
#include "battle/skills/skill_fixture.h"
#include "data/item_types.h"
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

constexpr std::int64_t kA = 360;
// Every press falls in frame 29, so "every 5th frame" beats fall 1, 6, 11... frames after it.
constexpr std::int64_t kPressFrame = 29;

struct Monk : SkillFixture {
  Monk() : SkillFixture("唐三藏", 30) {}
  // The monk standing at x, ready for a press in frame 29.
  void ready(double x = 500) {
    run_to(kPressFrame - 1);
    stand(x);
  }
  // A second monk, of player 2, at (x, height): unit 1.
  void second_monk(double x, double height = 200) {
    g.session.玩家.push_back(record());
    Unit second = unit(0);
    second.side = 2;
    second.x = x;
    second.height = height;
    b().单位.insert(b().单位.begin() + 1, second);
    b().玩.push_back(PlayerState{});
    b().飞技能.push_back(IconHops{});
    b().贰 = 1;
  }
};

TEST(TangSanzangSkills, EachSkillStrikesAtItsFramesForItsAmount) {
  struct Case {
    int slot;
    double target_x;
    int frames;
    Blows blows;     // (frames after the press, damage)
    int again = -1;  // frames after the first press at which the key is pressed again
  };
  const std::vector<Case> cases = {
      // 冰龙波: 50 frames of charge, then the dragon flies 6 a frame and strikes a sixth on the
      // 5-frame beat while its span (widened by 30) covers the target.
      {0, 600, 120, beats(56, 5, 66, kA / 6)},
      // 玄冰阵: the staff is raised 50 frames; the first pair of pillars rises 80 out (the target
      // stands beside the right one) and strikes 4/5 on the 9-frame beat once it has risen
      // within reach, for its 90 frames.
      {1, 590, 160, beats(61, 9, 133, kA * 4 / 5)},
      // 圣光球: 20 frames of raising, then the orb at the monk strikes a sixth every 5th frame.
      {5, 560, 120, beats(21, 5, 116, kA / 6)},
      // 九环圣经: two thirds all round him every 5th frame of its 60.
      {7, 600, 120, beats(1, 5, 56, kA * 2 / 3)},
      // 水魔爆: the mark runs 5 a frame; pressed again 60 frames on, the pillar is made at the
      // mark (300 ahead) less 30 and erupts 19 frames later for 10 x attack.
      {4, 770, 120, {{79, 10 * kA}}, 60},
      // 正法金刚: 30 frames of the seal, then the guardian.  Beside the target it spins at once:
      // full attack every 10th frame while its 60-frame spin carries it past; then it walks
      // back and punches 4 x attack every 30 frames.
      {9, 560, 240,
       Blows{{31, kA},
             {41, kA},
             {51, kA},
             {61, kA},
             {144, 4 * kA},
             {174, 4 * kA},
             {204, 4 * kA},
             {234, 4 * kA}}},
  };
  for (const auto& c : cases) {
    Monk f;
    const auto m = f.target(c.target_x);
    f.ready();
    EXPECT_EQ(f.blows_after(kSkillKeys[static_cast<std::size_t>(c.slot)], m, c.frames, c.again),
              c.blows)
        << "slot " << c.slot;
  }
}

TEST(TangSanzangSkills, TheSkillsCostTheirManaAndHopTheirIcon) {
  for (int slot = 0; slot < 10; ++slot) {
    Monk f;
    f.ready();
    const std::int64_t before = f.unit(0).mp;
    f.cast(slot);
    const auto& row = data::kSkillMana[1][static_cast<std::size_t>(slot)];
    EXPECT_EQ(f.unit(0).mp, before - row.cost) << row.skill;
    EXPECT_EQ(f.b().飞技能[0][static_cast<std::size_t>(slot)], -20) << row.skill;
  }
}

// What each cast leaves: the statuses on the monk and the effects on the field, at the moment
// they are made.
TEST(TangSanzangSkills, EachCastLeavesItsStatusesAndEffects) {
  struct Seen {
    std::string kind;
    double height, x;
    int dir;
    std::int64_t life;
    double speed;
  };
  struct Case {
    int slot;
    int after;                                                   // frames after the press
    std::vector<std::pair<std::string, std::int64_t>> statuses;  // first entry's frames
    std::vector<Seen> effects;
    std::int64_t quake = -1;  // the quake counter right after the press, when not -1
  };
  const std::vector<Case> cases = {
      {0, 0, {{"顿", 50}, {"滞空", 50}, {"准备冰龙", 50}}, {}},
      // The charge ends: a short thrust, and the dragon (aged and moved once in that frame).
      {0, 50, {{"准备冰龙", kAbsent}, {"施法", 9}, {"顿", 9}}, {{"特冰龙波", 200, 506, 1, 239, 6}}},
      {1, 0, {{"顿", 50}, {"举", 50}, {"举起", 50}, {"滞空", 50}}, {}},
      // The staff comes down: 90 frames of the ice and the first pair of pillars, 80 either
      // side and 100 below, risen once.
      {1,
       50,
       {{"举", kAbsent}, {"玄冰阵", 89}, {"顿", 89}, {"滞空", 89}},
       {{"特玄冰阵", 109.5, 580, -1, 89, 0.001}, {"特玄冰阵", 109.5, 420, -1, 89, 0.001}}},
      {1,
       80,
       {{"玄冰阵", 59}},
       {{"特玄冰阵", 109.5, 660, -1, 59, 0.001}, {"特玄冰阵", 109.5, 340, -1, 59, 0.001}}},
      {1,
       110,
       {{"玄冰阵", 29}},
       {{"特玄冰阵", 109.5, 740, -1, 29, 0.001}, {"特玄冰阵", 109.5, 260, -1, 29, 0.001}}},
      {2, 0, {{"施法", 10}, {"滞空", 10}}, {{"特水幻影", 200, 500, 1, 480, 1}}},
      {3, 0, {{"顿", 50}, {"滞空", 50}, {"天降甘露", 50}, {"水盾", 400}, {"举起", 50}}, {}},
      {4, 0, {{"水魔爆", 240}, {"顿", 240}, {"滞空", 240}}, {}},
      {5, 0, {{"顿", 20}, {"准备球", 20}, {"举起", 20}}, {}, 1},
      {5, 20, {{"准备球", kAbsent}}, {{"特圣光球", 200, 500, 1, 479, 0}}},
      // The hoop 250 ahead, for the fixed time.
      {6,
       0,
       {{"顿", 20}, {"施法", 25}},
       {{"特紧箍咒", 200, 750, 1, data::skill_duration(data::k紧箍咒时长), 0}}},
      {7, 0, {{"顿", 60}, {"九环圣经", 60}, {"滞空", 60}}, {}},
      {8, 0, {{"滞空", 30}, {"顿", 30}, {"举起", 30}}, {{"圣佛", 320, 500, 1, 810, 0}}, 4},
      {9, 0, {{"顿", 30}, {"滞空", 30}, {"举起", 30}, {"准备金刚", 30}}, {}, 3},
      {9, 30, {{"准备金刚", kAbsent}}, {{"金刚", 200, 500, 1, 899, 0}}},
  };
  for (const auto& c : cases) {
    Monk f;
    f.ready();
    f.cast(c.slot);
    if (c.quake >= 0) {
      EXPECT_EQ(f.b().地震, c.quake) << "slot " << c.slot;
    }
    f.frames(c.after);
    const Unit& u = f.unit(0);
    for (const auto& [name, frames] : c.statuses) {
      EXPECT_EQ(frames_of(u, name), frames)
          << "slot " << c.slot << " after " << c.after << ": " << name;
    }
    // Each expected effect is the newest of its kind still to be matched, newest last.
    std::size_t k = f.b().ufo.size();
    for (auto it = c.effects.rbegin(); it != c.effects.rend(); ++it) {
      while (k > 0 && f.b().ufo[k - 1].kind != it->kind) --k;
      ASSERT_GT(k, 0u) << "slot " << c.slot << ": no " << it->kind;
      const Effect& e = f.b().ufo[--k];
      EXPECT_NEAR(e.height, it->height, 1e-9) << it->kind;
      EXPECT_NEAR(e.x, it->x, 0.01) << it->kind;  // pillars drift by their tiny speed
      if (it->dir >= 0) {
        EXPECT_EQ(e.dir, it->dir) << it->kind;
      }
      EXPECT_EQ(e.owner, 0) << it->kind;
      EXPECT_EQ(e.life, it->life) << it->kind;
      EXPECT_EQ(e.speed, it->speed) << it->kind;
    }
    if (c.effects.empty() && c.after == 0) {
      EXPECT_TRUE(f.b().ufo.empty()) << "slot " << c.slot;
    }
  }
}

TEST(TangSanzangSkills, TheWaterBlastErruptsWhereTheMarkRanOnlyWhenPressedAgain) {
  struct Case {
    int facing;
    int again;        // frames after the cast, or -1 for never
    double pillar_x;  // where the eruption is made
  };
  const std::vector<Case> cases = {
      {1, 60, 500 + 300 - 30},
      {0, 60, 500 - 300 - 30},
      {1, 10, 500 + 50 - 30},
      {1, -1, 0},
  };
  for (const auto& c : cases) {
    Monk f;
    f.ready();
    f.unit(0).facing = c.facing;
    f.cast(4);
    if (c.again < 0) {
      f.frames(240);
      EXPECT_FALSE(has_status(f.unit(0), "水魔爆"));
      EXPECT_FALSE(has_status(f.unit(0), "滞空"));
      EXPECT_TRUE(f.effects_of("特水魔爆二段假").empty()) << "nothing erupts on its own";
      continue;
    }
    f.frames(c.again);
    // A monster's blow stuns him meanwhile: that stun is not the cast's to take back.
    add_status(f.unit(0), "顿", 100);
    EXPECT_EQ(f.unit(0).height, 200 + c.again / 2) << "he rises a pixel every 2nd frame";
    const std::int64_t mana = f.unit(0).mp;
    f.cast_now(4);
    const Unit& u = f.unit(0);
    EXPECT_EQ(u.mp, mana) << "the detonation is free";
    EXPECT_EQ(f.b().飞技能[0][4], -20);
    EXPECT_FALSE(has_status(u, "水魔爆"));
    EXPECT_FALSE(has_status(u, "滞空"));
    EXPECT_EQ(count_statuses(u, "顿"), 2) << "the cast's own stun went, the blow's stays";
    EXPECT_EQ(frames_of(u, "顿"), 100);
    EXPECT_EQ(u.statuses.back().name, "顿");
    EXPECT_EQ(u.statuses.back().frames, 20);
    const auto pillars = f.effects_of("特水魔爆二段假");
    ASSERT_EQ(pillars.size(), 1u);
    EXPECT_EQ(pillars[0]->x, c.pillar_x);
    EXPECT_EQ(pillars[0]->height, 420 + 200);
    EXPECT_EQ(pillars[0]->dir, 1);
    EXPECT_EQ(pillars[0]->life, 20);
    // Pressed once more: the blast is gone, so this is a fresh cast, refused while stunned.
    f.cast_now(4);
    EXPECT_EQ(f.unit(0).mp, mana);
    EXPECT_EQ(f.effects_of("特水魔爆二段假").size(), 1u);
  }
}

// The phantom: made once, then the same key trades places with it, free; three spells make it
// cast where it stands.
TEST(TangSanzangSkills, ThePhantomSwapsPlacesForFreeAndRepeatsThreeSpells) {
  {
    Monk f;
    f.ready();
    f.cast(2);
    f.frames(30);
    ASSERT_EQ(f.effects_of("特水幻影").size(), 1u);
    const Effect before = *f.effects_of("特水幻影")[0];
    EXPECT_GT(before.x, 600) << "it speeds up on its own";
    EXPECT_EQ(before.speed, 12);
    f.unit(0).mp = 0;
    f.b().飞技能[0][2] = 0;
    f.cast_now(2);
    // The swap is a cast: its icon hops, though it cost nothing.
    EXPECT_EQ(f.b().飞技能[0][2], -20);
    EXPECT_EQ(f.unit(0).mp, 0);
    const Effect& after = *f.effects_of("特水幻影")[0];
    EXPECT_EQ(f.unit(0).x, before.x);
    EXPECT_EQ(after.x, 500);
    EXPECT_EQ(after.life, 0) << "the phantom ends";
    f.frames(1);
    EXPECT_TRUE(f.effects_of("特水幻影").empty());
    // With no phantom and no mana, the key does nothing.
    f.b().飞技能[0][2] = 0;
    f.unit(0).statuses.clear();
    f.unit(0).mp = 0;
    f.cast_now(2);
    EXPECT_TRUE(f.effects_of("特水幻影").empty());
    EXPECT_EQ(f.b().飞技能[0][2], 0);
  }
  struct Case {
    int slot;
    const char* mode;
    std::int64_t life;
  };
  for (const Case& c : {Case{1, "玄冰阵", 90}, Case{3, "天降甘露", 50}, Case{7, "九环圣经", 60}}) {
    Monk f;
    f.ready();
    // A phantom of his own, and one of a second monk's standing before it in the list.
    f.second_monk(800);
    add_effect(f.g, 200, 300, "特水幻影", 1, 1, 400, 12, {Extra{std::string()}});
    add_effect(f.g, 200, 900, "特水幻影", 1, 0, 400, 12, {Extra{std::string()}});
    f.cast_now(c.slot);
    const Effect& other = f.b().ufo[0];
    const Effect& mine = f.b().ufo[1];
    EXPECT_EQ(extra_text(mine.extras[0]), c.mode);
    EXPECT_EQ(mine.life, c.life);
    EXPECT_EQ(mine.speed, 0) << "it stops to cast";
    EXPECT_EQ(extra_text(other.extras[0]), "") << "another monk's phantom is left alone";
    EXPECT_EQ(other.life, 400);
  }
  {
    // Far from the monk the phantom's sutra strikes on its own: two thirds every 5th frame.
    Monk f;
    const auto m = f.target(1050);
    f.ready();
    add_effect(f.g, 200, 1000, "特水幻影", 1, 0, 400, 0, {Extra{std::string()}});
    EXPECT_EQ(f.blows_after(kSkillKeys[7], m, 80), beats(1, 5, 56, kA * 2 / 3));
  }
}

TEST(TangSanzangSkills, TheDewHealsEveryHeroWithin180AndShieldsTheMonk) {
  struct Case {
    double dx, dh;  // the other hero from the monk
    bool healed;
  };
  const std::vector<Case> cases = {
      {180, 0, true}, {181, 0, false}, {-100, 80, true}, {-100, 81, false}, {0, -180, true},
  };
  for (const auto& c : cases) {
    Monk f;
    f.ready();
    f.second_monk(500 + c.dx, 200 + c.dh);
    f.unit(0).hp = 100;
    f.unit(1).hp = 100;
    f.cast_now(3);
    const std::int64_t heal = f.unit(0).max_hp / 5;
    EXPECT_EQ(f.unit(0).hp, 100 + heal) << "the monk himself";
    EXPECT_EQ(f.unit(1).hp, c.healed ? 100 + heal : 100) << c.dx << ", " << c.dh;
    EXPECT_EQ(frames_of(f.unit(0), "水盾"), 400);
    EXPECT_FALSE(has_status(f.unit(1), "水盾"));
  }
}

// At most four orbs, two Buddhas and two guardians of the monk's own last: a fifth orb ends the
// oldest at once; a third Buddha or guardian sends the oldest off in its last 9 frames.
TEST(TangSanzangSkills, OrbsBuddhasAndGuardiansKeepTheirLimits) {
  struct Case {
    int slot;
    const char* kind;
    int casts;
    std::size_t kept;
    int made_after;  // frames from a press to the effect
  };
  for (const Case& c :
       {Case{5, "特圣光球", 6, 4, 20}, Case{8, "圣佛", 4, 2, 0}, Case{9, "金刚", 4, 2, 30}}) {
    Monk f;
    f.ready();
    for (int k = 0; k < c.casts; ++k) {
      f.stand(500);
      f.cast(c.slot);
      f.frames(c.made_after);
      // Each new one is made beside those still going; none beyond the limit stays long.
      std::size_t lasting = 0;
      for (const Effect* e : f.effects_of(c.kind)) lasting += e->life > 9 ? 1 : 0;
      EXPECT_LE(lasting, c.kept) << c.kind << " cast " << k;
      f.frames(40);
    }
    const auto left = f.effects_of(c.kind);
    ASSERT_EQ(left.size(), c.kept) << c.kind;
    // The survivors are the newest, oldest first.
    for (std::size_t k = 1; k < left.size(); ++k) EXPECT_LT(left[k - 1]->life, left[k]->life);
  }
}

TEST(TangSanzangSkills, TheGoldenBandDragsMonstersToItself) {
  for (const int facing : {1, 0}) {
    Monk f;
    const double hoop = facing == 1 ? 750 : 260;
    const auto m = f.monster(facing == 1 ? 950 : 60, 1000000, "小猴");
    add_status(f.unit(static_cast<std::size_t>(m)), "顿", 9999);
    f.ready();
    f.unit(0).facing = facing;
    f.cast(6);
    ASSERT_EQ(f.effects_of("特紧箍咒").size(), 1u);
    EXPECT_EQ(f.effects_of("特紧箍咒")[0]->x, hoop);
    f.frames(60);
    EXPECT_NEAR(f.unit(static_cast<std::size_t>(m)).x, hoop, 40) << "facing " << facing;
  }
}

TEST(TangSanzangSkills, TheBuddhasSealsStrikeOneAndAHalfAttack) {
  Monk f;
  const auto m = f.target(700);
  f.ready();
  // The Buddha throws three seals on frame 240, 211 frames after the press; each homes on the
  // target and strikes it once when it comes near enough (a seal may also circle it).
  const Blows blows = f.blows_after(kSkillKeys[8], m, 212);
  EXPECT_TRUE(blows.empty());
  ASSERT_EQ(f.effects_of("佛印").size(), 3u);
  for (const Effect* seal : f.effects_of("佛印")) EXPECT_EQ(seal->owner, 0);
  std::int64_t hp = f.unit(static_cast<std::size_t>(m)).hp;
  int struck = 0;
  // Until just before the next three, on frame 480.
  while (f.b().shijian < 479) {
    f.frames(1);
    const std::int64_t now = f.unit(static_cast<std::size_t>(m)).hp;
    if (now != hp) {
      EXPECT_EQ((hp - now) % (kA * 3 / 2), 0) << "seals strike 1.5 x attack";
      struck += static_cast<int>((hp - now) / (kA * 3 / 2));
    }
    hp = now;
  }
  EXPECT_GE(struck, 1);
  EXPECT_EQ(struck + static_cast<int>(f.effects_of("佛印").size()), 3) << "a seal strikes once";
}

// What the skills draw, by their statuses; with "上善若火" his pictures take their fire colours.
TEST(TangSanzangSkills, TheSkillsPoseAndDressTheMonkInWaterOrFire) {
  struct Case {
    int slot;
    int after;  // frames after the press
    std::vector<std::string> shown;
    bool staff = true;       // the staff drawn
    double staff_dx = 0;     // its x from the body's
    double staff_angle = 0;  // its turn
    bool fire = false;       // wearing "上善若火"
  };
  const std::vector<Case> cases = {
      {0, 3, {}, true, -20},
      {0, 52, {"特冰龙波.png"}, true, 30},
      {1, 60, {"特玄冰阵.png"}, true, 0, 90},
      {2, 3, {"特水幻影.png"}, true, 30},
      {3, 3, {"特天降甘露.png", "特水盾.png"}, true, 0, 90},
      {4, 10, {"特水魔爆一段.png"}},
      {4, 20, {"特水魔爆二段假.png"}},
      {4, 31, {"特水魔爆二段.png"}},
      {5, 25, {"特圣光球.png"}},
      {6, 3, {"特紧箍咒.png"}, true, 30},
      {7, 3, {"特神书.png"}, false},
      {8, 3, {"圣佛.png"}, true, 0, 90},
      {9, 3, {"大佛印.png"}, true, 0, 90},
      {3, 3, {"特天降甘露火.png", "特水盾火.png"}, true, 0, 90, true},
      {0, 52, {"特冰龙波火.png"}, true, 30, 0, true},
      {4, 10, {"特水魔爆一段火.png"}, true, 0, 0, true},
      {7, 3, {"特神书火.png"}, false, 0, 0, true},
  };
  for (const auto& c : cases) {
    test::BlowFixture probe({{"唐三藏", 30}}, true);
    probe.g.settings.沉浸式模式 = 2;
    for (std::size_t k = 0; k < 10; ++k) {
      probe.record().skills[k] = std::string(data::k技名[1][k]);
    }
    if (c.fire) {
      Item& fashion = probe.record().equipment[data::kPosFashion];
      fashion.item_name = "上善若火";
      fashion.slot = data::kTypeFashion;
      probe.set_up("花果山");
      probe.b().spawn_waves = false;
    }
    probe.frames(kPressFrame - 1);
    Unit& u = probe.unit(0);
    u.height = 200;
    u.x = 500;
    u.vx = u.vy = 0;
    u.facing = 1;
    u.mp = u.max_mp;
    u.statuses.clear();
    probe.press(kSkillKeys[static_cast<std::size_t>(c.slot)]);
    probe.frames(1);
    probe.g.input.presses.clear();
    if (c.slot == 4 && c.after >= 20) {
      // Pressed again 10 frames on.
      probe.frames(9);
      probe.press(kSkillKeys[4]);
      probe.frames(1);
      probe.g.input.presses.clear();
      probe.frames(c.after - 11);
    } else {
      probe.frames(c.after - 1);
    }
    probe.recorder->forget();
    probe.frames(1);
    const std::string where =
        "slot " + std::to_string(c.slot) + " after " + std::to_string(c.after);
    for (const auto& file : c.shown) {
      EXPECT_FALSE(probe.recorder->draws_of(file).empty()) << where << ": " << file;
    }
    const auto body = probe.recorder->draws_of("唐三藏.png");
    const auto staff = probe.recorder->draws_of("唐三藏：白武.png");
    ASSERT_EQ(body.size(), 1u) << where;
    ASSERT_EQ(staff.size(), c.staff ? 1u : 0u) << where;
    if (c.staff) {
      EXPECT_EQ(staff[0].angle, c.staff_angle) << where;
      if (c.staff_angle == 0) {
        EXPECT_EQ(staff[0].x - body[0].x, c.staff_dx) << where;
      }
    }
  }
}

}  // namespace
}  // namespace vk
