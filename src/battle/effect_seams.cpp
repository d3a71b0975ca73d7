#include "battle/effect_seams.h"

#include "app/game.h"

namespace vk {

// Seam: effects (tombstones included) are moved, aged and drawn by the effect pass.
void effect_pass(Game&) {}

// Seam: pets follow their heroes once the pet family exists.
void pet_upkeep(Game&, std::int64_t) {}

// Until monster drawing arrives, a monster is drawn as its own sprite at its drawing position,
// mirrored when it faces left.
void draw_monster(Game& g, std::int64_t l, double xx, double yy) {
  const Unit& u = g.battle.单位.at(static_cast<std::size_t>(l));
  const Image* img = find_sprite(g, u.name);
  if (!img) return;
  const double shift = 30.0 * static_cast<double>(u.size - 1);
  const Image pic = u.facing == 1 ? *img : 反(*img);
  g.p().draw(pic, xx - shift, yy - 2 * shift);
}

}  // namespace vk
