/*
 * Draws pet names from the surname and given-name tables, with every pick taken from one
 * generator, the caller's or the game's own.
 */
#include "progression/names.h"

#include "app/game.h"
#include "data/name_lists.h"

namespace vk {

std::string 取name(Rng& rng, int request) {
  std::string name(data::k姓[static_cast<std::size_t>(
      rng.randint(0, static_cast<std::int64_t>(data::k姓.size()) - 1))]);
  if (request == 1) return name;
  const int parts = rng.randint(1, 11) == 1 ? 2 : 1;
  for (int i = 0; i < parts; ++i) {
    const auto part = data::k名[static_cast<std::size_t>(
        rng.randint(0, static_cast<std::int64_t>(data::k名.size()) - 1))];
    // The part is drawn even when the name is already too long to take it.
    if (char_count(name) < 4) name += part;
  }
  return name;
}

std::string 取name(Game& g, int request) {
  return 取name(g.rng, request);
}

}  // namespace vk
