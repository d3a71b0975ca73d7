// Treasures that restore and shield their hero: the healing gourd, the jade bottle, the lotus,
// the flower basket, the withered-leaf spirit and the pearl parasol.
#include <algorithm>

#include "app/game.h"
#include "battle/treasures.h"
#include "battle/treasures/family.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "shell/feedback.h"

namespace vk {

namespace {

// "药王葫芦": the first use fills the hero's life; within its marker's time the gourd is
// withered and heals nothing.
std::int64_t 药王葫芦(TreasureUse& use) {
  Unit& h = use.hero();
  if (has_status(h, "药王")) {
    treasure_picture(use, "药王葫芦枯", 20);
  } else {
    treasure_picture(use, "药王葫芦", 20);
    const std::int64_t gain = std::max<std::int64_t>(0, h.max_hp - h.hp);
    h.hp = std::max(h.hp, h.max_hp);
    加数值(use.g, h.height, h.x, "绿", std::to_string(gain));
  }
  add_status(use.hero(), "药王", kTreasureMarkerFrames);
  return 63;
}

// "家传玉瓶": mana flows back until the next wave; a second use in the same wave is spent.
std::int64_t 家传玉瓶(TreasureUse& use) {
  Unit& h = use.hero();
  if (has_status(h, "禁瓶")) {
    treasure_picture(use, "家传玉瓶灰", 20);
    return 63;
  }
  treasure_picture(use, "家传玉瓶", 20);
  add_status(h, "回蓝", 610);
  add_status(use.hero(), "禁瓶", 0);
  return 63;
}

// "慈心妙莲": the first use makes blows heal for a while.
std::int64_t 慈心妙莲(TreasureUse& use) {
  if (has_status(use.hero(), "莲花")) {
    treasure_picture(use, "慈心妙莲枯", 20);
  } else {
    add_status(use.hero(), "莲花护体", 200);
  }
  add_status(use.hero(), "莲花", kTreasureMarkerFrames);
  return 63;
}

// "地魁花篮": the first use leaves the basket feeding every hero.
std::int64_t 地魁花篮(TreasureUse& use) {
  if (has_status(use.hero(), "地魁")) {
    treasure_picture(use, "地魁花篮枯", 20);
  } else {
    treasure_picture(use, "地魁花篮", 540);
  }
  add_status(use.hero(), "地魁", kTreasureMarkerFrames);
  return 63;
}

std::int64_t 枯叶灵(TreasureUse& use) {
  add_status(use.hero(), "枯叶", 450);
  return 900;
}

// "混元珍珠伞": a shield and super armour.
std::int64_t 混元珍珠伞(TreasureUse& use) {
  add_status(use.hero(), "混元", 200);
  add_status(use.hero(), "霸体", 200);
  return 600;
}

}  // namespace

void add_restoring_treasures(TreasureTable& t) {
  t.insert_or_assign("药王葫芦", 药王葫芦);
  t.insert_or_assign("家传玉瓶", 家传玉瓶);
  t.insert_or_assign("慈心妙莲", 慈心妙莲);
  t.insert_or_assign("地魁花篮", 地魁花篮);
  t.insert_or_assign("枯叶灵", 枯叶灵);
  t.insert_or_assign("混元珍珠伞", 混元珍珠伞);
}

}  // namespace vk
