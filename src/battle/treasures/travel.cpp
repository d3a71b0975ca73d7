// Treasures of speed and flight: the fish drum of swift walking, the whirlwind fan and the
// ancient sword that carries its hero as a flying platform.
#include "app/game.h"
#include "battle/treasures.h"
#include "battle/treasures/family.h"
#include "battle/units.h"
#include "shell/settings.h"

namespace vk {

namespace {

std::int64_t 神行渔鼓(TreasureUse& use) {
  treasure_picture(use, "神行渔鼓", 20);
  add_status(use.hero(), "神行", k神行Frames);
  return 63;
}

// "玄风棕扇": the hero sends out a whirlwind every 30th frame while "玄风" lasts.
std::int64_t 玄风棕扇(TreasureUse& use) {
  add_status(use.hero(), "玄风", k玄风Frames);
  return 63;
}

// "天煞古剑": a flying sword to stand on enters from behind the hero, 120 above it.
std::int64_t 天煞古剑(TreasureUse& use) {
  treasure_picture(use, "天煞古剑", 1);
  const Unit& h = use.hero();
  const bool right = h.facing == 1;
  PlatformEntry p;
  p.height = h.height + 120;
  p.x = right ? view_left(use.g) - 120 : view_left(use.g) + k总宽;
  p.image = "御剑";
  p.width = 150;
  p.dir = right ? 1 : 0;
  p.extra = 6;
  use.g.battle.pt.push_back(std::move(p));
  return 120;
}

}  // namespace

void add_travel_treasures(TreasureTable& t) {
  t.insert_or_assign("神行渔鼓", 神行渔鼓);
  t.insert_or_assign("玄风棕扇", 玄风棕扇);
  t.insert_or_assign("天煞古剑", 天煞古剑);
}

}  // namespace vk
