/*
 * Checks how a hero record becomes battle numbers, first through derive_stats alone, then on a
 * unit in the field. derive_stats works from level, equipment and talents, plus a flag for the
 * no-damage mode. 升级 builds a fresh unit from the record at a roster index, while 换装 and
 * gain_levels bring an existing unit up to date after its record has changed. Record and unit are
 * matched by index, so the roster has to be filled before a unit is made from it.
 */
#include "progression/hero_stats.h"

#include <gtest/gtest.h>

#include "data/hero_tables.h"
#include "progression/items.h"
#include "support/test_game.h"

namespace vk {
namespace {

Item stat_item(std::int64_t slot, std::int64_t hp, std::int64_t mp, std::int64_t attack,
               std::int64_t defense, std::int64_t crit, std::int64_t hp_regen,
               std::int64_t mp_regen) {
  Item it;
  it.item_name = "测试";
  it.slot = slot;
  it.bonus_hp = hp;
  it.bonus_mp = mp;
  it.bonus_attack = attack;
  it.bonus_defense = defense;
  it.bonus_crit = crit;
  it.bonus_hp_regen = hp_regen;
  it.bonus_mp_regen = mp_regen;
  return it;
}

// One hero of `hero` at `level`, on the field as unit 0.
struct FieldedHero {
  test::TestGame t;
  // Refers to the game inside t, so t must be declared first, and a copy of this struct would
  // still point at the original's game.
  Game& g = t.g;
  FieldedHero(std::string_view hero, std::int64_t level) {
    // The roster is filled first because 升级 reads record 0 from it.
    g.session.玩家 = {new_hero(hero, level)};
    g.battle.单位.push_back(升级(g, 0));
  }
  // The reference points into a vector, so it holds only until another unit is pushed.
  Unit& unit() { return g.battle.单位[0]; }
  HeroRecord& record() { return g.session.玩家[0]; }
};

// Each hero has its own growth per level. 孙悟空 gains 50 life, 9 attack, 18 mana and 1 defence, so
// level 10 gives 500, 90, 180 and 10. 唐三藏 gains 30 mana a level but is capped at 30 levels' worth,
// hence 900 at level 40 and not 1200.
TEST(HeroStats, BaseValuesPerHeroAndLevel) {
  struct Case {
    const char* hero;
    std::int64_t level, life, attack, mana, defence;
  };
  // Mana stops growing at level 30.
  const Case cases[] = {
      {"唐三藏", 40, 1200, 480, 900, 40}, {"孙悟空", 1, 50, 9, 18, 1},
      {"孙悟空", 10, 500, 90, 180, 10},   {"猪八戒", 30, 1950, 240, 450, 30},
      {"沙悟净", 31, 1116, 403, 750, 31}, {"小白龙", 100, 4000, 1500, 600, 100},
  };
  for (const auto& c : cases) {
    const HeroStats s = derive_stats(new_hero(c.hero, c.level), false);
    EXPECT_EQ(s.hp, c.life) << c.hero << " " << c.level;
    EXPECT_EQ(s.attack, c.attack) << c.hero << " " << c.level;
    EXPECT_EQ(s.mp, c.mana) << c.hero << " " << c.level;
    EXPECT_EQ(s.defense, c.defence) << c.hero << " " << c.level;
    EXPECT_EQ(s.crit, 0);
    EXPECT_EQ(s.hp_regen, 1);
    EXPECT_EQ(s.mp_regen, 100);
  }
}

// The base at level 40 is 1200 life, 900 mana, 480 attack and 40 defence. Mana alone is scaled
// down before it is added: 25 / 10 gives 2 in whole numbers and the remainder is lost.
TEST(HeroStats, EquipmentAddsItsNumbersAndManaInTenths) {
  HeroRecord r = new_hero("唐三藏", 40);
  r.equipment[1] = stat_item(1, 100, 25, 7, 3, 5, 2, 4);
  const HeroStats s = derive_stats(r, false);
  EXPECT_EQ(s.hp, 1300);
  EXPECT_EQ(s.mp, 902) << "bonus_mp 25 adds 2 mana";
  EXPECT_EQ(s.attack, 487);
  EXPECT_EQ(s.defense, 43);
  EXPECT_EQ(s.crit, 5);
  EXPECT_EQ(s.hp_regen, 3);
  EXPECT_EQ(s.mp_regen, 104);
}

// A pet keeps its own progress in the bonus fields, so adding it up like other equipment would
// hand this hero 5000 life and 40 crit.
TEST(HeroStats, APetAddsNothingWhereverItSits) {
  HeroRecord plain = new_hero("猪八戒", 20);
  const HeroStats base = derive_stats(plain, false);
  HeroRecord r = plain;
  Item pet = make_pet("火丸", 0, "张三");
  pet.bonus_hp = 5000;  // its experience
  pet.bonus_crit = 40;  // its level
  pet.bonus_attack = 999;
  r.equipment[6] = pet;
  EXPECT_EQ(derive_stats(r, false).hp, base.hp);
  EXPECT_EQ(derive_stats(r, false).crit, base.crit);
  // Even a pet put in another position adds nothing.
  r.equipment[2] = pet;
  EXPECT_EQ(derive_stats(r, false).attack, base.attack);
  EXPECT_EQ(derive_stats(r, false).crit, base.crit);
}

TEST(HeroStats, TalentBonusesByLevel) {
  struct Case {
    int talent;
    std::int64_t level;
    std::int64_t hp, mp, crit, hp_regen, mp_regen;  // bonus over the base
  };
  // Talents 0, 1 and 3 fit 600 + 200 × level, 25 + 25 × level and 2 + 2 × level; talents 2 and 4
  // give level + 1. Talent 0 thus adds 800 at level 1 and 4600 at level 20. An unlearned talent
  // must skip the constant part too: level 0 adds nothing, not 600.
  const Case cases[] = {
      {0, 1, 800, 0, 0, 0, 0}, {0, 20, 4600, 0, 0, 0, 0}, {1, 1, 0, 50, 0, 0, 0},
      {1, 3, 0, 100, 0, 0, 0}, {2, 1, 0, 0, 2, 0, 0},     {2, 20, 0, 0, 21, 0, 0},
      {3, 1, 0, 0, 0, 4, 0},   {3, 5, 0, 0, 0, 12, 0},    {4, 1, 0, 0, 0, 0, 2},
      {4, 10, 0, 0, 0, 0, 11}, {0, 0, 0, 0, 0, 0, 0},
  };
  const HeroStats base = derive_stats(new_hero("孙悟空", 5), false);
  for (const auto& c : cases) {
    HeroRecord r = new_hero("孙悟空", 5);
    r.talents[static_cast<std::size_t>(c.talent)] = c.level;
    const HeroStats s = derive_stats(r, false);
    EXPECT_EQ(s.hp - base.hp, c.hp) << c.talent << "@" << c.level;
    EXPECT_EQ(s.mp - base.mp, c.mp) << c.talent << "@" << c.level;
    EXPECT_EQ(s.crit - base.crit, c.crit) << c.talent << "@" << c.level;
    EXPECT_EQ(s.hp_regen - base.hp_regen, c.hp_regen) << c.talent << "@" << c.level;
    EXPECT_EQ(s.mp_regen - base.mp_regen, c.mp_regen) << c.talent << "@" << c.level;
  }
}

// The mode has to be applied last. Mana is 12 × 20 = 240 from the level, 10 from the item's 100
// and 75 from the talent, and the whole 325 is doubled to 650. Setting life to 1 any earlier would
// let the talent and the item's 500 raise it again.
TEST(HeroStats, NoDamageModeLeavesOneLifeAndDoublesManaAfterEverything) {
  HeroRecord r = new_hero("小白龙", 12);
  r.talents[0] = 3;  // more life, which the mode throws away
  r.talents[1] = 2;  // more mana, which the mode doubles
  r.equipment[0] = stat_item(0, 500, 100, 0, 0, 0, 0, 0);
  const HeroStats normal = derive_stats(r, false);
  const HeroStats s = derive_stats(r, true);
  EXPECT_EQ(s.hp, 1);
  EXPECT_EQ(s.mp, normal.mp * 2);
  EXPECT_EQ(normal.mp, 240 + 10 + 75);
}

// The values follow 16 × level × (level + 1): level 3 needs 16 × 3 × 4 = 192. This is the cost of
// leaving that level, not a running total.
TEST(HeroStats, ExperienceCurve) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {1, 32}, {2, 96}, {3, 192}, {5, 480}, {10, 1760}, {30, 14880}, {100, 161600}};
  for (const auto& [level, need] : cases) EXPECT_EQ(需经(level), need) << level;
}

