// The stages: music, pictures, backdrop, floor line, sub-waves per screen and flags.
#include "data/stage_table.h"

namespace vk::data {

namespace {

// Builds the list of battle stages and the list of moves between places, both once at static
// initialisation, and answers name lookups with pointers into the finished stage list. make_stages
// writes the rows through row(), and special() swaps the numbered tiles of a row for a single
// picture. The pagoda's floor list feeds one of the rows, so the definitions near the end depend
// on their order. Both lookups walk from the front, which makes the order of the rows part of the
// result.
constexpr StageFlags kPlain{};
constexpr StageFlags kKings{.天王殿 = true};

// One row; `world` counts from 0 (earth).
StageRow row(std::string_view name, int world, std::string_view music, int images,
             std::string_view backdrop, bool backdrop_static, std::vector<std::int64_t> waves,
             std::int64_t floor_line = 200, StageFlags flags = kPlain) {
  // Fields without a parameter keep the StageRow defaults, such as 1344 x 756 tiles and no
  // backdrop margin. The texts are views, so they must outlive the table, as the literals below
  // do.
  StageRow r;
  r.name = name;
  r.world = world;
  r.music = music;
  r.images = images;
  r.backdrop = backdrop;
  r.backdrop_static = backdrop_static;
  r.waves = std::move(waves);
  r.floor_line = floor_line;
  r.flags = flags;
  return r;
}

// A stage shown on one special picture with its own size.
StageRow special(StageRow r, std::string_view file, int w, int h) {
  // Zero drops the image count given to row(), so only the one picture is left. Floor line, flags
  // and waves pass through unchanged.
  r.images = 0;
  r.image_file = file;
  r.image_w = w;
  r.image_h = h;
  return r;
}

constexpr bool kStatic = true;
constexpr bool kScrolling = false;

std::vector<StageRow> make_stages() {
  std::vector<StageRow> s;
  // Earth.
  s.push_back(row("花果山", 0, "BGM1.1.mp3", 1, "山", kScrolling, {1, 1, 2, 1, 1}));
  s.push_back(row("水帘洞", 0, "BGM1.1.mp3", 4, "山", kScrolling, {1, 3, 2, 2, 1}));
  s.push_back(row("桃花源", 0, "BGM1.1.mp3", 1, "山", kScrolling, {1, 2, 2, 2, 1}));
  s.push_back(row("蝙蝠窟", 0, "BGM1.2.mp3", 1, "洞穴", kScrolling, {1, 2, 1, 2, 1}));
  s.push_back(row("七星洞", 0, "BGM1.2.mp3", 5, "洞穴", kScrolling, {2, 2, 2, 2, 1}));
  s.push_back(row("迦楼罗之穴", 0, "BGM1.2.mp3", 1, "洞穴", kScrolling, {2, 2, 2, 2, 1}));
  s.push_back(row("浅岸", 0, "BGM1.3.mp3", 1, "海", kScrolling, {2, 2, 2, 2, 1}));
  s.push_back(row("东海", 0, "BGM1.3.mp3", 1, "海", kScrolling, {2, 2, 2, 2, 1}));
  s.push_back(row("鲨之漩涡", 0, "BGM1.3.mp3", 1, "海", kScrolling, {2, 2, 2, 2, 1}));
  s.push_back(row("牛魔谷", 0, "BGM1.4.mp3", 1, "牛魔谷", kScrolling, {5, 1}));
  // The picture is larger than a normal tile: 1344 + 240 = 1584 wide and 756 + 135 = 891 high.
  s.push_back(special(
      row("竞技场", 0, "竞技场.mp3", 1, "空", kScrolling, {1}, 200, StageFlags{.竞技场 = true}),
      "竞技场1.png", 1344 + 240, 756 + 135));
  s.push_back(special(row("Tovrane竞技", 0, "竞技场.mp3", 1, "空", kScrolling, {1}), "竞技场1.png",
                      1344 + 240, 756 + 135));
  // Underworld.
  s.push_back(row("螺旋地狱", 1, "决战.mp3", 1, "空", kScrolling, {1}));
  // Has to stay after the earth row of the same name, because a lookup by name alone stops at the
  // first match.
  s.push_back(row("牛魔谷", 1, "红孩儿.mp3", 1, "牛魔谷", kScrolling, {1}));
  s.push_back(row("鬼城", 1, "鬼.mp3", 5, "鬼", kScrolling, {1, 2, 1, 1, 1}));
  s.push_back(row("无常巷", 1, "鬼.mp3", 5, "鬼", kScrolling, {1, 2, 2, 2, 1}));
  s.push_back(row("鬼门关", 1, "鬼.mp3", 5, "鬼", kScrolling, {1, 2, 2, 1, 1}));
  s.push_back(row("接引院", 1, "接引院.mp3", 5, "接引院", kStatic, {1, 2, 2, 2, 1}));
  s.push_back(row("判官府", 1, "接引院.mp3", 5, "空", kScrolling, {2, 2, 2, 2, 1}));
  s.push_back(row("阎罗殿", 1, "接引院.mp3", 5, "空", kScrolling, {1, 2, 2, 2, 1}));
  s.push_back(row("忘川河", 1, "奈何.mp3", 5, "鬼山", kStatic, {2, 2, 2, 2, 2}, -1100));
  s.push_back(row("奈何桥", 1, "奈何.mp3", 5, "鬼山", kStatic, {2, 2, 2, 2, 1}, 400));
  s.push_back(row("望乡台", 1, "奈何.mp3", 5, "鬼山", kStatic, {1, 2, 2, 2, 1}));
  s.push_back(row("转轮殿", 1, "决战.mp3", 2, "星空", kStatic, {5, 1}));
  // Heaven.
  s.push_back(
      row("八仙过海", 2, "蟠桃园.mp3", 1, "星海", kStatic, {1}, -1100, StageFlags{.八仙 = true}));
  s.push_back(row("神兽森林", 2, "蟠桃园.mp3", 1, "神兽森林", kStatic, {2, 1}));
  s.push_back(row("寿星", 2, "蟠桃园.mp3", 1, "寿月", kStatic, {1}));
  s.push_back(row("昆仑山", 2, "蟠桃园.mp3", 1, "广场", kStatic, {1}));
  s.push_back(row("流沙河", 2, "蟠桃园.mp3", 1, "苍天", kStatic, {1}));
  {
    // row() has no parameter for the margin, so it is set on a local before the row is stored.
    // With 80 the backdrop measures 1424 x 836.
    StageRow r =
        row("九重天", 2, "踏天庭.mp3", 2, "登天", kScrolling, {1}, 200, StageFlags{.九重天 = true});
    r.backdrop_margin = 80;
    s.push_back(std::move(r));
  }
  s.push_back(row("天宫道", 2, "踏天庭.mp3", 5, "天庭", kScrolling, {1, 2, 2, 2, 1}));
  s.push_back(row("南天门", 2, "踏天庭.mp3", 5, "天庭", kScrolling, {1, 2, 2, 2, 1}));
  s.push_back(
      row("南天王殿", 2, "天王殿.mp3", 5, "南天之冰", kScrolling, {2, 2, 2, 2, 1}, 200, kKings));
  s.push_back(
      row("西天王殿", 2, "天王殿.mp3", 5, "西天之焰", kScrolling, {2, 2, 2, 2, 1}, 200, kKings));
  s.push_back(
      row("北天王殿", 2, "天王殿.mp3", 5, "北天之藤", kScrolling, {2, 1, 2, 2, 1}, 200, kKings));
  s.push_back(row("玲珑宝塔", 2, "天王殿.mp3", 1, "玲珑", kScrolling, k玲珑宝塔层, 200,
                  StageFlags{.天王殿 = true, .玲珑宝塔 = true}));
  s.push_back(row("彩虹楼", 2, "仙乐绕梁.mp3", 5, "亭台楼阁", kStatic, {2, 2, 2, 2, 1}));
  s.push_back(row("朝会殿", 2, "仙乐绕梁.mp3", 5, "空", kScrolling, {2, 2, 2, 2, 1}));
  s.push_back(row("凌霄宝殿", 2, "仙乐绕梁.mp3", 5, "空", kScrolling, {2, 2, 2, 2, 1}));
  // The final palace and the speed-run ending.
  s.push_back(row("绝境宫", 2, "终局.mp3", 1, "空", kScrolling, {1, 1, 1, 1, 1}, 200, kKings));
  s.push_back(
      special(row("速通结束", 2, "Skarvent.mp3", 1, "zjm", kStatic, {1}), "空.png", 1344, 756));
  return s;
}

std::vector<std::int64_t> pagoda_floors() {
  // All floors start at 1, then each sixth is overwritten: index 5 is floor 6 and gets 2, and
  // floors 12, 18 and 24 get 3, 4 and 5.
  std::vector<std::int64_t> f(24, 1);
  f[5] = 2;
  f[11] = 3;
  f[17] = 4;
  f[23] = 5;
  return f;
}

}  // namespace

// Must stand above kStages. Objects in one source file are initialised from top to bottom, and
// make_stages copies this list into the pagoda's row; placed lower, it would be read before it is
// constructed.
const std::vector<std::int64_t> k玲珑宝塔层 = pagoda_floors();
const std::vector<std::int64_t> k玲珑宝塔速通层 = {2, 3, 4, 5};

const std::vector<StageRow> kStages = make_stages();

// Returns at once on a match of name and world, and otherwise falls back to the first row with
// that name. 牛魔谷 with world 1 passes over the earth row; 水帘洞 with world 2 still gives its earth
// row.
const StageRow* find_stage(std::string_view name, int world) {
  const StageRow* first = nullptr;
  for (const auto& r : kStages) {
    if (r.name != name) continue;
    if (r.world == world) return &r;
    if (!first) first = &r;
  }
  return first;
}

const StageRow* find_stage(std::string_view name) {
  for (const auto& r : kStages) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

// The values are positional, so a field added in the middle of TransferRow shifts those after it.
// 彩虹楼 is listed twice, once per trigger, so the stage name alone does not pick a row. The places
// moved to have no row in kStages, which is why each entry carries its own tiles, backdrop and
// waves.
const std::vector<TransferRow> kTransfers = {
    {TransferTrigger::Rising,
     "转轮殿",
     "鹊桥",
     "宋帝王地",
     1,
     "宋帝王处",
     true,
     {1},
     "",
     true,
     false},
    {TransferTrigger::Rising,
     "南天门",
     "Ulmsee殿",
     "Ulmsee殿",
     1,
     "Ulmsee殿",
     true,
     {1},
     "天王殿.mp3",
     true,
     false},
    {TransferTrigger::Rising,
     "彩虹楼",
     "彩虹楼前",
     "彩虹楼",
     1,
     "彩虹楼前",
     true,
     {1},
     "",
     false,
     false},
    {TransferTrigger::Falling,
     "忘川河",
     "活大地狱",
     "活大地狱",
     3,
     "忘川河底",
     true,
     {4, 1},
     "决战.mp3",
     false,
     false},
    {TransferTrigger::Falling,
     "彩虹楼",
     "东天王殿",
     "东天王殿",
     3,
     "东天",
     false,
     {2, 2, 1},
     "天王殿.mp3",
     false,
     true},
};

}  // namespace vk::data
