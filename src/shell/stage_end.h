// What the end of a battle means: back to the title, back to the map unchanged, a won stage that
// may open the next one, or a lost one with its defeat picture.
#pragma once

#include <string_view>

namespace vk {

struct Game;
struct BattleOutcome;

// A won stage: the world's frontier grows by one when the stage was the frontier stage (never
// onto the arena, never on the hidden side), and the saved progress takes the progress.
void award_win(Game& g, std::string_view stage);

// Runs the end of a battle.  Answers true when the game goes back to the title.
bool stage_end(Game& g, const BattleOutcome& out);

}  // namespace vk
