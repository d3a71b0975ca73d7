// Numbers from a save or the command line at the ends of the 64-bit range: every sum, product
// and difference they feed holds at the end of the range (or under the stat ceiling) instead of
// wrapping, which the sanitizer build would also stop at.
#include <gtest/gtest.h>

#include <limits>

#include "battle/blow_fixture.h"
#include "battle/damage.h"
#include "battle/saturating.h"
#include "data/item_catalogue.h"
#include "data/item_names.h"
#include "data/item_types.h"
#include "progression/hero_stats.h"
#include "progression/items.h"
#include "stages/spawning.h"

namespace vk {
namespace {

using test::BlowFixture;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// The largest fighting value a hero record gives, either way.
constexpr std::int64_t kStatCeiling = 1'000'000'000'000'000;

TEST(Overflow, ArithmeticHoldsAtTheEndsOfTheRange) {
  struct Case {
    const char* what;
    std::int64_t got, want;
  };
  const Case cases[] = {
      {"x * a // b in range", held_mul_div(7, 3, 2), 10},
      {"x * a // b floors below 0", held_mul_div(-7, 3, 2), -11},
      {"x * a // b past the top", held_mul_div(kMax, 3, 2), kMax},
      {"x * a // b past the bottom", held_mul_div(kMin, 3, 2), kMin},
      {"a product that comes back in range", held_mul_div(kMax, 2, 4), kMax / 2},
      {"a - b in range", sat_sub(5, 7), -2},
      {"a - b past the bottom", sat_sub(kMin + 1, 2), kMin},
      {"a - b past the top", sat_sub(1, kMin), kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Overflow, ACraftedItemGivesStatsUnderTheCeilingEitherWay) {
  HeroRecord r = new_hero("孙悟空", 100);
  Item top = table_item(*data::find_item("天煞月戟"));
  top.bonus_hp = top.bonus_attack = top.bonus_defense = top.bonus_crit = kMax;
  top.bonus_mp = top.bonus_hp_regen = top.bonus_mp_regen = kMax;
  r.equipment[data::kPosWeapon] = top;
  Item bottom = table_item(*data::find_item("地煞猿甲"));
  bottom.bonus_attack = bottom.bonus_defense = kMin;
  r.equipment[data::kPosArmour] = bottom;
  const HeroStats s = derive_stats(r, false);
  EXPECT_EQ(s.hp, kStatCeiling);
  EXPECT_EQ(s.mp, kStatCeiling);
  EXPECT_EQ(s.crit, kStatCeiling);
  // The top item and the bottom one meet somewhere in range; alone, the bottom one is floored.
  EXPECT_GE(s.attack, -kStatCeiling);
  EXPECT_LE(s.attack, kStatCeiling);
  r.equipment[data::kPosWeapon] = Item{};
  EXPECT_EQ(derive_stats(r, false).attack, -kStatCeiling);
  EXPECT_EQ(derive_stats(r, false).defense, -kStatCeiling);
}

TEST(Overflow, BlowsPastTheRangeDealTheLargestBlowNotAWrappedOne) {
  {
    // A hero's blow through 无双, a critical hit above 100 and the raging multipliers.
    BlowFixture f;
    const auto m = f.monster(550, 100);
    Unit& hero = f.unit(0);
    hero.crit = 150;
    f.player().musou_active = 1;
    for (const char* st : {"狂暴", "白虎标记"}) add_status(hero, st, 10);
    add_status(hero, "阳变", 10);
    EXPECT_TRUE(被打(f.g, m, 0, kMax));
    ASSERT_FALSE(f.numbers().empty());
    EXPECT_EQ(f.numbers().front().first, std::to_string(kMax));
  }
  {
    // A monster's blow doubled by nightmare, multiplied by a curse, against a defence below 0.
    BlowFixture f;
    const auto m = f.monster(550);
    f.g.session.噩梦模式 = true;
    Unit& h = f.unit(0);
    add_status(h, "黑衣诅咒", 0, {std::int64_t{3}});
    h.defense = kMin;
    EXPECT_FALSE(怪打(f.g, 0, m, kMax / 2));
    ASSERT_FALSE(f.numbers().empty());
    EXPECT_EQ(f.numbers().back().first, std::to_string(kMax));
  }
  {
    // The lotus heals a huge blow up to the maximum, never past the range.
    BlowFixture f;
    Unit& h = f.unit(0);
    add_status(h, "莲花护体", 10);
    h.hp = kMax - 5;
    h.max_hp = kMax;
    const auto m = f.monster(550);
    EXPECT_FALSE(怪打(f.g, 0, m, kMax));
    EXPECT_EQ(f.unit(0).hp, kMax);
  }
}

TEST(Overflow, TheMakersHoldALifeAtTheTopThroughDriftAndModes) {
  for (const bool nightmare : {false, true}) {
    BlowFixture f;
    f.g.session.极难模式 = true;
    f.g.session.噩梦模式 = nightmare;
    const std::size_t first = f.b().单位.size();
    造怪(f.g, 3, 600, kMax, 0, "小猴", 0, 1);
    造boss(f.g, {}, 700, kMax, 0, "禺狨王", 0, 1);
    ASSERT_GT(f.b().单位.size(), first + 3);
    for (std::size_t i = first; i < f.b().单位.size(); ++i) {
      EXPECT_GT(f.unit(i).hp, kMax / 2) << f.unit(i).name << " wrapped";
      EXPECT_EQ(f.unit(i).hp, f.unit(i).max_hp);
    }
  }
}

TEST(Overflow, ASpeedRunBootAtTheTopEndsTheRunInsteadOfWrapping) {
  BlowFixture f;
  f.g.session.速通模式 = true;
  Item boot = marker_item(data::k通天之靴);
  boot.bonus_hp = kMax;
  auto& bag = f.g.session.玩家.front().bag;
  bag.insert(bag.begin(), boot);
  f.frames(1);
  EXPECT_EQ(bag.front().bonus_hp, kMax);
  EXPECT_EQ(f.b().ending, BattleEnd::ToTitle);
}

TEST(Overflow, ACraftedItemSellsForTheLargestPrice) {
  Item it = table_item(*data::find_item("天煞月戟"));
  it.bonus_hp = it.bonus_attack = kMax;
  EXPECT_EQ(sale_value(it), kMax);
  it.bonus_hp = it.bonus_attack = kMin;
  EXPECT_EQ(sale_value(it), kMin);
}

}  // namespace
}  // namespace vk
