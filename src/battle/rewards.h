// Kill rewards and the pickup of loot lying on the stage.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/loot_table.h"
#include "progression/records.h"

namespace vk {

struct Game;
struct Unit;

// A hero's blow killed unit `target` (of the monsters' side): the kill pays out to the player of
// hero unit `killer` and the unit is removed from the list.
void kill_unit(Game& g, std::int64_t target, std::int64_t killer);

// The pickup of drops by hero unit `l` (every frame, from the hero's update).
void pick_up_loot(Game& g, std::int64_t l);

// The experience a kill of `monster` pays in the modes of the save.
std::int64_t kill_experience(const Game& g, std::string_view monster);
// How many times a kill by `killer` rolls a monster's loot rule.
std::int64_t loot_rolls(const Game& g, const Unit& killer);
// Roll number `roll` (from 0) of a loot rule: the item it makes, or nothing.
std::optional<Item> roll_loot(Game& g, const data::LootRule& rule, std::int64_t roll);

// Drops: an item (a pet is an item of its own type) or a food, lying at a world point.
void drop_item(Game& g, double height, double x, Item item);
void drop_food(Game& g, double height, double x, std::string_view food);

// One frame of a drop's fall: it comes to rest where a hero can stand to take it.
struct Loot;
void settle_loot(Game& g, Loot& d);

inline constexpr std::int64_t kPickupDelay = 30;
// Where a picked-up item's icon comes to rest: the bag button (screen pixels).
inline constexpr double kBagButtonY = 681, kBagButtonX = 605;

}  // namespace vk
