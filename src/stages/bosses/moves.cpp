/*
 * Times the moves of bosses through status entries on the units and answers which hero a move can
 * reach. A step usually asks for the lock and a cooldown, starts the move by adding statuses, and
 * lets a later frame strike when the wind-up runs down. Units are named by their index in the
 * battle's list, and the hero comes from `target_hero`, with -1 for none.
 */
#include "stages/bosses/moves.h"

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "effects/monster_side/families.h"
#include "stages/monsters/moves.h"

namespace vk {

void add_statuses(Unit& u, std::initializer_list<Timed> list) {
  for (const Timed& t : list) add_status(u, t.name, t.frames);
}

bool casting(const Unit& u) {
  return has_status(u, "正在放");
}

bool move_ready(Unit& u, std::string_view cooldown, std::int64_t period) {
  if (has_status(u, cooldown)) return false;
  add_status(u, cooldown, period);
  return true;
}

bool strikes_now(const Unit& u, std::string_view status) {
  return shows(u, status, 1);
}

bool first_ready_move(Game& g, std::int64_t l, std::span<const BossMove> moves) {
  if (casting(unit_ref(g, l))) return false;
  for (const BossMove& m : moves) {
    // The cooldown is spent before `start` runs, and moves later in the list keep theirs. The unit
    // is looked up anew on each round.
    if (!move_ready(unit_ref(g, l), m.cooldown, m.period)) continue;
    m.start(g, l);
    return true;
  }
  return false;
}

bool every_frames(const Game& g, std::int64_t k) {
  // The test for k > 0 comes first and prevents a division by zero.
  return k > 0 && g.battle.shijian % k == 0;
}

double along(const Unit& u, double right, double left) {
  return u.facing == 1 ? right : left;
}

void add_boss_entry(Game& g, std::int64_t l) {
  g.battle.boss.push_back({unit_ref(g, l).name, l});
}

void change_form(Game& g, std::int64_t l, std::string_view name, double walk_speed,
                 std::int64_t hit_damage) {
  Unit& u = unit_ref(g, l);
  u.name = std::string(name);
  u.walk_speed = walk_speed;
  u.hit_damage = hit_damage;
}

std::int64_t nearest_in(const Game& g, std::int64_t l, Span span, double below, double above) {
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return -1;
  const Unit& h = g.battle.单位[static_cast<std::size_t>(t)];
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  // Only the hero chosen by `target_hero` is tested, so another one standing inside does not
  // count. With height 300, below 60 and above 120, heights of 240 and 420 are both outside.
  const bool inside = h.x >= span.left && h.x <= span.right && h.height > u.height - below &&
                      h.height < u.height + above;
  return inside ? t : -1;
}

std::int64_t nearest_within(const Game& g, std::int64_t l, double dx, double below, double above) {
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return -1;
  const Unit& h = g.battle.单位[static_cast<std::size_t>(t)];
  const Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
  const bool inside =
      jdz(h.x - u.x) < dx && h.height > u.height - below && h.height < u.height + above;
  return inside ? t : -1;
}

void effect_on_nearest_hero(Game& g, std::int64_t l, std::string_view kind, std::int64_t owner,
                            std::int64_t life, double speed) {
  const std::int64_t t = target_hero(g, l);
  if (t < 0) return;
  const Unit& h = unit_ref(g, t);
  add_effect(g, h.height, h.x, kind, unit_ref(g, l).facing, owner, life, speed);
}

void pull_heroes(Game& g, std::int64_t l) {
  const Unit& u = unit_ref(g, l);
  // The target point is copied before the loop, so all heroes are drawn to the same spot.
  const double height = u.height, x = u.x;
  for (Unit& h : g.battle.单位) {
    if (h.hero()) pull_toward(h, height, x);
  }
}

}  // namespace vk
