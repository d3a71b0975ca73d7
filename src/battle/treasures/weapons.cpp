// Treasures that strike: the poison parasol's rain, the brush, the paired dragon-slaying swords,
// the azure-cloud sword, the blood-sea imp, the earth-fiend gourd and the capture gourd.
#include "app/game.h"
#include "battle/treasures/family.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "shell/settings.h"

namespace vk {

namespace {

// "罗刹妖伞": the parasol rises and rains twelve poisoned drops, six each way.
std::int64_t 罗刹妖伞(TreasureUse& use) {
  treasure_picture(use, "罗刹妖伞", 20);
  use.t.height += 360;
  for (const int dir : {1, 0}) {
    for (const double speed : {9.0, 6.0, 3.0, 7.0, 4.0, 2.0}) {
      add_effect(use.g, use.t.height, use.t.x, "伞颗粒", dir, use.l, 150, speed);
    }
  }
  return 240;
}

std::int64_t 毛笔(TreasureUse& use) {
  add_effect(use.g, use.t.height, use.t.x, "毛笔", use.d, use.l, 180, 0);
  return 279;
}

// "阴阳斩龙剑": two swords cross the screen from both edges at the hero's height.
std::int64_t 阴阳斩龙剑(TreasureUse& use) {
  treasure_picture(use, "阴阳斩龙剑", 20, -1);
  const double h = use.hero().height;
  const double left = view_left(use.g);
  add_effect(use.g, h, left - 120, "斩龙剑", 1, use.l, 150, 13);
  add_effect(use.g, h, left + k总宽 + 120, "斩龙剑", 0, use.l, 150, 13);
  return 190;
}

// "青云剑": one sword flies in from behind the hero.
std::int64_t 青云剑(TreasureUse& use) {
  treasure_picture(use, "青云剑", 1);
  const Unit& h = use.hero();
  const double left = view_left(use.g);
  const bool right = h.facing == 1;
  add_effect(use.g, h.height, right ? left - 120 : left + k总宽 + 120, "青云飞剑", right ? 1 : 0,
             use.l, 150, 14);
  return 400;
}

std::int64_t 血海魔童(TreasureUse& use) {
  const int dir = static_cast<int>(use.g.randint(0, 1));
  add_effect(use.g, use.t.height, use.t.x, "血海魔童踢", dir, use.l, 150, 0.5, {std::int64_t{0}});
  return 600;
}

// "地煞葫芦": a short-lived stream from the gourd.
std::int64_t 地煞葫芦(TreasureUse& use) {
  treasure_picture(use, "地煞葫芦", 20, -1);
  add_effect(use.g, use.t.height + 30, use.t.x, "葫芦条", use.d, use.l, 90, 6);
  return 20;
}

// "宣花葫芦": the gourd that draws weakened monsters in and captures the pets among them.
std::int64_t 宣花葫芦(TreasureUse& use) {
  add_effect(use.g, use.t.height, use.t.x, "宣花葫芦吸", use.d, use.l, 60, 0, {std::int64_t{0}});
  return 300;
}

}  // namespace

void add_weapon_treasures(TreasureTable& t) {
  t.insert_or_assign("罗刹妖伞", 罗刹妖伞);
  t.insert_or_assign("毛笔", 毛笔);
  t.insert_or_assign("阴阳斩龙剑", 阴阳斩龙剑);
  t.insert_or_assign("青云剑", 青云剑);
  t.insert_or_assign("血海魔童", 血海魔童);
  t.insert_or_assign("地煞葫芦", 地煞葫芦);
  t.insert_or_assign("宣花葫芦", 宣花葫芦);
}

}  // namespace vk