// Side is the roster index plus one, and the second hero stands 30 further along.
TEST(HeroStats, UnitFromRecordStartsFullAtItsPlace) {
  test::TestGame t;
  t.g.session.玩家 = {new_hero("孙悟空", 3), new_hero("唐三藏", 4)};
  const Unit a = 升级(t.g, 0);
  const Unit b = 升级(t.g, 1);
  EXPECT_EQ(a.side, 1);
  EXPECT_EQ(b.side, 2);
  EXPECT_EQ(a.x, 20);
  EXPECT_EQ(b.x, 50);
  EXPECT_EQ(a.height, 230);
  EXPECT_EQ(a.vy, 5);
  EXPECT_EQ(a.facing, 1);
  EXPECT_EQ(a.hp, a.max_hp);
  EXPECT_EQ(b.mp, b.max_mp);
  EXPECT_EQ(b.max_mp, 120);
  EXPECT_TRUE(a.statuses.empty());
}

TEST(HeroStats, ChangingEquipmentKeepsCurrentLifeAndMana) {
  FieldedHero f("孙悟空", 10);
  Unit& u = f.unit();
  u.hp = 123;
  u.mp = 45;
  f.record().equipment[0] = stat_item(0, 1000, 0, 50, 0, 0, 0, 0);
  // Recomputes the maxima and attack from the changed record: 500 + 1000 life and 90 + 50 attack.
  // Current life stays at 123, so swapping gear cannot be used to heal.
  换装(f.g, 0, 0);
  EXPECT_EQ(u.hp, 123);
  EXPECT_EQ(u.mp, 45);
  EXPECT_EQ(u.max_hp, 1500);
  EXPECT_EQ(u.attack, 140);
}

