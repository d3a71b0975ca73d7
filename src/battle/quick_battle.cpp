#include "battle/quick_battle.h"

#include <charconv>
#include <cmath>

#include "app/game.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "data/stage_table.h"
#include "progression/hero_stats.h"
#include "progression/items.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"

namespace vk {

namespace {

template <class T>
bool parse_number(std::string_view s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto colon = s.find(':', start);
    parts.push_back(s.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) return parts;
    start = colon + 1;
  }
}

const data::StageRow* stage_row(const Options& o) {
  return o.world ? data::find_stage(o.battle_stage, *o.world) : data::find_stage(o.battle_stage);
}

}  // namespace

std::vector<HeroChoice> parse_heroes(const Options& o) {
  std::vector<HeroChoice> out;
  for (const auto& given : o.heroes) {
    const auto parts = split(given);
    HeroChoice c;
    c.hero = std::string(parts[0]);
    if (data::hero_index(c.hero) < 0) {
      throw BattleOptionError{"--hero: unknown hero '" + c.hero +
                              "' (孙悟空, 唐三藏, 猪八戒, 沙悟净 or 小白龙)"};
    }
    if (parts.size() > 2 || (parts.size() == 2 && (!parse_number(parts[1], c.level) ||
                                                   c.level < 1 || c.level > data::kLevelCap))) {
      throw BattleOptionError{"--hero wants NAME[:LEVEL] with LEVEL from 1 to " +
                              std::to_string(data::kLevelCap) + ", got '" + given + "'"};
    }
    out.push_back(std::move(c));
  }
  if (out.empty()) out.push_back({"孙悟空", 1});
  return out;
}

std::vector<SpawnChoice> parse_spawns(const Options& o) {
  std::vector<SpawnChoice> out;
  for (const auto& given : o.spawns) {
    const auto parts = split(given);
    SpawnChoice c;
    c.kind = std::string(parts[0]);
    const bool ok = !c.kind.empty() && parts.size() >= 2 && parts.size() <= 3 &&
                    parse_number(parts[1], c.x) && std::isfinite(c.x) &&
                    (parts.size() == 2 || (parse_number(parts[2], c.life) && c.life >= 1));
    if (!ok) {
      throw BattleOptionError{
          "--spawn wants KIND:X[:LIFE] with X a number and LIFE a whole "
          "number from 1, got '" +
          given + "'"};
    }
    out.push_back(std::move(c));
  }
  return out;
}

void check_battle_options(const Options& o) {
  if (o.battle_stage.empty()) return;
  if (!stage_row(o)) throw BattleOptionError{"--battle: unknown stage '" + o.battle_stage + "'"};
  parse_heroes(o);
  parse_spawns(o);
}

BattleOutcome run_quick_battle(Game& g) {
  const Options& o = g.opts;
  check_battle_options(o);
  const data::StageRow* row = stage_row(o);
  const auto spawns = parse_spawns(o);

  Session& s = g.session;
  s.极难模式 = o.mode == "hard";
  s.无伤模式 = o.mode == "nodamage";
  s.噩梦模式 = o.mode == "nightmare";
  s.速通模式 = o.mode == "speedrun";
  s.玩家.clear();
  for (const auto& c : parse_heroes(o)) {
    HeroRecord r = new_hero(c.hero, c.level);
    // Heroes of a mode carry its marker, as hero creation gives it.
    if (s.极难模式) r.bag.push_back(marker_item(data::k黑衣诅咒));
    if (s.速通模式) r.bag.push_back(marker_item(data::k通天之靴));
    if (s.噩梦模式) r.bag.push_back(marker_item(data::k通天诅咒));
    if (s.无伤模式) r.bag.push_back(marker_item(data::k黑衣人的丝袜));
    s.玩家.push_back(std::move(r));
  }
  s.大关 = row->world;

  prefetch_startup_art(g);  // decoded on worker threads while the loads below take them
  load_fixed_assets(g);
  for (int slice = 1; slice <= 6; ++slice) 加载(g, slice);
  load_fades_and_plates(g);
  for (const auto& c : spawns) {
    if (!find_sprite(g, c.kind)) {
      throw BattleOptionError{"--spawn: no monster or picture named '" + c.kind + "'"};
    }
  }

  begin_frames(g);
  set_up_stage(g, std::string(row->name));
  for (const auto& c : spawns) 造怪(g, 1, c.x, c.life, 0, c.kind, 0, 1);
  return run_battle(g);
}

}  // namespace vk
