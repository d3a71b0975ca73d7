/*
 * Prepares the battle state for a stage, and for places that are reached from one. A stage is set
 * up in a strict order: the old lists are cleared, then flags, heroes, waves, doors, pictures,
 * traps and platforms are filled in from the data tables. A place given by name is first resolved
 * to a world, then reached by setting up where its way in starts and going through the door or
 * transfer. The world in the session must be right before a stage is set up, because the stage row
 * is looked up with it.
 */
#include "stages/stage_setup.h"

#include <algorithm>

#include "app/game.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "data/stage_layout.h"
#include "data/stage_table.h"
#include "data/startup_tables.h"
#include "effects/effects.h"
#include "progression/hero_stats.h"
#include "progression/items.h"
#include "stages/arena.h"
#include "stages/boss_phases.h"
#include "stages/transfers.h"

namespace vk {

namespace {

constexpr int kW = k总宽;
constexpr int kH = k总高;

// Everything of the previous battle goes, except the quake, which runs on across stages.
void reset_battle_lists(Game& g) {
  Battle& b = g.battle;
  b.单位.clear();
  b.玩.clear();
  b.飞技能.clear();
  b.ufo.clear();
  b.dlw.clear();
  b.jyq.clear();
  b.st.clear();
  b.捡.clear();
  b.数值.clear();
  b.pt.clear();
  b.波 = WaveState{};
  b.zsj = Camera{};
  b.dyzsj = CameraSmooth{};
  b.boss.clear();
  b.总结 = FrameSummary{};
  b.隐藏.clear();
  b.噩梦人.clear();
  b.噩梦人号 = 0;
  b.打击感 = 0;
  b.震 = 0;
  b.shijian = 0;
  b.sjshi = false;
  b.刷完 = true;
  b.死亡 = 0;
  b.贰 = 0;
  // A default, like `top` below; `set_up_stage` puts the stage's own values in both after the
  // reset.
  b.dbb = 200;
  b.返回 = 0;
  b.ending = BattleEnd::None;
  b.exit_shown = false;
  b.at_exit = false;
  b.flags = {};
  b.top = data::kTop;
  b.wave_code = 0;
  // --no-waves holds for every stage of the run, whether entered by --battle or from the map.
  b.spawn_waves = !g.opts.no_waves;
}

// The monk's effects take their fire colours while any hero wears "上善若火".
void load_monk_effects(Game& g) {
  // The size test in the loop comes first because an equipment list may be too short to have a
  // fashion slot.
  bool fire = false;
  for (const auto& r : g.session.玩家) {
    fire = fire || (r.equipment.size() > data::kPosFashion &&
                    r.equipment[data::kPosFashion].item_name == "上善若火");
  }
  for (const auto& row : data::k唐技) {
    const std::string key = "特" + std::string(row.name);
    // The key is the same with or without fire, so the pictures of an earlier stage are replaced
    // and the colours follow what is worn now.
    g.assets.皮肤.insert_or_assign(key, load_picture(g, fire ? key + "火" : key, row.w, row.h));
  }
}

// The HUD shows each hero's 300-pixel portrait with its plain armour.
void load_portraits(Game& g) {
  for (const auto& r : g.session.玩家) {
    const int h = data::hero_index(r.hero);
    // `h` indexes the armour table below, so a hero without a place in it is skipped.
    if (h < 0) continue;
    for (const std::string_view name :
         {std::string_view(r.hero), data::kPlainArmour[static_cast<std::size_t>(h)]}) {
      // Portraits outlive the battle reset, so a name already loaded, by the other hero or on an
      // earlier stage, is not loaded again.
      if (g.battle.portraits.find(name) == g.battle.portraits.end()) {
        g.battle.portraits.insert_or_assign(std::string(name), 图(g, name, 300));
      }
    }
  }
}

void make_heroes(Game& g) {
  Battle& b = g.battle;
  // At most two heroes enter, and units, `玩` and `飞技能` grow together, so hero p has index p in all
  // three.
  for (std::size_t p = 0; p < g.session.玩家.size() && p < 2; ++p) {
    HeroRecord& r = g.session.玩家[p];
    // `r` is a reference, so the cap is written to the session's record itself, before `升级` reads
    // the hero by index.
    r.souls = std::min(r.souls, data::kSoulsCap);
    Unit u = 升级(g, static_cast<int>(p));
    PlayerState ps;
    // The position has to be read before `u` is moved into the unit list below.
    ps.treasure.height = u.height;
    ps.treasure.x = u.x;
    b.玩.push_back(ps);
    b.飞技能.push_back(IconHops{});
    b.单位.push_back(std::move(u));
  }
  b.贰 = b.单位.size() > 1 ? 1 : 0;
}

// The traps and props a stage places at set-up, in its own order (the lamps come first in the
// effect list, which is where their secret looks for them).
void place_traps(Game& g, const data::StageLayout& layout) {
  for (const auto& row : layout.traps) {
    for (int i = 0; i < row.count; ++i) {
      // Copies stand 40 apart: a row with x0 100 and count 3 gives 100, 140 and 180.
      const double x = row.x0 + 40.0 * i;
      if (row.kind == "天刺" || row.kind == "冰天刺") {
        // [height, x, kind, 1, -1, 9999, 0, armed [flag, regrow frames]].
        const double h = row.height + static_cast<double>(g.randint(-10, 10));
        add_effect(g, h, x, row.kind, 1, -1, 9999, 0, {std::int64_t{1}, std::int64_t{180}});
      } else if (row.kind == "灭灯" || row.kind == "螺旋箭头") {
        // A touch counter, or the arrow's pointer.
        add_effect(g, row.height, x, row.kind, 1, -1, 9999, 0, {std::int64_t{0}});
      } else {
        add_effect(g, row.height, x, row.kind, 1, -1, 9999, 0);
      }
    }
  }
}

void place_platforms(Game& g, const data::StageLayout& layout) {
  for (const auto& p : layout.platforms) {
    double x = p.x;
    // A platform without jitter draws no random number.
    if (p.x_jitter > 0) x += static_cast<double>(g.randint(-p.x_jitter, p.x_jitter));
    g.battle.pt.push_back({p.height, x, std::string(p.image), p.width, p.dir, 0});
  }
}

}  // namespace

void load_tiles(Game& g, std::string_view stem, int count) {
  g.battle.ditu.clear();
  g.battle.ditu_names.clear();
  for (int k = 1; k <= count; ++k) {
    const std::string name = std::string(stem) + std::to_string(k);
    g.battle.ditu.push_back(load_picture(g, name, kW, kH));
    g.battle.ditu_names.push_back(name);
  }
}

void load_tile_copies(Game& g, std::string_view stem, int count) {
  const Image img = load_picture(g, stem, kW, kH);
  g.battle.ditu.assign(static_cast<std::size_t>(count), img);
  g.battle.ditu_names.assign(static_cast<std::size_t>(count), std::string(stem));
}

void load_tile_file(Game& g, std::string_view file, int w, int h) {
  std::string stem(file);
  // The size test leaves a bare ".png" as it is; other names give the same stem with or without
  // the ending.
  if (stem.size() > 4 && stem.ends_with(".png")) stem.resize(stem.size() - 4);
  g.battle.ditu.assign(1, load_picture(g, stem, w, h));
  g.battle.ditu_names.assign(1, stem);
}

void load_backdrop(Game& g, std::string_view theme, bool fixed, int margin) {
  Battle& b = g.battle;
  b.backdrop_static = fixed;
  b.backdrop_blank = theme == "空";
  // The margin is added to both sides of the size: 100 makes a 1344 x 756 picture 1444 x 856. A
  // blank theme loads nothing.
  b.backdrop = b.backdrop_blank ? Image{} : load_picture(g, theme, kW + margin, kH + margin);
  b.backdrop_name = b.backdrop_blank ? std::string() : std::string(theme);
}

bool set_up_stage(Game& g, const std::string& stage) {
  const data::StageRow* row = data::find_stage(stage, g.session.大关);
  if (!row) return false;
  Battle& b = g.battle;
  g.session.去 = stage;
  // The lists go first, so nothing set-up places is wiped; this also resets the stage flags.
  reset_battle_lists(g);
  // The row's flags must come after the reset, which clears them.
  b.flags = row->flags;
  b.peach_cap = any_bag_holds(g, data::kPeachItem);
  g.p().play_music(std::string(row->music));
  make_heroes(g);
  // The wave list (a speed run climbs only the boss floors of the pagoda) and the doors.
  b.波.current_screen = g.settings.chushibo;
  b.波.waves_left = row->waves;
  if (row->flags.玲珑宝塔 && g.session.速通模式) b.波.waves_left = data::k玲珑宝塔速通层;
  for (const auto& d : data::kDoors) {
    if (d.stage == stage) {
      b.隐藏.push_back(
          {d.height_low, d.height_high, d.x_low, d.x_high, std::string(d.destination)});
    }
  }
  // Cycles through 1..8: 0 gives 1, 7 gives 8, and 8 gives 1 again. The reset leaves this count
  // alone, so it carries on from stage to stage.
  if (row->flags.八仙) b.八仙_visits = b.八仙_visits % 8 + 1;
  if (row->image_file.empty()) {
    load_tiles(g, row->name, row->images);
  } else {
    load_tile_file(g, row->image_file, row->image_w, row->image_h);
  }
  if (row->flags.竞技场) set_up_arena(g);
  if (g.session.噩梦模式) {
    // All heroes are saved here before the second is taken off the field, so the copy must come
    // before the erase. `贰` then goes back to 0, as only one hero is left standing.
    b.噩梦人 = b.单位;
    b.噩梦人号 = 0;
    if (b.单位.size() > 1) b.单位.erase(b.单位.begin() + 1);
    b.贰 = 0;
  }
  const data::StageLayout* layout = data::find_layout(stage);
  // A stage may have no layout, and then gets neither traps nor platforms.
  if (layout) place_traps(g, *layout);
  load_backdrop(g, row->backdrop, row->backdrop_static, row->backdrop_margin);
  if (layout) place_platforms(g, *layout);
  b.dbb = row->floor_line;
  b.top = row->flags.玲珑宝塔 ? data::kTop玲珑宝塔 : data::kTop;
  load_monk_effects(g);
  load_portraits(g);
  return true;
}

void change_scenery(Game& g, std::string_view ground_file, std::string_view backdrop_file,
                    std::string_view music_file) {
  Battle& b = g.battle;
  // An empty name leaves that part of the scenery as it is.
  if (!ground_file.empty()) load_tile_file(g, ground_file, kW, kH);
  if (!backdrop_file.empty()) {
    std::string stem(backdrop_file);
    if (stem.ends_with(".png")) stem.resize(stem.size() - 4);
    // Keeps the current backdrop's fixed setting, but not its margin, which falls back to 0.
    load_backdrop(g, stem, b.backdrop_static);
  }
  if (!music_file.empty()) g.p().play_music(std::string(music_file));
}

// --- Places a battle can start in by name ----------------------------------------------------

namespace {

constexpr std::string_view kPagoda = "玲珑宝塔";

// "玲珑宝塔:N": the pagoda's floor N (1-based); 0 when the name is not one.
int pagoda_floor(std::string_view name) {
  // Asks for at least one character after the colon, so "玲珑宝塔:" alone gives 0.
  if (!name.starts_with(kPagoda) || name.size() <= kPagoda.size() + 1 ||
      name[kPagoda.size()] != ':') {
    return 0;
  }
  int n = 0;
  for (const char c : name.substr(kPagoda.size() + 1)) {
    // The bound is tested before the next digit is added, so `n` can reach 10009 at most and never
    // overflows. One character that is no digit makes the whole name invalid.
    if (c < '0' || c > '9' || n > 1000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

const data::TransferRow* transfer_to(std::string_view name) {
  for (const auto& t : data::kTransfers) {
    if (t.to == name) return &t;
  }
  return nullptr;
}

}  // namespace

std::optional<int> destination_world(std::string_view name, std::optional<int> world) {
  if (world) {
    // The row's world is compared as well, so the hint counts only when the row found really
    // stands in that world.
    if (const auto* r = data::find_stage(name, *world); r && r->world == *world) return world;
  }
  if (const auto* r = data::find_stage(name)) return r->world;
  // A place behind a door has the world of its way in, which may itself be such a place; the
  // recursion ends at a stage row or an unknown name.
  if (const auto* d = data::find_destination(name)) return destination_world(d->reached_from, {});
  if (const auto* t = transfer_to(name)) return destination_world(t->from, {});
  if (pagoda_floor(name) > 0) return destination_world(kPagoda, {});
  return std::nullopt;
}

bool set_up_destination(Game& g, std::string_view name, std::optional<int> world_hint) {
  const auto world = destination_world(name, world_hint);
  if (!world) return false;
  // `set_up_stage` looks its row up by this world, so it must be set first.
  g.session.大关 = *world;
  if (data::find_stage(name)) return set_up_stage(g, std::string(name));
  if (const auto* d = data::find_destination(name)) {
    // Sets up the place in front of the door first, which may take further steps of the same kind;
    // the door is entered only if that worked.
    if (!set_up_destination(g, d->reached_from)) return false;
    return enter_destination(g, name, false);
  }
  if (const auto* t = transfer_to(name)) {
    if (!set_up_destination(g, t->from)) return false;
    transfer(g, t->trigger == data::TransferTrigger::Rising, t, false);
    return true;
  }
  // Only a pagoda floor is left here, since `destination_world` has already turned unknown names
  // away.
  const int floor = pagoda_floor(name);
  if (!set_up_stage(g, std::string(kPagoda))) return false;
  // The floors can be counted only after set-up, because a speed run swaps the wave list there. A
  // floor that is too high therefore returns false with the pagoda already set up.
  const auto floors = static_cast<int>(g.battle.波.waves_left.size());
  if (floor < 1 || floor > floors) return false;  // a speed run has only four floors
  // Set-up leaves the heroes on floor 1, so floor 6 takes five climbs.
  for (int f = 1; f < floor; ++f) transfer(g, true, nullptr, false);
  return true;
}

std::vector<Destination> tour_destinations() {
  std::vector<Destination> out;
  // Stage rows bring their own world, so a name listed in several worlds keeps an entry for each.
  for (const auto& r : data::kStages) out.push_back({std::string(r.name), r.world});
  const auto add = [&](std::string_view name) {
    // World 0 stands for a name that could not be resolved.
    out.push_back({std::string(name), destination_world(name, std::nullopt).value_or(0)});
  };
  for (const auto& d : data::kDoorDestinations) add(d.name);
  for (const auto& t : data::kTransfers) add(t.to);
  // The pagoda's boss floors.
  for (const int f : {6, 12, 18, 24}) add(std::string(kPagoda) + ":" + std::to_string(f));
  return out;
}

}  // namespace vk
