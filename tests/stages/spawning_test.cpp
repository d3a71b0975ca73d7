// The makers of monsters and bosses: the kind's life overrides, the world and mode factors, the
// drift of a thousandth per copy, the first statuses, and the river's leaping monsters.
#include "stages/spawning.h"

#include <gtest/gtest.h>

#include "app/rng.h"
#include "battle/arith.h"
#include "battle/blow_fixture.h"
#include "battle/units.h"

namespace vk {
namespace {

using test::BlowFixture;
using test::frames_of;

// Both switches start off, so a case written `{}` plays the normal mode.
struct Modes {
  bool hard = false, nightmare = false;
};

// Writes both flags every time, so a mode left out of a case is switched off, not kept. It has to
// run before a maker is called, since the life factors are worked into the units as they are made.
void set_modes(Game& g, Modes m) {
  g.session.极难模式 = m.hard;
  g.session.噩梦模式 = m.nightmare;
}

// The monsters made after the heroes, in order.
std::vector<const Unit*> made(BlowFixture& f) {
  // The pointers lead into the battle's own unit list. Collect them after the last unit is made,
  // because adding or erasing units can leave them dangling.
  std::vector<const Unit*> out;
  for (const auto& u : f.b().单位) {
    if (!u.hero()) out.push_back(&u);
  }
  return out;
}

// Nightmare alone leaves an ordinary monster as it is: the last case still expects six copies and
// a life around 5000, where a boss would be tripled in both.
TEST(SpawnMakers, MonsterLifeTakesTheWorldAndModeFactorsThenDriftsPerCopy) {
  struct Case {
    int world;
    Modes modes;
    std::int64_t listed, before_drift;
  };
  // The underworld divides by 3, hard mode doubles after it; each copy then drifts by
  // floor(-life/1000) .. floor(life/1000) from the copy before it.
  for (const Case& c : std::vector<Case>{{0, {}, 40, 40},
                                         {1, {}, 40000, 13333},
                                         {1, {.hard = true}, 40000, 26666},
                                         {2, {.hard = true}, 700, 1400},
                                         {2, {.nightmare = true}, 5000, 5000}}) {
    BlowFixture f;
    f.g.session.大关 = c.world;
    set_modes(f.g, c.modes);
    造怪(f.g, 6, 700, c.listed, 0, "妖猴", 0, 1);
    const auto units = made(f);
    ASSERT_EQ(units.size(), 6u);
    std::int64_t before = c.before_drift;
    for (const Unit* u : units) {
      // Flooring makes the window lopsided. A life of 1400 may go down by 2 but up by only 1,
      // giving 1398..1401, and a life of 40 gives 39..40.
      const std::int64_t lo = before + fdiv(-before, 1000);
      const std::int64_t hi = before + fdiv(before, 1000);
      EXPECT_GE(u->hp, lo) << "listed " << c.listed << " world " << c.world;
      EXPECT_LE(u->hp, hi) << "listed " << c.listed << " world " << c.world;
      EXPECT_EQ(u->max_hp, u->hp);
      // The window moves on with each copy, so units must be checked in the order they were made;
      // later copies may stray further from the listed life than one step allows.
      before = u->hp;
    }
  }
}

TEST(SpawnMakers, AFortyLifeMonkeyStartsAt39Or40AndDriftsDown) {
  BlowFixture f;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // Clears the last seed's monsters but keeps the heroes; without it the second seed would find
    // six units instead of three.
    std::erase_if(f.b().单位, [](const Unit& u) { return !u.hero(); });
    f.g.rng.reseed(seed);
    造怪(f.g, 3, 1344, 40, 0, "小猴", 0, 1);
    const auto units = made(f);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_TRUE(units[0]->hp == 39 || units[0]->hp == 40) << units[0]->hp;
    for (std::size_t i = 1; i < units.size(); ++i) {
      // Below 1000 the upward drift floors to 0 and the downward one to -1, so a copy can never
      // have more life than the one before it.
      const std::int64_t step = units[i - 1]->hp - units[i]->hp;
      EXPECT_TRUE(step == 0 || step == 1) << "seed " << seed;
    }
  }
}

TEST(SpawnMakers, BossDriftsFirstThenTheWorldAndModeFactors) {
  struct Case {
    int world;
    Modes modes;
    std::size_t copies;
    std::int64_t num, den;  // the factor after the drift
  };
  // The factors multiply: underworld 4/5, hard 2 and nightmare 3 give 24/5 together. Nightmare
  // also makes three copies.
  for (const Case& c : std::vector<Case>{{0, {}, 1, 1, 1},
                                         {1, {}, 1, 4, 5},
                                         {1, {.hard = true}, 1, 8, 5},
                                         {2, {.nightmare = true}, 3, 3, 1},
                                         {1, {.hard = true, .nightmare = true}, 3, 24, 5}}) {
    BlowFixture f;
    f.g.session.大关 = c.world;
    set_modes(f.g, c.modes);
    // The boss's first draw is its drift: replay it on a twin generator.
    Rng twin;
    twin.reseed(99);
    f.g.rng.reseed(99);
    // The bounds are a thousandth of the listed 100000. The replay matches only while the maker
    // draws nothing from the generator before the drift.
    const std::int64_t drift = twin.randint(-100, 100);
    造boss(f.g, {Status{"喷火", 30, {}, 0}}, 1344, 100000, 0, "红孩儿", 0, 2);
    const auto units = made(f);
    ASSERT_EQ(units.size(), c.copies);
    ASSERT_EQ(f.b().boss.size(), c.copies);
    // Multiplies before dividing: a drift of 50 in the underworld gives 100050 * 4 / 5 = 80040.
    // One drift serves all copies, so their lives are equal.
    const std::int64_t expected = (100000 + drift) * c.num / c.den;
    for (std::size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(units[i]->hp, expected) << "world " << c.world;
      EXPECT_EQ(units[i]->max_hp, expected);
      EXPECT_EQ(units[i]->spawn_mark, 1);
      EXPECT_EQ(units[i]->vy, 7);
      EXPECT_EQ(units[i]->size, 2);
      EXPECT_EQ(frames_of(*units[i], "喷火"), 30) << "its first statuses, no stagger";
      EXPECT_EQ(f.b().boss[i].name, "红孩儿");
      // The new units are the tail of the list. With one hero ahead of three copies, the first
      // entry must hold 4 - 3 + 0 = 1.
      EXPECT_EQ(f.b().boss[i].index,
                static_cast<std::int64_t>(f.b().单位.size() - units.size() + i));
    }
    // Each copy owns its statuses.
    if (units.size() > 1) {
      // Emptying the last copy's list would also empty its neighbour's if the two shared it.
      f.b().单位.back().statuses.clear();
      EXPECT_EQ(frames_of(f.b().单位[f.b().单位.size() - 2], "喷火"), 30);
    }
  }
}

TEST(SpawnMakers, KindsGetTheirFirstStatusesSpeedsAndLifeOverrides) {
  BlowFixture f;
  f.g.session.去 = "判官府";
  // The listed life is 1 throughout, so a large life found later can only come from the kind's
  // override.
  造怪(f.g, 1, 500, 1, 0, "蝙蝠", 0, 1);
  造怪(f.g, 1, 500, 1, 0, "鬼门", 0, 1);
  造怪(f.g, 1, 500, 1, 0, "牛头头", 0, 1);
  造怪(f.g, 1, 500, 1, 0, "黑无常", 0, 2);
  const auto units = made(f);
  ASSERT_EQ(units.size(), 4u);
  // A flyer: the stagger first (0..120 frames), then "飞"; it starts without a fall.
  EXPECT_EQ(units[0]->statuses.front().name, "顿");
  EXPECT_GE(units[0]->statuses.front().frames, 0);
  EXPECT_LE(units[0]->statuses.front().frames, 120);
  EXPECT_EQ(frames_of(*units[0], "飞"), 0);
  EXPECT_EQ(units[0]->vy, 0);
  EXPECT_EQ(frames_of(*units[1], "固定"), 0);
  EXPECT_EQ(units[1]->vy, 5);
  // The tolerance is a thousandth of the life, because the drift still applies to an overridden
  // life.
  EXPECT_NEAR(static_cast<double>(units[2]->max_hp), 30000, 30) << "its own fixed life";
  EXPECT_NEAR(static_cast<double>(units[3]->max_hp), 50000, 50);
  EXPECT_EQ(units[3]->size, 2);
  for (const Unit* u : units) {
    EXPECT_EQ(u->spawn_mark, 7);
    EXPECT_GE(u->vx, -10);
    EXPECT_LE(u->vx, 10);
  }

  // In the lane of impermanence the two wardens keep the life they are given.
  BlowFixture lane;
  lane.g.session.去 = "无常巷";
  造怪(lane.g, 1, 500, 1234, 0, "黑无常", 0, 2);
  // 1234 can drift down by 2 or up by 1, hence the tolerance of 2.
  EXPECT_NEAR(static_cast<double>(lane.b().单位.back().max_hp), 1234, 2);
}

TEST(SpawnMakers, TheRiverMonstersLeapFromTheWaterWithoutStagger) {
  BlowFixture f;
  f.g.session.去 = "忘川河";
  造怪(f.g, 2, 800, 40000, 0, "水鬼", 0, 1);
  造怪(f.g, 3, 800, 1000000, 0, "食人鱼", 0, 1);
  const auto units = made(f);
  ASSERT_EQ(units.size(), 5u);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = *units[i];
    EXPECT_EQ(u.height, 0);
    EXPECT_TRUE(u.statuses.empty()) << u.name;
    // Units come back in making order: the first two are "水鬼", the other three "食人鱼", which leap
    // faster and are scattered up to 480 either side of the given x.
    EXPECT_EQ(u.vy, i < 2 ? 16 : 20) << u.name;
    if (i >= 2) {
      EXPECT_GE(u.x, 800 - 480);
      EXPECT_LE(u.x, 800 + 480);
    } else {
      EXPECT_EQ(u.x, 800);
    }
  }
}

}  // namespace
}  // namespace vk
