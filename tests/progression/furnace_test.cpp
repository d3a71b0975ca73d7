#include "progression/furnace.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/item_catalogue.h"
#include "data/item_types.h"

namespace vk {
namespace {

// An item as it drops: its type, world and owner from the item table, then the numbers given.
Item drop(const std::string& name, std::int64_t hp = 0, std::int64_t mp = 0,
          std::int64_t attack = 0, std::int64_t defence = 0, std::int64_t crit = 0) {
  const auto* facts = data::find_item(name);
  Item it;
  it.item_name = name;
  if (facts) {
    it.slot = facts->type;
    it.world = facts->world;
    it.owner_hero = std::string(facts->owner);
  }
  it.bonus_hp = hp;
  it.bonus_mp = mp;
  it.bonus_attack = attack;
  it.bonus_defense = defence;
  it.bonus_crit = crit;
  return it;
}

Item in_world(Item it, std::int64_t world) {
  it.world = world;
  return it;
}

TEST(Furnace, EveryRowNamesRealItemsAndTheTableHoldsTwentyNine) {
  std::set<std::string_view> results;
  for (const auto& r : data::kRecipes) {
    EXPECT_TRUE(data::find_item(r.result)) << r.result;
    for (const auto name : r.names) {
      if (!name.empty()) {
        EXPECT_TRUE(data::find_item(name)) << name << " for " << r.result;
      }
    }
    results.insert(r.result);
  }
  EXPECT_EQ(results.size(), 29u) << "each recipe makes its own item";
}

// Which recipe three items find, by the world of the battle, and what becomes of them.
TEST(Furnace, RecipesAreFoundInAnyOrderAndOnlyWhereTheyMayBe) {
  struct Case {
    std::vector<std::string> names;
    int world;
    const char* result;  // "" = no recipe
  };
  const Case cases[] = {
      {{"白霜重凯", "白霜胸甲", "白霜妖杖"}, 1, "白霜镜"},
      {{"白霜妖杖", "白霜重凯", "白霜胸甲"}, 1, "白霜镜"},
      {{"白霜重凯", "白霜胸甲", "白霜妖杖"}, 2, ""},  // the underworld's sets refine only there
      {{"枯叶弓", "枯叶杖", "枯叶衫"}, 0, "枯叶灵"},
      {{"枯叶弓", "枯叶弓", "枯叶衫"}, 0, ""},
      {{"爻阴", "爻阳", "太初"}, 2, "太极八卦"},
      {{"花宴", "花宴", "花宴"}, 2, "二重花宴"},
      {{"花宴", "花宴", "二重花宴"}, 2, ""},
      {{"流石碎片", "流石碎片", "流石碎片"}, 2, "流邪符石"},
      {{"地藏戒", "痴念", "痴念"}, 1, "地藏金戒"},
      {{"贪念", "地藏戒", "嗔念"}, 1, "地藏金戒"},
      {{"地藏戒", "地藏戒", "嗔念"}, 1, ""},  // at most one ring
      {{"地藏戒", "痴念", "枯叶弓"}, 1, ""},  // nothing but thoughts beside it
  };
  for (const auto& c : cases) {
    std::vector<Item> three;
    for (const auto& n : c.names) three.push_back(drop(n));
    const data::Recipe* r = find_recipe(three, c.world);
    EXPECT_EQ(r ? std::string(r->result) : std::string(), c.result)
        << c.names[0] << "," << c.names[1] << "," << c.names[2] << " in world " << c.world;
  }
}

TEST(Furnace, NumbersOfTheResult) {
  // Averages round down, field by field; the result takes the first item's world.
  const RefineResult avg = refine({in_world(drop("枯叶弓", 100, 25, 10, 0, 2), 3),
                                   drop("枯叶衫", 200, 0, 0, 7), drop("枯叶杖", 1, 0, 1)},
                                  2);
  ASSERT_TRUE(avg.success);
  EXPECT_EQ(avg.item.item_name, "枯叶灵");
  EXPECT_EQ(avg.item.slot, data::kTypeTreasure);
  EXPECT_EQ(avg.item.world, 3);
  EXPECT_EQ(avg.item.bonus_hp, 100);
  EXPECT_EQ(avg.item.bonus_mp, 8);
  EXPECT_EQ(avg.item.bonus_attack, 3);
  EXPECT_EQ(avg.item.bonus_defense, 2);
  EXPECT_EQ(avg.item.bonus_crit, 0);
  EXPECT_EQ(avg.item.owner_hero, "");

  // The ring adds up what its thoughts carry.
  const RefineResult ring =
      refine({drop("地藏戒", 10, 0, 1), drop("痴念", 20, 0, 2), drop("痴念", 30, 0, 3)}, 1);
  ASSERT_TRUE(ring.success);
  EXPECT_EQ(ring.item.bonus_hp, 60);
  EXPECT_EQ(ring.item.bonus_attack, 6);
  EXPECT_EQ(ring.item.slot, data::kTypeAccessory);

  // The sealed sword wakes sixteen times stronger, for the monkey alone.
  const RefineResult sword = refine(
      {drop("阴之符文", 999, 0, 999), drop("封印的鬼王剑", 10, 0, 50, 1), drop("阳之符文")}, 1);
  ASSERT_TRUE(sword.success);
  EXPECT_EQ(sword.item.item_name, "鬼王剑");
  EXPECT_EQ(sword.item.bonus_hp, 160);
  EXPECT_EQ(sword.item.bonus_attack, 800);
  EXPECT_EQ(sword.item.bonus_defense, 16);
  EXPECT_EQ(sword.item.owner_hero, "孙悟空");
  EXPECT_EQ(sword.item.slot, data::kTypeWeapon);

  // Feasts multiply the template, whatever the ingredients carried.
  const RefineResult feast =
      refine({drop("四重花宴", 1), drop("四重花宴", 2), drop("四重花宴", 3)}, 2);
  ASSERT_TRUE(feast.success);
  EXPECT_EQ(feast.item.item_name, "五重花宴");
  EXPECT_EQ(feast.item.bonus_hp, 800000);
  EXPECT_EQ(feast.item.bonus_mp, 80000);
  EXPECT_EQ(feast.item.bonus_attack, 80000);
  EXPECT_EQ(feast.item.bonus_defense, 40000);
  EXPECT_EQ(feast.item.bonus_crit, 20);
  EXPECT_EQ(feast.bonus_loot, "金·肝帝令牌");
  const RefineResult stone = refine({drop("沙邪"), drop("沙邪"), drop("沙邪")}, 2);
  EXPECT_EQ(stone.item.bonus_hp, 600000);
  EXPECT_EQ(stone.item.bonus_crit, 15);

  const RefineResult bagua = refine({drop("太初"), drop("爻阳"), drop("爻阴")}, 2);
  EXPECT_EQ(bagua.item.bonus_hp, 30000);
  EXPECT_EQ(bagua.item.bonus_mp_regen, 10);
}

TEST(Furnace, ThingsOfTheLivingWorldRefineOnlyAsHeirlooms) {
  // The heirlooms are all of world 0 and still refine.
  const RefineResult heir = refine({drop("家传宝剑"), drop("家传衣裳"), drop("家传手镯")}, 0);
  ASSERT_EQ(drop("家传宝剑").world, 0);
  EXPECT_TRUE(heir.success);
  EXPECT_EQ(heir.item.item_name, "家传玉瓶");
  EXPECT_EQ(heir.item.world, 0);
  // One item of world 0 spoils any other recipe, and says so.
  const RefineResult spoilt =
      refine({drop("枯叶弓"), in_world(drop("枯叶衫"), 0), drop("枯叶杖")}, 2);
  EXPECT_FALSE(spoilt.success);
  EXPECT_TRUE(spoilt.mortal);
  // ... even when no recipe would have matched.
  EXPECT_TRUE(refine({drop("家传宝剑"), drop("枯叶衫"), drop("枯叶杖")}, 2).mortal);
  // Without such an item a miss is a plain failure.
  const RefineResult miss = refine({drop("枯叶弓"), drop("枯叶弓"), drop("枯叶杖")}, 2);
  EXPECT_FALSE(miss.success);
  EXPECT_FALSE(miss.mortal);
}

TEST(Furnace, HugeNumbersSaturateInsteadOfWrapping) {
  const std::int64_t big = std::numeric_limits<std::int64_t>::max() / 2;
  const RefineResult ring = refine({drop("地藏戒", big), drop("嗔念", big), drop("贪念", big)}, 1);
  ASSERT_TRUE(ring.success);
  EXPECT_EQ(ring.item.bonus_hp, std::numeric_limits<std::int64_t>::max());
  const RefineResult avg =
      refine({drop("枯叶弓", big), drop("枯叶衫", big), drop("枯叶杖", big)}, 2);
  EXPECT_EQ(avg.item.bonus_hp, big);
}

}  // namespace
}  // namespace vk
