// A pet's attack from its level and line, its evolution through the forms of its line, and the
// experience a kill gives it.
#include "progression/pet_growth.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/item_types.h"
#include "progression/hero_stats.h"
#include "progression/items.h"

namespace vk {
namespace {

HeroRecord with_pet(const std::string& kind, std::int64_t level) {
  HeroRecord r;
  r.hero = "孙悟空";
  Item pet = make_pet(kind, 0, "阿福");
  pet.pet_level() = level;
  r.equipment[data::kPosPet] = pet;
  return r;
}

TEST(PetGrowth, AttackFollowsLevelAndLineUpToTheCap) {
  struct Case {
    const char* kind;
    std::int64_t level, level_after, attack;
  };
  const Case cases[] = {
      {"龟布", 1, 1, 42},
      {"白虎战神", 10, 10, 420},
      {"火丸", 10, 10, 310},
      {"灵鲨女皇", 300, 300, 9600},
      {"骷童", 2, 2, 66},
      {"雪球", 1, 1, 24},
      {"玄武大帝", 300, 300, 12600},
      {"雀蛋", 301, 300, 12600},
      {"极寒天马", 5000, 300, 7200},
  };
  for (const auto& c : cases) {
    HeroRecord r = with_pet(c.kind, c.level);
    重置宠物(r);
    const Item& pet = r.equipment[data::kPosPet];
    EXPECT_EQ(pet.bonus_crit, c.level_after) << c.kind << " " << c.level;
    EXPECT_EQ(pet.bonus_attack, c.attack) << c.kind << " " << c.level;
  }
  // Every line at levels 1, 10, 300 and past the cap, through one of its forms each: the
  // multiplier belongs to the line, not to the form.
  struct Line {
    const char* kind;
    std::int64_t multiplier;
  };
  const Line lines[] = {{"龟布", 42}, {"白灵虎", 42}, {"朱雀将军", 42}, {"青龙妖圣", 42},
                        {"寒野", 24}, {"灵猴", 31},   {"骷娘", 33},     {"灵鲨女皇", 32}};
  for (const auto& line : lines) {
    for (const std::int64_t level : {1, 10, 300, 301}) {
      HeroRecord r = with_pet(line.kind, level);
      重置宠物(r);
      const std::int64_t kept = std::min<std::int64_t>(level, 300);
      EXPECT_EQ(r.equipment[data::kPosPet].bonus_crit, kept) << line.kind << " " << level;
      EXPECT_EQ(r.equipment[data::kPosPet].bonus_attack, kept * line.multiplier)
          << line.kind << " " << level;
    }
  }
  HeroRecord none;
  重置宠物(none);  // no pet: nothing happens
  EXPECT_TRUE(none.equipment[data::kPosPet].empty());
}

TEST(PetGrowth, EvolutionGoesToTheHighestFormTheLevelAllows) {
  struct Case {
    const char* kind;
    std::int64_t level;
    const char* after;
  };
  const Case cases[] = {
      {"龟布", 74, "龟布"},        {"龟布", 75, "墨玄龟"},    {"虎丸", 149, "白灵虎"},
      {"雀蛋", 150, "朱雀将军"},   {"龙仔", 250, "青龙妖圣"}, {"雪马", 250, "极寒天马"},
      {"火丸", 300, "烈焰金刚"},   {"骷童", 150, "骷娘"},     {"鲨鱼", 160, "鲨灵儿"},
      {"玄武大帝", 1, "玄武大帝"}, {"墨玄龟", 10, "墨玄龟"},  {"白骨", 74, "白骨"},
  };
  for (const auto& c : cases) {
    Item pet = make_pet(c.kind, 0, "阿福");
    pet.pet_level() = c.level;
    EXPECT_EQ(进阶(pet).item_name, c.after) << c.kind << " at " << c.level;
  }
}

TEST(PetGrowth, AKillGivesTwiceTheHeroShareAndLevelsAsFarAsItGoes) {
  HeroRecord r = with_pet("龟布", 1);
  feed_pet(r, 10);  // 20 of 需经(1) = 32
  EXPECT_EQ(r.equipment[data::kPosPet].bonus_hp, 20);
  EXPECT_EQ(r.equipment[data::kPosPet].bonus_crit, 1);
  feed_pet(r, 6);  // 32: level 2, nothing left over
  EXPECT_EQ(r.equipment[data::kPosPet].bonus_crit, 2);
  EXPECT_EQ(r.equipment[data::kPosPet].bonus_hp, 0);

  // One huge kill passes every threshold at once: straight to the last form.
  std::int64_t to_251 = 0;
  for (std::int64_t lv = 1; lv <= 250; ++lv) to_251 += 需经(lv);
  HeroRecord big = with_pet("龟布", 1);
  feed_pet(big, to_251 / 2 + 1);
  EXPECT_EQ(big.equipment[data::kPosPet].bonus_crit, 251);
  EXPECT_EQ(big.equipment[data::kPosPet].item_name, "玄武大帝");

  // At the cap experience still accrues; the refresh holds the level at 300.
  HeroRecord capped = with_pet("龙仔", 300);
  feed_pet(capped, 需经(300));
  EXPECT_GT(capped.equipment[data::kPosPet].bonus_crit, 300);
  重置宠物(capped);
  EXPECT_EQ(capped.equipment[data::kPosPet].bonus_crit, 300);
  EXPECT_EQ(capped.equipment[data::kPosPet].item_name, "青龙妖圣");

  HeroRecord none;
  feed_pet(none, 1000);
  EXPECT_TRUE(none.equipment[data::kPosPet].empty());
}

}  // namespace
}  // namespace vk
