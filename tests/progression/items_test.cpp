/*
 * Checks the item rules: type codes, ids, shown names, sale value, and the moves between bag and
 * equipment. equip_from_bag takes an item by its bag index, either refuses it or puts it in the
 * position of its type, and reports the outcome both as a result and as a tip on screen. A
 * successful move shortens or reorders the bag, so the index in each later call depends on the
 * calls before it.
 */
#include "progression/items.h"

#include <gtest/gtest.h>

#include "battle/units.h"
#include "progression/hero_stats.h"
#include "support/test_game.h"

namespace vk {
namespace {

// The fixed attack of 10 makes a worn item visible in the unit's attack.
Item item(const char* name, std::int64_t slot, std::string owner = "") {
  Item it;
  it.item_name = name;
  it.slot = slot;
  it.bonus_attack = 10;
  it.owner_hero = std::move(owner);
  return it;
}

// Code and position differ after 4: type 5 cannot be worn, so 6 and 7 move down to positions 5 and
// 6. Codes outside the range give -1, which must not be used as an index.
TEST(Items, PositionsOfTheTypeCodes) {
  const std::pair<std::int64_t, int> cases[] = {{0, 0},  {1, 1}, {2, 2}, {3, 3},  {4, 4},
                                                {5, -1}, {6, 5}, {7, 6}, {8, -1}, {-1, -1}};
  for (const auto& [code, pos] : cases) EXPECT_EQ(equipment_position(code), pos) << code;
  EXPECT_EQ(type_word(6), "时装");
  EXPECT_EQ(type_word(7), "宠物");
}

TEST(Items, IdsAreFirstPositionsAndUnknownNamesAreZero) {
  EXPECT_EQ(item_id("殁雷枪"), 120);
  EXPECT_EQ(item_id("卷帘战袍"), 80);
  EXPECT_EQ(item_name_of(120), "殁雷枪");
  EXPECT_EQ(item_id("渊邪"), 257);
  EXPECT_EQ(item_id("没有这个东西"), 0);
  EXPECT_EQ(item_name_of(258), "");
  EXPECT_EQ(display_name("通天令"), "通天令牌");
  EXPECT_EQ(display_name("锦镧袈裟"), "锦襕袈裟");
  EXPECT_EQ(display_name("桃子"), "桃子");
}

TEST(Items, SaleValueAndMarkers) {
  Item it = item("家传宝剑", 1);
  it.bonus_hp = 100;
  it.bonus_mp = 20;
  // Five times the sum of the bonuses: 100 life, 20 mana and the 10 attack set by the helper, 650
  // in all.
  EXPECT_EQ(sale_value(it), 5 * 130);
  const Item boots = marker_item("通天之靴");
  EXPECT_EQ(boots.slot, 5);
  EXPECT_EQ(boots.world, 3);
  EXPECT_EQ(boots.bonus_hp, 3528);
  const Item pet = make_pet("雪球", 1, "李四");
  EXPECT_TRUE(is_pet(pet));
  EXPECT_EQ(pet.bonus_crit, 1);
  EXPECT_EQ(pet.bonus_hp, 0);
}

// Starts from one hero of level 5, whose bare attack is 5 × 9 = 45, with no monster present.
struct EquipFixture : ::testing::Test {
  test::TestGame t;
  Game& g = t.g;
  void SetUp() override {
    g.session.玩家 = {new_hero("孙悟空", 5)};
    g.battle.单位.push_back(升级(g, 0));
  }
  HeroRecord& r() { return g.session.玩家[0]; }
};

TEST_F(EquipFixture, FashionAndPetGoToTheirPositionsAndStatsFollow) {
  r().bag = {item("关羽", 6), item("雪球", 7), item("勋章", 5)};
  EXPECT_EQ(equip_from_bag(g, 0, 0, 0), EquipResult::Equipped);
  EXPECT_EQ(r().equipment[5].item_name, "关羽");
  EXPECT_EQ(g.fb.tip.text, "装备成功");
  EXPECT_EQ(g.battle.单位[0].attack, 45 + 10);
  // Index 0 again, because the equipped item has left the bag and the pet has moved up.
  EXPECT_EQ(equip_from_bag(g, 0, 0, 0), EquipResult::Deployed);
  EXPECT_EQ(r().equipment[6].item_name, "雪球");
  EXPECT_EQ(g.fb.tip.text, "出战成功");
  EXPECT_EQ(g.battle.单位[0].attack, 55) << "a pet adds nothing";
  EXPECT_EQ(equip_from_bag(g, 0, 0, 0), EquipResult::NotEquippable);
  EXPECT_EQ(r().bag.size(), 1u);
}

TEST_F(EquipFixture, OwnerRestrictionAndPetsInBattle) {
  r().bag = {item("九齿钉耙", 1, "猪八戒"), item("如意金箍棒", 1, "孙悟空"), item("雪马", 7)};
  EXPECT_EQ(equip_from_bag(g, 0, 0, 0), EquipResult::WrongHero);
  EXPECT_EQ(g.fb.tip.text, "角色不符");
  // The refused item still lies at index 0, so the hero's own weapon is at 1; once that is worn,
  // the pet takes index 1.
  EXPECT_EQ(equip_from_bag(g, 0, 0, 1), EquipResult::Equipped);
  Unit monster;
  // A living unit of side 0 is what makes this a battle and blocks the pet.
  monster.side = 0;
  monster.hp = 10;
  g.battle.单位.push_back(monster);
  EXPECT_EQ(equip_from_bag(g, 0, 0, 1), EquipResult::PetInBattle);
  EXPECT_EQ(g.fb.tip.text, "脱战方可出战");
  EXPECT_TRUE(r().equipment[6].empty());
}

// The new weapon leaves the bag before the old one enters, so the swap needs no free place.
TEST_F(EquipFixture, SwappingAtAFullBagKeepsTheCount) {
  r().equipment[1] = item("家传宝剑", 1);
  for (int i = 0; i < kBagLimit; ++i) r().bag.push_back(item("鬼王剑", 1));
  ASSERT_FALSE(bag_has_room(r()));
  EXPECT_EQ(equip_from_bag(g, 0, 0, 3), EquipResult::Equipped);
  EXPECT_EQ(r().bag.size(), static_cast<std::size_t>(kBagLimit));
  EXPECT_EQ(r().bag.back().item_name, "家传宝剑") << "the old weapon goes to the end of the bag";
  EXPECT_EQ(r().equipment[1].item_name, "鬼王剑");
}

// Each call removes one piece, so two pieces allow two successes and the third call returns false.
TEST(Items, UsingUpTakesTheFirstFoundInAnyBag) {
  test::TestGame t;
  t.g.session.玩家 = {new_hero("孙悟空"), new_hero("唐三藏")};
  t.g.session.玩家[1].bag = {item("桃子", 5), item("避水珠", 5), item("避水珠", 5)};
  EXPECT_TRUE(any_bag_holds(t.g, "避水珠"));
  EXPECT_TRUE(use_up_from_bags(t.g, "避水珠"));
  EXPECT_EQ(t.g.session.玩家[1].bag.size(), 2u);
  EXPECT_TRUE(use_up_from_bags(t.g, "避水珠"));
  EXPECT_FALSE(use_up_from_bags(t.g, "避水珠"));
  EXPECT_FALSE(any_bag_holds(t.g, "避水珠"));
}

}  // namespace
}  // namespace vk
