// Magic treasures: the item of equipment position 3 floats behind its hero and acts on its key.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/assets.h"

namespace vk {

struct Game;
struct StatusHooks;
struct HeroDrawHooks;

// `法宝`: once per frame for every hero, from the hero's update: moves and draws the treasure of
// player `player`, whose hero is unit `l`, and runs the two treasures that act on their own.
void 法宝(Game& g, int player, std::int64_t l);
// `用法宝`: the treasure key of hero unit `l`.  No status blocks it; a treasure away on its
// recharge does nothing.
void 用法宝(Game& g, std::int64_t l);

// Whether the treasure of that name does anything on its key (the others only float and add
// their stats).
bool treasure_acts(std::string_view name);

// The statuses the treasures give that act every frame ("玄风", "混元"), and the fan drawn
// beside a hero under "玄风".
void add_treasure_status_hooks(StatusHooks& h);
void add_treasure_draw_hooks(HeroDrawHooks& h);

// Fixed times of the treasures' markers and gifts, in frames.
inline constexpr std::int64_t kTreasureMarkerFrames = 1800;  // "莲花", "地魁", "药王"
inline constexpr std::int64_t k玄风Frames = 300;             // ten whirlwinds
inline constexpr std::int64_t k神行Frames = 600;
inline constexpr std::int64_t k玉箫SleepFrames = 180;  // the "眠" of "镇魂玉箫"

}  // namespace vk
