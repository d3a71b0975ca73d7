/*
 * Builds one JSON object from the live Game: run counters, tip, settings and generator state
 * first, then two helpers add the outer loop and the battle to it.
 */
#include "app/dump.h"

#include "app/game.h"
#include "battle/battle_dump.h"
#include "shell/map.h"

namespace vk {

namespace {

nlohmann::json settings_json(const Settings& s) {
  nlohmann::json j = nlohmann::json::object();
  // Values arrive as text and all become integers; the flags below then turn boolean, 1 into true.
  for (const auto& [name, value] : settings_pairs(s)) j[name] = std::stoll(value);
  for (const char* flag :
       {"music", "打击音效", "数值显示", "受击变红", "UI抖动", "受击特效显示", "别抖", "尸体"}) {
    j[flag] = j[flag].get<long long>() != 0;
  }
  j["guanqia"] = s.guanqia;
  j["二点七"] = s.二点七;
  j["三点一"] = s.三点一;
  return j;
}

}  // namespace

nlohmann::json dump_state(Game& g) {
  nlohmann::json j;
  j["frame"] = g.run.frame;
  j["loop"] = g.run.loop;
  j["tip"] = {{"text", g.fb.tip.text}, {"frames", g.fb.tip.frames}};
  j["settings"] = settings_json(g.settings);
  j["seed"] = g.rng.seed();
  j["rng_draws"] = g.rng.draws();
  add_outer_loop_dump(g, j);
  add_battle_dump(g, j);
  return j;
}

}  // namespace vk
