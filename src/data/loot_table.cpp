// The experience table and the loot rules of the kill rewards.
#include "data/loot_table.h"

#include "data/item_types.h"

namespace vk::data {

namespace {

// --- Experience ------------------------------------------------------------------------------

// One row per value, as many monsters as share it (unused places are empty).
struct ExperienceRow {
  // 64 bits wide because the largest value below, 3528403203, does not fit a signed 32-bit
  // integer.
  std::int64_t value;
  // Ten places is a hard limit: an eleventh name in a row does not compile. The rows for 2000 and
  // 100000 are already full, so another monster of that value needs a second row with the same
  // value, which the lookup handles just as well.
  std::array<std::string_view, 10> monsters;
};

// The lookup takes the first row that names a monster, so a name listed twice would get the value
// of the upper row. The rising order of the values is for reading only; the search does not depend
// on it.
constexpr ExperienceRow kExperience[] = {
    {0, {"鬼门", "死亡之墓", "蛇杖", "空", "飞弹", "食人鱼", "毒娃娃", "卞城王"}},
    {1, {"鲨鱼", "真傀儡", "替身"}},
    {5, {"小猴", "火丸", "雪球", "Brindlow", "烤猪", "邪·悟空", "邪·唐僧", "邪·八戒", "邪·白龙"}},
    {6, {"妖猴"}},
    {15, {"大猩猩"}},
    {30, {"蝙蝠"}},
    {35, {"狮子", "熊子"}},
    {40, {"鹰子"}},
    {45, {"虾兵", "蟹将"}},
    {50, {"红鱼"}},
    {60, {"龟丞相"}},
    {70, {"牛头", "鬼灯"}},
    {80, {"弥猴王", "僵尸"}},
    {100, {"守夜人"}},
    {150, {"禺狨王", "马面面"}},
    {200, {"水蛭", "牛头头"}},
    {233, {"Grelvik子", "Vexmor"}},
    {250, {"蝙蝠石像", "黑无常", "白无常"}},
    {300, {"狮驼王", "水鬼", "花妖", "叶妖", "蛇妖", "鹰"}},
    {400, {"凤凰蛋", "转轮亲卫"}},
    {500, {"鱼鬼", "巫鹰"}},
    {600, {"黑龟", "黑虎", "天兵刀", "天兵斧", "天兵锤", "天兵弓", "天兵枪", "蛟魔王"}},
    {1200, {"鲨魔王"}},
    {2000,
     {"羊妖", "狗妖", "牛妖", "蛇精", "蜈蚣精", "红孩儿", "唐僧前世", "悟空前世", "邪·沙僧",
      "龙王"}},
    {5000, {"肥肥", "瘦瘦", "飞飞", "持国亲卫", "牛魔王·叁", "傀儡"}},
    {6000, {"秦广王"}},
    {8000, {"判官"}},
    {10000, {"阎罗王", "白骨精·叁"}},
    {15000, {"夜叉"}},
    {20000, {"孟婆", "五官王", "平等王", "泰山王"}},
    {30000, {"刑天", "都市王"}},
    {40000, {"楚江王", "宋帝王", "千里眼", "顺风耳"}},
    {100000,
     {"转轮王·叁", "Grelvik", "魔张果老", "魔铁拐李", "魔韩湘子", "魔汉钟离", "魔何仙姑",
      "魔蓝采和", "魔吕洞宾", "魔曹国舅"}},
    {150000, {"战神刑天", "劈天斧", "巨灵神", "真·弥猴王", "邪·哮天犬"}},
    {300000, {"增长天王", "广目天王", "马天君", "Ulmsee", "多闻天王"}},
    {400000, {"年兽", "饕餮"}},
    {1000000, {"朱子真", "持国天王", "袁洪"}},
    {2000000, {"蟠桃", "土行孙", "雷震子", "哪吒", "托塔天王"}},
    {5000000, {"邪·二郎神", "Tovrane"}},
    {3528403203, {"通天教主"}},
};

// --- Loot ------------------------------------------------------------------------------------

using I = LootItem;

// Starts a table row from a default LootItem, so the world stays "that of the stage" and all stats
// stay 0..0 until a setter changes them. Each setter returns a changed copy, which is what lets
// the calls chain inside a constant expression. With one argument a stat is fixed, atk(15) giving
// 15..15; with two it is a range, atk(30, 45) giving 30..45.
constexpr I item(std::string_view name, std::int64_t type, std::string_view owner = "") {
  I i;
  i.name = name;
  i.type = type;
  i.owner = owner;
  return i;
}
// The empty name is what makes this count as "nothing". It serves both as the losing outcome of a
// roll and as the filler for the gated item of rules without a gate.
constexpr I kNothing{};

// Type codes, spelled short for the rows below.
constexpr std::int64_t A = kTypeArmour;
constexpr std::int64_t W = kTypeWeapon;
constexpr std::int64_t C = kTypeAccessory;
constexpr std::int64_t T = kTypeTreasure;
constexpr std::int64_t F = kTypeWings;
constexpr std::int64_t P = kTypeProp;
// The pet type has no short form here because no row below drops a pet.
constexpr std::int64_t S = kTypeFashion;

constexpr std::int64_t k邪 = 3;  // the world of the fallen

// These five strings go into the owner field as they are. A row that passes none keeps an empty
// owner, so any hero may wear the item.
constexpr std::string_view 悟 = "孙悟空";
constexpr std::string_view 唐 = "唐三藏";
constexpr std::string_view 猪 = "猪八戒";
constexpr std::string_view 沙 = "沙悟净";
constexpr std::string_view 龙 = "小白龙";

// Equal weights mean equal chances: the sum is 3, so each item here has chance 1/3. The same item
// name may appear under several monsters with different stats; "地煞灵戒" has a fixed attack of 15
// here and 30..45 under "傀儡".
constexpr LootOutcome k弥猴王[] = {
    {1, item("地煞灵戒", C).atk(15).def(4).crit(3)},
    {1, item("辟地铲", W, 沙).atk(30).crit(3)},
    {1, item("铜石锤", W, 猪).atk(20).crit(5)},
};
// One outcome that always yields nothing. It gives a gated rule a valid fallback whose weights sum
// to 1, where an empty list would sum to 0 and leave nothing to divide by.
constexpr LootOutcome kNothingAtAll[] = {{1, kNothing}};
// The shared stats of eight treasures, so a change here changes all eight. Mana is stored in
// tenths: 5000..8000 stands for 500.0..800.0 points, while the health range is in whole points.
constexpr I immortal(std::string_view name) {
  return item(name, T).hp(20000, 30000).mp(5000, 8000);
}
constexpr LootOutcome k魔吕洞宾[] = {{1, immortal("阴阳斩龙剑")}};
constexpr LootOutcome k魔韩湘子[] = {{1, immortal("镇魂玉箫")}};
constexpr LootOutcome k魔汉钟离[] = {{1, immortal("玄风棕扇")}};
constexpr LootOutcome k魔何仙姑[] = {{1, immortal("慈心妙莲")}};
constexpr LootOutcome k魔蓝采和[] = {{1, immortal("地魁花篮")}};
constexpr LootOutcome kPellimo解[] = {{1, item("毛笔", T)}};
constexpr LootOutcome k魔曹国舅[] = {{1, immortal("云阳板")}};
constexpr LootOutcome k魔铁拐李[] = {{1, immortal("药王葫芦")}};
constexpr LootOutcome k魔张果老[] = {{1, immortal("神行渔鼓")}};
// Shared by the five "印记" drops, which differ only in name. They are props, yet carry a range for
// each of the seven stats.
constexpr I mark(std::string_view name) {
  return item(name, P)
      .hp(3000, 6000)
      .mp(1000, 2000)
      .atk(130, 260)
      .def(60, 110)
      .crit(5, 10)
      .hp_regen(5, 10)
      .mp_regen(4, 6);
}
constexpr LootOutcome k卞城王[] = {{1, mark("蝎之印记")}};
constexpr LootOutcome k平等王[] = {{1, mark("蚣之印记")}};
constexpr LootOutcome k都市王[] = {{1, mark("蛛之印记")}};
constexpr LootOutcome k泰山王[] = {{1, mark("蟾之印记")}};
constexpr LootOutcome k五官王[] = {{1, mark("蛇之印记")}};
constexpr LootOutcome k宋帝王[] = {{1, item("引路金鹊", P)}};
// Four rules point at this one array. The world is set outright, so the piece belongs to world 3
// whatever the world of the stage it drops on.
constexpr LootOutcome k邪徒[] = {{1, item("流石碎片", P).of_world(k邪)}};
// Used by both "白无常" and "黑无常", and only on the stage their rules name. Fixed and drawn stats mix
// freely in one row: the armour draws its health from 240..420 but always has defence 12.
constexpr LootOutcome k无常[] = {
    {1, item("地煞猿甲", A, 悟).hp(240, 420).mp(150, 210).def(12)},
    {1, item("地煞权杖", W, 唐).mp(300, 420).atk(60)},
};
constexpr LootOutcome k傀儡[] = {
    {1, item("地煞灵戒", C).atk(30, 45).def(12)},
    {1, item("罗刹鬼衣", A, 猪).hp(600, 1100).mp(210, 300).def(30)},
};
// The same two items as in the array above, with lower fixed stats. A search by item name does not
// find these rows, because the rule of "白无常" stands earlier in kRules and is met first.
constexpr LootOutcome k禺狨王[] = {
    {1, item("地煞猿甲", A, 悟).hp(100).mp(50).def(4)},
    {1, item("地煞权杖", W, 唐).mp(100).atk(20)},
};
constexpr LootOutcome k蝙蝠石像[] = {
    {1, item("家传宝剑", W, 悟).atk(15).crit(3)},
    {1, item("家传手镯", C).atk(15).def(4)},
    {1, item("家传利剑", W, 龙).atk(30)},
    {1, item("家传衣裳", A, 唐).hp(80).mp(80).def(4)},
};
constexpr LootOutcome k狮驼王[] = {
    {1, item("天煞骨链", C).atk(40).def(10).crit(3)},
    {1, item("骷岩袍", A, 沙).hp(120).mp(60).def(5)},
    {1, item("骷岩凯", A, 猪).hp(300).def(10)},
};
constexpr LootOutcome k邪沙僧[] = {{1, item("卷帘号令", P)}};
constexpr LootOutcome k转轮王叁[] = {{1, item("转轮之翼", F).crit(10).hp_regen(10).mp_regen(10)}};
constexpr LootOutcome k邪二郎神[] = {
    {1, item("山河社稷图", F).crit(20).hp_regen(100).mp_regen(30)}};
constexpr LootOutcome kBrindlow[] = {{1, item("好运来", C)}};
constexpr LootOutcome kTovrane[] = {
    {1, item("真的滑稽", F).hp(250).mp(2500).atk(250).def(250).hp_regen(250).mp_regen(250)}};
// Twelve outcomes of weight 1, so each has chance 1/12. Weights belong to items and not to heroes:
// "沙悟净" owns three of the rows, the other four heroes two each, so a roll gives him something with
// chance 3/12 = 1/4.
constexpr LootOutcome k通天教主[] = {
    {1, item("祁水", W, 悟).atk(25000).crit(20)},
    {1, item("斗战", A, 悟).hp(120000).mp(50000).def(11000).crit(20)},
    {1, item("若禅", W, 唐).atk(25000).mp_regen(30)},
    {1, item("旃檀", A, 唐).hp(50000).mp(100000).atk(5000).def(10000)},
    {1, item("夷图", W, 猪).atk(25000).hp_regen(500)},
    {1, item("净坛", A, 猪).hp(170000).atk(5000).def(15000)},
    {1, item("琉璃", W, 沙).atk(25000).crit(25)},
    {1, item("金身", A, 沙).hp(75000).mp(75000).def(10000)},
    {1, item("花宴", C).hp(100000).mp(10000).atk(10000).def(5000).crit(20)},
    {1, item("虬螭", W, 龙).atk(25000).crit(10).hp_regen(100).mp_regen(10)},
    {1, item("天龙", A, 龙).hp(80000).mp(60000).def(11000)},
    {1, item("逐日", W, 沙).atk(25000).crit(25)},
};
constexpr LootOutcome k劈天斧[] = {{1, item("肝帝令牌", P)}};
constexpr LootOutcome k战神刑天[] = {
    {1, item("刑天之翼", F).crit(15).hp_regen(15).mp_regen(15)},
    {1, item("通天令", P)},
};
// Reached only while some bag holds "天蓬号令": the rule's gate has chance 1 in 1, so until then the
// token drops every time. After that each of these has chance 1/2.
constexpr LootOutcome k红孩儿[] = {
    {1, item("金刚甲", A, 猪).hp(2400, 2820).mp(555, 645).def(42, 51)},
    {1, item("袭炎", A, 沙).hp(1000, 1240).mp(600, 690).def(21, 30)},
};
constexpr LootOutcome k蛟魔王[] = {
    {1, item("血海妖壳", C).hp(210).def(20).hp_regen(2)},
    {1, item("墨海铲", W, 沙).mp(60).atk(70).crit(6)},
    {1, item("蛟龙甲", A, 龙).hp(240).def(6).crit(3).hp_regen(2)},
};
constexpr LootOutcome k真弥猴王[] = {
    {1, item("通风灵戒", C).hp(5000, 6000).mp(4500, 5500)},
    {1, item("角木铲", W, 沙).atk(1400, 1700)},
    {1, item("氐土铠", A, 猪).hp(5000, 8500).mp(2000, 2500).def(200, 250)},
};
constexpr LootOutcome k马天君[] = {
    {1, item("马官指环", C).hp(12250, 14400).mp(8450, 9750).atk(950, 1150).def(200, 300)},
    {1, item("井木衣", A, 沙).hp(9500, 11000).mp(9500, 11000).def(250, 300)},
    {1, item("混元麟甲", A, 龙).hp(11000, 13000).mp(5500, 7000).def(300, 350)},
};
// The last row has no stats and still takes a full share of the roll, so each of the four outcomes
// has chance 1/4.
constexpr LootOutcome k持国天王[] = {
    {1, item("提多罗吒之戒", C).hp(25000, 28000).atk(2100, 2350).def(700, 850)},
    {1, item("红莲教皇", A, 唐).hp(13000, 15000).mp(25000, 28000).def(500, 600).mp_regen(30)},
    {1, item("紫金龙铠", A, 龙)
            .hp(21000, 33000)
            .mp(14000, 16000)
            .def(900, 1150)
            .hp_regen(10)
            .mp_regen(10)},
    {1, item("昆仑玉", P)},
};
constexpr LootOutcome k朱子真[] = {
    {1, item("紫金开山斧", W, 猪).atk(4000, 4600).hp_regen(30)},
    {1, item("紫金霸王枪", W, 龙).atk(3500, 4000).crit(30).hp_regen(35, 40).mp_regen(10, 20)},
    {1, item("紫金轻甲", A, 悟).hp(29000, 34000).mp(12500, 14500).def(1100, 1300)},
    {1, item("银弹金弓", W, 沙).atk(3800, 4200).crit(20)},
};
// Each row needs its own of_world call; without it the item would take the world of the stage.
constexpr LootOutcome k土行孙[] = {
    {1, item("厄夜", A, 悟).of_world(k邪).atk(9000, 9500)},
    {1, item("残昼", A, 唐).of_world(k邪).mp(37000, 39000).atk(7000, 8000)},
    {1, item("天殇", W, 沙).of_world(k邪).atk(8000, 8400)},
    {1, item("断念", A, 龙).of_world(k邪).atk(7000, 7500).def(3000, 4000)},
};
constexpr LootOutcome k雷震子[] = {
    {1, item("天怨", W, 龙).of_world(k邪).atk(7000, 7500).def(3000, 4000)},
    {1, item("天残", W, 唐).of_world(k邪).mp(37000, 39000).atk(7000, 8000)},
    {1, item("如狱", A, 猪).of_world(k邪).hp(122000, 129000).def(6000, 7000)},
    {1, item("犹绝", A, 沙).of_world(k邪).hp(55000, 59000).mp(27000, 30000)},
};
constexpr LootOutcome k哪吒[] = {
    {1, item("天荒", W, 悟).of_world(k邪).atk(9000, 9500).crit(30)},
    {1, item("天罪", W, 猪).of_world(k邪).atk(11000, 12000).def(2000, 2100)},
};
constexpr LootOutcome k托塔天王[] = {
    {1, item("玲珑玉", C).of_world(k邪).hp(50000).mp(5000).atk(5000).def(2500).crit(25)}};
constexpr LootOutcome k袁洪[] = {
    {1, item("紫金镔铁棍", W, 悟).atk(3000, 3500).crit(35)},
    {1, item("顽石金刚", A, 猪).hp(40000, 47000).mp(9200, 10500).def(1200, 1400)},
    {1, item("卷帘绿魔", A, 沙).hp(19000, 21000).mp(18500, 21500).def(550, 650)},
    {1, item("噬魔杖", W, 唐).atk(4600, 5400).mp_regen(30)},
};
constexpr LootOutcome k多闻天王[] = {
    {1, item("混元雷叉", W, 沙).atk(2100, 2450).hp_regen(10).mp_regen(10)},
    {1, item("混元灵杖", W, 唐).atk(2200, 2600).mp_regen(20)},
};
constexpr LootOutcome k广目天王[] = {
    {1, item("殁雷枪", W, 龙).atk(1900, 2250).crit(25).hp_regen(20, 35)},
    {1, item("胃土耙", W, 猪).atk(2200, 2500)},
    {1, item("翼火甲", A, 悟).hp(14000, 16500).mp(6500, 7500).def(400, 450)},
    {1, item("青云手镯", C).atk(1850, 2150).def(350, 400).crit(15)},
    {1, item("混元龙铠", A, 猪).hp(19000, 22500).mp(4750, 5500).def(500, 600)},
};
constexpr LootOutcome k增长天王[] = {
    {1, item("青云霜枪", W, 龙).atk(1200, 1550).crit(20).hp_regen(10, 30)},
    {1, item("青云冰刀", W, 悟).atk(1500, 1750).crit(15)},
    {1, item("青云法袍", A, 唐).hp(6500, 7500).mp(13000, 15000).def(200, 250)},
};
constexpr LootOutcome k阎罗王[] = {
    {1, item("封印的鬼王剑", P).atk(10, 13)},
    {1, item("鬼王枪", W, 龙).atk(110, 150).crit(10)},
};
constexpr LootOutcome k龟丞相[] = {{1, item("玄武铠", A, 猪).hp(400).def(15).crit(5)}};
constexpr LootOutcome k守夜人[] = {{1, item("老者袍", A, 唐).hp(250).mp(500).def(10)}};
// "天煞羽袍" and "天煞月戟" come again under "秦广王" with higher stats. As the rule of "凤凰蛋" comes first in
// kRules, a search by name returns the values given here.
constexpr LootOutcome k凤凰蛋[] = {
    {1, item("天煞羽袍", A, 唐).hp(140).mp(280).def(4)},
    {1, item("鹏王枪", W, 龙).mp(80).atk(50).crit(3)},
    {1, item("开天斧", W, 猪).atk(60).crit(5)},
    {1, item("天煞月戟", W, 悟).atk(50).crit(3)},
};
constexpr LootOutcome k秦广王[] = {
    {1, item("天煞羽袍", A, 唐).hp(390, 450).mp(780, 900).def(12)},
    {1, item("天煞冥甲", A, 龙).hp(360, 480).mp(60, 120).def(10, 20).crit(3, 7).hp_regen(3, 6)},
    {1, item("天煞月戟", W, 悟).atk(100, 140).crit(9)},
};
constexpr LootOutcome k判官[] = {
    {1, item("天煞骨链", C).atk(90, 105).def(30, 36).crit(9)},
    {1, item("天煞长袍", A, 沙).hp(400, 560).mp(120, 210).def(10, 20).hp_regen(3, 6)},
    {1, item("罗刹镰刀", W, 猪).atk(102, 150)},
};
// "枯叶杖" is also in the next array with the same ranges. The two rows are separate copies, so a
// change to one has to be repeated in the other to keep them equal.
constexpr LootOutcome k顺风耳[] = {
    {1, item("宣花坠", C).atk(750, 1000).def(150, 300)},
    {1, item("枯叶衫", A, 悟).hp(4000, 6500).mp(2500, 3500).def(100, 200)},
    {1, item("枯叶杖", W, 唐).mp(5000, 6000).atk(600, 1000)},
};
constexpr LootOutcome k千里眼[] = {
    {1, item("尾火棍", W, 悟).atk(1000, 1250)},
    {1, item("枯叶弓", W, 沙).atk(1000, 1500)},
    {1, item("枯叶杖", W, 唐).mp(5000, 6000).atk(600, 1000)},
};
constexpr LootOutcome k巨灵神[] = {
    {1, item("宣花袍", A, 沙).hp(3500, 5000).mp(3500, 5000).def(40, 80)},
    {1, item("碧水袍", A, 唐).hp(2500, 3500).mp(5000, 6000).def(50)},
    {1, item("宣花锤", W, 猪).hp(5000, 8500).atk(1000, 1300)},
    {1, item("御雷甲", A, 龙).hp(4500, 6000).mp(3000, 4500).def(75, 120)},
};
constexpr LootOutcome k夜叉[] = {
    {1, item("血海魔甲", A, 悟).atk(180, 210).crit(15)},
    {1, item("幽冥邪铲", W, 沙).mp(300, 600).atk(156, 210).mp_regen(3)},
    {1, item("血海妖壳", C).hp(1740, 2040).def(60, 78).hp_regen(6)},
};
constexpr LootOutcome k孟婆[] = {
    {1, item("血海邪皇", W, 唐).mp(1500, 1740).atk(276, 324).mp_regen(6)},
    {1, item("罗刹鬼袍", A, 龙).hp(1440, 1920).mp(300, 600).def(30, 60).crit(5, 10)},
    {1, item("罗刹指环", C).atk(180).def(45).crit(15)},
};
constexpr LootOutcome k鲨魔王[] = {
    {1, item("血海魔甲", A, 悟).atk(80).crit(5)},
    {1, item("墨海甲", A, 沙).hp(400).mp(100).def(10)},
    {1, item("血海邪皇", W, 唐).mp(660).atk(120).mp_regen(2)},
};
// Seven outcomes at 1/7 each: one weapon for each of the five heroes, and two items without an
// owner.
constexpr LootOutcome k龙王[] = {
    {1, item("如意金箍棒", W, 悟).atk(120).crit(15)},
    {1, item("七星守护", C).atk(60).def(12).crit(5).hp_regen(2).mp_regen(2)},
    {1, item("东海旗幡", T).hp(50).mp(40).atk(100)},
    {1, item("亮银枪", W, 龙).mp(160).atk(110).crit(5)},
    {1, item("上宝沁金耙", W, 猪).mp(90).atk(100).crit(5)},
    {1, item("降妖宝杖", W, 沙).mp(150).atk(130).mp_regen(2)},
    {1, item("九环禅杖", W, 唐).hp(450).mp(900).atk(170).mp_regen(5)},
};
// Eleven outcomes at 1/11 each. "小白龙" owns three of them and the other four heroes two each.
constexpr LootOutcome k刑天[] = {
    {1, item("擎天柱", W, 悟).mp(300).atk(420).crit(30).mp_regen(3)},
    {1, item("天蓬战衣", A, 猪).hp(6400).mp(1080).def(135).hp_regen(15)},
    {1, item("倚天剑", W, 龙).mp(500).atk(300).crit(20)},
    {1, item("虎头湛金枪", W, 龙).mp(900).atk(500).crit(5)},
    {1, item("九齿钉耙", W, 猪).atk(450).hp_regen(15)},
    {1, item("除魔禅杖", W, 沙).mp(1200).atk(520).crit(10).mp_regen(10)},
    {1, item("锦镧袈裟", A, 唐).hp(1500).mp(3000).def(60).mp_regen(20)},
    {1, item("大圣战铠", A, 悟).hp(3600).mp(1500).def(135)},
    {1, item("卷帘战袍", A, 沙).hp(3000).mp(1000).def(50).hp_regen(5).mp_regen(15)},
    {1, item("八部天龙甲", A, 龙).hp(4000).mp(1200).def(70).hp_regen(10).mp_regen(10)},
    {1, item("轮回杖", W, 唐).mp(2700).atk(540).mp_regen(15)},
};
// Equal weights make this an even chance: the token in one roll of two, otherwise nothing.
constexpr LootOutcome k鬼门[] = {{1, item("阎罗令", P)}, {1, kNothing}};
// The drop in any world other than index 1. In that world the gate of the rule gives "Grelvik首级"
// instead, so the two never come from the same roll.
constexpr LootOutcome kGrelvik[] = {{1, item("Vexmor首级", S).of_world(k邪)}};
constexpr LootOutcome kUlmsee[] = {{1, item("上善若火", S, 唐).hp(5000).crit(5).hp_regen(40)}};
// The five rows of "年兽" share these ranges and differ in name and owner. The owner has no default
// here, so each row must name a hero.
constexpr I general(std::string_view name, std::string_view owner) {
  return item(name, S, owner).crit(10, 15).hp_regen(10, 20).mp_regen(10, 20);
}
constexpr LootOutcome k年兽[] = {
    {1, general("关羽", 悟)}, {1, general("诸葛亮", 唐)}, {1, general("张飞", 猪)},
    {1, general("黄忠", 沙)}, {1, general("赵云", 龙)},
};
// The weights sum to 20, so the weapon has chance 1/20, or 5%, and nothing 19/20. The weight of
// kNothing sets how rare the drop is; adding an item without lowering that weight also dilutes the
// items already there.
constexpr LootOutcome k牛头头[] = {{1, item("古腾棒", W, 猪).atk(30, 78)}, {19, kNothing}};
// The weights sum to 40: each item has chance 1/40, or 2.5%, and 38/40 = 95% of the rolls give
// nothing.
constexpr LootOutcome k水鬼[] = {
    {1, item("阳之符文", P)}, {1, item("前生碎片", P).atk(210, 276)}, {38, kNothing}};
constexpr LootOutcome k楚江王[] = {
    {1, item("地藏戒", C).hp(900).mp(900).atk(90).def(60).hp_regen(6).mp_regen(6)}};
// The weights sum to 30: 1/30 for each of the three items and 27/30 = 90% for nothing.
constexpr LootOutcome k鱼鬼[] = {
    {1, item("痴念", P).mp(150, 450).mp_regen(2, 6)},
    {1, item("嗔念", P).atk(30, 90).crit(1, 8)},
    {1, item("贪念", P).hp(900, 2700).hp_regen(8, 24)},
    {27, kNothing},
};
// Common stats of the three petals. Mana is in tenths again, so 1500..1740 is 150.0..174.0 points.
constexpr I petal(std::string_view name) {
  return item(name, P).hp(750, 870).mp(1500, 1740).def(30, 36);
}
constexpr LootOutcome k花妖[] = {{1, item("阴之符文", P)}, {1, petal("红色花瓣")}, {38, kNothing}};
constexpr LootOutcome k叶妖[] = {
    {1, item("来生碎片", P).atk(210, 276)}, {1, petal("绿色花瓣")}, {38, kNothing}};
constexpr LootOutcome k蛇妖[] = {
    {1, item("今生碎片", P).atk(210, 276)}, {1, petal("紫色花瓣")}, {38, kNothing}};
constexpr LootOutcome k马面面[] = {{1, item("古腾枪", W, 悟).atk(30, 57)}, {19, kNothing}};
// The weight of 2 in a sum of 4 gives the token half of all rolls, and each of the other two items
// a quarter.
constexpr LootOutcome k牛魔王叁[] = {
    {1, item("金刚琢", T).atk(120).crit(4).hp_regen(4)},
    {1, item("赤龙甲", A, 龙).hp(360).mp(60).def(10).crit(5).hp_regen(4)},
    {2, item("幽冥令牌", P)},
};
// While no bag holds "苍生挂饰", the gate takes 1 roll in 5 and each row here gets 4/5 x 1/4 = 1/5.
// Once a bag holds it, each row has 1/4.
constexpr LootOutcome k白骨精叁[] = {
    {1, item("白霜妖杖", W, 唐).mp(780, 900).atk(132, 156).mp_regen(6)},
    {1, item("白霜重凯", A, 猪).hp(1140, 1350).mp(285, 330).def(24, 27).hp_regen(6)},
    {1, item("白霜铲", W, 沙).mp(200, 400).atk(132, 156).mp_regen(3)},
    {1, item("白霜胸甲", A, 悟).hp(840, 990).mp(390, 450).def(30, 36).hp_regen(6)},
};
constexpr LootOutcome k真傀儡[] = {{1, item("清廷官帽", S).hp_regen(5)}};

// Fills LootRule by position, so the values must follow the order of its fields; monster and stage
// have the same type, and swapping them would still compile. The span only points at the outcomes,
// so pass one of the arrays above, which live as long as the program, and not a temporary.
constexpr LootRule rule(std::string_view monster, std::span<const LootOutcome> outcomes,
                        std::string_view stage = "") {
  return {monster, stage, outcomes, LootGate::None, 1, kNothing};
}
// Always leaves the stage empty, so a gated rule applies on any stage. The chance is a divisor
// that matters for UnlessAnyBagHolds; the other gates pass 1.
constexpr LootRule gated(std::string_view monster, LootGate gate, std::int64_t chance, I item,
                         std::span<const LootOutcome> otherwise) {
  return {monster, "", otherwise, gate, chance, item};
}

// Order matters, because both searches below stop at the first match. If a monster gets a rule for
// one stage and another for any stage, the one with the stage must come first or it is never
// reached. Likewise, of several rows with the same item name, the earliest rule decides which
// stats the search by name returns. A monster without a row here is an ordinary one.
constexpr LootRule kRules[] = {
    rule("弥猴王", k弥猴王),
    gated("蟠桃", LootGate::FirstRollUnlessCarriedAtStart, 1, item("万寿之桃", P), kNothingAtAll),
    rule("魔吕洞宾", k魔吕洞宾),
    rule("魔韩湘子", k魔韩湘子),
    rule("魔汉钟离", k魔汉钟离),
    rule("魔何仙姑", k魔何仙姑),
    rule("魔蓝采和", k魔蓝采和),
    rule("Pellimo·解", kPellimo解),
    rule("魔曹国舅", k魔曹国舅),
    rule("魔铁拐李", k魔铁拐李),
    rule("魔张果老", k魔张果老),
    rule("卞城王", k卞城王),
    rule("平等王", k平等王),
    rule("都市王", k都市王),
    rule("泰山王", k泰山王),
    rule("五官王", k五官王),
    rule("宋帝王", k宋帝王),
    rule("邪·悟空", k邪徒),
    rule("邪·唐僧", k邪徒),
    rule("邪·八戒", k邪徒),
    rule("邪·白龙", k邪徒),
    rule("白无常", k无常, "无常巷"),
    rule("黑无常", k无常, "无常巷"),
    rule("傀儡", k傀儡),
    rule("禺狨王", k禺狨王),
    rule("蝙蝠石像", k蝙蝠石像),
    rule("狮驼王", k狮驼王),
    rule("邪·沙僧", k邪沙僧),
    rule("转轮王·叁", k转轮王叁),
    rule("邪·二郎神", k邪二郎神),
    rule("Brindlow", kBrindlow),
    rule("Tovrane", kTovrane),
    rule("通天教主", k通天教主),
    rule("劈天斧", k劈天斧),
    rule("战神刑天", k战神刑天),
    gated("红孩儿", LootGate::UnlessAnyBagHolds, 1, item("天蓬号令", P), k红孩儿),
    rule("蛟魔王", k蛟魔王),
    rule("真·弥猴王", k真弥猴王),
    rule("马天君", k马天君),
    rule("持国天王", k持国天王),
    rule("朱子真", k朱子真),
    rule("土行孙", k土行孙),
    rule("雷震子", k雷震子),
    rule("哪吒", k哪吒),
    rule("托塔天王", k托塔天王),
    rule("袁洪", k袁洪),
    rule("多闻天王", k多闻天王),
    rule("广目天王", k广目天王),
    rule("增长天王", k增长天王),
    rule("阎罗王", k阎罗王),
    rule("龟丞相", k龟丞相, "浅岸"),
    rule("守夜人", k守夜人, "鬼城"),
    rule("凤凰蛋", k凤凰蛋),
    rule("秦广王", k秦广王),
    rule("判官", k判官),
    rule("顺风耳", k顺风耳),
    rule("千里眼", k千里眼),
    rule("巨灵神", k巨灵神),
    rule("夜叉", k夜叉),
    rule("孟婆", k孟婆),
    rule("鲨魔王", k鲨魔王),
    rule("龙王", k龙王),
    rule("刑天", k刑天),
    rule("鬼门", k鬼门),
    gated("Grelvik", LootGate::InUnderworld, 1, item("Grelvik首级", S).crit(5), kGrelvik),
    rule("Ulmsee", kUlmsee),
    rule("年兽", k年兽),
    rule("牛头头", k牛头头),
    rule("水鬼", k水鬼),
    rule("楚江王", k楚江王),
    rule("鱼鬼", k鱼鬼),
    rule("花妖", k花妖),
    rule("叶妖", k叶妖),
    rule("蛇妖", k蛇妖),
    rule("马面面", k马面面),
    rule("牛魔王·叁", k牛魔王叁),
    gated("白骨精·叁", LootGate::UnlessAnyBagHolds, 5, item("苍生挂饰", C), k白骨精叁),
    rule("真傀儡", k真傀儡),
};

}  // namespace

std::int64_t kill_experience(std::string_view monster) {
  // Unused places in the rows are empty strings, so an empty name would match the first such place
  // and take the value of that row. Returning early keeps the answer at 0 however the rows are
  // filled.
  if (monster.empty()) return 0;
  for (const auto& row : kExperience) {
    for (const auto name : row.monsters) {
      // The whole name must match, so kinds that share a beginning stay apart: "牛头" gives 70 and
      // "牛头头" gives 200.
      if (name == monster) return row.value;
    }
  }
  // A caller cannot tell an unknown monster from one listed with value 0, as both give 0.
  return 0;
}

// The view covers a constant table with static lifetime, so it stays valid and there is nothing to
// free.
std::span<const LootRule> loot_rules() {
  return kRules;
}

const LootRule* find_loot_rule(std::string_view monster, std::string_view stage) {
  for (const auto& r : kRules) {
    // An empty stage in the rule matches any stage passed in; otherwise the two must be equal.
    // "龟丞相" on "浅岸" gets its rule, while on another stage the search runs on and ends in null.
    if (r.monster == monster && (r.stage.empty() || r.stage == stage)) return &r;
  }
  return nullptr;
}

// Searches rule by rule, looking at the gated item before the ordinary outcomes. The result points
// into the constant table and holds ranges, not drawn values; its world may still be
// kCurrentWorld, which the caller has to replace with a real one.
const LootItem* loot_item_named(std::string_view name) {
  for (const auto& r : kRules) {
    // Rules without a gate carry kNothing in this field, so the gate is checked first to keep that
    // filler from being taken for a drop.
    if (r.gate != LootGate::None && r.gated.name == name) return &r.gated;
    for (const auto& o : r.outcomes) {
      // The first hit wins: "地煞灵戒" returns the row of "弥猴王" with attack 15..15, never the 30..45
      // row of "傀儡".
      if (o.item.name == name) return &o.item;
    }
  }
  return nullptr;
}

}  // namespace vk::data
