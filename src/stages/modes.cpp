/*
 * Recomputes all four mode flags from the heroes' bags on each call, so a flag drops once its
 * marker has left them.
 */
#include "stages/modes.h"

#include <algorithm>

#include "data/item_types.h"
#include "shell/session.h"

namespace vk {

namespace {

bool any_bag_holds(const Session& s, std::string_view marker) {
  return std::any_of(s.玩家.begin(), s.玩家.end(), [&](const HeroRecord& h) {
    return std::any_of(h.bag.begin(), h.bag.end(),
                       [&](const Item& it) { return it.item_name == marker; });
  });
}

}  // namespace

void derive_mode_flags(Session& s) {
  s.极难模式 = any_bag_holds(s, data::k黑衣诅咒);
  s.无伤模式 = any_bag_holds(s, data::k黑衣人的丝袜);
  s.噩梦模式 = any_bag_holds(s, data::k通天诅咒);
  s.速通模式 = std::any_of(s.玩家.begin(), s.玩家.end(), [](const HeroRecord& h) {
    // The empty test must come first, since front() on an empty bag is undefined; boots in a later
    // slot don't count.
    return !h.bag.empty() && h.bag.front().item_name == data::k通天之靴;
  });
}

}  // namespace vk
