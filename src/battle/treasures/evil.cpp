// The three evil stones: each dresses the hero in its evil costume and strengthens its blows
// ("流邪" and "渊邪") or its hide ("沙邪"); "渊邪" takes half the hero's life for it.
#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/treasures/family.h"
#include "battle/units.h"
#include "shell/feedback.h"

namespace vk {

namespace {

void evil(TreasureUse& use, std::string_view status, std::int64_t frames) {
  add_status(use.hero(), status, frames);
  add_status(use.hero(), "邪气", frames);
  treasure_picture(use, use.name, 20);
  quake(use.g, 5);
}

std::int64_t 流邪(TreasureUse& use) {
  evil(use, "流邪", 500);
  return 1000;
}

std::int64_t 沙邪(TreasureUse& use) {
  evil(use, "沙邪", 300);
  return 400;
}

// The price is half the hero's life, but a treasure never kills its own user: at 1 life the
// hero keeps its 1.
std::int64_t 渊邪(TreasureUse& use) {
  evil(use, "渊邪", 1800);
  Unit& h = use.hero();
  const std::int64_t left = std::max<std::int64_t>(1, fdiv(h.hp, 2));
  const std::int64_t lost = std::max<std::int64_t>(0, h.hp - left);
  h.hp = std::min(h.hp, left);
  加数值(use.g, h.height, h.x, "紫", std::to_string(lost));
  return 100;
}

}  // namespace

void add_evil_treasures(TreasureTable& t) {
  t.insert_or_assign("流邪", 流邪);
  t.insert_or_assign("沙邪", 沙邪);
  t.insert_or_assign("渊邪", 渊邪);
}

}  // namespace vk
