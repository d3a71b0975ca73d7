// The mana table of the skills: one row per skill of every hero, in the order the keys and the
// skill screen use, and no skill is free unless its rules say so.
#include "data/skill_costs.h"

#include <gtest/gtest.h>

#include "data/startup_tables.h"

namespace vk::data {
namespace {

TEST(SkillMana, OneRowPerSkillInTheHeroesOrderEachPricedAndExplained) {
  for (std::size_t h = 0; h < k四人.size(); ++h) {
    for (std::size_t k = 0; k < 10; ++k) {
      const SkillMana& m = kSkillMana[h][k];
      SCOPED_TRACE(std::string(m.skill));
      EXPECT_EQ(m.hero, k四人[h]);
      EXPECT_EQ(m.skill, k技名[h][k]);
      EXPECT_GE(m.cost, 1);
      EXPECT_GE(m.threshold, 1);
      EXPECT_FALSE(m.reason.empty());
      // Only the bow of "沙悟净" changes a skill's price.
      if (m.bow_threshold > 0) {
        EXPECT_EQ(m.hero, "沙悟净");
        EXPECT_GE(m.bow_cost, 1);
      }
    }
  }
  EXPECT_EQ(kSkillMana[4][5].second_cost, 10) << "the sword-form leap of 龙形剑";
  EXPECT_EQ(kSkillMana[4][3].second_cost, 1) << "the flip of 阴阳变";
}

TEST(SkillMana, EveryDurationIsListedOnceAndPositive) {
  for (const auto& d : kSkillDurations) {
    EXPECT_GT(d.frames, 0) << d.name;
    EXPECT_EQ(skill_duration(d.name), d.frames);
    EXPECT_FALSE(d.reason.empty());
  }
  EXPECT_EQ(skill_duration("no such"), 0);
}

}  // namespace
}  // namespace vk::data
