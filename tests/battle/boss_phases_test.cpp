// Bosses that turn into their next phase at the killing blow, and bosses that answer every blow.
#include <gtest/gtest.h>

#include "battle/blow_fixture.h"
#include "battle/damage.h"

namespace vk {
namespace {

using test::BlowFixture;
using test::frames_of;

// A boss before its killing blow and the state the same unit must be in afterwards. `hp` and
// `new_max` are separate because a new phase need not start at full life: the egg has 3200 of
// 30000, and "通天教主" starts with 2000 over a maximum of 1000.
struct PhaseCase {
  const char* dying;
  std::int64_t max_hp;
  const char* becomes;
  std::int64_t hp, new_max;
  // Whether the change adds an entry to the boss list. A boss that keeps its name to revive adds
  // none.
  bool registered;
  std::vector<std::pair<const char*, std::int64_t>> statuses;  // the last entries, in order
  bool replaced;                                               // the list is exactly these entries
  std::int64_t size;
};

TEST(BossPhases, TheKillingBlowTurnsABossIntoItsNextPhase) {
  const std::vector<PhaseCase> cases = {
      {"鹏魔王", 30000, "凤凰蛋", 3200, 30000, true, {{"破壳重生", 360}, {"固定", 0}}, false, 1},
      {"白骨精·壹", 50000, "白骨精·壹", 1, 50000, false, {{"重生", 360}, {"无敌", 999}}, false, 1},
      {"白骨精·贰", 50000, "白骨精·贰", 1, 50000, false, {{"重生", 360}, {"无敌", 999}}, false, 1},
      {"牛魔王·壹",
       15000,
       "牛魔王·贰",
       30000,
       30000,
       true,
       {{"牛魔准备", 300}, {"黑雾", 480}, {"顿", 60}},
       true,
       1},
      {"哮天犬", 1000, "邪·哮天犬", 2000, 2000, true, {}, false, 1},
      {"黑衣人", 1000, "通天教主", 2000, 1000, true, {}, false, 2},
      {"二郎神", 1000, "邪·二郎神", 1000, 1000, true, {}, false, 1},
      {"Pellimo·困",
       100,
       "Pellimo·解",
       1,
       5000000,
       true,
       {{"飞", 1}, {"无敌", 5}, {"Pellimo隐", 1810}, {"愤怒", 0}},
       true,
       1},
      {"转轮王·壹", 1000, "转轮王·贰", 200000, 200000, true, {{"不举", 360}}, true, 2},
      {"转轮王·贰", 1000, "转轮王·叁", 400000, 400000, true, {{"固定", 0}}, true, 1},
  };
  for (const auto& c : cases) {
    BlowFixture f;
    const auto m = f.monster(550, c.max_hp, c.dying);
    // This leftover stun tells the two kinds of change apart. Where the list is replaced it has to
    // vanish; elsewhere it may stay in front of the new entries.
    add_status(f.unit(m), "顿", 5);
    const auto bosses = f.b().boss.size();
    // The blow is one more than the boss's life, yet the answer is false: the unit keeps its
    // place, so a walk over the list may go on to the next index.
    EXPECT_FALSE(被打(f.g, m, 0, c.max_hp + 1)) << c.dying;
    ASSERT_EQ(f.b().单位.size(), 2u) << c.dying;
    const Unit& u = f.unit(m);
    EXPECT_EQ(u.name, c.becomes) << c.dying;
    EXPECT_EQ(u.hp, c.hp) << c.dying;
    EXPECT_EQ(u.max_hp, c.new_max) << c.dying;
    EXPECT_EQ(u.size, c.size) << c.dying;
    EXPECT_EQ(f.b().boss.size(), bosses + (c.registered ? 1 : 0)) << c.dying;
    if (c.registered) {
      EXPECT_EQ(f.b().boss.back().name, c.becomes);
      // The new boss entry points at the same index, because the unit is changed in place and not
      // removed and spawned again.
      EXPECT_EQ(f.b().boss.back().index, m);
    }
    if (c.replaced) {
      EXPECT_EQ(u.statuses.size(), c.statuses.size()) << c.dying;
    }
    ASSERT_GE(u.statuses.size(), c.statuses.size()) << c.dying;
    // Expected entries are matched from the end of the list: with three statuses and two expected,
    // the comparison starts at index 1.
    const std::size_t first = u.statuses.size() - c.statuses.size();
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
      EXPECT_EQ(u.statuses[first + i].name, c.statuses[i].first) << c.dying;
      EXPECT_EQ(u.statuses[first + i].frames, c.statuses[i].second) << c.dying;
    }
    EXPECT_TRUE(f.b().st.empty()) << c.dying << ": no corpse";
  }
}

TEST(BossPhases, OrdinaryMonstersAndFinishedBossesDie) {
  for (const char* name : {"小猴", "凤凰蛋", "牛魔王·叁", "转轮王·叁", "通天教主"}) {
    BlowFixture f;
    const auto m = f.monster(550, 100, name);
    // The blow equals the life exactly, which is enough to kill. True means that the unit has left
    // the list.
    EXPECT_TRUE(被打(f.g, m, 0, 100)) << name;
    EXPECT_EQ(f.b().单位.size(), 1u) << name;
    EXPECT_EQ(f.b().st.size(), std::string_view(name) == "转轮王·叁" ? 0u : 1u)
        << name << ": the wheel king's body leaves no corpse";
  }
}

TEST(BossPhases, TheBullsHeartAndItsHands) {
  BlowFixture f;
  // Moving the camera away from 0 shows that the new position is measured from the view and not
  // from where the boss died.
  f.b().zsj.x = 1000;
  const auto m = f.monster(1500, 30000, "牛魔王·贰");
  被打(f.g, m, 0, 30000);
  const Unit& u = f.unit(m);
  EXPECT_EQ(u.name, "牛魔王·叁");
  EXPECT_EQ(u.height, 200);
  // The heart lands 732 from the view's left edge, although the bull was struck at 1500.
  EXPECT_EQ(u.x, 1000 + 732);
  EXPECT_EQ(u.hp, 150000);
  const std::vector<std::pair<const char*, std::int64_t>> list = {
      {"左手", 150}, {"右手", 150}, {"喷火", 600}, {"顿", 60}, {"固定", 0}, {"保护心脏", 600}};
  // Order matters as well as content, because the hands are then read from entries 0 and 1.
  ASSERT_EQ(u.statuses.size(), list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(u.statuses[i].name, list[i].first);
    EXPECT_EQ(u.statuses[i].frames, list[i].second);
  }
  // Each hand: [x, lift, sway counter, slam flag, vertical speed].
  for (const auto& [k, x] : std::vector<std::pair<std::size_t, double>>{{0, 1312}, {1, 2032}}) {
    // Measured from the camera at 1000, the hands start at 312 and 1032, one on each side of the
    // heart at 732.
    const Status& hand = u.statuses[k];
    ASSERT_EQ(hand.extras.size(), 5u);
    EXPECT_EQ(hand.num(0), x);
    EXPECT_EQ(hand.num(1), 240);
    EXPECT_EQ(hand.num(2), 120);
    EXPECT_EQ(hand.num(3), 0);
    EXPECT_EQ(hand.num(4), 0);
  }
}

TEST(BossPhases, TheWheelKingRisesAndTwoPlatformsComeIn) {
  BlowFixture f;
  f.b().zsj.x = 500;
  const auto m = f.monster(900, 1000, "转轮王·贰");
  被打(f.g, m, 0, 1000);
  EXPECT_EQ(f.unit(m).height, 640);
  EXPECT_EQ(f.unit(m).x, 2076);
  ASSERT_EQ(f.b().pt.size(), 2u);
  EXPECT_EQ(f.b().pt[0].image, "转轮台");
  EXPECT_EQ(f.b().pt[0].height, 400);
  // The first platform starts 300 to the left of the view, which is its width of 240 plus 60. The
  // second starts 60 beyond the right edge, and the opposite `dir` values send them in from both
  // sides.
  EXPECT_EQ(f.b().pt[0].x, 200);
  EXPECT_EQ(f.b().pt[0].width, 240);
  EXPECT_EQ(f.b().pt[0].dir, 1);
  EXPECT_EQ(f.b().pt[1].height, 600);
  EXPECT_EQ(f.b().pt[1].x, 500 + 1344 + 60);
  EXPECT_EQ(f.b().pt[1].dir, 0);
}

TEST(BossPhases, TheGluttonSplitsIntoAYoungBeast) {
  BlowFixture f;
  const auto m = f.monster(550, 15000, "饕餮");
  被打(f.g, m, 0, 15000);
  const Unit& u = f.unit(m);
  // Which of the four appears is not fixed, so any is accepted, and the sideways speed is likewise
  // only checked to lie within 9 either way.
  const std::vector<std::string> young = {"龟布", "雀蛋", "龙仔", "虎丸"};
  EXPECT_NE(std::find(young.begin(), young.end(), u.name), young.end()) << u.name;
  EXPECT_EQ(u.max_hp, 5000);
  EXPECT_EQ(u.hp, 5000);
  EXPECT_EQ(u.size, 1);
  EXPECT_EQ(u.vy, 9);
  EXPECT_LE(std::abs(u.vx), 9);
  EXPECT_EQ(f.b().boss.back().name, u.name);
}

TEST(BossPhases, TheKingOfTheBloodRiverLivesOnWhileALeechLives) {
  BlowFixture f;
  f.monster(300, 50000, "水蛭");
  f.monster(350, 50000, "水蛭");
  // The hero is at 0 and the leeches at 1 and 2, so the king starts at 3 and the unit spawned
  // after him at 4.
  const auto king = f.monster(800, 600000, "楚江王");
  f.unit(static_cast<std::size_t>(king)).hp = 10;
  const auto after = f.monster(900, 100);
  // The king moved down a place: the blow tells a walk over the list to stay where it is.
  EXPECT_TRUE(被打(f.g, king, 0, 10));
  ASSERT_EQ(f.b().单位.size(), 4u) << "the first leech went";
  const Unit& k = f.unit(2);
  EXPECT_EQ(k.name, "楚江王");
  EXPECT_EQ(k.x, 300) << "in the leech's place";
  EXPECT_EQ(k.hp, 600000);
  EXPECT_EQ(f.unit(1).x, 350);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(after) - 1).x, 900);
  // The second leech goes the same way; then the king dies.
  f.unit(2).hp = 1;
  // The same exchange uses up the leech at 350: the king moves to index 1, takes its place there
  // and has his life restored.
  EXPECT_TRUE(被打(f.g, 2, 0, 10));
  EXPECT_EQ(f.b().单位.size(), 3u);
  EXPECT_EQ(f.unit(1).x, 350);
  f.unit(1).hp = 1;
  // With no leech left to take his place, the blow is final.
  EXPECT_TRUE(被打(f.g, 1, 0, 10));
}

