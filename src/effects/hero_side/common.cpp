/*
 * Finds who an effect entry strikes for, picks its nearest target, draws extra sprites and gathers
 * the families' registration into one call. A step asks for the owner first and, on -1, erases its
 * entry and returns Removed. Units and entries are both addressed by list index, so after an erase
 * an older index or reference may name something else.
 */
#include "effects/hero_side/common.h"

#include "app/game.h"
#include "battle/arith.h"
#include "effects/families.h"

namespace vk {

std::int64_t hero_owner(const Game& g, std::size_t l) {
  const std::int64_t owner = g.battle.ufo[l].owner;
  if (owner < 0 || owner >= unit_count(g)) return -1;
  return g.battle.单位[static_cast<std::size_t>(owner)].hero() ? owner : -1;
}

StepEnd remove_entry(Game& g, std::size_t l) {
  auto& ufo = g.battle.ufo;
  ufo.erase(ufo.begin() + static_cast<std::ptrdiff_t>(l));
  return StepEnd::Removed;
}

const Unit& unit_in_list(const Game& g, std::int64_t i) {
  return g.battle.单位[static_cast<std::size_t>(i)];
}

std::int64_t attack_of(const Game& g, std::int64_t owner) {
  return g.battle.单位[static_cast<std::size_t>(owner)].attack;
}

std::int64_t nearest_strikable(const Game& g, std::int64_t owner, double height, double x,
                               std::int64_t skip) {
  std::int64_t best = -1;
  double best_d = 0;
  for (std::int64_t i = 0; i < unit_count(g); ++i) {
    if (i == skip || !可攻(g, owner, i)) continue;
    const Unit& u = g.battle.单位[static_cast<std::size_t>(i)];
    const double d = jdz(u.height - height) + jdz(u.x - x);
    // The first candidate is taken whatever its distance, so the starting best_d of 0 is never
    // compared.
    if (best < 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

void draw_at(Game& g, std::string_view sprite_name, double sx, double sy, int flag, double angle) {
  const Image* img = find_sprite(g, sprite_name);
  if (!img || !*img) return;
  const Image pic = flag == 1 ? *img : 反(*img);
  if (angle == 0) {
    g.p().draw(pic, sx, sy);
    return;
  }
  // The angle changes sign with the mirroring, so a mirrored sprite turns as the mirror image of
  // the plain one.
  const Turned t = 转动(pic, flag == 1 ? angle : -angle, sx, sy);
  g.p().draw(t.image, t.rect.x, t.rect.y);
}

std::string_view mode_of(const Effect& e) {
  return e.extras.empty() ? std::string_view{} : extra_text(e.extras[0]);
}

// Every family of the hero side adds its kinds.
void add_hero_effect_steps(EffectSteps& s) {
  add_hero_bolt_steps(s);
  add_hero_blade_steps(s);
  add_hero_blast_steps(s);
  add_hero_pillar_steps(s);
  add_hero_homing_steps(s);
  add_hero_summon_steps(s);
  add_hero_phantom_steps(s);
}

}  // namespace vk
