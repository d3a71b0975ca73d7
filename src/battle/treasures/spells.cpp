// Treasures that cast on the monsters or leave a device standing: the frost mirror, the jade
// flute, the taiji diagram, the cloud clappers, the golden bell and the poison beast.
#include "app/game.h"
#include "battle/treasures.h"
#include "battle/treasures/family.h"
#include "battle/units.h"
#include "effects/effects.h"

namespace vk {

namespace {

// "白霜镜": the mirror's active period runs in the treasure's per-frame step.
std::int64_t 白霜镜(TreasureUse&) {
  return 600;
}

// "镇魂玉箫": every monster falls asleep.
std::int64_t 镇魂玉箫(TreasureUse& use) {
  treasure_picture(use, "镇魂玉箫", 20);
  to_every_monster(use.g, "眠", k玉箫SleepFrames);
  return 290;
}

// "太极八卦": the diagram guards the hero and dazes every monster.
std::int64_t 太极八卦(TreasureUse& use) {
  add_status(use.hero(), "太极", 60);
  add_status(use.hero(), "无敌", 60);
  const std::string_view picture = has_status(use.hero(), "不得生贰") ? "太极八卦灰" : "太极八卦";
  treasure_picture(use, picture, 200);
  quake(use.g, 5);
  to_every_monster(use.g, "晕", 200, picture);
  return 1000;
}

std::int64_t 云阳板(TreasureUse& use) {
  add_effect(use.g, use.t.height, use.t.x, "云阳板", use.d, -100, 540, 0.01);
  return 63;
}

std::int64_t 紫金铃铛(TreasureUse& use) {
  add_effect(use.g, use.t.height, use.t.x, "紫金铃铛", use.d, -100, 180, 0.01);
  return 290;
}

// "五毒兽": the beast wakes with a thunderstorm; it has no recharge, but cannot be woken again
// while it is awake.
std::int64_t 五毒兽(TreasureUse& use) {
  if (has_status(use.hero(), "五毒")) return 0;
  quake(use.g, 50);
  add_status(use.hero(), "五毒", 2000);
  use.t.height = 260;
  use.t.vy = 20;
  play(use.g, "水魔爆");
  add_effect(use.g, static_cast<double>(use.g.battle.dbb), use.t.x, "特电闪雷鸣", use.d, use.l, 150,
             0);
  return 0;
}

}  // namespace

void add_spell_treasures(TreasureTable& t) {
  t.insert_or_assign("白霜镜", 白霜镜);
  t.insert_or_assign("镇魂玉箫", 镇魂玉箫);
  t.insert_or_assign("太极八卦", 太极八卦);
  t.insert_or_assign("云阳板", 云阳板);
  t.insert_or_assign("紫金铃铛", 紫金铃铛);
  t.insert_or_assign("五毒兽", 五毒兽);
}

}  // namespace vk
