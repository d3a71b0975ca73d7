#include "battle/quick_battle.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/game.h"
#include "app/numbers.h"
#include "battle/rewards.h"
#include "data/hero_tables.h"
#include "data/item_catalogue.h"
#include "data/item_names.h"
#include "data/item_types.h"
#include "data/loot_table.h"
#include "data/pet_lines.h"
#include "data/stage_table.h"
#include "data/startup_tables.h"
#include "data/wave_table.h"
#include "progression/bag_options.h"
#include "progression/hero_stats.h"
#include "progression/items.h"
#include "progression/names.h"
#include "stages/boss_phases.h"
#include "stages/modes.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"

namespace vk {

namespace {

// The largest LIFE --spawn takes: the modes multiply a life by up to six and a boss's later
// phases double it again, which must stay far inside 64 bits.
constexpr std::int64_t kMaxSpawnLife = 1'000'000'000'000'000;
// --spawn's X lies within this distance of 0: a stage is at most a few dozen screens long.
constexpr double kMaxSpawnDistance = 1'000'000;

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

// The world the battle is set up in; empty for a name that is no stage, door destination,
// transfer area or pagoda floor.
std::optional<int> battle_world(const Options& o) {
  return destination_world(o.battle_stage, o.world);
}

// A monster or boss made as the waves make it: a boss through `造boss` with its first statuses
// and size, a monster through `造怪` with its kind's size, both from the wave tables where the
// kind is listed.  A given life is set exactly after making, on every copy made.
// The later phase of a boss is reached as in a fight: its first phase is made, then brought
// down as many times as it takes.
struct LaterPhase {
  std::string_view kind, first;
  int deaths;
};
constexpr LaterPhase kLaterPhases[] = {
    {"牛魔王·贰", "牛魔王·壹", 1}, {"牛魔王·叁", "牛魔王·壹", 2}, {"凤凰蛋", "鹏魔王", 1},
    {"转轮王·贰", "转轮王·壹", 1}, {"转轮王·叁", "转轮王·壹", 2}, {"邪·哮天犬", "哮天犬", 1},
    {"邪·二郎神", "二郎神", 1},    {"通天教主", "黑衣人", 1},     {"Pellimo·解", "Pellimo·困", 1}};

void spawn_by_makers(Game& g, const SpawnChoice& c);

bool spawn_later_phase(Game& g, const SpawnChoice& c) {
  for (const LaterPhase& p : kLaterPhases) {
    if (c.kind != p.kind) continue;
    auto& units = g.battle.单位;
    const std::size_t first = units.size();
    spawn_by_makers(g, {std::string(p.first), c.x, 1000, false});
    for (std::size_t i = first; i < units.size(); ++i) {
      for (int d = 0; d < p.deaths; ++d) {
        auto l = static_cast<std::int64_t>(i);
        units[i].hp = 0;
        if (!boss_phase_on_death(g, l)) break;
        const KindValues v = xsandsh(g, l);
        units[i].walk_speed = v.walk_speed;
        units[i].hit_damage = v.hit_damage;
      }
      if (c.life_given) units[i].hp = units[i].max_hp = c.life;
      if (c.full > 0) units[i].max_hp = c.full;
    }
    return true;
  }
  return false;
}

void spawn_by_makers(Game& g, const SpawnChoice& c) {
  if (spawn_later_phase(g, c)) return;
  const data::SpawnGroup* listed = data::listed_group(c.kind);
  const std::int64_t life = c.life_given ? c.life : (listed ? listed->life : c.life);
  auto& units = g.battle.单位;
  const std::size_t first = units.size();
  if (listed && listed->boss) {
    StatusList statuses;
    for (const auto& st : listed->statuses) {
      statuses.push_back(
          {std::string(st.name), st.lo == st.hi ? st.lo : g.randint(st.lo, st.hi), {}, 0});
    }
    造boss(g, statuses, c.x, life, 0, c.kind, 0, listed->size);
  } else {
    const std::int64_t size = listed && listed->size > 0 ? listed->size : data::kind_size(c.kind);
    造怪(g, 1, c.x, life, 0, c.kind, 0, size);
  }
  if (!c.life_given) return;
  for (std::size_t i = first; i < units.size(); ++i) {
    units[i].hp = units[i].max_hp = c.life;
    // A monster already worn down: what is left of a larger full life.
    if (c.full > 0) units[i].max_hp = c.full;
  }
}

// An item of the item table, else a clear refusal naming the option.
const data::ItemFacts* known_item(std::string_view name, const std::string& option) {
  const data::ItemFacts* f = name.empty() ? nullptr : data::find_item(name);
  if (!f) {
    throw BattleOptionError{option + ": no item named '" + std::string(name) +
                            "' in the item table"};
  }
  return f;
}

// An item of the item table that has an equipment position.
const data::ItemFacts* wearable(const std::string& name, const std::string& option) {
  const data::ItemFacts* f = known_item(name, option);
  if (equipment_position(f->type) < 0) {
    throw BattleOptionError{option + ": '" + name + "' is carried, never worn"};
  }
  return f;
}

// The item a battle option gives: the table's type, world and wearer; a pet comes fresh, at
// level 1 with a name of its own; --equip adds the numbers a drop of the item is made with, or
// those given with it.
Item option_item(Game& g, const ItemChoice& c) {
  const data::ItemFacts* f = data::find_item(c.name);
  if (f->type == data::kTypePet) {
    return make_pet(c.name, f->world, 取name(g, static_cast<int>(g.randint(2, 3))));
  }
  Item it;
  if (c.made) {
    it = *c.made;
  } else if (const data::LootItem* li = c.with_stats ? data::loot_item_named(c.name) : nullptr) {
    it = make_loot_item(g, *li);
  }
  it.item_name = c.name;
  it.slot = f->type;
  it.world = f->world;
  it.owner_hero = std::string(f->owner);
  return it;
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
    const bool ok = !c.kind.empty() && parts.size() >= 2 && parts.size() <= 4 &&
                    parse_number(parts[1], c.x) && std::fabs(c.x) <= kMaxSpawnDistance &&
                    (parts.size() == 2 ||
                     (parse_number(parts[2], c.life) && c.life >= 1 && c.life <= kMaxSpawnLife)) &&
                    (parts.size() < 4 || (parse_number(parts[3], c.full) && c.full >= c.life &&
                                          c.full <= kMaxSpawnLife));
    c.life_given = parts.size() >= 3;
    if (!ok) {
      throw BattleOptionError{
          "--spawn wants KIND:X[:LIFE[:MAXLIFE]] with X a number from -1000000 to 1000000, "
          "LIFE a whole number from 1 to " +
          std::to_string(kMaxSpawnLife) + " and MAXLIFE one from LIFE to " +
          std::to_string(kMaxSpawnLife) + ", got '" + given + "'"};
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<ItemChoice> parse_items(const Options& o) {
  std::vector<ItemChoice> out;
  for (const auto& given : o.wear) {
    wearable(given, "--wear");
    out.push_back({given, 1, true, 0, false, std::nullopt});
  }
  const auto heroes = parse_heroes(o);
  for (const auto& e : o.equip) {
    // ITEM alone has the numbers of a drop; ITEM:LIFE:MANA:... the numbers given, as a crafted
    // or refined piece has them.
    const std::string name = e.item.substr(0, e.item.find(':'));
    const data::ItemFacts* f = wearable(name, "--equip");
    const std::string& hero = heroes.at(e.hero).hero;
    if (!f->owner.empty() && f->owner != hero) {
      throw BattleOptionError{"--equip: '" + name + "' is worn only by " + std::string(f->owner) +
                              ", not by " + hero};
    }
    ItemChoice c{name, 1, true, e.hero, true, std::nullopt};
    if (name.size() != e.item.size()) c.made = parse_bag_item(e.item, "--equip");
    out.push_back(std::move(c));
  }
  // Mode markers ride in the bag too.
  std::int64_t in_bag = o.mode == "normal" ? 0 : 1;
  for (const auto& given : o.carry) {
    const auto parts = split(given);
    ItemChoice c;
    c.name = std::string(parts[0]);
    known_item(c.name, "--carry");
    if (parts.size() > 2 ||
        (parts.size() == 2 && (!parse_number(parts[1], c.count) || c.count < 1))) {
      throw BattleOptionError{"--carry wants ITEM[:COUNT] with COUNT a whole number from 1, got '" +
                              given + "'"};
    }
    in_bag += c.count;
    if (in_bag > kBagLimit) {
      throw BattleOptionError{"--carry: a bag holds at most " + std::to_string(kBagLimit) +
                              " items"};
    }
    out.push_back(std::move(c));
  }
  return out;
}

namespace {

// --pet KIND[:LEVEL]: the kind and level checked; the hero it goes to comes with it.
struct PetOption {
  std::size_t hero = 0;
  std::string kind;
  std::int64_t level = 1;
};

std::vector<PetOption> parse_pets(const Options& o) {
  std::vector<PetOption> out;
  for (const auto& given : o.pets) {
    const auto parts = split(given.value);
    PetOption p;
    p.hero = given.hero;
    p.kind = std::string(parts[0]);
    bool known = false;
    for (const auto k : data::k宠物) known = known || k == p.kind;
    if (!known) {
      throw BattleOptionError{"--pet: '" + p.kind +
                              "' is no pet (龟布, 虎丸, 雀蛋, 龙仔, 雪球, 火丸, 白骨, 鲨鱼 and "
                              "the forms they grow into)"};
    }
    if (parts.size() > 2 || (parts.size() == 2 && (!parse_number(parts[1], p.level) ||
                                                   p.level < 1 || p.level > data::kPetLevelCap))) {
      throw BattleOptionError{"--pet wants KIND[:LEVEL] with LEVEL from 1 to " +
                              std::to_string(data::kPetLevelCap) + ", got '" + given.value + "'"};
    }
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

void check_battle_options(const Options& o) {
  if (o.battle_stage.empty()) return;
  if (!battle_world(o)) {
    throw BattleOptionError{"--battle: unknown stage or place '" + o.battle_stage +
                            "' (a stage, a place behind a door, or 玲珑宝塔:FLOOR)"};
  }
  check_bag_options(o, parse_heroes(o).size());
  parse_spawns(o);
  const auto items = parse_items(o);
  // The duel wants two heroes, and nightmare mode keeps only one on the field.
  const bool nightmare = o.mode == "nightmare" ||
                         std::any_of(items.begin(), items.end(),
                                     [](const ItemChoice& c) { return c.name == data::k通天诅咒; });
  if (o.battle_stage == "竞技场" && (parse_heroes(o).size() < 2 || nightmare)) {
    throw BattleOptionError{
        "--battle 竞技场 is a duel: it wants two heroes (--hero twice) and no nightmare mode"};
  }
  parse_pets(o);
}

BattleOutcome run_quick_battle(Game& g) {
  prepare_quick_battle(g);
  return run_battle(g);
}

void prepare_quick_battle(Game& g) {
  const Options& o = g.opts;
  check_battle_options(o);
  const int world = *battle_world(o);
  const auto spawns = parse_spawns(o);

  Session& s = g.session;
  s.极难模式 = o.mode == "hard";
  s.无伤模式 = o.mode == "nodamage";
  s.噩梦模式 = o.mode == "nightmare";
  s.速通模式 = o.mode == "speedrun";
  s.玩家.clear();
  for (const auto& c : parse_heroes(o)) {
    HeroRecord r = new_hero(c.hero, c.level);
    if (o.all_skills) {
      const auto& row = data::k技名[static_cast<std::size_t>(data::hero_index(c.hero))];
      for (std::size_t k = 0; k < row.size(); ++k) r.skills[k] = std::string(row[k]);
    }
    // Heroes of a mode carry its marker, as hero creation gives it.
    if (s.极难模式) r.bag.push_back(marker_item(data::k黑衣诅咒));
    if (s.速通模式) r.bag.push_back(marker_item(data::k通天之靴));
    if (s.噩梦模式) r.bag.push_back(marker_item(data::k通天诅咒));
    if (s.无伤模式) r.bag.push_back(marker_item(data::k黑衣人的丝袜));
    s.玩家.push_back(std::move(r));
  }
  fill_battle_bags(g);
  s.大关 = world;
  // What --wear, --carry and --equip give the heroes.
  for (const auto& c : parse_items(o)) {
    const data::ItemFacts* f = data::find_item(c.name);
    for (std::int64_t k = 0; k < c.count; ++k) {
      Item it = option_item(g, c);
      HeroRecord& r = s.玩家.at(c.hero);
      if (c.wear) {
        r.equipment[static_cast<std::size_t>(equipment_position(f->type))] = std::move(it);
      } else {
        r.bag.push_back(std::move(it));
      }
    }
  }
  for (const auto& p : parse_pets(o)) {
    if (p.hero >= s.玩家.size()) continue;
    Item pet = make_pet(p.kind, world, 取name(g, static_cast<int>(g.randint(2, 3))));
    pet.pet_level() = p.level;
    s.玩家[p.hero].equipment[data::kPosPet] = std::move(pet);
  }

  // The mode is the save's: its flags come from the markers the bags now hold, so a marker
  // carried with --carry switches its mode on beside the one --mode gave.
  derive_mode_flags(s);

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
  if (!set_up_destination(g, o.battle_stage, world)) {
    throw BattleOptionError{"--battle: '" + o.battle_stage + "' cannot be set up in this mode"};
  }
  for (const auto& c : spawns) spawn_by_makers(g, c);
}

}  // namespace vk
