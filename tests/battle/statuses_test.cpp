#include "battle/statuses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units.h"
#include "support/test_game.h"

namespace vk {
namespace {

struct StatusFixture : ::testing::Test {
  test::TestGame t;
  Game& g = t.g;
  StatusHooks hooks;  // each test gives its own actions

  std::int64_t add_unit(int side) {
    Unit u;
    u.side = side;
    u.hp = 100;
    u.max_hp = 100;
    g.battle.单位.push_back(u);
    return static_cast<std::int64_t>(g.battle.单位.size()) - 1;
  }
  Unit& unit(std::int64_t l) { return g.battle.单位[static_cast<std::size_t>(l)]; }
  std::vector<std::string> names(std::int64_t l) {
    std::vector<std::string> out;
    for (const auto& s : unit(l).statuses) out.push_back(s.name + ":" + std::to_string(s.frames));
    return out;
  }
  void tick(std::int64_t l) { count_down_statuses(g, l, hooks); }
};

// Actions of the fake statuses the tests use; they log what ran in the game's tip text.
void log(Game& g, const std::string& what) {
  g.fb.tip.text += what + ";";
}

TEST_F(StatusFixture, LookupFindsTheFirstEntryAndAnswersMinusOnePastTheEnd) {
  const auto l = add_unit(1);
  add_status(unit(l), "顿", 10);
  add_status(unit(l), "无敌", 5);
  add_status(unit(l), "顿", 90);
  EXPECT_EQ(找状态(g, l, "顿"), 0);
  EXPECT_EQ(找状态(g, l, "无敌"), 1);
  EXPECT_EQ(找状态(g, l, "霸体"), -1);
  EXPECT_EQ(找状态(g, l + 1, "顿"), -1) << "one past the end";
  EXPECT_EQ(找状态(g, -1, "无敌"), 1) << "negative indexes count from the end";
  EXPECT_EQ(count_statuses(unit(l), "顿"), 2);
}

TEST_F(StatusFixture, DuplicatesKeepAUnitStunnedUntilTheLastRunsOut) {
  const auto l = add_unit(0);
  add_status(unit(l), "顿", 10);
  add_status(unit(l), "顿", 90);
  for (int f = 1; f <= 89; ++f) {
    tick(l);
    ASSERT_TRUE(has_status(unit(l), "顿")) << "frame " << f;
  }
  EXPECT_EQ(names(l), std::vector<std::string>{"顿:1"});
  tick(l);
  EXPECT_FALSE(has_status(unit(l), "顿"));
}

TEST_F(StatusFixture, LastingNamesStayBelowZeroForTheirKindOnly) {
  const auto hero = add_unit(1);
  const auto monster = add_unit(0);
  for (const auto l : {hero, monster}) {
    add_status(unit(l), "变红", 1);      // lasting for both
    add_status(unit(l), "固定", 1);      // lasting for monsters only
    add_status(unit(l), "龙吟四海", 1);  // lasting for heroes only
    add_status(unit(l), "顿", 1);        // lasting for nobody
  }
  for (int i = 0; i < 3; ++i) {
    tick(hero);
    tick(monster);
  }
  EXPECT_EQ(names(hero), (std::vector<std::string>{"变红:-2", "龙吟四海:-2"}));
  EXPECT_EQ(names(monster), (std::vector<std::string>{"变红:-2", "固定:-2"}));
  EXPECT_GE(找状态(g, monster, "变红"), 0) << "a kept entry still counts as present";
}

TEST_F(StatusFixture, ZeroFrameEntriesCountForTheFrameAndGoAtTheNextCountdown) {
  const auto l = add_unit(1);
  add_status(unit(l), "狂暴", 0);
  EXPECT_TRUE(has_status(unit(l), "狂暴"));
  tick(l);
  EXPECT_FALSE(has_status(unit(l), "狂暴"));
}

TEST_F(StatusFixture, ExpiryFiresBeforeRemovalAndOnlyForHeroes) {
  hooks.expiry.insert_or_assign("phase", [](Game& g, std::int64_t, std::size_t entry) {
    log(g, "expired@" + std::to_string(entry));
  });
  const auto hero = add_unit(1);
  const auto monster = add_unit(0);
  add_status(unit(hero), "顿", 5);
  add_status(unit(hero), "phase", 1);
  add_status(unit(monster), "phase", 1);
  tick(hero);
  tick(monster);
  EXPECT_EQ(g.fb.tip.text, "expired@1;");
  EXPECT_EQ(names(hero), std::vector<std::string>{"顿:4"});
  EXPECT_TRUE(unit(monster).statuses.empty());
}

TEST_F(StatusFixture, ReArmedStatusesStayAndRunInSteps) {
  // A skill that re-arms its own status runs in three steps of 2 frames.
  hooks.expiry.insert_or_assign("step", [](Game& g, std::int64_t l, std::size_t entry) {
    Status& s = g.battle.单位[static_cast<std::size_t>(l)].statuses[entry];
    log(g, "step");
    if (s.whole(0) > 1) {
      s.frames = 2;
      s.extras[0] = s.whole(0) - 1;
    }
  });
  const auto l = add_unit(1);
  add_status(unit(l), "step", 2, {std::int64_t{3}});
  for (int f = 0; f < 6; ++f) tick(l);
  EXPECT_EQ(g.fb.tip.text, "step;step;step;");
  EXPECT_FALSE(has_status(unit(l), "step"));
}

TEST_F(StatusFixture, EntriesAddedDuringTheCountdownAreCountedInTheSamePass) {
  // The first phase hands over to a second of 3 frames and a marker of 0 frames; the marker runs
  // out at once and fires its own action in the same pass.
  hooks.expiry.insert_or_assign("first", [](Game& g, std::int64_t l, std::size_t) {
    Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
    add_status(u, "second", 3);
    add_status(u, "marker", 0);
    log(g, "first");
  });
  hooks.expiry.insert_or_assign("marker",
                                [](Game& g, std::int64_t, std::size_t) { log(g, "marker"); });
  const auto l = add_unit(1);
  add_status(unit(l), "first", 1);
  add_status(unit(l), "顿", 9);
  tick(l);
  EXPECT_EQ(g.fb.tip.text, "first;marker;");
  EXPECT_EQ(names(l), (std::vector<std::string>{"顿:8", "second:2"}))
      << "the new entry was counted down once in the same frame";
}

TEST_F(StatusFixture, AnActionRemovingOtherEntriesSkipsNothingAndReadsNothingPastTheEnd) {
  // The action removes the entry before it and the one after it.
  hooks.expiry.insert_or_assign("purge", [](Game& g, std::int64_t l, std::size_t) {
    Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
    remove_statuses(u, "a");
    remove_statuses(u, "c");
    log(g, "purge");
  });
  hooks.per_frame.insert_or_assign("d", [](Game& g, std::int64_t, std::size_t) { log(g, "d"); });
  const auto l = add_unit(1);
  add_status(unit(l), "a", 5);
  add_status(unit(l), "purge", 1);
  add_status(unit(l), "c", 5);
  add_status(unit(l), "d", 5);
  add_status(unit(l), "e", 5);
  tick(l);
  EXPECT_EQ(g.fb.tip.text, "purge;d;");
  EXPECT_EQ(names(l), (std::vector<std::string>{"d:4", "e:4"}))
      << "every survivor was counted down exactly once";
}

TEST_F(StatusFixture, PerFrameActionsRunForEveryEntryStillPresent) {
  hooks.per_frame.insert_or_assign("aura", [](Game& g, std::int64_t l, std::size_t entry) {
    log(g,
        "aura" + std::to_string(g.battle.单位[static_cast<std::size_t>(l)].statuses[entry].frames));
  });
  const auto l = add_unit(1);
  add_status(unit(l), "aura", 1);  // runs out: no per-frame action
  add_status(unit(l), "aura", 3);
  add_status(unit(l), "aura", 5);
  tick(l);
  EXPECT_EQ(g.fb.tip.text, "aura2;aura4;");
}

TEST_F(StatusFixture, SharedStatusesOfTheGame) {
  // The game's own table: "中邪" only acts on "流沙河", where it silences in steps of 500.
  const auto l = add_unit(1);
  add_status(unit(l), "中邪", 1);
  g.session.去 = "花果山";
  count_down_statuses(g, l);
  EXPECT_FALSE(has_status(unit(l), "沉默"));
  EXPECT_EQ(unit(l).statuses.front().frames, 0) << "lasting: it stays at 0";
  g.session.去 = "流沙河";
  count_down_statuses(g, l);
  EXPECT_EQ(unit(l).statuses.front().frames, 500);
  EXPECT_TRUE(has_status(unit(l), "沉默"));
  EXPECT_TRUE(has_status(unit(l), "沉默符号"));

  // A leech that had its fill becomes a monster where the hero stands.
  unit(l).height = 333;
  unit(l).x = 777;
  add_status(unit(l), "水蛭上身", 1);
  count_down_statuses(g, l);
  ASSERT_EQ(g.battle.单位.size(), 2u);
  const Unit& leech = g.battle.单位[1];
  EXPECT_EQ(leech.name, "水蛭");
  EXPECT_EQ(leech.x, 777);
  EXPECT_EQ(leech.height, 333);
  EXPECT_NEAR(static_cast<double>(leech.max_hp), 50000, 50);

  // Running drains mana by the whole part of the speed.
  unit(0).mp = 10;
  unit(0).vx = -4.7;
  add_status(unit(0), "法力消耗", 100);
  count_down_statuses(g, 0);
  EXPECT_EQ(unit(0).mp, 6);
}

}  // namespace
}  // namespace vk
