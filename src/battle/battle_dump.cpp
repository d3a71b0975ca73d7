#include "battle/battle_dump.h"

#include <nlohmann/json.hpp>

#include "app/game.h"
#include "save/backup.h"

namespace vk {

namespace {

using nlohmann::json;

json extra_json(const Extra& e) {
  if (const auto* i = std::get_if<std::int64_t>(&e)) return *i;
  if (const auto* d = std::get_if<double>(&e)) return *d;
  return std::get<std::string>(e);
}

json statuses_json(const StatusList& list) {
  json out = json::array();
  for (const auto& s : list) {
    json entry = json::array({s.name, s.frames});
    for (const auto& e : s.extras) entry.push_back(extra_json(e));
    out.push_back(std::move(entry));
  }
  return out;
}

json battle_json(const Game& g) {
  const Battle& b = g.battle;
  json units = json::array();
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
  json effects = json::array();
  for (const auto& e : b.ufo) {
    json fields = json::array({e.height, e.x, e.kind, e.dir, e.owner, e.life, e.speed});
    for (const auto& x : e.extras) fields.push_back(extra_json(x));
    effects.push_back(std::move(fields));
  }
  json loot = json::array();
  for (const auto& d : b.dlw) {
    loot.push_back(json::array(
        {d.height, d.x, d.food ? json(d.item.item_name) : item_json(d.item), d.pickup_delay}));
  }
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
    doors.push_back(json::array({json::array({d.height_low, d.height_high}),
                                 json::array({d.x_low, d.x_high}), d.destination}));
  }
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
              {"quake", b.地震}};
  out["platforms"] = std::move(platforms);
  out["doors"] = std::move(doors);
  out["wave_code"] = b.wave_code;
  out["spawn_done"] = b.刷完;
  out["stage_images"] = b.ditu_names;
  out["backdrop"] = {{"name", b.backdrop_name}, {"static", b.backdrop_static}};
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

void add_battle_dump(const Game& g, json& j) {
  // The records in play, shown as the slots of the outer loop show theirs.
  json players = json::array();
  for (const auto& r : g.session.玩家) players.push_back(hero_json(r));
  j["players"] = std::move(players);
  if (g.battle.running) j["battle"] = battle_json(g);
}

}  // namespace vk
