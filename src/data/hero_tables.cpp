/*
 * Holds the heroes' fixed numbers and sprite names. The five-row hero tables share one hero order,
 * so a hero's index picks the same hero in each; reordering one means reordering all.
 */
#include "data/hero_tables.h"

#include "data/startup_tables.h"

namespace vk::data {

// The columns run life, attack, mana, defence. "孙悟空" gains 18 mana a level, so it stays at 18 x 30
// = 540 from level 30 on.
const std::array<HeroBase, 5> kHeroBase = {{
    {"孙悟空", 50, 9, 18, 1},
    {"唐三藏", 30, 12, 30, 1},
    {"猪八戒", 65, 8, 15, 1},
    {"沙悟净", 36, 13, 25, 1},
    {"小白龙", 40, 15, 20, 1},
}};

// "热血" at level 3 gives 800 + 200 x 2 = 1200 life.
const std::array<Talent, 5> kTalents = {{
    {"热血", TalentField::MaxLife, 800, 200},
    {"魔泉", TalentField::MaxMana, 50, 25},
    {"狂暴", TalentField::Crit, 2, 1},
    {"光之永恒", TalentField::HpRegen, 4, 2},
    {"月之辉煌", TalentField::MpRegen, 2, 1},
}};

const std::array<AttackTiming, 5> kAttackTiming = {{
    {30, 30},
    {50, 50},
    {40, 50},
    {30, 30},
    {40, 40},
}};

const std::array<std::string_view, 5> kPlainArmour = {
    "孙悟空：白装", "唐三藏：白装", "猪八戒：白装", "沙悟净：白装", "小白龙：白装"};
const std::array<std::string_view, 5> kPlainWeapon = {
    "孙悟空：白武", "唐三藏：白武", "猪八戒：白武", "沙悟净：白武", "小白龙：白武"};

const std::array<EvilCostume, 5> kEvilCostume = {{
    {"邪·悟空", "邪猴棍", ""},
    {"邪·唐僧", "邪唐杖", ""},
    {"邪·八戒", "邪猪斧", ""},
    {"邪·沙僧", "邪铲", "邪弓"},
    {"邪·白龙", "邪龙枪", ""},
}};

// Not indexed by hero: each has two rows, told apart by the fashion name.
const std::array<FashionCostume, 10> kFashionCostumes = {{
    {"小白龙", "龙女", "龙女", "龙女头", "", CostumeWings::Streamer, false},
    {"小白龙", "赵云", "赵云身", "赵云", "", CostumeWings::Keep, false},
    {"沙悟净", "青靛", "青靛头", "青靛", "", CostumeWings::Bones, false},
    {"沙悟净", "黄忠", "黄忠身", "黄忠", "", CostumeWings::Keep, false},
    {"孙悟空", "关羽", "关羽身", "关羽", "", CostumeWings::Keep, false},
    {"孙悟空", "齐天", "齐天头", "齐天", "", CostumeWings::None, true},
    {"唐三藏", "黑兜", "黑兜头", "黑兜", "黑兜亮", CostumeWings::Keep, false},
    {"唐三藏", "诸葛亮", "诸葛身", "诸葛亮", "", CostumeWings::Keep, false},
    {"猪八戒", "白面", "白面", "白面头", "猪头", CostumeWings::Keep, false},
    {"猪八戒", "张飞", "张飞身", "张飞", "", CostumeWings::Keep, false},
}};

// Check for -1 before using the result as an index.
int hero_index(std::string_view hero) {
  for (std::size_t i = 0; i < k四人.size(); ++i) {
    if (k四人[i] == hero) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace vk::data
