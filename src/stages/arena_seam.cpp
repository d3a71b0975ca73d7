#include "stages/arena.h"

namespace vk {

// Seam: the duel's set-up (fivefold life, the proxies, player 2 across the ring) comes with the
// game modes and the arena.  Until then the arena is a stage with its picture and no monsters.
void set_up_arena(Game&) {}

}  // namespace vk
