// Save storage as the start-up sees it: the key file is prepared before anything else, and the
// save slots are read once the art is loaded.
#pragma once

namespace vk {

struct Game;

// Start-up step 1: make sure the key file (and the save file) exist.
void prepare_save_storage(Game& g);
// Start-up step 5: read every save slot.
void read_save_slots(Game& g);

}  // namespace vk
