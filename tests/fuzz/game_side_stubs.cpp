// The save storage file also holds the game's own start-up reading and writing, which need the
// running game (its tips, its name generator).  The import target never goes there: these stand
// in for the game's side only so that the file links, and stop the run if it is ever reached.
#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

struct Game;
class Rng;

void show_tip(Game&, std::string_view, std::int64_t) {
  __builtin_trap();
}
std::int64_t char_count(std::string_view) {
  __builtin_trap();
}
std::string 取name(Rng&, int) {
  __builtin_trap();
}

}  // namespace vk
