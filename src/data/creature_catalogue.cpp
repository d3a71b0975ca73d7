// The sprite catalogue.  Worlds are where each monster fights: the waves and bosses of every
// stage, the phase changes of the bosses, and the monsters that bosses summon.
#include "data/creature_catalogue.h"

namespace vk::data {

namespace {

using R = SpriteRole;

// Builds the table one role and world at a time. The rows keep views of string literals, which
// last for the whole program, so no name is copied.
std::vector<SpriteFacts> make_sprites() {
  std::vector<SpriteFacts> v;
  const auto add = [&](R role, int world, std::initializer_list<std::string_view> names) {
    for (const auto n : names) v.push_back({n, role, world});
  };
  // Earth.
  add(R::Monster, 0,
      {"小猴", "妖猴", "大猩猩", "蝙蝠", "狮子", "熊子", "鹰子", "虾兵", "蟹将", "红鱼", "鲨鱼",
       "牛头", "飞虾"});
  // Each boss phase needs a row of its own, because find_sprite compares whole names: "牛魔王·壹" is
  // found, a bare "牛魔王" is not.
  add(R::Boss, 0,
      {"弥猴王", "禺狨王", "蝙蝠石像", "狮驼王", "鹏魔王", "凤凰蛋", "龟丞相", "蛟魔王", "鲨魔王",
       "牛魔王·壹", "牛魔王·贰", "牛魔王·叁", "龙王", "Tovrane", "替身"});
  // Underworld.
  add(R::Monster, 1,
      {"鬼灯", "僵尸", "牛头头", "马面面", "水鬼", "食人鱼", "花妖", "叶妖", "蛇妖", "转轮亲卫",
       "鱼鬼", "水蛭", "水蛭2", "真傀儡", "Grelvik子", "Vexmor", "烤猪", "劈天斧"});
  add(R::Boss, 1, {"红孩儿",    "守夜人",    "白无常",   "黑无常",  "傀儡",      "秦广王",
                   "判官",      "阎罗王",    "夜叉",     "孟婆",    "梦孟婆",    "转轮王·壹",
                   "转轮王·贰", "转轮王·叁", "楚江王",   "宋帝王",  "平等王",    "五官王",
                   "都市王",    "泰山王",    "巨泰山王", "卞城王",  "白骨精·壹", "白骨精·贰",
                   "白骨精·叁", "刑天",      "战神刑天", "Grelvik", "Brindlow"});
  // Heaven.
  add(R::Monster, 2, {"天兵弓", "天兵刀", "天兵枪", "天兵锤", "天兵斧", "黑龟",   "黑虎",
                      "鹰",     "狗妖",   "羊妖",   "牛妖",   "蛇精",   "蜈蚣精", "持国亲卫",
                      "肥肥",   "瘦瘦",   "飞飞",   "火丸",   "雪球",   "哮天犬", "飞狗"});
  add(R::Boss, 2, {"魔铁拐李", "魔张果老",  "魔韩湘子", "魔汉钟离",   "魔吕洞宾",   "魔何仙姑",
                   "魔蓝采和", "魔曹国舅",  "饕餮",     "蟠桃",       "僵桃",       "年兽",
                   "年兽2",    "巫鹰",      "千里眼",   "顺风耳",     "巨灵神",     "增长天王",
                   "广目天王", "多闻天王",  "持国天王", "朱子真",     "袁洪",       "滚动袁洪",
                   "二郎神",   "真·弥猴王", "马天君",   "Pellimo·困", "Pellimo·解", "土行孙",
                   "雷震子",   "哪吒",      "托塔天王", "Ulmsee",     "唐僧前世",   "悟空前世"});
  // The evil and final foes.
  add(R::Boss, 3, {"邪·沙僧", "邪·二郎神", "邪·哮天犬", "黑衣人", "通天教主"});
  // These four are also armour names in kEvilCostume. The fifth armour there, "邪·沙僧", has its row
  // among the bosses above, so a lookup answers Boss for it.
  add(R::EvilDouble, 3, {"邪·悟空", "邪·唐僧", "邪·八戒", "邪·白龙"});
  // Six weapons serve five heroes, since kEvilCostume gives "沙悟净" both "邪铲" and "邪弓".
  add(R::HeroWeapon, 3, {"邪龙枪", "邪弓", "邪铲", "邪猪斧", "邪唐杖", "邪猴棍"});
  // Costume parts of the fashion items.
  add(R::CostumeBody, 2,
      {"齐天头", "青靛头", "黑兜头", "关羽身", "诸葛身", "张飞身", "黄忠身", "赵云身"});
  // The ending of a name does not settle its role: kFashionCostumes uses "齐天头" as a body but "白面头"
  // as armour. "猪头" and "黑兜亮" are the armour of the 无双 mode.
  add(R::CostumeHead, 2, {"白面头", "猪头", "龙女头", "黑兜亮"});
  add(R::CostumeProp, 2, {"齐天旗", "飘带", "骨堆", "雉鸡翎", "光环", "合上的山河社稷图"});
  // Stage objects.
  add(R::Prop, 1,
      {"鬼门", "死亡之墓", "蛇杖", "墓碑", "烛火", "河船", "转轮", "小转轮", "大转轮", "毒娃娃",
       "飞弹", "npc"});
  add(R::Prop, 2, {"仙船", "亮灯", "灭灯", "玲珑塔", "木桩", "螺旋箭头", "避水珠"});
  add(R::Platform, 1, {"转轮台"});
  add(R::Platform, 2, {"天台", "冰台", "玲珑台", "彩虹台", "持国台", "木台", "炎台"});
  add(R::Trap, 0, {"地刺", "天刺", "掉天刺"});
  add(R::Trap, 2, {"冰地刺", "冰天刺", "掉冰天刺", "刺巢", "火喷"});
  return v;
}

}  // namespace

// Filled at run time during static initialisation, so a static initialiser in another source file
// must not rely on it being ready.
const std::vector<SpriteFacts> k精灵 = make_sprites();

// Scans from the front, so the first row would win if a name were listed twice. The pointer stays
// valid because the table is const and never grows.
const SpriteFacts* find_sprite(std::string_view name) {
  for (const auto& s : k精灵) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace vk::data
