// The ten skills of "沙悟净" and his bow, cast from their keys in real battle frames against a
// pinned target.  His attack is set to 100 and his critical chance is 0, so every blow is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "battle/skills/skill_fixture.h"
#include "battle/skills/voodoo_doll.h"
#include "data/item_types.h"
#include "data/skill_costs.h"
#include "effects/effects.h"

namespace vk {
namespace {

using test::Blows;
using test::frames_of;
using test::kAbsent;
using test::kSkillKeys;
using test::SkillFixture;

// Every press falls in frame 29, so "every 2nd", "5th" and "10th frame" beats start one frame
// after it (frame 30).
constexpr std::int64_t kPressFrame = 29;
constexpr std::int64_t kA = 100;

// Level 30, attack 100, a bow in hand or not, standing at x 500 facing right just before the
// press frame.
void prepare(SkillFixture& f, bool bow) {
  if (bow) {
    f.record().equipment[data::kPosWeapon].item_name = "枯叶弓";
    f.record().equipment[data::kPosWeapon].slot = data::kPosWeapon;
  }
  f.run_to(kPressFrame - 1);
  f.stand(500);
  f.unit(0).attack = kA;
  f.unit(0).crit = 0;
}

Key key_of(int slot) {
  return slot < 0 ? Key::J : kSkillKeys[static_cast<std::size_t>(slot)];
}

TEST(ShaWujingSkills, EachSkillStrikesAtItsFramesForItsAmount) {
  struct Case {
    const char* what;
    int slot;  // -1: the basic attack
    bool bow;
    double target_x;
    Blows blows;  // (frames after the press, life lost)
    int frames = 120;
    std::function<void(SkillFixture&, std::int64_t)> before = nullptr;
  };
  const std::vector<Case> cases = {
      // The bow's arrow flies 15 a frame and strikes its full attack; the follow-up at frame 30
      // looses another, both landing together; the one at 45 flies from where the recoil has
      // slid him back, 30 further.
      {"bow basic attack", -1, true, 700, {{11, 200}, {29, 100}}},
      // 强力击: 2 x attack enraged (x 1.5) at once, then the window's follow-ups at frames 30
      // and 45 for a third of the plain attack (the recoil has slid him 40 back by then).  With
      // a bow the first blow is a gust.
      {"强力击", 0, false, 560, {{0, 300}, {1, 33}, {16, 33}}},
      {"强力击 with a bow", 0, true, 560, {{0, 300}, {1, 33}, {16, 33}}},
      // 腾空击: half an attack at counts 30 and 25 while the rising hero still has the target in
      // its box (it leaves it 90 pixels up).
      {"腾空击", 1, false, 560, {{1, 50}, {6, 50}}},
      // 灵魂摄取: two grabs of half an attack, 20 frames apart; with a bow three healing arrows
      // strike together.  The second phase is counted down in the pass that adds it.
      {"灵魂摄取", 3, false, 600, {{20, 50}, {39, 50}}},
      {"灵魂摄取 with a bow", 3, true, 700, {{14, 150}}},
      // 木魔舞: the swing and its first follow-up (by frame 45 he has stepped back out of
      // reach), and the shovel's 3/4 attack every 10th frame while the target is in its span,
      // going out and coming back.
      {"木魔舞", 4, false, 600, {{0, 100}, {1, 33}, {11, 75}, {221, 75}, {231, 75}}, 260},
      // 枯木桩: a twentieth on every even frame while the dashing hero has the target in its
      // box.
      {"枯木桩", 5, false, 600, {{1, 5}, {3, 5}, {5, 5}, {7, 5}, {9, 5}, {11, 5}, {13, 5}}},
      // 麻痹药剂: the dart's hits are blows of 0; the poison it leaves ticks for half an attack
      // on frame 120.
      {"麻痹药剂", 6, false, 600, {{91, 50}}},
      // 猛毒素: three stacks of poison spent at once for half an attack each.
      {"猛毒素",
       8,
       false,
       600,
       {{0, 150}},
       60,
       [](SkillFixture& f, std::int64_t m) {
         for (int k = 0; k < 3; ++k)
           add_status(f.unit(static_cast<std::size_t>(m)), "中毒", 360, {50});
       }},
  };
  for (const auto& c : cases) {
    SkillFixture f("沙悟净", 30);
    const auto m = f.target(c.target_x);
    prepare(f, c.bow);
    if (c.before) c.before(f, m);
    EXPECT_EQ(f.blows_after(key_of(c.slot), m, c.frames), c.blows) << c.what;
  }
}

// The skills whose arrows fly from random spots: the amounts are fixed, the frames are not.
TEST(ShaWujingSkills, VolleysFromRandomSpotsStrikeForFixedAmounts) {
  struct Case {
    const char* what;
    int slot;
    bool bow;
    double target_x, target_height;
    std::int64_t each;  // every blow
    std::int64_t count;
  };
  const std::vector<Case> cases = {
      // 鬼箭重林: 22 volleys (counts 88 down to 4), each one arrow of full attack; the target
      // stands where every arrow's height passes.
      {"鬼箭重林", 9, false, 900, 230, kA, 22},
  };
  for (const auto& c : cases) {
    SkillFixture f("沙悟净", 30);
    const auto m = f.target(c.target_x, 1000000, c.target_height);
    prepare(f, c.bow);
    const Blows blows = f.blows_after(key_of(c.slot), m, 200);
    std::int64_t total = 0;
    for (const auto& [frame, amount] : blows) {
      EXPECT_EQ(amount % c.each, 0) << c.what << " at " << frame;
      total += amount;
    }
    EXPECT_EQ(total, c.each * c.count) << c.what;
  }
}

// What each cast leaves on the hero and in the effect list.
TEST(ShaWujingSkills, EachCastLeavesItsStatusesAndEffects) {
  struct Case {
    const char* what;
    int slot;
    bool bow;
    int after;                                     // frames run after the press frame
    std::map<std::string, std::int64_t> statuses;  // frames left of the first entry
    std::vector<std::string> effects;              // kinds made, in order
    double vx = 0, vy = 0;                         // the hero's speeds then (NaN: not checked)
  };
  const double any = std::nan("");
  const std::vector<Case> cases = {
      {"强力击", 0, false, 0, {{"强力击", 30}, {"突击", 30}, {"狂暴", 0}}, {}, any, any},
      {"强力击 with a bow", 0, true, 0, {{"强力击", 30}, {"突击", 30}}, {"绿风"}, any, any},
      {"腾空击", 1, false, 0, {{"腾空击", 31}, {"无敌", 31}, {"不转向", 50}}, {}, 0, 16},
      {"腾空击 with a bow", 1, true, 0, {{"顿", 75}, {"垂射准备", 10}}, {}, 0, 20},
      // The top of the leap: hovering since the frame before (both counted down once in the
      // pass that added them), the first volley of two arrows at count 48.
      {"腾空击 with a bow, aloft",
       1,
       true,
       11,
       {{"滞空", 48}, {"垂射", data::skill_duration(data::k垂射时长) - 2}, {"垂射准备", kAbsent}},
       {"垂箭", "垂箭"},
       0,
       0},
      {"灵魂摄取", 3, false, 0, {{"毒手一段", 20}, {"顿", 60}, {"滞空", 60}}, {}, 0, 0},
      {"灵魂摄取, second grab",
       3,
       false,
       20,
       {{"毒手一段", kAbsent}, {"毒手二段", 19}},
       {},
       any,
       any},
      {"灵魂摄取 with a bow",
       3,
       true,
       0,
       {{"顿", 30}, {"施法", 20}},
       {"绿箭疗", "绿箭疗", "绿箭疗"},
       -6,
       0},
      {"木魔舞", 4, false, 0, {{"顿", 30}, {"沉默", 30}}, {"飞铲"}, -4, 0},
      {"木魔舞 with a bow",
       4,
       true,
       0,
       {{"霸体", 140}, {"木魔阵", 140}, {"木魔准备", 20}, {"顿", 140}},
       {},
       0,
       17},
      {"枯木桩",
       5,
       false,
       0,
       {{"枯木桩冲击", 30}, {"施法", 30}, {"顿", 75}, {"霸体", 75}, {"滞空", 75}},
       {},
       18,
       0},
      // The dash is over: still, weapon raised, the first pair of stakes 80 to either side.
      {"枯木桩, stakes",
       5,
       false,
       30,
       {{"枯木桩", 44}, {"举起", 44}, {"枯木桩冲击", kAbsent}},
       {"木桩", "木桩"},
       0,
       any},
      {"麻痹药剂", 6, false, 0, {{"施法", 7}}, {"麻痹"}, 0, 0},
      {"巫毒娃娃", 7, false, 0, {{"顿", 30}, {"举起", 30}}, {}, 0, 0},
      {"猛毒素", 8, false, 0, {{"顿", 10}, {"举起", 10}}, {}, 0, 0},
      {"鬼箭重林",
       9,
       false,
       0,
       {{"顿", 90}, {"滞空", 90}, {"无敌", 89}, {"隐身", 89}, {"鬼箭重林", 89}},
       {},
       0,
       0},
      // The first volley at count 88: a green shadow and an arrow.
      {"鬼箭重林, first volley", 9, false, 1, {{"鬼箭重林", 88}}, {"绿影", "绿箭"}, any, any},
  };
  for (const auto& c : cases) {
    SkillFixture f("沙悟净", 30);
    prepare(f, c.bow);
    f.press_and_run(key_of(c.slot));
    f.frames(c.after);
    const Unit& h = f.unit(0);
    for (const auto& [name, frames] : c.statuses) {
      EXPECT_EQ(frames_of(h, name), frames) << c.what << ": " << name;
    }
    std::vector<std::string> kinds;
    for (const auto& e : f.b().ufo) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.effects) << c.what;
    for (const auto& e : f.b().ufo) EXPECT_EQ(e.owner, 0) << c.what << ": " << e.kind;
    if (!std::isnan(c.vx)) {
      EXPECT_NEAR(h.vx, c.vx, 1e-9) << c.what;
    }
    if (!std::isnan(c.vy)) {
      EXPECT_NEAR(h.vy, c.vy, 1e-9) << c.what;
    }
  }
}

TEST(ShaWujingSkills, TheSkillsCostTheirManaWithTheBowsPricesAndHopTheirIcon) {
  for (const bool bow : {false, true}) {
    for (int slot = 0; slot < 10; ++slot) {
      SkillFixture f("沙悟净", 30);
      f.target(600);
      prepare(f, bow);
      const std::int64_t before = f.unit(0).mp;
      f.press_and_run(kSkillKeys[static_cast<std::size_t>(slot)]);
      const auto& row = data::kSkillMana[3][static_cast<std::size_t>(slot)];
      const std::int64_t cost = bow && row.bow_threshold > 0 ? row.bow_cost : row.cost;
      EXPECT_EQ(f.unit(0).mp, before - cost) << row.skill << (bow ? " with a bow" : "");
      EXPECT_EQ(f.b().飞技能[0][static_cast<std::size_t>(slot)], -20) << row.skill;
    }
  }
}

// The doll is bound to its enemy itself, not to a place in the unit list: units dying before
// either of them never hand its losses to someone else.
TEST(ShaWujingSkills, TheDollPassesItsLossesToItsEnemyWhereverTheListMovesIt) {
  SkillFixture f("沙悟净", 30);
  const auto first = f.target(1500);
  const auto enemy = f.target(560, 100000);
  const auto bystander = f.target(2000);
  prepare(f, false);
  f.unit(static_cast<std::size_t>(first)).x = 3000;  // the enemy is the nearest
  f.press_and_run(kSkillKeys[7]);
  ASSERT_EQ(f.b().单位.back().name, "毒娃娃");
  const auto doll = static_cast<std::size_t>(f.b().单位.size() - 1);
  EXPECT_EQ(f.unit(doll).x, 500);
  EXPECT_EQ(extra_number(f.unit(doll).more[1]), f.unit(doll).hp) << "its life as last seen";
  // A blow of 500 on the doll costs the enemy 500; healing the doll costs nothing.
  f.unit(doll).hp -= 500;
  f.frames(1);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(enemy)).hp, 100000 - 500);
  f.unit(doll).hp += 300;
  f.frames(1);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(enemy)).hp, 100000 - 500);
  // The first monster dies: everyone after it moves one place down.
  remove_unit(f.g, first);
  const auto enemy_now = static_cast<std::size_t>(enemy - 1);
  const auto doll_now = doll - 1;
  ASSERT_EQ(f.unit(doll_now).name, "毒娃娃");
  f.unit(doll_now).hp -= 1000;
  f.frames(1);
  EXPECT_EQ(f.unit(enemy_now).hp, 100000 - 1500);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(bystander - 1)).hp, 1000000) << "never re-bound";
  // A loss that kills the enemy ends the doll too; a second cast replaces the first doll.
  f.unit(doll_now).hp -= 200000;
  f.frames(1);
  int dolls = 0;
  for (const auto& u : f.b().单位) dolls += u.name == "毒娃娃";
  EXPECT_EQ(dolls, 0);
}

TEST(ShaWujingSkills, OneDollAtATimeAndNoneWithNobodyToBind) {
  SkillFixture f("沙悟净", 30);
  prepare(f, false);
  const std::int64_t mp = f.unit(0).mp;
  f.press_and_run(kSkillKeys[7]);
  EXPECT_EQ(f.b().单位.size(), 1u) << "nobody to bind";
  EXPECT_EQ(f.unit(0).mp, mp - 30) << "the mana is spent all the same";
  f.target(700);
  for (int cast = 0; cast < 2; ++cast) {
    f.frames(40);
    f.press_and_run(kSkillKeys[7]);
  }
  int dolls = 0;
  for (const auto& u : f.b().单位) dolls += u.name == "毒娃娃";
  EXPECT_EQ(dolls, 1);
}

}  // namespace
}  // namespace vk
