// Casting from the ten skill keys: which skill a key casts, the mana, the stun and silence rules,
// the second presses, and what follows every cast.
#include "battle/skills/casting.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/skills.h"
#include "battle/skills/notation.h"
#include "battle/skills/skill_fixture.h"
#include "effects/effects.h"

namespace vk {
namespace {

using test::frames_of;
using test::kSkillKeys;
using test::SkillFixture;

// Fake actions for a book of a test's own: each leaves a mark status and reports what the test
// wants.
Outcome mark_cast(Game& g, std::int64_t l, const data::SkillMana&) {
  // One frame is long enough for the mark, because the tests call 放技能 directly and look at the
  // status before any frame runs. cast_paying() without an argument charges the ordinary price, or
  // the bow's price with a bow in hand.
  add_status(g.battle.单位[static_cast<std::size_t>(l)], "cast", 1);
  return cast_paying();
}
Outcome mark_second(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  // passed() hands the press on to the next action of the row, so an unarmed hero gets the
  // ordinary cast instead.
  if (!has_status(u, "armed")) return passed();
  add_status(u, "second", 1);
  // A price of 0 still counts as a cast, so the icon hops although no mana is spent.
  return cast_paying(0);
}
Outcome free_swap(Game& g, std::int64_t l, const data::SkillMana&) {
  Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  if (!has_status(u, "phantom")) return passed();
  add_status(u, "swapped", 1);
  return cast_paying(0);
}
Outcome nothing_ready(Game& g, std::int64_t l, const data::SkillMana&) {
  // nothing() differs from passed(): it uses up the press, so the row's cast is not tried and no
  // icon hops.
  return has_status(g.battle.单位[static_cast<std::size_t>(l)], "spent") ? nothing() : passed();
}
Outcome second_form(Game& g, std::int64_t l, const data::SkillMana& m) {
  add_status(g.battle.单位[static_cast<std::size_t>(l)], "cast", 1);
  // The price comes from the mana row handed to the action, so this form pays second_cost in place
  // of the ordinary cost.
  return cast_paying(m.second_cost);
}

TEST(Casting, TheKeyCastsTheSkillAtItsPositionWhereverItWasMoved) {
  SkillFixture f;
  // With every other position empty, only the key of position 3 can cast anything.
  for (auto& s : f.record().skills) s.clear();
  f.record().skills[3] = "升龙斩";
  const std::int64_t mana = f.unit(0).mp;
  // Y is position 0: empty now, so it does nothing and costs nothing.
  f.press_and_run(kSkillKeys[0]);
  EXPECT_EQ(f.unit(0).mp, mana);
  EXPECT_FALSE(has_status(f.unit(0), "升龙斩"));
  EXPECT_EQ(f.b().飞技能[0][0], 0);
  // O is position 3, which holds the rising slash.
  f.press_and_run(kSkillKeys[3]);
  EXPECT_EQ(frames_of(f.unit(0), "升龙斩"), 15);
  // The price follows the skill, not the key: the row is 0, the skill's own, although it was cast
  // from position 3. The icon goes by the key instead.
  EXPECT_EQ(f.unit(0).mp, mana - data::kSkillMana[0][0].cost);
  EXPECT_EQ(f.b().飞技能[0][3], -20) << "the icon of the key's position hops";
}

TEST(Casting, ANameThatIsNotOneOfTheHerosOwnCastsNothing) {
  SkillFixture f;
  f.record().skills[0] = "冰龙波";
  f.record().skills[1] = "no such skill";
  const std::int64_t mana = f.unit(0).mp;
  f.press_and_run(kSkillKeys[0]);
  f.press_and_run(kSkillKeys[1]);
  EXPECT_EQ(f.unit(0).mp, mana);
  EXPECT_TRUE(f.b().ufo.empty());
  EXPECT_EQ(f.b().飞技能[0][0], 0);
}

TEST(Casting, ExactlyTheThresholdCastsAndOneLessDoesNot) {
  struct Case {
    int slot;
    std::int64_t mana;
    bool cast;
  };
  // Pairs on either side of the threshold for three positions: 5 and 4, 65 and 64, 130 and 129.
  const std::vector<Case> cases = {
      {0, 5, true}, {0, 4, false}, {4, 65, true}, {4, 64, false}, {9, 130, true}, {9, 129, false},
  };
  for (const auto& c : cases) {
    SkillFixture f;
    f.unit(0).mp = c.mana;
    f.press_and_run(kSkillKeys[static_cast<std::size_t>(c.slot)]);
    const auto& row = data::kSkillMana[0][static_cast<std::size_t>(c.slot)];
    // A hopping icon serves as the sign of a cast, since it works alike for all three skills
    // whatever effects or statuses they leave.
    EXPECT_EQ(f.b().飞技能[0][static_cast<std::size_t>(c.slot)] != 0, c.cast)
        << row.skill << " with " << c.mana;
    if (c.cast) {
      EXPECT_GE(f.unit(0).mp, 0) << "a cost past the mana left is raised back to 0";
    } else {
      EXPECT_EQ(f.unit(0).mp, c.mana) << row.skill;
    }
  }
}

TEST(Casting, StunAndSilenceStopCastsButOnlySilenceStopsASecondPress) {
  SkillBook book;
  // Only hero row 0, position 0 is filled, which is the one that the call below asks for.
  book.rows[0][0] = {.second_press = mark_second, .cast = mark_cast};
  struct Case {
    const char* state;  // a status on the hero, or ""
    bool armed;         // the second press applies
    bool cast, second;
  };
  // An armed hero with no other state gets the second press and not the cast, so the second press
  // is tried first. "顿" and "不转向" block only the cast, while "沉默" blocks both.
  const std::vector<Case> cases = {
      {"", false, true, false},      {"顿", false, false, false},  {"不转向", false, false, false},
      {"沉默", false, false, false}, {"", true, false, true},      {"顿", true, false, true},
      {"不转向", true, false, true}, {"沉默", true, false, false},
  };
  for (const auto& c : cases) {
    SkillFixture f;
    Unit& u = f.unit(0);
    if (*c.state) add_status(u, c.state, 50);
    if (c.armed) add_status(u, "armed", 50);
    const std::int64_t mana = u.mp;
    放技能(f.g, 0, 0, book);
    EXPECT_EQ(has_status(f.unit(0), "cast"), c.cast) << c.state << " armed " << c.armed;
    EXPECT_EQ(has_status(f.unit(0), "second"), c.second) << c.state << " armed " << c.armed;
    // Only the cast changes the mana; the second press goes through at a price of 0.
    EXPECT_EQ(f.unit(0).mp, c.cast ? mana - data::kSkillMana[0][0].cost : mana);
    EXPECT_EQ(f.b().飞技能[0][0] == -20, c.cast || c.second) << "every cast hops its icon";
  }
}

TEST(Casting, FreeActionsNeedNoManaAndOthersPayTheirOwnForm) {
  SkillBook book;
  book.rows[0][2] = {.free_action = free_swap, .cast = mark_cast};
  book.rows[0][3] = {.free_action = nothing_ready, .cast = mark_cast};
  book.rows[4][5] = {.cast = second_form};
  {
    SkillFixture f;
    add_status(f.unit(0), "phantom", 50);
    // No mana at all, so the swap can succeed only if the free action is tried without asking for
    // any.
    f.unit(0).mp = 0;
    放技能(f.g, 0, 2, book);
    EXPECT_TRUE(has_status(f.unit(0), "swapped"));
    EXPECT_EQ(f.unit(0).mp, 0);
    EXPECT_EQ(f.b().飞技能[0][2], -20) << "reported by the cast, whatever it cost";
  }
  {
    SkillFixture f;
    add_status(f.unit(0), "spent", 50);
    放技能(f.g, 0, 3, book);
    // The mana was left as it was, so it is the "spent" status that keeps the cast from running.
    EXPECT_FALSE(has_status(f.unit(0), "cast")) << "the press was used up";
    EXPECT_EQ(f.b().飞技能[0][3], 0);
  }
  {
    SkillFixture f("小白龙", 10);
    const std::int64_t mana = f.unit(0).mp;
    放技能(f.g, 0, 5, book);
    EXPECT_EQ(f.unit(0).mp, mana - data::kSkillMana[4][5].second_cost);
  }
}

TEST(Casting, ABowChangesTheThresholdAndTheCost) {
  SkillBook book;
  book.rows[3][1] = {.cast = mark_cast};
  const auto& row = data::kSkillMana[3][1];
  // The test depends on this gap: mana equal to the plain threshold must be enough without a bow
  // and too little with one.
  ASSERT_GT(row.bow_threshold, row.threshold);
  for (const bool bow : {false, true}) {
    SkillFixture f("沙悟净", 10);
    if (bow) {
      f.record().equipment[1].item_name = "银弹金弓";
      f.record().equipment[1].slot = 1;
    }
    f.unit(0).mp = row.threshold;
    放技能(f.g, 0, 1, book);
    EXPECT_EQ(has_status(f.unit(0), "cast"), !bow);
    // Setting the mana again makes the last check exact: without a bow the first call has already
    // paid once, and that must not count. What is left is the bow threshold less bow_cost or cost.
    f.unit(0).mp = row.bow_threshold;
    放技能(f.g, 0, 1, book);
    EXPECT_TRUE(has_status(f.unit(0), "cast"));
    EXPECT_EQ(f.unit(0).mp, row.bow_threshold - (bow ? row.bow_cost : row.cost));
  }
}

TEST(Casting, AnyCastJumpsOntoTheThunderShadowAndTheHeroComesBackWhenFree) {
  SkillBook book;
  book.rows[0][0] = {.cast = mark_cast};
  {
    SkillFixture f;
    add_status(f.unit(0), "雷影", 900);
    // The height comes before the x, so this shadow is at x 800 and the next at x 900, height 400.
    add_effect(f.g, 300, 800, "特雷影儿", 1, 0, 999, 5);
    add_effect(f.g, 400, 900, "特雷影儿", 1, 0, 999, 5);
    放技能(f.g, 0, 0, book);
    const Unit& h = f.unit(0);
    EXPECT_FALSE(has_status(h, "雷影"));
    EXPECT_EQ(frames_of(h, "真雷影"), 999);
    EXPECT_EQ(h.x, 900) << "onto the last shadow";
    EXPECT_EQ(h.height, 400);
    EXPECT_EQ(f.b().ufo[1].x, 500) << "which stands where the hero stood";
    EXPECT_EQ(f.b().ufo[0].speed, 0);
    EXPECT_EQ(f.b().ufo[1].speed, 0);
    // Free to move again, it jumps back to the first shadow, which ends.
    add_status(f.unit(0), "顿", 3);
    f.frames(1);
    EXPECT_TRUE(has_status(f.unit(0), "真雷影"));
    EXPECT_TRUE(has_status(f.unit(0), "无敌")) << "unhurt while on the shadow";
    f.frames(3);
    EXPECT_FALSE(has_status(f.unit(0), "真雷影"));
    EXPECT_NEAR(f.unit(0).x, 800, 0.1);
  }
  {
    // Preparing the thunder dive: no exchange yet.  And with no shadow left nothing is swapped.
    SkillFixture f;
    add_status(f.unit(0), "雷影", 900);
    // While this status lasts the cast leaves him at x 500, although a shadow stands ready at 800.
    add_status(f.unit(0), "备雷", 20);
    add_effect(f.g, 300, 800, "特雷影儿", 1, 0, 999, 5);
    放技能(f.g, 0, 0, book);
    EXPECT_EQ(f.unit(0).x, 500);
    // The second half starts afresh: no shadows, both statuses removed and "雷影" given again. "真雷影"
    // still follows the cast, but with nothing to change places with he stays at 500.
    f.b().ufo.clear();
    remove_statuses(f.unit(0), "真雷影");
    remove_statuses(f.unit(0), "备雷");
    add_status(f.unit(0), "雷影", 900);
    放技能(f.g, 0, 0, book);
    EXPECT_EQ(f.unit(0).x, 500);
    EXPECT_TRUE(has_status(f.unit(0), "真雷影"));
  }
}

TEST(Casting, PlayerTwosKeysCastPlayerTwosSkills) {
  SkillFixture f;
  // Player 2's keys cast player 2's record; the icons hop in player 2's row.
  f.g.session.玩家.push_back(f.record());
  // A copy, not a reference: inserting into the unit list can move its elements and would leave a
  // reference dangling.
  Unit second = f.unit(0);
  second.side = 2;
  second.x = 700;
  f.b().单位.insert(f.b().单位.begin() + 1, second);
  // The record, the player state and the icon row are each added at index 1, so that they match
  // player 2's place in every list, and 贰 is set to the index of the unit inserted above.
  f.b().玩.push_back(PlayerState{});
  f.b().飞技能.push_back(IconHops{});
  f.b().贰 = 1;
  // This is player 2's key for position 0, so the hop is expected in row 1, column 0.
  f.press_and_run(Key::Kp3);
  EXPECT_TRUE(has_status(f.unit(1), "升龙斩"));
  EXPECT_FALSE(has_status(f.unit(0), "升龙斩"));
  EXPECT_EQ(f.b().飞技能[1][0], -20);
  EXPECT_EQ(f.b().飞技能[0][0], 0);
}

// The pull of several skills: friction brings the unit to rest at the point's x.
TEST(SkillNotation, AUnitDrawnInComesToRestWhereItWasDrawn) {
  SkillFixture f;
  const auto m = f.monster(900, 1000000, "小猴");
  // Stunned for longer than the 120 frames below, so that the monster does not walk and only the
  // pull moves it.
  add_status(f.unit(static_cast<std::size_t>(m)), "顿", 9999);
  EXPECT_EQ(nearest_target(f.g, 0), m);
  draw_in(f.unit(static_cast<std::size_t>(m)), 200, 500);
  // The distance is 900 - 500 = 400, so the speed is the root of 160, about 12.65, and negative
  // because the point lies to the left. A steady slowing of 0.2 a frame would use it up over 160 /
  // 0.4 = 400.
  EXPECT_NEAR(f.unit(static_cast<std::size_t>(m)).vx, -std::sqrt(0.4 * 400), 1e-9);
  f.frames(120);
  // Movement in whole frames does not land exactly on the point: half a frame's step at the
  // starting speed is already about 6, hence the margin of 10.
  EXPECT_NEAR(f.unit(static_cast<std::size_t>(m)).x, 500, 10);
}

}  // namespace
}  // namespace vk
