/*
 * Passes three open calls on to their screens, and exchanges the hero on the field with the one
 * stored for nightmare mode.
 */
#include "progression/screens.h"

#include "app/game.h"
#include "battle/units.h"
#include "progression/bag_screen.h"
#include "progression/settings_screen.h"
#include "progression/skill_screen.h"

namespace vk {

void open_bag_screen(Game& g) {
  open_bag(g);
}

void open_skill_screen(Game& g) {
  open_skills(g);
}

void open_settings_screen(Game& g) {
  open_settings(g);
}

void swap_nightmare_hero(Game& g) {
  Battle& b = g.battle;
  if (b.单位.empty() || !b.单位.front().hero()) return;
  auto& stored = b.噩梦人;
  Unit& out = b.单位.front();
  const int now = player_of(out);
  const int next = 1 - now;
  if (now < 0 || now > 1 || stored.size() < 2) return;
  // Slot 0 must hold side 1 and slot 1 side 2; otherwise nothing is swapped.
  if (stored[static_cast<std::size_t>(next)].side != next + 1) return;
  // Each hero keeps its own life, mana and statuses while it waits: copies, never shared.
  Unit in = stored[static_cast<std::size_t>(next)];
  // The newcomer takes over place, facing and speed, so the movement carries on unbroken.
  in.height = out.height;
  in.x = out.x;
  in.facing = out.facing;
  in.vx = out.vx;
  in.vy = out.vy;
  stored[static_cast<std::size_t>(now)] = out;
  out = std::move(in);
  b.噩梦人号 = next;
}

}  // namespace vk
