// `刷怪`: the next sub-wave of the current stage, from the wave table and the rules a few
// stages add of their own.
#include <algorithm>
#include <string>

#include "app/game.h"
#include "battle/units.h"
#include "data/item_types.h"
#include "data/wave_table.h"
#include "effects/effects.h"
#include "progression/items.h"
#include "shell/feedback.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"

namespace vk {

namespace {

constexpr double kW = k总宽;
constexpr std::int64_t kPlaceholderLife = 100000000;

bool on_stage(const Game& g, std::string_view name) {
  return g.session.去 == name;
}

// One call of a stage's branch: where the current screen starts, and whose turn it is at the
// edges for groups placed by turns.
struct Branch {
  std::int64_t screen = 1;
  std::int64_t code = 1;
  double left = 0;  // `screen_left`
  int turn = 0;
};

StatusList first_statuses(Game& g, const data::SpawnGroup& grp) {
  StatusList out;
  for (const auto& s : grp.statuses) {
    const std::int64_t frames = s.lo == s.hi ? s.lo : g.randint(s.lo, s.hi);
    out.push_back({std::string(s.name), frames, {}, 0});
  }
  return out;
}

// Makes one group of the table: a boss through `造boss`, monsters through `造怪`.
void make_group(Game& g, const data::SpawnGroup& grp, Branch& br) {
  auto& units = g.battle.单位;
  const std::int64_t count =
      grp.count_lo == grp.count_hi ? grp.count_lo : g.randint(grp.count_lo, grp.count_hi);
  double x = grp.x;
  switch (grp.at) {
    case data::SpawnAt::Given:
      break;
    case data::SpawnAt::ScreenPlus:
      x = br.left + grp.x;
      break;
    case data::SpawnAt::Alternate:
      x = br.turn++ % 2 == 0 ? br.left + kW : br.left;
      break;
    case data::SpawnAt::Hero:
      x = units.empty() ? br.left : units.front().x;
      break;
    case data::SpawnAt::Spread:
      break;
  }
  const std::size_t first = units.size();
  const std::int64_t size = grp.size > 0 ? grp.size : data::kind_size(grp.kind);
  if (grp.boss) {
    造boss(g, first_statuses(g, grp), x, grp.life, 0, grp.kind, 0, size);
  } else if (grp.at == data::SpawnAt::Spread) {
    for (std::int64_t k = 0; k < count; ++k) {
      const auto lo = static_cast<std::int64_t>(br.left);
      const double at = static_cast<double>(g.randint(lo, lo + static_cast<std::int64_t>(kW)));
      造怪(g, 1, at, grp.life, 0, grp.kind, 0, size);
    }
  } else {
    造怪(g, count, x, grp.life, 0, grp.kind, 0, size);
  }
  const std::size_t raised =
      grp.raised > 0 ? std::min(units.size(), first + static_cast<std::size_t>(grp.raised))
                     : units.size();
  for (std::size_t i = first; i < units.size(); ++i) {
    if (grp.height > 0 && i < raised) units[i].height = grp.height;
    if (grp.face_left) units[i].facing = 0;
  }
}

void make_sub_wave(Game& g, const data::SubWave& s, Branch& br) {
  for (const auto& grp : s.groups) make_group(g, grp, br);
}

// The table's groups for the current screen and code of a stage; nothing when it has none.
void table_branch(Game& g, Branch& br) {
  const data::StageWaves* w = data::find_waves(g.session.去, g.session.大关);
  if (!w) return;
  if (const data::SubWave* s = data::find_subwave(*w, br.screen, br.code)) make_sub_wave(g, *s, br);
}

// A unit that keeps a screen from counting as clear: out of sight, fixed in place.
void placeholder(Game& g) {
  造怪(g, 1, -100, kPlaceholderLife, 0, "空", 0, 1);
  Unit& u = g.battle.单位.back();
  add_status(u, "固定", 0);
  u.height = 3000;
}

// "八仙过海": one of the eight immortals in turn, by the visit counter.
void boat_branch(Game& g) {
  const std::int64_t visit = std::clamp<std::int64_t>(g.battle.八仙_visits, 1, 8);
  const data::Immortal& who = data::k八仙[static_cast<std::size_t>(visit - 1)];
  造boss(g, {}, kW, who.life, 0, who.kind, 0, 1);
}

// The underworld's "牛魔谷": the fire child, stronger while a hero carries the pig's token.
void fire_child_branch(Game& g) {
  const bool token = any_bag_holds(g, data::k天蓬号令);
  造boss(g, {Status{"喷火", token ? 120 : 300, {}, 0}}, kW, token ? 300000 : 100000, 0, "红孩儿", 0,
         1);
}

// "绝境宫": the black robe's curse changes with every screen, and the bosses of every world come.
void final_palace_branch(Game& g, Branch& br) {
  for (auto& u : g.battle.单位) {
    if (!u.hero()) continue;
    remove_statuses(u, "黑衣诅咒");
    if (br.screen >= 1 && br.screen <= static_cast<std::int64_t>(data::k黑衣诅咒值.size())) {
      add_status(u, "黑衣诅咒", 0, {data::k黑衣诅咒值[static_cast<std::size_t>(br.screen - 1)]});
    }
  }
  table_branch(g, br);
}

// "判官府", screen 5: the judge and, in the ordinary and speed-run modes, his candle clock.
void judge_branch(Game& g, Branch& br) {
  table_branch(g, br);
  if (br.screen != 5) return;
  const Session& s = g.session;
  if (s.极难模式 || s.噩梦模式 || s.无伤模式) return;
  for (const auto& c : data::k烛火) {
    add_effect(g, c.height, 4 * kW + c.x_in_screen, "烛火", c.dir, -1, c.life, 0);
  }
}

// "彩虹楼", screen 5: no monsters, only the climb: a placeholder keeps the screen and eleven
// platforms slide in from the right into a stair to the top.
void rainbow_branch(Game& g, Branch& br) {
  if (br.screen != 5) {
    table_branch(g, br);
    return;
  }
  placeholder(g);
  const double x = g.battle.zsj.x + kW + 300;
  for (int z = 0; z <= 10; ++z) {
    g.battle.pt.push_back({400.0 + 260 * z, x, "彩虹台", 240, 0, -64});
  }
}

// "玲珑宝塔": 24 floors fought on one screen.  A floor is fought, then marked with 6, which
// raises the stair to the next floor; the top floor's boss leaves 0, and its death -1 (done).
void pagoda_branch(Game& g, Branch& br) {
  Battle& b = g.battle;
  auto& floors = b.波.waves_left;
  load_tile_file(g, "玲珑宝塔2.png", static_cast<int>(kW), k总高);
  if (br.code != 6 && !floors.empty()) {
    if (floors.size() > 1) {
      floors.front() = 6;
    } else if (floors.front() == 0) {
      floors.front() = -1;
    }
  }
  switch (br.code) {
    case 1:
      load_tile_file(g, "玲珑宝塔1.png", static_cast<int>(kW), k总高);
      for (const auto& grp : data::k玲珑宝塔小怪) make_group(g, grp, br);
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      make_group(g, data::k玲珑宝塔首领[static_cast<std::size_t>(br.code - 2)], br);
      if (br.code == 5 && !floors.empty()) floors.front() = 0;
      break;
    case 6:
      load_tile_file(g, "玲珑宝塔1.png", static_cast<int>(kW), k总高);
      for (int z = 0; z <= 6; ++z) {
        b.pt.push_back({400.0 + 150 * z, kW + 300, "玲珑台", 240, 0, -42});
      }
      placeholder(g);
      break;
    default:
      break;
  }
}

// The branch of the current stage `去`.
void run_branch(Game& g, Branch& br) {
  const std::string& stage = g.session.去;
  if (stage == "玲珑宝塔") {
    pagoda_branch(g, br);
  } else if (stage == "八仙过海") {
    boat_branch(g);
  } else if (stage == "牛魔谷" && g.session.大关 == 1) {
    fire_child_branch(g);
  } else if (stage == "流沙河") {
    // The evil disciple comes only while the first hero is not yet under its spell.
    const auto& units = g.battle.单位;
    if (units.empty() || !has_status(units.front(), "中邪")) table_branch(g, br);
  } else if (stage == "绝境宫") {
    final_palace_branch(g, br);
  } else if (stage == "判官府") {
    judge_branch(g, br);
  } else if (stage == "彩虹楼") {
    rainbow_branch(g, br);
  } else if (stage == "Harlowen") {
    // The mirror boss lives as long as ten of the first hero.
    const auto& units = g.battle.单位;
    const std::int64_t life = units.empty() ? 1 : units.front().max_hp * 10;
    造boss(g, {}, kW, life, 0, "Brindlow", 0, 1);
  } else {
    table_branch(g, br);
  }
}

// The spawn-time care of the heroes at the front of the list: the potion ban lifts, and in the
// hard and nightmare modes (and the final palace) mana is refilled, shown in blue as "1" and a
// zero per digit of what was missing.
void refresh_heroes(Game& g) {
  auto& units = g.battle.单位;
  const Session& s = g.session;
  const bool refill = s.极难模式 || s.噩梦模式 || on_stage(g, "绝境宫");
  for (std::size_t l = 0; l < units.size() && units[l].side > 0; ++l) {
    Unit& u = units[l];
    remove_statuses(u, "禁瓶");
    if (!refill) continue;
    const std::int64_t missing = u.max_mp - u.mp;
    u.mp = u.max_mp;
    if (missing > 0) {
      const double h = u.height, x = u.x;
      加数值(g, h, x, "蓝", "1" + std::string(std::to_string(missing).size(), '0'));
    }
  }
}

}  // namespace

void 刷怪(Game& g) {
  Battle& b = g.battle;
  const auto& w = b.波;
  Branch br;
  br.screen = w.current_screen;
  br.code = br.screen >= 1 && br.screen <= w.screens()
                ? w.waves_left[static_cast<std::size_t>(br.screen - 1)]
                : 0;
  b.wave_code = br.code;
  const int repeats = g.session.极难模式 ? 2 : 1;
  refresh_heroes(g);
  br.left = static_cast<double>(br.screen - 1) * kW;
  for (int r = 1; r <= repeats; ++r) {
    br.turn = 0;
    const bool before_tower = on_stage(g, "彩虹楼前");
    run_branch(g, br);
    // After the tower's boss, the stage is the tower again (in hard mode after both copies).
    if (before_tower && r == repeats) g.session.去 = "彩虹楼";
  }
}

}  // namespace vk
