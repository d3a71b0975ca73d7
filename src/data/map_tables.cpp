// The world maps: stage names, label places and label colours, world by world.
#include "data/map_tables.h"

namespace vk::data {

// A row's position also numbers its picture, so a stage inserted in the middle shifts the picture
// names of all that follow it. 牛魔谷 and 混沌之门 each stand in two worlds, so a name alone does not
// identify a stage.
const std::array<std::vector<MapStage>, 5> k关图 = {{
    // Earth.
    {{"花果山", 240, 250, "绿"},
     {"水帘洞", 440, 250, "蓝"},
     {"桃花源", 740, 150, "粉"},
     {"蝙蝠窟", 920, 150, "灰"},
     {"七星洞", 860, 370, "灰"},
     {"迦楼罗之穴", 1050, 260, "灰"},
     {"浅岸", 620, 400, "蓝"},
     {"东海", 720, 560, "蓝"},
     {"鲨之漩涡", 1010, 690, "蓝"},
     {"牛魔谷", 360, 540, "红"},
     {"竞技场", 1180, 330, "灰"}},
    // Underworld.
    {{"螺旋地狱", 130, 500, "蓝"},
     {"牛魔谷", 1210, 90, "红"},
     {"鬼城", 1050, 140, "紫"},
     {"无常巷", 760, 140, "灰"},
     {"鬼门关", 1190, 280, "紫"},
     {"接引院", 1150, 560, "紫"},
     {"判官府", 690, 600, "红"},
     {"阎罗殿", 300, 620, "红"},
     {"忘川河", 460, 610, "蓝"},
     {"奈何桥", 480, 340, "灰"},
     {"望乡台", 340, 240, "绿"},
     {"转轮殿", 40, 180, "紫"}},
    // Heaven.
    {{"八仙过海", 1045, 80, "黄"},
     {"神兽森林", 215, 615, "绿"},
     {"寿星", 465, 630, "紫"},
     {"昆仑山", 1130, 700, "绿"},
     {"流沙河", 1200, 530, "黄"},
     {"九重天", 950, 700, "黄"},
     {"天宫道", 790, 690, "黄"},
     {"南天门", 695, 625, "黄"},
     {"南天王殿", 645, 490, "蓝"},
     {"西天王殿", 385, 450, "红"},
     {"北天王殿", 615, 340, "绿"},
     {"彩虹楼", 815, 265, "黄"},
     {"朝会殿", 542, 220, "黄"},
     {"玲珑宝塔", 160, 310, "紫"},
     {"凌霄宝殿", 525, 105, "黄"},
     {"混沌之门", 1140, 305, "黄"}},
    // The gate.
    {{"混沌之门", 37, 580, "黄"}},
    // The final palace.
    {{"绝境宫", 1150, 450, "灰"}},
}};

// The shift makes heaven's pictures count from 1 at its first frontier stage: 昆仑山, at position 3,
// gets 1. Neither argument is range-checked.
int stage_picture_number(int world, int position) {
  return world == 2 ? position - 2 : position + 1;
}

std::string stage_picture_stem(int world, int position) {
  // The minus sign stays in the name: heaven's position 0 gives "zm3.-2". The manifest builder
  // appends ".png" itself.
  return "zm" + std::to_string(world + 1) + "." +
         std::to_string(stage_picture_number(world, position));
}

std::string world_picture_stem(int world) {
  return "zm" + std::to_string(world + 1);
}

// Unlike the picture stems, this carries its extension, because the builder's music() stores the
// file name as given.
std::string map_music_file(int world) {
  return "BGM" + std::to_string(world + 1) + ".mp3";
}

}  // namespace vk::data
