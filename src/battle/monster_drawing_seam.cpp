#include "app/game.h"
#include "battle/effect_seams.h"
#include "battle/units.h"

namespace vk {

// Until monster drawing arrives, a monster is drawn as its own sprite at its drawing position,
// mirrored when it faces left, and in its red copy while a blow's flash lasts.
void draw_monster(Game& g, std::int64_t l, double xx, double yy) {
  const Unit& u = g.battle.单位.at(static_cast<std::size_t>(l));
  const Image* img = find_sprite(g, u.name);
  if (!img) return;
  if (const int k = find_status(u, "变红");
      k >= 0 && u.statuses[static_cast<std::size_t>(k)].frames > 0) {
    if (const auto it = g.assets.红皮.find(u.name); it != g.assets.红皮.end()) img = &it->second;
  }
  const double shift = 30.0 * static_cast<double>(u.size - 1);
  const Image pic = u.facing == 1 ? *img : 反(*img);
  g.p().draw(pic, xx - shift, yy - 2 * shift);
}

}  // namespace vk