TEST(HeroStats, LevelsGainedRefillAndStopAtTheCap) {
  FieldedHero f("孙悟空", 1);
  Unit& u = f.unit();
  u.hp = 1;
  u.mp = 0;
  HeroRecord& r = f.record();
  r.exp = 31;  // just short of the first threshold
  EXPECT_EQ(gain_levels(f.g, 0, 0), 0);
  EXPECT_EQ(r.exp, 31);
  EXPECT_EQ(u.hp, 1) << "no threshold crossed, no refill";
  r.exp = 32 + 96 + 5;  // two levels and a bit
  // 133 pays 32 for level 1 and 96 for level 2; the 5 left cannot pay the 192 of level 3 and stays
  // on the record.
  EXPECT_EQ(gain_levels(f.g, 0, 0), 2);
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(r.exp, 5);
  EXPECT_EQ(u.hp, 150) << "a level gained refills life";
  EXPECT_EQ(u.mp, u.max_mp);

  // At the cap the experience is still spent, and the hero is still refilled.
  r.level = data::kLevelCap;
  r.exp = 需经(data::kLevelCap) + 7;
  u.hp = 1;
  // The result counts levels gained, not thresholds paid, so 0 here does not mean that nothing
  // changed.
  EXPECT_EQ(gain_levels(f.g, 0, 0), 0);
  EXPECT_EQ(r.level, data::kLevelCap);
  EXPECT_EQ(r.exp, 7);
  EXPECT_EQ(u.hp, u.max_hp);

  // With the peach the higher cap applies.
  f.g.battle.peach_cap = true;
  // Exactly the threshold is enough. No bag holds a peach here, so the higher cap comes from the
  // battle's flag.
  r.exp = 需经(data::kLevelCap);
  EXPECT_EQ(gain_levels(f.g, 0, 0), 1);
  EXPECT_EQ(r.level, data::kLevelCap + 1);
}

TEST(HeroStats, ExperienceFarPastTheCapIsSpentAtOnce) {
  // A save may hold any experience and kill rewards run into billions: spending it one
  // threshold at a time at the cap would hold the game for hours.
  FieldedHero f("猪八戒", data::kLevelCap - 1);
  Unit& u = f.unit();
  HeroRecord& r = f.record();
  // What remains after the one level still open has been paid for. At the cap each further payment
  // costs the same, so the leftover is a plain remainder and needs no loop.
  const std::int64_t rest = 4'000'000'000'000'000'000 - 需经(data::kLevelCap - 1);
  r.exp = 4'000'000'000'000'000'000;
  u.hp = 1;
  EXPECT_EQ(gain_levels(f.g, 0, 0), 1);
  EXPECT_EQ(r.level, data::kLevelCap);
  EXPECT_EQ(r.exp, rest % 需经(data::kLevelCap));
  EXPECT_EQ(u.hp, u.max_hp);
}

// The peach lies in the second hero's bag, so looking only at the first hero would miss it.
TEST(HeroStats, TheCapDependsOnAPeachInAnyBag) {
  test::TestGame t;
  t.g.session.玩家 = {new_hero("孙悟空", 1), new_hero("唐三藏", 1)};
  EXPECT_EQ(level_cap(t.g), data::kLevelCap);
  Item peach;
  peach.item_name = "万寿之桃";
  peach.slot = 5;
  t.g.session.玩家[1].bag.push_back(peach);
  EXPECT_EQ(level_cap(t.g), data::kPeachLevelCap);
  EXPECT_GT(data::kPeachLevelCap, data::kLevelCap);
}

}  // namespace
}  // namespace vk
