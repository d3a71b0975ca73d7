// The ten skills of "小白龙", cast from their keys in real battle frames against a pinned
// target.  His attack is set to 100 and his critical chance is 0, so every blow is exact.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "battle/skills/skill_fixture.h"
#include "data/skill_costs.h"
#include "effects/effects.h"
#include "effects/hero_side/common.h"

namespace vk {
namespace {

using test::Blows;
using test::frames_of;
using test::kAbsent;
using test::kSkillKeys;
using test::SkillFixture;

// Every press falls in frame 29, so "every 3rd", "4th" and "12th frame" beats start at frame 30,
// 32 and 36.
constexpr std::int64_t kPressFrame = 29;
constexpr std::int64_t kA = 100;

// Level 30, attack 100, standing at x 500 facing right just before the press frame.
void prepare(SkillFixture& f) {
  f.run_to(kPressFrame - 1);
  f.stand(500);
  f.unit(0).attack = kA;
  f.unit(0).crit = 0;
}

Key key_of(int slot) {
  return slot < 0 ? Key::J : kSkillKeys[static_cast<std::size_t>(slot)];
}

const auto kSwordForm = [](SkillFixture& f) { add_status(f.unit(0), "龙形剑", 480); };

TEST(XiaoBailongSkills, EachSkillStrikesAtItsFramesForItsAmount) {
  struct Case {
    const char* what;
    int slot;  // -1: the basic attack
    double target_x;
    Blows blows;  // (frames after the press, life lost)
    int frames = 200;
    std::function<void(SkillFixture&)> before = nullptr;
  };
  const std::vector<Case> cases = {
      // 突刺: a quarter on every 4th frame while the dash has the target in its reach.
      {"突刺", 0, 600, {{3, 25}, {7, 25}, {11, 25}}},
      // 覆海翻: attack at once, 3 x when the first phase runs out.
      {"覆海翻", 1, 600, {{0, 100}, {30, 300}}},
      // 追心刺: eighteen quarter thrusts, every 3rd frame of 55.
      {"追心刺",
       2,
       600,
       {{1, 25},
        {4, 25},
        {7, 25},
        {10, 25},
        {13, 25},
        {16, 25},
        {19, 25},
        {22, 25},
        {25, 25},
        {28, 25},
        {31, 25},
        {34, 25},
        {37, 25},
        {40, 25},
        {43, 25},
        {46, 25},
        {49, 25},
        {52, 25}}},
      // 雷魔诀: attack on every 12th frame of 130, then 3 x once the second phase has run out
      // (counted down in the pass that added it).
      {"雷魔诀",
       4,
       600,
       {{7, 100},
        {19, 100},
        {31, 100},
        {43, 100},
        {55, 100},
        {67, 100},
        {79, 100},
        {91, 100},
        {103, 100},
        {115, 100},
        {127, 100},
        {149, 300}}},
      // 雷刃: after the dash the blade flies back the way he came and cuts the target he left
      // behind; the ending of 雷魔诀 strikes around him, far from it.
      {"雷刃", 6, 500, {{85, 33}, {88, 33}, {91, 33}}},
      // 雷霆万钧: the bolt on the target, the dive's 4 x landing and the first pair of bolts 90
      // either side of it.
      {"雷霆万钧", 9, 700, {{10, 200}, {64, 400}, {73, 200}}, 260},
      // In sword form the swing reaches 30 further and strikes 1.5 x, its follow-up a third.
      {"sword-form swing", -1, 630, {{0, 150}, {1, 50}}, 40, kSwordForm},
      // In sword form 龙形剑 leaps: half an attack at count 15, before he rises out of reach.
      {"sword-form leap", 5, 560, {{5, 50}}, 60, kSwordForm},
      // A ready sword of 龙吟四海 flies in from 360 beyond the left edge at 12 a frame.
      {"龙吟四海 release",
       7,
       900,
       {{100, 25}, {103, 25}, {106, 25}},
       120,
       [](SkillFixture& f) {
         add_status(f.unit(0), "龙吟四海", 0,
                    {std::int64_t{1}, std::int64_t{0}, std::int64_t{0}, std::int64_t{240}});
       }},
  };
  for (const auto& c : cases) {
    SkillFixture f("小白龙", 30);
    const auto m = f.target(c.target_x);
    prepare(f);
    if (c.before) c.before(f);
    EXPECT_EQ(f.blows_after(key_of(c.slot), m, c.frames), c.blows) << c.what;
  }
}

// What each cast leaves on the hero and in the effect list.
TEST(XiaoBailongSkills, EachCastLeavesItsStatusesAndEffects) {
  struct Case {
    const char* what;
    int slot;
    int after;                                     // frames run after the press frame
    std::map<std::string, std::int64_t> statuses;  // frames left of the first entry
    std::vector<std::string> effects;              // kinds in the effect list, in order
    std::function<void(SkillFixture&)> before = nullptr;
  };
  const std::vector<Case> cases = {
      {"突刺", 0, 0, {{"突刺", 30}, {"施法", 30}, {"霸体", 30}, {"不转向", 40}}, {}},
      {"覆海翻", 1, 0, {{"顿", 60}, {"覆海翻一段", 30}}, {}},
      {"覆海翻, second phase", 1, 30, {{"覆海翻一段", kAbsent}, {"覆海翻二段", 29}}, {}},
      {"阴阳变", 3, 0, {{"阳变", 711}, {"顿", 20}, {"举起", 20}}, {}},
      {"雷魔诀", 4, 0, {{"雷魔诀一段", 130}, {"顿", 150}, {"霸体", 150}}, {}},
      {"龙形剑", 5, 0, {{"换剑", 30}, {"龙形剑", kAbsent}}, {}},
      {"龙形剑, the form", 5, 30, {{"换剑", kAbsent}, {"龙形剑", 479}}, {}},
      // In sword form the key leaps and leaves the form's time as it was.
      {"龙形剑 in sword form",
       5,
       0,
       {{"腾空击", 20}, {"举起", 31}, {"龙形剑", 479}},
       {},
       kSwordForm},
      {"雷刃", 6, 0, {{"准备雷刃", 50}, {"顿", 70}}, {}},
      {"雷刃, the blade", 6, 50, {{"准备雷刃", kAbsent}, {"雷魔诀二段", 19}}, {"特雷刃"}},
      {"龙吟四海", 7, 0, {{"备剑", 30}, {"顿", 30}}, {}},
      {"雷影", 8, 0, {{"备影", 10}, {"举起", 10}}, {"特雷影儿"}},
      {"雷影, armed", 8, 10, {{"备影", kAbsent}, {"雷影", 899}}, {"特雷影儿"}},
      // The dive's cast: the bolt strikes the target, the shadow waits 480 above it and the
      // hero is already on its way into it.
      {"雷霆万钧",
       9,
       0,
       {{"备雷", 20}, {"真雷影", 999}, {"雷影", kAbsent}},
       {"特落雷", "特雷影儿"}},
  };
  for (const auto& c : cases) {
    SkillFixture f("小白龙", 30);
    f.target(700);
    prepare(f);
    if (c.before) c.before(f);
    f.press_and_run(key_of(c.slot));
    f.frames(c.after);
    const Unit& h = f.unit(0);
    for (const auto& [name, frames] : c.statuses) {
      EXPECT_EQ(frames_of(h, name), frames) << c.what << ": " << name;
    }
    std::vector<std::string> kinds;
    for (const auto& e : f.b().ufo) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.effects) << c.what;
  }
}

TEST(XiaoBailongSkills, YinYangFlipsForOneManaKeepingItsTimeAndRearmsWhenRunOut) {
  SkillFixture f("小白龙", 30);
  prepare(f);
  const std::int64_t full = f.unit(0).mp;
  f.press_and_run(kSkillKeys[3]);
  EXPECT_EQ(frames_of(f.unit(0), "阳变"), 711);
  EXPECT_EQ(f.unit(0).mp, full - 40);
  f.frames(40);
  const std::int64_t left = frames_of(f.unit(0), "阳变");
  const std::int64_t mp = f.unit(0).mp;
  f.press_and_run(kSkillKeys[3]);
  const Unit& h = f.unit(0);
  EXPECT_EQ(frames_of(h, "阳变"), kAbsent);
  EXPECT_EQ(frames_of(h, "阴变"), left - 1) << "the same entry, renamed, keeps its time";
  EXPECT_EQ(h.mp, mp - 1);
  // The dark set is drawn from the pictures loaded at start-up.
  EXPECT_EQ(thunder_sprite(f.g, 0, "特落雷"), "特落雷阴");
  EXPECT_EQ(thunder_sprite(f.g, 0, "特雷影儿"), "特雷影儿阴");
  EXPECT_EQ(thunder_sprite(f.g, 0, "阴变"), "阴变") << "not one of the lightning pictures";
  f.frames(40);
  f.press_and_run(kSkillKeys[3]);
  EXPECT_EQ(frames_of(f.unit(0), "阴变"), kAbsent);
  EXPECT_GT(frames_of(f.unit(0), "阳变"), 0);
  EXPECT_EQ(thunder_sprite(f.g, 0, "特落雷"), "特落雷");
  // Run out (a lasting mood stays at 0): the full price re-arms it.
  f.frames(40);
  f.unit(0).statuses[static_cast<std::size_t>(find_status(f.unit(0), "阳变"))].frames = 0;
  const std::int64_t before = f.unit(0).mp;
  f.press_and_run(kSkillKeys[3]);
  EXPECT_EQ(frames_of(f.unit(0), "阳变"), 711);
  EXPECT_EQ(f.unit(0).mp, before - 40);
}

TEST(XiaoBailongSkills, FlyingSwordsChargeOneEvery240FramesAndSpentOnesEndTheStatus) {
  SkillFixture f("小白龙", 30);
  prepare(f);
  f.press_and_run(kSkillKeys[7]);
  f.frames(30);
  const auto swords = [&f] {
    const int k = find_status(f.unit(0), "龙吟四海");
    if (k < 0) return std::vector<std::int64_t>{};
    const Status& s = f.unit(0).statuses[static_cast<std::size_t>(k)];
    return std::vector<std::int64_t>{s.whole(0), s.whole(1), s.whole(2)};
  };
  EXPECT_EQ(swords(), (std::vector<std::int64_t>{0, 0, 0}));
  f.frames(239);
  EXPECT_EQ(swords(), (std::vector<std::int64_t>{1, 0, 0}));
  // A press releases it for nothing; a second press with none ready does nothing.
  const std::int64_t mp = f.unit(0).mp;
  f.press_and_run(kSkillKeys[7]);
  EXPECT_EQ(swords(), (std::vector<std::int64_t>{-1, 0, 0}));
  EXPECT_EQ(f.unit(0).mp, mp);
  ASSERT_EQ(f.b().ufo.size(), 1u);
  EXPECT_EQ(f.b().ufo[0].kind, "特剑龙");
  EXPECT_EQ(f.b().ufo[0].x, -360) << "360 off the left edge";
  f.frames(240);
  EXPECT_EQ(swords(), (std::vector<std::int64_t>{-1, 1, 0}));
  // Three spent and too little mana for a new cast: the status goes, nothing else happens.
  auto& s = f.unit(0).statuses[static_cast<std::size_t>(find_status(f.unit(0), "龙吟四海"))];
  s.extras[0] = s.extras[1] = s.extras[2] = std::int64_t{-1};
  f.unit(0).mp = 100;
  remove_statuses(f.unit(0), "施法");
  f.b().ufo.clear();
  f.press_and_run(kSkillKeys[7]);
  EXPECT_EQ(swords(), std::vector<std::int64_t>{});
  EXPECT_EQ(frames_of(f.unit(0), "备剑"), kAbsent);
  EXPECT_GE(f.unit(0).mp, 100) << "nothing paid";
  EXPECT_TRUE(f.b().ufo.empty());
}

TEST(XiaoBailongSkills, TheShadowIsArmedOnceAndASkillSwapsOntoItOnlyWhenItExists) {
  // Armed: a second press is refused while the shadow waits or is armed.
  {
    SkillFixture f("小白龙", 30);
    prepare(f);
    f.press_and_run(kSkillKeys[8]);
    f.frames(10);
    ASSERT_EQ(frames_of(f.unit(0), "雷影"), 899);
    const std::int64_t mp = f.unit(0).mp;
    f.press_and_run(kSkillKeys[8]);
    EXPECT_EQ(f.unit(0).mp, mp);
    EXPECT_EQ(f.b().ufo.size(), 1u);
    // The shadow stays where it was left; the hero walks off, casts, and stands on it.
    f.unit(0).x = 800;
    f.press_and_run(kSkillKeys[0]);
    EXPECT_TRUE(has_status(f.unit(0), "真雷影"));
    EXPECT_EQ(f.b().ufo[0].speed, 0);
    EXPECT_EQ(f.b().ufo[0].x, 800) << "the shadow holds the spot he cast from";
    EXPECT_LT(f.unit(0).x, 700) << "and he stands where it floated";
  }
  // "雷影" with no shadow left: the cast happens where he stands.
  {
    SkillFixture f("小白龙", 30);
    prepare(f);
    add_status(f.unit(0), "雷影", 900);
    f.press_and_run(kSkillKeys[0]);
    EXPECT_EQ(f.unit(0).x, 500);
    EXPECT_TRUE(f.b().ufo.empty());
  }
}

TEST(XiaoBailongSkills, TheDiveComesFromTheShadowAboveAndEndsBackWhereItBegan) {
  SkillFixture f("小白龙", 30);
  const auto m = f.target(700);
  prepare(f);
  f.press_and_run(kSkillKeys[9]);
  int stuns = 0;
  for (const auto& s : f.unit(static_cast<std::size_t>(m)).statuses) stuns += s.name == "顿";
  EXPECT_EQ(stuns, 2) << "the target is held 50 frames more";
  ASSERT_EQ(f.b().ufo.size(), 2u);
  EXPECT_EQ(f.b().ufo[1].height, 200 + 480);
  EXPECT_EQ(f.b().ufo[1].x, 700);
  f.frames(20);  // "备雷" runs out: he trades places with the shadow and dives
  EXPECT_NEAR(f.unit(0).x, 700, 1);
  EXPECT_GT(f.unit(0).height, 600);
  EXPECT_NEAR(f.b().ufo.back().x, 500, 1) << "the shadow holds his old place";
  f.frames(200);
  const Unit& h = f.unit(0);
  EXPECT_NEAR(h.x, 500, 1);
  for (const char* gone : {"真雷影", "雷击", "雷劈", "顿"}) {
    EXPECT_EQ(frames_of(h, gone), kAbsent) << gone;
  }
}

TEST(XiaoBailongSkills, TheSkillsCostTheirMana) {
  for (int slot = 0; slot < 10; ++slot) {
    SkillFixture f("小白龙", 30);
    f.target(600);
    prepare(f);
    const std::int64_t before = f.unit(0).mp;
    f.press_and_run(kSkillKeys[static_cast<std::size_t>(slot)]);
    const auto& row = data::kSkillMana[4][static_cast<std::size_t>(slot)];
    EXPECT_EQ(f.unit(0).mp, before - row.cost) << row.skill;
    EXPECT_EQ(f.b().飞技能[0][static_cast<std::size_t>(slot)], -20) << row.skill;
  }
}

}  // namespace
}  // namespace vk
