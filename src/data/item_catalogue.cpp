// The item catalogue.  Type codes, worlds and owners follow the loot rules of the kill rewards
// (which name each dropped item's type and wearer), the furnace recipes (the refined items), the
// pet lines, the fixed-role items and the costume table of the hero drawing.  The world of a
// dropped item is the world of the stage whose monster drops it.
#include "data/item_catalogue.h"

#include "data/item_types.h"

namespace vk::data {

namespace {

constexpr std::string_view k悟 = "孙悟空";
constexpr std::string_view k唐 = "唐三藏";
constexpr std::string_view k猪 = "猪八戒";
constexpr std::string_view k沙 = "沙悟净";
constexpr std::string_view k龙 = "小白龙";

// Type codes, spelled short for the table below.
constexpr std::int64_t A = kTypeArmour;
constexpr std::int64_t W = kTypeWeapon;
constexpr std::int64_t C = kTypeAccessory;
constexpr std::int64_t T = kTypeTreasure;
constexpr std::int64_t F = kTypeWings;
constexpr std::int64_t P = kTypeProp;
constexpr std::int64_t S = kTypeFashion;
constexpr std::int64_t Q = kTypePet;

}  // namespace

const std::array<ItemFacts, 258> k物品 = {{
    // Food on the ground: never a bag item, listed as earth props so the id has a picture.
    {"胡萝卜", P, 0, ""},
    {"桃子", P, 0, ""},
    {"蓝瓶", P, 0, ""},
    {"地煞灵戒", C, 1, ""},   // 弥猴王 (earth), 傀儡 (underworld)
    {"地煞权杖", W, 1, k唐},  // 禺狨王, 无常 of 无常巷
    {"地煞猿甲", A, 1, k悟},
    {"天煞骨链", C, 1, ""},   // 狮驼王, 判官
    {"天煞月戟", W, 1, k悟},  // 凤凰蛋, 秦广王
    {"天煞羽袍", A, 1, k唐},
    {"家传宝剑", W, 0, k悟},  // 蝙蝠石像
    {"家传手镯", C, 0, ""},
    {"家传衣裳", A, 0, k唐},
    {"血海妖壳", C, 1, ""},       // 蛟魔王, 夜叉
    {"血海邪皇", W, 1, k唐},      // 鲨魔王, 孟婆
    {"血海魔甲", A, 1, k悟},      // 鲨魔王, 夜叉
    {"如意金箍棒", W, 0, k悟},    // 龙王 of 龙宫
    {"如意金箍棒攻", W, 0, k悟},  // the staff's thrust picture
    {"九环禅杖", W, 0, k唐},
    {"七星守护", C, 0, ""},
    {"金刚琢", T, 0, ""},  // 牛魔王·叁
    {"东海旗幡", T, 0, ""},
    {"蛟龙甲", A, 0, k龙},
    {"赤龙甲", A, 0, k龙},
    {"炎魔枪", W, 0, k龙},  // dropped by nothing; a spear of the spear-bearer
    {"鹏王枪", W, 0, k龙},  // 凤凰蛋
    {"亮银枪", W, 0, k龙},
    {"天蓬号令", P, 1, ""},  // 红孩儿
    {"幽冥令牌", P, 0, ""},  // 牛魔王·叁
    {"家传利剑", W, 0, k龙},
    {"骷岩凯", A, 0, k猪},  // 狮驼王
    {"开天斧", W, 0, k猪},
    {"铜石锤", W, 0, k猪},
    {"玄武铠", A, 0, k猪},  // 龟丞相 of 浅岸
    {"上宝沁金耙", W, 0, k猪},
    {"老者袍", A, 1, k唐},       // 守夜人 of 鬼城
    {"苍生挂饰", C, 1, ""},      // 白骨精·叁
    {"肝帝令牌", P, 1, ""},      // 劈天斧
    {"天煞冥甲", A, 1, k龙},     // 秦广王
    {"阎罗令", P, 1, ""},        // 鬼门
    {"封印的鬼王剑", P, 1, ""},  // 阎罗王
    {"罗刹镰刀", W, 1, k猪},     // 判官
    {"鬼王枪", W, 1, k龙},
    {"金刚甲", A, 1, k猪},    // 红孩儿
    {"古腾枪", W, 1, k悟},    // 马面面
    {"古腾棒", W, 1, k猪},    // 牛头头
    {"白霜妖杖", W, 1, k唐},  // 白骨精·叁
    {"白霜重凯", A, 1, k猪},
    {"白霜胸甲", A, 1, k悟},
    {"白霜镜", T, 1, ""},     // furnace, underworld recipe
    {"阴之符文", P, 1, ""},   // 花妖
    {"阳之符文", P, 1, ""},   // 水鬼
    {"罗刹鬼衣", A, 1, k猪},  // 傀儡
    {"鬼王剑", W, 1, k悟},    // furnace
    {"转轮首级", S, 1, ""},   // dropped by nothing; a trophy head like the other 首级
    {"地煞葫芦", T, 1, ""},
    {"天煞古剑", T, 1, ""},
    {"罗刹鬼袍", A, 1, k龙},  // 孟婆
    {"三生锤", W, 1, k猪},
    {"七彩袍", A, 1, k唐},
    {"罗刹指环", C, 1, ""},
    {"前生碎片", P, 1, ""},  // 水鬼
    {"今生碎片", P, 1, ""},  // 蛇妖
    {"来生碎片", P, 1, ""},  // 叶妖
    {"紫色花瓣", P, 1, ""},
    {"绿色花瓣", P, 1, ""},
    {"红色花瓣", P, 1, ""},
    {"血海魔童", T, 1, ""},
    {"罗刹妖伞", T, 1, ""},
    {"卷帘号令", P, 2, ""},   // 邪·沙僧 of 流沙河
    {"辟地铲", W, 0, k沙},    // 弥猴王
    {"骷岩袍", A, 0, k沙},    // 狮驼王
    {"墨海铲", W, 0, k沙},    // 蛟魔王
    {"墨海甲", A, 0, k沙},    // 鲨魔王
    {"转轮之翼", F, 1, ""},   // 转轮王·叁
    {"降妖宝杖", W, 0, k沙},  // 龙王
    {"袭炎", A, 1, k沙},      // 红孩儿
    {"幽冥邪铲", W, 1, k沙},  // 夜叉
    {"白霜袍", A, 1, ""},     // dropped by nothing; a robe of the frost set
    {"白霜铲", W, 1, k沙},
    {"天煞长袍", A, 1, k沙},  // 判官
    {"卷帘战袍", A, 1, k沙},  // 刑天 of 刑天狱
    {"黑衣诅咒", P, 3, ""},
    {"擎天柱", W, 1, k悟},
    {"大圣战铠", A, 1, k悟},
    {"锦镧袈裟", A, 1, k唐},
    {"轮回杖", W, 1, k唐},
    {"九齿钉耙", W, 1, k猪},
    {"天蓬战衣", A, 1, k猪},
    {"卷帘战袍", A, 1, k沙},
    {"除魔禅杖", W, 1, k沙},
    {"虎头湛金枪", W, 1, k龙},
    {"倚天剑", W, 1, k龙},
    {"八部天龙甲", A, 1, k龙},
    {"家传玉瓶", T, 0, ""},     // the heirloom recipe, which works with earth items
    {"Grelvik首级", S, 1, ""},  // Grelvik in the underworld
    {"勋章", S, 0, ""},
    {"", P, 0, ""},        // id 96: no item
    {"地藏戒", C, 1, ""},  // 楚江王
    {"地藏金戒", C, 1, ""},
    {"嗔念", P, 1, ""},  // 鱼鬼
    {"痴念", P, 1, ""},
    {"贪念", P, 1, ""},
    {"清廷官帽", S, 1, ""},  // 真傀儡
    {"毒虫印记", P, 1, ""},
    {"蚣之印记", P, 1, ""},  // the five kings of 螺旋地狱
    {"蟾之印记", P, 1, ""},
    {"蛛之印记", P, 1, ""},
    {"蝎之印记", P, 1, ""},
    {"蛇之印记", P, 1, ""},
    {"引路金鹊", P, 1, ""},  // 宋帝王 of 鹊桥
    {"通天令", P, 1, ""},    // 战神刑天
    {"刑天之翼", F, 1, ""},
    {"黑衣人的丝袜", P, 3, ""},
    {"碧水袍", A, 2, k唐},  // 巨灵神
    {"氐土铠", A, 2, k猪},  // 真·弥猴王
    {"角木铲", W, 2, k沙},
    {"枯叶弓", W, 2, k沙},  // 千里眼
    {"枯叶灵", T, 2, ""},
    {"枯叶衫", A, 2, k悟},  // 顺风耳
    {"枯叶杖", W, 2, k唐},
    {"殁雷枪", W, 2, k龙},   // 广目天王
    {"御雷甲", A, 2, k龙},   // 巨灵神
    {"通风灵戒", C, 2, ""},  // 真·弥猴王
    {"尾火棍", W, 2, k悟},   // 千里眼
    {"宣花锤", W, 2, k猪},   // 巨灵神
    {"宣花葫芦", T, 2, ""},
    {"宣花袍", A, 2, k沙},
    {"宣花坠", C, 2, ""},      // 顺风耳
    {"家传玉瓶灰", T, 0, ""},  // the spent vase's picture
    {"OHH", F, 3, ""},
    {"愤怒的水牛", P, 0, ""},  // dropped by nothing: shown as a curio
    {"青云霜枪", W, 2, k龙},   // 增长天王
    {"青云法袍", A, 2, k唐},
    {"青云冰刀", W, 2, k悟},
    {"胃土耙", W, 2, k猪},  // 广目天王
    {"翼火甲", A, 2, k悟},
    {"混元龙铠", A, 2, k猪},
    {"青云手镯", C, 2, ""},
    {"殁雷枪", W, 2, k龙},
    {"青云剑", T, 2, ""},
    {"火丸", Q, 2, ""},  // wild in 蟠桃园
    {"火猿", Q, 2, ""},
    {"避水珠", P, 1, ""},  // the pearls of 望乡台
    {"五毒兽", T, 1, ""},
    {"灵猴", Q, 2, ""},
    {"上善若火", S, 2, k唐},  // Ulmsee
    {"白骨", Q, 1, ""},       // 白骨精 of 白骨岭
    {"骷童", Q, 1, ""},
    {"骷娘", Q, 1, ""},
    {"鲨鱼", Q, 0, ""},  // with 鲨魔王 in 鲨之漩涡
    {"鲨童", Q, 0, ""},
    {"鲨灵儿", Q, 0, ""},
    {"混元珍珠伞", T, 2, ""},
    {"混元雷叉", W, 2, k沙},  // 多闻天王
    {"混元灵杖", W, 2, k唐},
    {"雪球", Q, 2, ""},  // wild in 御马监
    {"雪马", Q, 2, ""},
    {"寒野", Q, 2, ""},
    {"井木衣", A, 2, k沙},  // 马天君
    {"混元麟甲", A, 2, k龙},
    {"马官指环", C, 2, ""},
    {"万寿之桃", P, 2, ""},  // 蟠桃 of 寿星
    {"嫩桃", P, 2, ""},      // dropped by nothing: a young peach of the same orchard
    {"齐天", S, 2, k悟},     // the costumes of the hero drawing
    {"黑兜", S, 2, k唐},
    {"白面", S, 2, k猪},
    {"青靛", S, 2, k沙},
    {"龙女", S, 2, k龙},
    {"药王葫芦", T, 2, ""},  // the eight immortals of 八仙过海
    {"神行渔鼓", T, 2, ""},
    {"慈心妙莲", T, 2, ""},
    {"地魁花篮", T, 2, ""},
    {"镇魂玉箫", T, 2, ""},
    {"玄风棕扇", T, 2, ""},
    {"阴阳斩龙剑", T, 2, ""},
    {"紫金轻甲", A, 2, k悟},  // 朱子真
    {"紫金龙铠", A, 2, k龙},  // 持国天王
    {"红莲教皇", A, 2, k唐},
    {"紫金霸王枪", W, 2, k龙},
    {"紫金开山斧", W, 2, k猪},
    {"提多罗吒之戒", C, 2, ""},
    {"银弹金弓", W, 2, k沙},
    {"昆仑玉", P, 2, ""},
    {"云阳板", T, 2, ""},
    {"紫金镔铁棍", W, 2, k悟},  // 袁洪
    {"卷帘绿魔", A, 2, k沙},
    {"噬魔杖", W, 2, k唐},
    {"太极八卦", T, 2, ""},
    {"紫金铃铛", T, 2, ""},
    {"顽石金刚", A, 2, k猪},
    {"爻阳", P, 2, ""},
    {"爻阴", P, 2, ""},
    {"太初", P, 2, ""},
    {"毛笔", T, 2, ""},  // Pellimo·解
    {"极寒天马", Q, 2, ""},
    {"烈焰金刚", Q, 2, ""},
    {"幻迷骷娘", Q, 1, ""},
    {"灵鲨女皇", Q, 0, ""},
    {"虎丸", Q, 2, ""},  // the young forms 饕餮 turns into
    {"龟布", Q, 2, ""},
    {"龙仔", Q, 2, ""},
    {"雀蛋", Q, 2, ""},
    {"墨玄龟", Q, 2, ""},
    {"玄武将军", Q, 2, ""},
    {"玄武大帝", Q, 2, ""},
    {"白灵虎", Q, 2, ""},
    {"白虎将军", Q, 2, ""},
    {"白虎战神", Q, 2, ""},
    {"炎皇雀", Q, 2, ""},
    {"朱雀将军", Q, 2, ""},
    {"朱雀女皇", Q, 2, ""},
    {"绿英龙", Q, 2, ""},
    {"青龙将军", Q, 2, ""},
    {"青龙妖圣", Q, 2, ""},
    {"残昼", A, 3, k唐},  // the pagoda's bosses
    {"断念", A, 3, k龙},
    {"厄夜", A, 3, k悟},
    {"如狱", A, 3, k猪},
    {"天残", W, 3, k唐},
    {"天荒", W, 3, k悟},
    {"天殇", W, 3, k沙},
    {"天怨", W, 3, k龙},
    {"天罪", W, 3, k猪},
    {"犹绝", A, 3, k沙},
    {"玲珑玉", C, 3, ""},
    {"山河社稷图", F, 2, ""},  // 邪·二郎神
    {"关羽", S, 2, k悟},       // 年兽
    {"诸葛亮", S, 2, k唐},
    {"张飞", S, 2, k猪},
    {"黄忠", S, 2, k沙},
    {"赵云", S, 2, k龙},
    {"斗战", A, 2, k悟},  // 通天教主
    {"花宴", C, 2, ""},
    {"金身", A, 2, k沙},
    {"净坛", A, 2, k猪},
    {"旃檀", A, 2, k唐},
    {"天龙", A, 2, k龙},
    {"祁水", W, 2, k悟},
    {"琉璃", W, 2, k沙},
    {"夷图", W, 2, k猪},
    {"若禅", W, 2, k唐},
    {"虬螭", W, 2, k龙},
    {"真的滑稽", F, 0, ""},  // Tovrane of the arena
    {"逐日", W, 2, k沙},
    {"好运来", C, 1, ""},  // Brindlow of Harlowen
    {"通天之靴", P, 3, ""},
    {"通天诅咒", P, 3, ""},
    {"二重花宴", C, 2, ""},
    {"三重花宴", C, 2, ""},
    {"四重花宴", C, 2, ""},
    {"五重花宴", C, 2, ""},
    {"Vexmor首级", S, 3, ""},
    {"金·肝帝令牌", P, 2, ""},
    {"流石碎片", P, 3, ""},
    {"流邪符石", P, 3, ""},
    {"流邪", T, 3, ""},
    {"沙邪", T, 3, ""},
    {"渊邪", T, 3, ""},
}};

const ItemFacts* find_item(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const auto& f : k物品) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace vk::data
