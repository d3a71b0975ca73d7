// The interface spots (see spots.h), converted from the screen positions the game draws at.
#include "spots.h"

namespace vk::forge::spots {

namespace {

// Screen spots of the bag screen, given as (y, x) the way the game lists them.
struct YX {
  double y, x;
};
constexpr YX kEquipment[6] = {{179, 453}, {259, 453}, {179, 533},
                              {259, 533}, {259, 188}, {179, 188}};
constexpr YX kFurnace[3] = {{174, 253}, {184, 363}, {174, 473}};
constexpr YX kFurnaceOut{304, 363};

Box icon_at(double screen_x, double screen_y) {
  return {screen_x - kBagX, screen_y - kBagY, 120, 120};
}

}  // namespace

Box bag_cell(int n) {
  return icon_at(698 + 63.0 * (n % 6), 134 + 63.0 * (n / 6));
}
Box equipment_place(int position) {
  return icon_at(kEquipment[position].x, kEquipment[position].y);
}
Box furnace_place(int k) {
  return icon_at(kFurnace[k].x, kFurnace[k].y);
}
Box furnace_output() {
  return icon_at(kFurnaceOut.x, kFurnaceOut.y);
}
Box icon_slot(const Box& icon) {
  // Icons keep their pictures inside the middle of the frame.
  return {icon.x + 31, icon.y + 33, 58, 58};
}
Box bag_hero() {
  return icon_at(323, 194);
}

Box musou_slot() {
  return {0, 0, 72, 72};
}
Box skill_slot(int position) {
  return {78 + 48.0 * position, 7, 45, 45};
}
Box gauge_groove() {
  return {57, 64, 4.13 * 120, 8};
}

Box panel_bar(int row) {
  return {139, 50 + 25.0 * row, 150, 13};
}
Box panel_medallion() {
  return {36, 26, 100, 100};
}

Box panel_level() {
  return {24, 104, 42, 26};
}

Box boss_fill() {
  return {10, 9, 462, 13};
}

Box settings_row(int i) {
  // From left of the arrow's tip to the frame's right edge, so long entries and the cursor's
  // 30-pixel shift stay on the band.
  return {90, 160 + 41.0 * i - kSettingsY - 3, 362, 37};
}
Box settings_hint() {
  return {497 - kSettingsX, 608 - kSettingsY, 330, 22};
}

Box skill_row(int r) {
  return {150, 140 + 105.0 * r, 1150, 100};
}
Box skill_icon(int r) {
  return {314, 146 + 105.0 * r, 87, 87};
}

std::vector<Spot> spots_of(std::string_view stem) {
  std::vector<Spot> out;
  if (stem == "背包界面主" || stem == "背包界面") {
    for (int n = 0; n < 38; ++n) out.push_back({icon_slot(bag_cell(n)), n < 36 ? "cell" : "x"});
    if (stem == "背包界面主") {
      for (int p = 0; p < 6; ++p) out.push_back({icon_slot(equipment_place(p)), "equip"});
      out.push_back({bag_hero(), "hero"});
    } else {
      for (int k = 0; k < 3; ++k) out.push_back({icon_slot(furnace_place(k)), "furnace"});
      out.push_back({icon_slot(furnace_output()), "out"});
    }
  } else if (stem == "功能栏") {
    out.push_back({musou_slot(), "无双"});
    for (int p = 0; p < 10; ++p) out.push_back({skill_slot(p), "skill"});
    out.push_back({gauge_groove(), "gauge"});
  } else if (stem == "属性" || stem == "属性贰") {
    for (int r = 0; r < 3; ++r) out.push_back({panel_bar(r), "bar"});
    out.push_back({panel_level(), "lv"});
    out.push_back({panel_medallion(), "head"});
  } else if (stem == "boss血条") {
    out.push_back({boss_fill(), "fill"});
  } else if (stem == "设置界面") {
    for (int i = 0; i < 11; ++i) out.push_back({settings_row(i), "entry"});
    out.push_back({settings_hint(), "hint"});
  } else if (stem == "技能界面") {
    for (int r = 0; r < 5; ++r) {
      out.push_back({skill_row(r), "row"});
      out.push_back({skill_icon(r), "icon"});
    }
  } else if (stem == "宠物界面") {
    out.push_back({icon_slot({862 - kPetFrameX, 608 - kPetFrameY, 120, 120}), "pet"});
  }
  return out;
}

}  // namespace vk::forge::spots
