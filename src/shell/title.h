// The title screen.
#pragma once

namespace vk {

struct Game;

// Runs the title; returns only when the game is over.
void title_loop(Game& g);

}  // namespace vk
