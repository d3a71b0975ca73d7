/*
 * Builds the furnace's recipe table at compile time. Small helpers fill in the fields that a
 * family of recipes shares, and single rows are then adjusted for exceptions. Several results are
 * ingredients of other rows, so renaming an item means changing it wherever it appears.
 */
#include "data/furnace_recipes.h"

#include "data/item_types.h"

namespace vk::data {

namespace {

using M = RecipeMatch;
using F = RecipeFields;

constexpr Recipe recipe(std::array<std::string_view, 4> names, RecipeMatch match,
                        std::string_view result, std::int64_t type, RecipeFields fields) {
  Recipe r{};
  r.names = names;
  r.match = match;
  r.result = result;
  r.type = type;
  r.fields = fields;
  return r;
}

// Three different items that make a fourth.
constexpr Recipe each(std::string_view a, std::string_view b, std::string_view c,
                      std::string_view result, std::int64_t type, RecipeFields fields) {
  // The fourth name stays empty because this kind of match reads only the first three.
  return recipe({a, b, c, ""}, M::Each, result, type, fields);
}

// A set of three that averages into a treasure of any hero.
constexpr Recipe set_of_three(std::string_view a, std::string_view b, std::string_view c,
                              std::string_view result) {
  // Average drops the remainder: fields of 10, 11 and 13 give 34 // 3 = 11.
  return each(a, b, c, result, kTypeTreasure, F::Average);
}

// The underworld's sets refine only in a battle of the underworld.
constexpr Recipe underworld_set(std::string_view a, std::string_view b, std::string_view c,
                                std::string_view result) {
  Recipe r = set_of_three(a, b, c, result);
  r.underworld_only = true;
  return r;
}

constexpr Recipe for_hero(Recipe r, std::string_view owner) {
  r.owner = owner;
  return r;
}

// Three of a kind that make the next stage of a feast or of an evil stone: the "花宴" template
// times `factor`, with its own critical chance.
constexpr Recipe three_of(std::string_view name, std::string_view result, std::int64_t type,
                          std::int64_t factor, std::int64_t crit) {
  // The factor multiplies the template, not the three items put in. Factor 2 gives life 200000,
  // mana 20000, attack 20000 and defence 10000.
  Recipe r = recipe({name, "", "", ""}, M::AllThree, result, type, F::Feast);
  r.factor = factor;
  r.crit = crit;
  return r;
}

}  // namespace

// The size must equal the number of rows and agree with the header. One row too many fails to
// compile, while one too few leaves a blank recipe at the end.
constexpr std::array<Recipe, 29> kRecipes = [] {
  std::array<Recipe, 29> t{};
  std::size_t i = 0;
  t[i++] = underworld_set("白霜重凯", "白霜胸甲", "白霜妖杖", "白霜镜");
  t[i++] = underworld_set("地煞灵戒", "地煞猿甲", "地煞权杖", "地煞葫芦");
  t[i++] = underworld_set("血海妖壳", "血海魔甲", "血海邪皇", "血海魔童");
  t[i++] = underworld_set("罗刹镰刀", "罗刹指环", "罗刹鬼衣", "罗刹妖伞");
  t[i++] = underworld_set("天煞骨链", "天煞羽袍", "天煞月戟", "天煞古剑");
  // The heirlooms are of the living world, and still refine.
  t[i] = set_of_three("家传宝剑", "家传衣裳", "家传手镯", "家传玉瓶");
  // The row above was stored without advancing i, so this line can still change it before moving
  // on.
  t[i++].mortal_ok = true;
  t[i] =
      for_hero(each("封印的鬼王剑", "阴之符文", "阳之符文", "鬼王剑", kTypeWeapon, F::ScaledFirst),
               "孙悟空");
  // ScaledFirst reads the item in names[0], so the sealed sword must stay first; a field of 100
  // becomes 1600.
  t[i++].factor = 16;
  t[i++] = for_hero(each("来生碎片", "今生碎片", "前生碎片", "三生锤", kTypeWeapon, F::Average),
                    "猪八戒");
  t[i++] = each("蝎之印记", "蚣之印记", "蛛之印记", "毒虫印记", kTypeProp, F::Average);
  // Takes the result of the row above as an ingredient. That row averages instead of zeroing, so
  // the first three marks still count here.
  t[i++] = set_of_three("毒虫印记", "蟾之印记", "蛇之印记", "五毒兽");
  t[i++] = set_of_three("枯叶弓", "枯叶衫", "枯叶杖", "枯叶灵");
  t[i++] = set_of_three("宣花锤", "宣花袍", "宣花坠", "宣花葫芦");
  t[i++] = set_of_three("青云冰刀", "青云手镯", "青云法袍", "青云剑");
  t[i++] = set_of_three("紫金轻甲", "紫金开山斧", "紫金镔铁棍", "紫金铃铛");
  t[i++] = each("阴阳斩龙剑", "药王葫芦", "神行渔鼓", "爻阴", kTypeProp, F::Zero);
  t[i++] = each("镇魂玉箫", "玄风棕扇", "云阳板", "爻阳", kTypeProp, F::Zero);
  t[i++] = each("地魁花篮", "慈心妙莲", "昆仑玉", "太初", kTypeProp, F::Zero);
  // The last step of a chain: its three ingredients carry only zeros from the rows above, so the
  // result needs fixed numbers.
  t[i] = each("爻阴", "爻阳", "太初", "太极八卦", kTypeTreasure, F::Fixed);
  t[i++].fixed = {30000, 8000, 2500, 500, 10, 10, 10};
  t[i++] = three_of("花宴", "二重花宴", kTypeAccessory, 2, 20);
  t[i++] = three_of("流邪符石", "流邪", kTypeTreasure, 1, 15);
  t[i++] = three_of("流邪", "沙邪", kTypeTreasure, 4, 15);
  t[i++] = three_of("沙邪", "渊邪", kTypeTreasure, 6, 15);
  t[i] = three_of("四重花宴", "五重花宴", kTypeAccessory, 8, 20);
  t[i++].bonus_loot = "金·肝帝令牌";
  // Calls recipe directly because three_of would give the result feast numbers. Counting from
  // here, one "渊邪" takes 3 x 3 x 3 x 3 = 81 fragments.
  t[i++] = recipe({"流石碎片", "", "", ""}, M::AllThree, "流邪符石", kTypeProp, F::Zero);
  t[i++] = three_of("三重花宴", "四重花宴", kTypeAccessory, 6, 20);
  t[i++] = three_of("二重花宴", "三重花宴", kTypeAccessory, 4, 20);
  t[i++] = set_of_three("混元龙铠", "混元雷叉", "混元灵杖", "混元珍珠伞");
  t[i++] = for_hero(each("紫色花瓣", "绿色花瓣", "红色花瓣", "七彩袍", kTypeArmour, F::Average),
                    "唐三藏");
  // The two thoughts may be alike: the ring with "痴念" twice fits, two rings do not.
  t[i++] = recipe({"地藏戒", "痴念", "嗔念", "贪念"}, M::RingOfThoughts, "地藏金戒", kTypeAccessory,
                  F::Sum);
  return t;
}();

}  // namespace vk::data
