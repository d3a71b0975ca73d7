// Bosses that turn into their next phase instead of dying, and the bosses that answer every blow
// a hero lands on them.
#pragma once

#include <cstdint>
#include <string_view>

namespace vk {

struct Game;

// A hero's blow brought unit `l` to 0 life or below.  True when the unit lives on in its next
// phase (`l` then names it, should it have moved in the list); false when it dies, after what
// its death sets off.
bool boss_phase_on_death(Game& g, std::int64_t& l);

// What some bosses do on every blow a hero lands on unit `l`.
void boss_reaction_on_blow(Game& g, std::int64_t l);

// A phase that changes the scene of its stage: the stage picture (one window-sized tile), the
// backdrop and the tune (looped); an empty name keeps that part (stage_setup.cpp).
void change_scenery(Game& g, std::string_view ground_file, std::string_view backdrop_file,
                    std::string_view music_file);

}  // namespace vk
