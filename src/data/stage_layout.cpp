/*
 * Holds the traps and platforms of the stages that have them, and the doors that lead from a stage
 * to a further place. Horizontal places are written as multiples of one screen width, so 2.5 * W
 * is the middle of the third screen. The layouts are built once, at program start, and only read
 * afterwards. All tables are joined by name: a stage name finds its layout, and the destination
 * name on a door finds the row describing the place behind it. Both lookups return a pointer into
 * the table, or null when the name is not listed.
 */
#include "data/stage_layout.h"

namespace vk::data {

namespace {

constexpr double W = 1344;
constexpr double kFloor = 200;
constexpr double kCeiling = kCeilingSpikeHeight;

TrapRow ceiling(std::string_view kind, double x0, int count) {
  return {kind, kCeiling, x0, count};
}
TrapRow floor_row(std::string_view kind, double x0, int count) {
  return {kind, kFloor, x0, count};
}
// Height comes before x here, while the two row helpers take x first; both are doubles, so a
// swapped pair still compiles.
TrapRow one(std::string_view kind, double height, double x) {
  return {kind, height, x, 1};
}

// The first brace list of a layout is its traps, the second its platforms, so an empty list must
// stay in its place. The order of the stages does not matter.
std::vector<StageLayout> make_layouts() {
  std::vector<StageLayout> s;
  s.push_back({"蝙蝠窟",
               {floor_row("地刺", W / 2, 7), floor_row("地刺", 2.5 * W - 180, 9),
                ceiling("天刺", 1.5 * W + 480, 5), ceiling("天刺", W + 240, 5),
                ceiling("天刺", 3.5 * W - 180, 9), ceiling("天刺", 4.5 * W + 480, 5),
                ceiling("天刺", 4 * W + 240, 5)},
               {}});
  s.push_back({"七星洞",
               {ceiling("天刺", W / 2 + 240, 5), ceiling("天刺", 1.5 * W + 240, 4),
                ceiling("天刺", 2.5 * W - 180, 9), ceiling("天刺", 3.5 * W - 260, 21),
                floor_row("地刺", 2.5 * W - 420, 11), floor_row("地刺", 2.5 * W + 300, 11)},
               {}});
  s.push_back({"迦楼罗之穴",
               {ceiling("天刺", W / 2, 4), ceiling("天刺", 1.5 * W, 6),
                ceiling("天刺", 2 * W + 250, 5), ceiling("天刺", 2.5 * W + 360, 5),
                ceiling("天刺", 3.5 * W + 200, 4), floor_row("地刺", 2 * W + 70, 5),
                floor_row("地刺", 2 * W + 450, 5), floor_row("地刺", 2.5 * W + 170, 5),
                floor_row("地刺", 2.5 * W + 570, 5), floor_row("地刺", 3.5 * W - 100, 5)},
               {}});
  s.push_back({"南天王殿",
               {ceiling("冰天刺", W / 2 - 60, 4), ceiling("冰天刺", 1.5 * W - 60, 5),
                ceiling("冰天刺", 3.5 * W - 600, 8), ceiling("冰天刺", 3.5 * W, 7),
                floor_row("冰地刺", 1.5 * W + 420, 5), floor_row("冰地刺", W + 120, 5),
                floor_row("冰地刺", 2.5 * W + 420, 5), floor_row("冰地刺", 2.5 * W - 80, 5),
                floor_row("冰地刺", 2 * W + 120, 5), floor_row("冰地刺", 3.5 * W - 260, 5),
                floor_row("冰地刺", 3.5 * W + 560, 9)},
               {{"冰台", 500, 270},
                {"冰台", 450, 880},
                {"冰台", 450, 2 * W + 270},
                {"冰台", 450, 2 * W + 880}}});
  {
    StageLayout west{
        "西天王殿", {}, {{"炎台", 450, 270}, {"炎台", 450, W + 270}, {"炎台", 450, W + 880}}};
    // The list must start with 480.0: a plain 480 would be an int among doubles, and the loop
    // would not compile.
    for (const double x :
         {480.0, W + 750, W + 200, 2 * W + 700, 2 * W + 100, 2 * W + 1000, 2 * W + 400,
          2 * W + 1200, 3 * W + 700, 3 * W + 100, 3 * W + 1000, 3 * W + 400, 3 * W + 1200}) {
      west.traps.push_back(one("火喷", kFloor, x));
    }
    s.push_back(std::move(west));
  }
  {
    StageLayout north{"北天王殿",
                      {},
                      {{"木台", 450, 270},
                       {"木台", 650, 540},
                       {"木台", 450, 880},
                       {"木台", 450, 2 * W + 270},
                       {"木台", 450, 2 * W + 880},
                       {"木台", 350, 3 * W + 270},
                       {"木台", 550, 3 * W + 530},
                       {"木台", 750, 3 * W + 880}}};
    // The nests hang at 756, the height of a full-screen picture.
    for (const double x :
         {630.0, W + 270, W + 880, 2 * W + 630, 2 * W, 3 * W, 3 * W + 900, 3 * W + 200, 4 * W}) {
      north.traps.push_back(one("刺巢", 756, x));
    }
    s.push_back(std::move(north));
  }
  {
    // The climb: two ladders of sky platforms, four more to the top, and the invisible landing
    // where the eagle king waits.
    StageLayout sky{"九重天", {}, {}};
    for (int i = 0; i < 10; ++i)
      sky.platforms.push_back({"天台", 400.0 + 600 * i, 150, 240, 1, 60});
    // This ladder runs 200 above the first: steps at 400, 1000, 1600 on one side and 600, 1200,
    // 1800 on the other, ending at 5800 and 6000.
    for (int i = 0; i < 10; ++i) {
      sky.platforms.push_back({"天台", 600.0 + 600 * i, W - 300, 240, 1, 60});
    }
    // These continue 400 above the second ladder's last step: 6400, 6800, 7200 and 7600, leaving
    // 160 to the landing.
    for (int i = 0; i < 4; ++i) {
      sky.platforms.push_back({"天台", 6400.0 + 400 * i, W / 2 - 120, 240, 1, 60});
    }
    sky.platforms.push_back({"空", 7760, -60, 1.5 * W});
    s.push_back(std::move(sky));
  }
  s.push_back({"寿星", {}, {{"空", 460, 420, 900}}});
  s.push_back({"八仙过海", {}, {{"仙船", 200, -120, 390}}});
  s.push_back({"忘川河", {}, {{"河船", 200, -120, 390}, {"空", 200, 5 * W - 310, 480}}});
  {
    StageLayout pearls{"望乡台", {}, {}};
    for (const double x : {W + 270, W + 775, 2 * W + 270, 2 * W + 1310, 2 * W + 775, 3 * W + 775}) {
      pearls.traps.push_back(one("避水珠", 680, x));
    }
    s.push_back(std::move(pearls));
  }
  {
    StageLayout lamps{"彩虹楼", {}, {}};
    // One lamp per screen width, 30 past its start: 30, 1374, 2718 and so on to 6750.
    for (int i = 0; i < 6; ++i) lamps.traps.push_back(one("灭灯", 210, 30 + W * i));
    s.push_back(std::move(lamps));
  }
  s.push_back({"螺旋地狱", {one("螺旋箭头", 220, W / 2 + 89)}, {}});
  return s;
}

}  // namespace

// Filled at run time before main, so another file's static initialisers must not rely on it. It
// never changes afterwards, which keeps the pointers from find_layout valid.
const std::vector<StageLayout> kLayouts = make_layouts();

const StageLayout* find_layout(std::string_view stage) {
  for (const auto& l : kLayouts) {
    if (l.stage == stage) return &l;
  }
  return nullptr;
}

// A stage may have several rows, as 判官府 and 阎罗殿 do, so a search by stage must not stop at the
// first. Most doors span 240; the one in 螺旋地狱 spans 60, from 1104 to 1164.
const std::vector<DoorRow> kDoors = {
    {"水帘洞", 200, 220, 2.5 * W, 2.5 * W + 240, "龙宫"},
    {"无常巷", 200, 360, 2.5 * W, 2.5 * W + 240, "白骨岭"},
    {"判官府", 200, 360, W / 2, W / 2 + 240, "刑天狱"},
    {"判官府", 200, 360, 2.5 * W, 2.5 * W + 240, "Grelvik狱"},
    {"阎罗殿", 200, 360, W / 2, W / 2 + 240, "刑天狱"},
    {"阎罗殿", 200, 360, 2.5 * W, 2.5 * W + 240, "刑天狱"},
    {"天宫道", 200, 220, 2.5 * W, 2.5 * W + 240, "蟠桃园"},
    {"北天王殿", 200, 360, 1.5 * W, 1.5 * W + 240, "御马监"},
    {"螺旋地狱", 200, 320, W - 240, W - 180, k螺旋门[0]},
};

// The number in the third column equals the length of the brace list in every row, 5 for {3, 3, 3,
// 3, 1}; change them together.
const std::vector<DestinationRow> kDoorDestinations = {
    {"龙宫", "龙宫", 1, "龙宫", false, "BGM1.3.mp3", false, {1}, false, "水帘洞"},
    {"蟠桃园",
     "蟠桃园",
     5,
     "蟠桃巨树",
     true,
     "蟠桃园.mp3",
     false,
     {3, 3, 3, 3, 1},
     false,
     "天宫道"},
    {"御马监", "御马监", 5, "马园", true, "御马监.mp3", false, {3, 3, 3, 3, 1}, false, "北天王殿"},
    {"白骨岭", "白骨岭", 1, "白骨岭", true, "白骨岭.mp3", false, {1}, false, "无常巷"},
    {"Pellimo试炼", "Pellimo试炼", 1, "废墟", false, "良夜.mp3", false, {1}, true, "东天王殿"},
    {"刑天狱", "刑天狱", 1, "刑天狱", false, "刑天.mp3", false, {1}, false, "判官府"},
    {"战神刑天狱", "刑天狱", 1, "刑天狱", false, "刑天.mp3", false, {1}, false, "判官府"},
    {"Grelvik狱", "Grelvik狱", 1, "Grelvik狱", false, "Grelvik.mp3", true, {1}, false, "判官府"},
    {"Harlowen", "Harlowen", 1, "Harlowen", false, "Grelvik.mp3", true, {1}, false, "螺旋地狱"},
    {"五官", "螺旋地狱，蛇", 1, "螺旋地狱，蛇", false, "", false, {1}, false, "螺旋地狱"},
    {"卞城", "螺旋地狱，蝎子", 1, "螺旋地狱，蝎子", false, "", false, {1}, false, "螺旋地狱"},
    {"泰山", "螺旋地狱，蛤蟆", 1, "螺旋地狱，蛤蟆", false, "", false, {1}, false, "螺旋地狱"},
    {"都市", "螺旋地狱，蜘蛛", 1, "螺旋地狱，蜘蛛", false, "", false, {1}, false, "螺旋地狱"},
    {"平等", "螺旋地狱，蜈蚣", 1, "螺旋地狱，蜈蚣", false, "", false, {1}, false, "螺旋地狱"},
};

// Matches the first column only: "五官" is found, the place name beside it is not.
const DestinationRow* find_destination(std::string_view name) {
  for (const auto& d : kDoorDestinations) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

// Compares the destination's own name, so 战神刑天狱 gives false though the rest of its row equals that
// of 刑天狱.
bool door_needs_token(std::string_view destination) {
  return destination == "刑天狱" || destination == "Grelvik狱";
}

}  // namespace vk::data