TEST(BossPhases, TheLastEvilDiscipleCallsUpTheOthers) {
  BlowFixture f;
  造boss(f.g, {}, 600, 1000, 0, "邪·沙僧", 0, 1);
  造boss(f.g, {}, 700, 1000, 0, "邪·沙僧", 0, 1);
  EXPECT_TRUE(被打(f.g, 1, 0, 1000000));
  EXPECT_FALSE(has_status(f.unit(0), "邪王悟空")) << "another one still lives";
  // The first death moved the survivor down to index 1. The boss list is written by hand to name
  // it alone, which makes it the last of its kind.
  f.b().boss = {{"邪·沙僧", 1}};
  EXPECT_TRUE(被打(f.g, 1, 0, 1000000));
  // The chain is hung on the hero's unit as four statuses with different frame counts, so the
  // entries run out one after another and not together.
  const std::vector<std::pair<const char*, std::int64_t>> chain = {
      {"邪王悟空", 500}, {"邪王唐僧", 600}, {"邪王八戒", 900}, {"邪王白龙", 1200}};
  for (const auto& [name, frames] : chain) EXPECT_EQ(frames_of(f.unit(0), name), frames) << name;
}

TEST(BossPhases, TheDreamerCallsTheBeastAndCursesEveryHero) {
  BlowFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  const auto p = f.monster(550, 5000000, "Pellimo·解");
  f.unit(p).hp = 5;
  // A blow of 10 against 5 life would kill, but the dreamer is held at 1 and the answer is false.
  EXPECT_FALSE(被打(f.g, p, 0, 10)) << "its first blow gives it the dream";
  EXPECT_EQ(f.unit(p).hp, 1);
  // Two heroes and the dreamer fill 0 to 2, so the beast it called is at index 3.
  ASSERT_EQ(f.b().单位.size(), 4u);
  const Unit& beast = f.unit(3);
  EXPECT_EQ(beast.name, "Grelvik");
  EXPECT_EQ(beast.height, 1200);
  EXPECT_EQ(beast.x, 0);
  // The beast's life may differ from 900000 by up to 900, a thousandth of it.
  EXPECT_NEAR(static_cast<double>(beast.max_hp), 900000, 900);
  EXPECT_TRUE(has_status(beast, "愤怒"));
  EXPECT_EQ(f.b().boss.back().name, "Grelvik");
  // The curse falls on both heroes, though only the first one struck.
  for (std::size_t h : {0u, 1u}) {
    const Unit& hero = f.unit(h);
    const int k = find_status(hero, "黑衣诅咒");
    ASSERT_GE(k, 0);
    EXPECT_EQ(hero.statuses[static_cast<std::size_t>(k)].whole(0), 900);
  }
  // Harming itself, it dies for good; the cursed heroes need 900 for a point of damage.
  add_status(f.unit(p), "自残", 999);
  // Under the curse damage counts in whole 900s: 899 comes to nothing and leaves the last point of
  // life, while 900 takes one point and ends it.
  EXPECT_FALSE(被打(f.g, p, 0, 899));
  EXPECT_EQ(f.unit(p).hp, 1);
  EXPECT_TRUE(被打(f.g, p, 0, 900));
}

