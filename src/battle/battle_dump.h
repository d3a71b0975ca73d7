// The battle's share of the state dump: the hero records, and the battle while one runs.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vk {

struct Game;

// Adds "players" (the hero records) and, while a battle runs, "battle".
void add_battle_dump(const Game& g, nlohmann::json& j);

}  // namespace vk
