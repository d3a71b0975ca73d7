// The catalogues the forge draws from (and the loot code will read): every item's type, world
// and wearer, and which sprites are monsters, bosses, costume parts and stage objects.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/creature_catalogue.h"
#include "data/item_catalogue.h"
#include "data/item_names.h"
#include "data/item_types.h"
#include "data/manifest.h"
#include "data/startup_tables.h"

namespace vk {
namespace {

// Checks the item and sprite tables in two ways: sweeps over whole tables test rules that hold for
// each named row, and short lists of known names pin exact values. The sweeps compare one table
// with another, such as items against the drop table, the pet list and the hero list, or sprites
// against the asset manifest. The pinned lists go through find_item and find_sprite, so they
// exercise lookup by name as well as the data. The tests share no state and can run in any order.
TEST(ItemCatalogue, FollowsTheItemTableRowForRow) {
  // Must stop the test on a mismatch: the loop takes its bound from one table and indexes both.
  ASSERT_EQ(data::k物品.size(), data::k掉落.size());
  for (std::size_t id = 0; id < data::k掉落.size(); ++id) {
    // An item's id is its row index, so a row inserted or moved in one table alone fails here from
    // that id onward.
    EXPECT_EQ(data::k物品[id].name, data::k掉落[id]) << "id " << id;
  }
}

TEST(ItemCatalogue, EveryRowHoldsValidCodes) {
  std::set<std::string_view> heroes(data::k四人.begin(), data::k四人.end());
  for (const auto& f : data::k物品) {
    // Nameless rows keep their place so that later ids stay put; their other fields are not
    // checked.
    if (f.name.empty()) continue;
    // The range check relies on armour having the lowest type code and pet the highest; a new type
    // outside those two needs new bounds.
    EXPECT_GE(f.type, data::kTypeArmour) << f.name;
    EXPECT_LE(f.type, data::kTypePet) << f.name;
    EXPECT_GE(f.world, 0) << f.name;
    EXPECT_LE(f.world, 3) << f.name;
    // An empty owner means the item is not tied to one hero.
    EXPECT_TRUE(f.owner.empty() || heroes.contains(f.owner)) << f.name;
    // Props, pets and treasures are never restricted to one hero.
    if (f.type == data::kTypeProp || f.type == data::kTypePet || f.type == data::kTypeTreasure) {
      EXPECT_TRUE(f.owner.empty()) << f.name;
    }
  }
}

// Types are written as plain numbers, not as the kType constants, so renumbering those constants
// fails here even if the table follows them.
TEST(ItemCatalogue, TypesWorldsAndWearersOfTheRules) {
  struct Case {
    std::string_view name;
    std::int64_t type, world;
    std::string_view owner;
  };
  // From the loot rules, the furnace, the fixed-role items and the costumes.
  const Case cases[] = {
      {"如意金箍棒", 1, 0, "孙悟空"},
      {"地煞猿甲", 0, 1, "孙悟空"},
      {"家传衣裳", 0, 0, "唐三藏"},
      {"转轮之翼", 4, 1, ""},
      {"OHH", 4, 3, ""},
      {"勋章", 6, 0, ""},
      {"上善若火", 6, 2, "唐三藏"},
      {"关羽", 6, 2, "孙悟空"},
      {"家传玉瓶", 3, 0, ""},
      {"毒虫印记", 5, 1, ""},
      {"五毒兽", 3, 1, ""},
      {"七彩袍", 0, 1, "唐三藏"},
      {"鬼王剑", 1, 1, "孙悟空"},
      {"三生锤", 1, 1, "猪八戒"},
      {"黑衣诅咒", 5, 3, ""},
      {"通天之靴", 5, 3, ""},
      {"厄夜", 0, 3, "孙悟空"},
      {"天荒", 1, 3, "孙悟空"},
      {"玲珑玉", 2, 3, ""},
      {"金·肝帝令牌", 5, 2, ""},
      {"山河社稷图", 4, 2, ""},
      {"真的滑稽", 4, 0, ""},
      {"好运来", 2, 1, ""},
      {"逐日", 1, 2, "沙悟净"},
      {"花宴", 2, 2, ""},
      {"五重花宴", 2, 2, ""},
      {"渊邪", 3, 3, ""},
      {"清廷官帽", 6, 1, ""},
      {"Vexmor首级", 6, 3, ""},
      {"通天令", 5, 1, ""},
  };
  for (const auto& c : cases) {
    const data::ItemFacts* f = data::find_item(c.name);
    // Ends the whole test on an unknown name, since the lines below dereference the pointer.
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->type, c.type) << c.name;
    EXPECT_EQ(f->world, c.world) << c.name;
    EXPECT_EQ(f->owner, c.owner) << c.name;
  }
}

TEST(ItemCatalogue, PetsAreExactlyThePetKinds) {
  std::set<std::string_view> pets(data::k宠物.begin(), data::k宠物.end());
  for (const auto& f : data::k物品) {
    if (f.name.empty()) continue;
    // Comparing two booleans tests both directions: a pet-typed row absent from the pet list
    // fails, and so does a listed pet with another type.
    EXPECT_EQ(f.type == data::kTypePet, pets.contains(f.name)) << f.name;
  }
}

TEST(ItemCatalogue, RecipeIngredientsComeFromWorldsTheFurnaceAccepts) {
  // The furnace refuses any recipe but the heirloom one when an ingredient is of world 0, so
  // the ingredients of every other recipe must drop outside the earth.
  const std::initializer_list<std::string_view> ingredients = {
      "白霜重凯", "白霜胸甲",     "白霜妖杖",   "地煞灵戒", "地煞猿甲", "地煞权杖", "血海妖壳",
      "血海魔甲", "血海邪皇",     "罗刹镰刀",   "罗刹指环", "罗刹鬼衣", "天煞骨链", "天煞羽袍",
      "天煞月戟", "封印的鬼王剑", "阴之符文",   "阳之符文", "来生碎片", "今生碎片", "前生碎片",
      "蝎之印记", "蚣之印记",     "蛛之印记",   "蟾之印记", "蛇之印记", "枯叶弓",   "枯叶衫",
      "枯叶杖",   "宣花锤",       "宣花袍",     "宣花坠",   "青云冰刀", "青云手镯", "青云法袍",
      "紫金轻甲", "紫金开山斧",   "紫金镔铁棍", "混元龙铠", "混元雷叉", "混元灵杖", "紫色花瓣",
      "绿色花瓣", "红色花瓣",     "地藏戒",     "痴念",     "嗔念",     "贪念",     "流石碎片"};
  for (const auto name : ingredients) {
    const data::ItemFacts* f = data::find_item(name);
    ASSERT_NE(f, nullptr) << name;
    EXPECT_NE(f->world, 0) << name;
  }
}

TEST(SpriteCatalogue, NamesAreUniqueAndAllAreLoadedByTheGame) {
  std::set<std::string> loaded;
  // Copies each name into an owned string, so the set does not depend on the manifest outliving
  // this loop.
  for (const auto& e : data::asset_manifest()) loaded.insert(e.name);
  std::set<std::string_view> seen;
  for (const auto& s : data::k精灵) {
    // insert reports false in second when the name is already present, which exposes a duplicate
    // row.
    EXPECT_TRUE(seen.insert(s.name).second) << s.name << " listed twice";
    // The set is keyed by std::string with the default ordering, so the lookup needs a real string
    // built from the name.
    EXPECT_TRUE(loaded.contains(std::string(s.name))) << s.name << " is no picture the game loads";
    EXPECT_GE(s.world, 0);
    EXPECT_LE(s.world, 3);
  }
}

TEST(SpriteCatalogue, BossesOfTheStagesAreBossesOfTheirWorld) {
  struct Case {
    std::string_view name;
    data::SpriteRole role;
    int world;
  };
  // Worlds 0 to 2 each get a boss and an ordinary monster; world 3 pairs a boss with an evil
  // double, and the last row covers a costume part and a platform.
  const Case cases[] = {
      {"弥猴王", data::SpriteRole::Boss, 0},        {"小猴", data::SpriteRole::Monster, 0},
      {"秦广王", data::SpriteRole::Boss, 1},        {"僵尸", data::SpriteRole::Monster, 1},
      {"多闻天王", data::SpriteRole::Boss, 2},      {"天兵弓", data::SpriteRole::Monster, 2},
      {"邪·悟空", data::SpriteRole::EvilDouble, 3}, {"通天教主", data::SpriteRole::Boss, 3},
      {"关羽身", data::SpriteRole::CostumeBody, 2}, {"冰台", data::SpriteRole::Platform, 2},
  };
  for (const auto& c : cases) {
    const data::SpriteFacts* f = data::find_sprite(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->role, c.role) << c.name;
    EXPECT_EQ(f->world, c.world) << c.name;
  }
  EXPECT_EQ(data::find_sprite("特圣光球"), nullptr);  // effects are not listed
}

}  // namespace
}  // namespace vk
