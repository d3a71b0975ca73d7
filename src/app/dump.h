// The state dump of --dump: the game state at the end of a frame, as JSON.
#pragma once

#include <nlohmann/json.hpp>

namespace vk {

struct Game;

nlohmann::json dump_state(Game& g);

}  // namespace vk
