/*
 * Turns the live game state into a JSON tree by reading it, changing nothing in the game. The hero
 * records are written on each call, and the battle part is added only while a battle runs. That
 * part is built list by list from the shared battle state, with small helpers for values that
 * recur or need a choice: status lists, extras, the open screen and the nightmare heroes. Small
 * records such as effects or corpses become arrays whose meaning lies in position, while units,
 * players, loot and orbs become objects with named fields.
 */
#include "battle/battle_dump.h"

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "data/item_types.h"
#include "save/backup.h"

namespace vk {

namespace {

using nlohmann::json;

// Tries each alternative in turn so the stored type survives: a whole number stays an integer in
// the dump and is not turned into a double. The last line takes what is left to be a string;
// std::get would throw on another alternative.
json extra_json(const Extra& e) {
  if (const auto* i = std::get_if<std::int64_t>(&e)) return *i;
  if (const auto* d = std::get_if<double>(&e)) return *d;
  return std::get<std::string>(e);
}

// Extras follow the name and frame count in the same flat array, so a status "s" with 16 frames
// and extras 5 and -7 becomes ["s", 16, 5, -7].
json statuses_json(const StatusList& list) {
  json out = json::array();
  for (const auto& s : list) {
    json entry = json::array({s.name, s.frames});
    for (const auto& e : s.extras) entry.push_back(extra_json(e));
    out.push_back(std::move(entry));
  }
  return out;
}

// The screen open over the battle, where its cursor stands and what it shows.
json screen_json(const ScreenState& s) {
  // With no screen open the result is null, so the "screen" key is still present in the dump.
  if (s.open.empty()) return nullptr;
  json j = {{"name", s.open}};
  // Just the open screen's own state is written, since the others' cursors mean nothing while
  // closed. A name without a branch here yields "name" alone.
  if (s.open == "bag") {
    j["player"] = s.bag.player;
    j["cursor"] = s.bag.cursor;
    j["furnace_open"] = s.bag.furnace_open;
    j["release"] = json::array({s.bag.release_cell, s.bag.release_frames});
  } else if (s.open == "skills") {
    j["player"] = s.skills.player;
    j["cursor"] = s.skills.cursor;
    j["scroll"] = s.skills.scroll;
    // Binding is tested first, so it wins when the talents flag is set as well.
    j["view"] = s.skills.binding ? "binding" : (s.skills.talents ? "talents" : "skills");
  } else if (s.open == "settings") {
    j["cursor"] = s.settings.cursor;
  }
  return j;
}

// Nightmare mode: the stored copies of both heroes and which one is on the field.
json nightmare_json(const Battle& b) {
  json stored = json::array();
  for (const auto& u : b.噩梦人) {
    stored.push_back({{"side", u.side},
                      {"name", u.name},
                      {"hp", u.hp},
                      {"mp", u.mp},
                      {"max_hp", u.max_hp},
                      {"statuses", statuses_json(u.statuses)}});
  }
  return {{"on_field", b.噩梦人号}, {"stored", std::move(stored)}};
}

// Lists start as json::array(), not as a default json value, so an empty one is dumped as []
// rather than null.
json battle_json(const Game& g) {
  const Battle& b = g.battle;
  json units = json::array();
  // List order is kept: a unit's position here is the index the battle functions take for it.
  for (const auto& u : b.单位) {
    units.push_back({{"side", u.side},
                     {"name", u.name},
                     {"height", u.height},
                     {"x", u.x},
                     {"hp", u.hp},
                     {"max_hp", u.max_hp},
                     {"mp", u.mp},
                     {"max_mp", u.max_mp},
                     {"attack", u.attack},
                     {"defense", u.defense},
                     {"crit", u.crit},
                     {"hp_regen", u.hp_regen},
                     {"mp_regen", u.mp_regen},
                     {"facing", u.facing},
                     {"vx", u.vx},
                     {"vy", u.vy},
                     {"statuses", statuses_json(u.statuses)}});
  }
  json players = json::array();
  for (const auto& p : b.玩) {
    players.push_back({{"attack_timer", p.attack_timer},
                       {"musou_gauge", p.musou_gauge},
                       {"musou_active", p.musou_active},
                       {"jump_count", p.jump_count},
                       {"flip_frame", p.flip_frame}});
  }
  // The bag screen's furnace belongs to the player whose bag it shows.
  const BagScreenState& bag = b.screens.bag;
  // Runs over the array just built, whose positions match b.玩. With the bag open for player 1,
  // players[1] gets the furnace items and players[0] gets []; with the bag closed both get [].
  for (std::size_t p = 0; p < players.size(); ++p) {
    json furnace = json::array();
    if (b.screens.open == "bag" && bag.player == static_cast<int>(p)) {
      for (const auto& it : bag.furnace) furnace.push_back(item_json(it));
    }
    players[p]["furnace"] = std::move(furnace);
  }
  json effects = json::array();
  for (const auto& e : b.ufo) {
    // Seven fixed fields come first, so extras start at position 7. A new field put before them
    // would shift what readers find there.
    json fields = json::array({e.height, e.x, e.kind, e.dir, e.owner, e.life, e.speed});
    for (const auto& x : e.extras) fields.push_back(extra_json(x));
    effects.push_back(std::move(fields));
  }
  // Loot by kind: food carries only its name, an item (or a pet) its whole record.
  json loot = json::array();
  for (const auto& d : b.dlw) {
    // The food flag is tested before the slot, so the slot decides only between pet and item.
    json entry = {{"kind", d.food ? "food" : (d.item.slot == data::kTypePet ? "pet" : "item")},
                  {"height", d.height},
                  {"x", d.x},
                  {"pickup_delay", d.pickup_delay}};
    if (d.food) {
      entry["name"] = d.item.item_name;
    } else {
      entry["item"] = item_json(d.item);
    }
    loot.push_back(std::move(entry));
  }
  json orbs = json::array();
  for (const auto& o : b.jyq) {
    orbs.push_back({{"height", o.height},
                    {"x", o.x},
                    {"souls", o.souls},
                    {"player", o.player},
                    {"delay", o.delay},
                    {"kind", o.kind}});
  }
  json icons = json::array();
  // Vertical values come before horizontal ones, for position and speed alike.
  for (const auto& p : b.捡) icons.push_back(json::array({p.y, p.x, p.name, p.vy, p.vx}));
  json bosses = json::array();
  for (const auto& e : b.boss) bosses.push_back(json::array({e.name, e.index}));
  json numbers = json::array();
  for (const auto& n : b.数值) {
    numbers.push_back(json::array({n.height, n.x, n.text, n.shown, n.colour, n.life, n.vy}));
  }
  json corpses = json::array();
  for (const auto& c : b.st) {
    corpses.push_back(
        json::array({c.height, c.x, c.name, c.facing, c.turn, c.turn_timer, c.vy, c.vx, c.size}));
  }
  json platforms = json::array();
  for (const auto& p : b.pt) {
    platforms.push_back(json::array({p.height, p.x, p.image, p.width, p.dir, p.extra}));
  }
  json doors = json::array();
  for (const auto& d : b.隐藏) {
    // Both ranges are low then high, and both ends count as inside when W is pressed at a door.
    doors.push_back(json::array({json::array({d.height_low, d.height_high}),
                                 json::array({d.x_low, d.x_high}), d.destination}));
  }
  // The lists are moved in, so they must be complete by now and not be used afterwards; the
  // furnaces, for example, have to be filled in above.
  json out = {{"stage", g.session.去},
              {"shijian", b.shijian},
              {"wave_state", json::array({b.波.current_screen, b.波.waves_left})},
              {"camera", json::array({b.zsj.offset, b.zsj.x})},
              {"dbb", b.dbb},
              {"units", std::move(units)},
              {"players", std::move(players)},
              {"effects", std::move(effects)},
              {"loot", std::move(loot)},
              {"bosses", std::move(bosses)},
              {"numbers", std::move(numbers)},
              {"corpses", std::move(corpses)},
              {"hit_shake", b.打击感},
              {"quake", b.地震},
              {"orbs", std::move(orbs)},
              {"pickup_icons", std::move(icons)},
              {"screen", screen_json(b.screens)},
              {"nightmare", nightmare_json(b)}};
  // Adding keys later does not affect the output order, as nlohmann::json keeps object keys sorted
  // by default.
  out["platforms"] = std::move(platforms);
  out["doors"] = std::move(doors);
  out["wave_code"] = b.wave_code;
  out["spawn_done"] = b.刷完;
  out["stage_images"] = b.ditu_names;
  out["backdrop"] = {{"name", b.backdrop_name}, {"static", b.backdrop_static}};
  // Same value as "dbb" above under a second key; keep the two in step.
  out["floor_line"] = b.dbb;
  out["boat_visits"] = b.八仙_visits;
  out["world"] = g.session.大关;
  out["flags"] = {{"竞技场", b.flags.竞技场},
                  {"天王殿", b.flags.天王殿},
                  {"玲珑宝塔", b.flags.玲珑宝塔},
                  {"九重天", b.flags.九重天},
                  {"八仙", b.flags.八仙}};
  return out;
}

}  // namespace

// Sets its own keys and leaves others in `j` alone. `j` must be an object or null, because
// indexing another kind of value by name throws.
void add_battle_dump(const Game& g, json& j) {
  // The records in play, shown as the slots of the outer loop show theirs.
  json players = json::array();
  for (const auto& r : g.session.玩家) players.push_back(hero_json(r));
  j["players"] = std::move(players);
  // The flag is held by run_battle for its whole duration, fade-out included. Otherwise the
  // "battle" key is not added at all, rather than being null.
  if (g.battle.running) j["battle"] = battle_json(g);
}

}  // namespace vk
