#include "stages/stage_setup.h"

#include <algorithm>

#include "app/game.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "data/stage_table.h"
#include "data/startup_tables.h"
#include "progression/hero_stats.h"
#include "progression/items.h"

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
  b.dbb = 200;
  b.返回 = 0;
  b.ending = BattleEnd::None;
  b.exit_shown = false;
  b.at_exit = false;
  b.flags = {};
  b.top = data::kTop;
  // --no-waves holds for every stage of the run, whether entered by --battle or from the map.
  b.spawn_waves = !g.opts.no_waves;
}

// The monk's effects take their fire colours while any hero wears "上善若火".
void load_monk_effects(Game& g) {
  bool fire = false;
  for (const auto& r : g.session.玩家) {
    fire = fire || (r.equipment.size() > data::kPosFashion &&
                    r.equipment[data::kPosFashion].item_name == "上善若火");
  }
  for (const auto& row : data::k唐技) {
    const std::string key = "特" + std::string(row.name);
    g.assets.皮肤.insert_or_assign(key, load_picture(g, fire ? key + "火" : key, row.w, row.h));
  }
}

// The HUD shows each hero's 300-pixel portrait with its plain armour.
void load_portraits(Game& g) {
  for (const auto& r : g.session.玩家) {
    const int h = data::hero_index(r.hero);
    if (h < 0) continue;
    for (const std::string_view name :
         {std::string_view(r.hero), data::kPlainArmour[static_cast<std::size_t>(h)]}) {
      if (g.battle.portraits.find(name) == g.battle.portraits.end()) {
        g.battle.portraits.insert_or_assign(std::string(name), 图(g, name, 300));
      }
    }
  }
}

void make_heroes(Game& g) {
  Battle& b = g.battle;
  for (std::size_t p = 0; p < g.session.玩家.size() && p < 2; ++p) {
    HeroRecord& r = g.session.玩家[p];
    r.souls = std::min(r.souls, data::kSoulsCap);
    Unit u = 升级(g, static_cast<int>(p));
    PlayerState ps;
    ps.treasure.height = u.height;
    ps.treasure.x = u.x;
    b.玩.push_back(ps);
    b.飞技能.push_back(IconHops{});
    b.单位.push_back(std::move(u));
  }
  b.贰 = b.单位.size() > 1 ? 1 : 0;
}

}  // namespace

void load_tiles(Game& g, std::string_view stem, int count) {
  g.battle.ditu.clear();
  for (int k = 1; k <= count; ++k) {
    g.battle.ditu.push_back(load_picture(g, std::string(stem) + std::to_string(k), kW, kH));
  }
}

void load_tile_file(Game& g, std::string_view file, int w, int h) {
  std::string stem(file);
  if (stem.size() > 4 && stem.ends_with(".png")) stem.resize(stem.size() - 4);
  g.battle.ditu.assign(1, load_picture(g, stem, w, h));
}

void load_backdrop(Game& g, std::string_view theme, bool fixed, int margin) {
  Battle& b = g.battle;
  b.backdrop_static = fixed;
  b.backdrop_blank = theme == "空";
  b.backdrop = b.backdrop_blank ? Image{} : load_picture(g, theme, kW + margin, kH + margin);
}

bool set_up_stage(Game& g, const std::string& stage) {
  const data::StageRow* row = data::find_stage(stage, g.session.大关);
  if (!row) return false;
  Battle& b = g.battle;
  g.session.去 = stage;
  reset_battle_lists(g);
  b.flags = row->flags;
  b.peach_cap = any_bag_holds(g, data::kPeachItem);
  g.p().play_music(std::string(row->music));
  make_heroes(g);
  // The wave list; a speed run climbs only the boss floors of the pagoda.
  b.波.current_screen = g.settings.chushibo;
  b.波.waves_left = row->waves;
  if (row->flags.玲珑宝塔 && g.session.速通模式) b.波.waves_left = data::k玲珑宝塔速通层;
  if (row->image_file.empty()) {
    load_tiles(g, row->name, row->images);
  } else {
    load_tile_file(g, row->image_file, row->image_w, row->image_h);
  }
  if (g.session.噩梦模式) {
    b.噩梦人 = b.单位;
    b.噩梦人号 = 0;
    if (b.单位.size() > 1) b.单位.erase(b.单位.begin() + 1);
    b.贰 = 0;
  }
  load_backdrop(g, row->backdrop, row->backdrop_static, row->backdrop_margin);
  b.dbb = row->floor_line;
  b.top = row->flags.玲珑宝塔 ? data::kTop玲珑宝塔 : data::kTop;
  load_monk_effects(g);
  load_portraits(g);
  return true;
}

// Seam: the secret areas behind hidden doors arrive with the full stage catalogue.
void enter_hidden_door(Game&, const HiddenDoor&) {}

}  // namespace vk
