// The battle HUD and the small world objects that live only on screen: soul orbs, corpses,
// floating numbers, the speed-run timer, the players' panels, the boss bars and the pickup icons.
#pragma once

#include <cstdint>

namespace vk {

struct Game;
struct Unit;

// After the effect pass: soul orbs, corpses, floating numbers and the speed-run timer.
void move_world_objects(Game& g);

// The players' panels, the menu buttons and the boss bars.  The boss list is bound to its live
// bosses every frame, whether or not the HUD is drawn.
void draw_hud(Game& g);

// Binds every boss entry to a distinct live unit of its name (the k-th entry of a name to the
// k-th unit of that name on the monsters' side); entries left without a unit are dropped, a
// boss's life is held at its maximum, and bosses standing on each other are pushed apart.
// Called by draw_hud.
void rebind_bosses(Game& g);
// Two bosses within 30 of each other both ways: the righter one drifts right, the other left.
void nudge_apart(Unit& boss, Unit& prev);

// Icons flying from a picked-up item to the bag button.
void move_pickup_icons(Game& g);

// The vertical offset of a hopping icon for its counter (below 0 while it hops); the counter
// advances by one.
double icon_hop(std::int64_t& counter);

}  // namespace vk