TEST(BossReactions, SomeBossesAnswerEveryBlow) {
  BlowFixture f;
  // An offset camera shows that the rift opens inside the view: its x runs from 300 to 300 + 1344.
  // The exact spot varies, so only the bounds are checked.
  f.b().zsj = Camera{40, 300};
  const auto reaper = f.monster(550, 1000000, "Tovrane");
  被打(f.g, reaper, 0, 1);
  ASSERT_EQ(f.b().ufo.size(), 1u);
  const Effect& rift = f.b().ufo[0];
  EXPECT_EQ(rift.kind, "裂隙");
  EXPECT_GE(rift.height, 240);
  EXPECT_LE(rift.height, 796);
  EXPECT_GE(rift.x, 300);
  EXPECT_LE(rift.x, 300 + 1344);
  EXPECT_EQ(rift.dir, 0);
  EXPECT_EQ(rift.owner, -1);
  EXPECT_EQ(rift.life, 300);
  EXPECT_EQ(rift.speed, 0.0001);

  const auto monkey = f.monster(550, 1000000, "小猴");
  被打(f.g, monkey, 0, 1);
  被打(f.g, monkey, 0, 1);
  // A second blow does not stack another "愤怒" on the monkey.
  EXPECT_EQ(count_statuses(f.unit(monkey), "愤怒"), 1);

  int raging = 0;
  for (int i = 0; i < 300; ++i) {
    // A new bull each round keeps the "无敌" of an earlier one from being counted twice. Removing it
    // at the end of the round gives the next bull the same index.
    const auto bull = f.monster(550, 1000000, "牛魔王·壹");
    被打(f.g, bull, 0, 1);
    if (has_status(f.unit(bull), "无敌")) {
      ++raging;
      EXPECT_EQ(frames_of(f.unit(bull), "无敌"), 120);
    }
    remove_unit(f.g, bull);
  }
  // Around 30 of 300 are expected, and the bounds leave wide room on both sides. The fixture seeds
  // the generator with a fixed value, so the count does not change from run to run.
  EXPECT_GT(raging, 10);
  EXPECT_LT(raging, 60) << "about one blow in ten";
}

}  // namespace
}  // namespace vk
