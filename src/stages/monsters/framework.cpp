// The monster step every monster and boss runs in its turn of the unit pass: the voodoo doll, the
// kind's own moves (behind the stun test), flying, the top speed, the spawners that ride on a
// unit, targeting and the contact blow, and the speed rules.  A monster has no state of its
// own: every timer and mode is a status entry counted down by the frame loop.
#include <algorithm>
#include <array>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "effects/effects.h"
#include "stages/monsters.h"
#include "stages/monsters/moves.h"
#include "stages/monsters/rows.h"
#include "stages/spawning.h"

namespace vk {

namespace {

constexpr double kW = k总宽;

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// Kinds that never look for a hero and never strike on contact.
constexpr std::array<std::string_view, 6> kNeverTarget = {"蝙蝠石像", "牛魔王·叁", "空",
                                                          "鬼门",     "毒娃娃",    "死亡之墓"};
// Flyers that drop fast onto a hero below them.
constexpr std::array<std::string_view, 3> kSteepDivers = {"鹰子", "飞飞", "劈天斧"};

// Top speeds a kind takes in one of its states (or always, with no status named).
struct SpeedOverride {
  std::string_view kind;
  std::string_view status;
  double speed;
};
constexpr std::array<SpeedOverride, 4> kSpeedOverrides = {{
    {"鹏魔王", "火鸟冲", 20},
    {"邪·沙僧", "拿弓", 3},
    {"判官", "飞符", 0},
    {"蝙蝠石像", "", 0},
}};

// --- 1. The voodoo doll -----------------------------------------------------------------------

// The doll shares every loss of its life with the monster it is bound to.  Its record carries
// the caster's unit index, its life as last seen and the bound unit's index.
MoveEnd voodoo_doll(Game& g, std::int64_t& l) {
  auto& units = g.battle.单位;
  const Unit& doll = unit_ref(g, l);
  const auto field = [&doll](std::size_t i) -> std::int64_t {
    return i < doll.more.size() ? static_cast<std::int64_t>(extra_number(doll.more[i])) : -1;
  };
  const std::int64_t caster = field(0), seen = field(1), bound = field(2);
  if (doll.more.size() < 3 || bound < 0 || bound >= unit_count(g) || bound == l ||
      units[static_cast<std::size_t>(bound)].side > 0) {
    remove_unit(g, l);
    return MoveEnd::Removed;
  }
  if (doll.hp == seen) return MoveEnd::Go;
  Unit& d = unit_ref(g, l);
  const std::int64_t loss = std::max<std::int64_t>(0, seen - d.hp);
  d.more[1] = d.hp;
  const std::vector<Extra> mark = d.more;
  const std::int64_t before = unit_count(g);
  const bool killed = 被打(g, bound, caster, loss);
  // The blow may have removed units before the doll (its target, or what a boss's death sets
  // off): find the doll again among the places it can have moved down to.
  const std::int64_t gone = before - unit_count(g);
  std::int64_t at = -1;
  for (std::int64_t i = std::min(l, unit_count(g) - 1); i >= std::max<std::int64_t>(0, l - gone);
       --i) {
    const Unit& u = units[static_cast<std::size_t>(i)];
    if (u.name == "毒娃娃" && u.more == mark) {
      at = i;
      break;
    }
  }
  if (at < 0) {
    l = std::max<std::int64_t>(0, l - gone);
    return MoveEnd::Removed;
  }
  l = at;
  if (killed) {
    // One doll at a time: the first in the list goes.
    for (std::int64_t i = 0; i < unit_count(g); ++i) {
      if (units[static_cast<std::size_t>(i)].name != "毒娃娃") continue;
      remove_unit(g, i);
      if (i == l) return MoveEnd::Removed;
      if (i < l) --l;
      break;
    }
    return MoveEnd::End;
  }
  // A small hop, unless the list moved under the blow and the index names another unit.
  if (gone == 0) units[static_cast<std::size_t>(bound)].vy = 2;
  return MoveEnd::Go;
}

// --- 5. Spawners riding on a unit ---------------------------------------------------------------

// On the shore the old turtle calls up shrimps and crabs, a few at a time.
void shore_guard(Game& g, std::int64_t) {
  const Battle& b = g.battle;
  if (g.session.去 != "浅岸" || b.shijian % 120 != 0) return;
  if (unit_count(g) + b.贰 >= 7) return;
  const bool shrimp = g.randint(0, 1) == 0;
  const double x = g.randint(0, 1) == 0 ? 4 * kW : 5 * kW;
  if (shrimp) {
    造怪(g, 1, x, 1000, 0, "虾兵", 0, 1);
  } else {
    造怪(g, 1, x, 1100, 0, "蟹将", 0, 2);
  }
}

// The bat statue wakes bats beside it, up to a cap.
void bat_statue(Game& g, std::int64_t l) {
  const Battle& b = g.battle;
  if (b.shijian % 120 != 0 || unit_count(g) + b.贰 >= 10) return;
  static constexpr std::array<double, 3> kOffsets = {-540, 0, 540};
  const double x = unit_ref(g, l).x + kOffsets[static_cast<std::size_t>(g.randint(0, 2))];
  造怪(g, 1, x, 500, 0, "蝙蝠", 0, 1);
}

struct Rider {
  std::string_view kind;
  void (*spawn)(Game& g, std::int64_t l);
};
constexpr std::array<Rider, 2> kRiders = {{{"龟丞相", shore_guard}, {"蝙蝠石像", bat_statue}}};

// --- 6. Targeting and the contact blow ----------------------------------------------------------

MoveEnd target_and_contact(Game& g, std::int64_t& l) {
  const Battle& b = g.battle;
  auto& units = g.battle.单位;
  Unit* u = &unit_ref(g, l);
  if (b.shijian % 4 != 0 || !b.总结.hero_seen || has_status(*u, "顿") ||
      listed(kNeverTarget, u->name)) {
    return MoveEnd::Go;
  }
  // A little monkey wanders until it has been hit once.
  if (u->name == "小猴" && !has_status(*u, "愤怒")) {
    if (b.shijian % 60 == 0) u->facing = static_cast<int>(g.randint(0, 1));
    return MoveEnd::Go;
  }
  const std::int64_t t = nearest_hero(g, u->x);
  if (t >= unit_count(g)) return MoveEnd::Go;
  const Unit& h = units[static_cast<std::size_t>(t)];
  if (!has_status(*u, "不转向")) u->facing = u->x > h.x ? 0 : 1;
  // Diving onto a hero below.
  if (has_status(*u, "飞") && u->name != "Pellimo·解" && jdz(h.x - u->x) < 240) {
    if (listed(kSteepDivers, u->name)) {
      u->vy -= 2;
    } else if (u->name != "飞弹" && u->height > h.height) {
      u->vy -= 0.7;
    }
    // A flying bomb over a hero drops its load and is spent.
    if (u->name == "飞弹" && jdz(h.x - u->x) < 30) {
      const int dir = static_cast<int>(g.randint(0, 1));
      add_effect(g, u->height, u->x, "落弹", dir, -1, 120, 0);
      remove_unit(g, l);
      return MoveEnd::Removed;
    }
  }
  if (u->name == "傀儡") return MoveEnd::Go;
  const auto s = static_cast<double>(u->size);
  if (!(h.x > u->x - 10 - 20 * s && h.x < u->x + 30 + 20 * s && h.height > u->height - 60 &&
        h.height < u->height + 60 + 20 * s)) {
    return MoveEnd::Go;
  }
  recoil(*u, 4);
  if (u->size <= 3) add_status(*u, "顶你", 10);
  // Whether the blow lands: it does unless the hero is invulnerable or shielded.
  const bool lands = h.hero() && !has_status(h, "无敌") && !has_status(h, "水盾");
  怪打(g, t, l, u->hit_damage);
  u = &unit_ref(g, l);
  // A leech whose blow landed may latch on, and is gone from the field.
  if (u->name == "水蛭" && lands && g.randint(1, 3) == 1) {
    add_status(units[static_cast<std::size_t>(t)], "水蛭上身", 300);
    remove_unit(g, l);
    return MoveEnd::Removed;
  }
  return MoveEnd::Go;
}

// A kind's step from one of the tables, if it has one.
MoveEnd run_row(Game& g, std::int64_t& l, const NameMap<MoveStep>& table) {
  if (table.empty()) return MoveEnd::Go;
  const auto it = table.find(unit_ref(g, l).name);
  return it == table.end() ? MoveEnd::Go : it->second(g, l);
}

}  // namespace

MonsterStep monster_step(Game& g, std::int64_t l) {
  Battle& b = g.battle;
  MonsterStep out;
  const auto ended = [&](MoveEnd e) {
    out.index = l;
    out.removed = e == MoveEnd::Removed;
    return e != MoveEnd::Go;
  };
  // 1.
  if (unit_ref(g, l).name == "毒娃娃" && ended(voodoo_doll(g, l))) return out;
  // 2. The kind's own moves, behind the stun test; forms that come back on time come back even
  // under a stun.
  const MonsterRows& rows = monster_rows();
  if (ended(run_row(g, l, rows.timer))) return out;
  if (!has_status(unit_ref(g, l), "晕") && ended(run_row(g, l, rows.move))) return out;
  // 3. Flyers lift toward their cruising height.
  {
    Unit& u = unit_ref(g, l);
    if (has_status(u, "飞") && u.height < b.zsj.offset + 600) {
      const std::int64_t r = u.name == "鹰子" ? g.randint(5, 10) : g.randint(0, 5);
      u.vy = std::min(2.0, u.vy + 0.5 + static_cast<double>(r) * 0.05);
    }
    // 4.
    out.top_speed = u.walk_speed;
    for (const auto& o : kSpeedOverrides) {
      if (u.name == o.kind && (o.status.empty() || has_status(u, o.status)))
        out.top_speed = o.speed;
    }
  }
  // 5.
  for (const auto& r : kRiders) {
    if (unit_ref(g, l).name == r.kind) r.spawn(g, l);
  }
  // 6.
  if (ended(target_and_contact(g, l))) return out;
  // 7. Speed rules of every frame.
  Unit& u = unit_ref(g, l);
  if (has_status(u, "中毒")) out.top_speed = floor_div(out.top_speed, 2);
  if (has_status(u, "坠地")) out.top_speed = 6;
  if (const int k = find_status(u, "跑"); k >= 0) {
    out.top_speed *= 3;
    u.facing = static_cast<int>(u.statuses[static_cast<std::size_t>(k)].whole(0));
  }
  if (has_status(u, "固定") || has_status(u, "怪霸体")) u.vx = 0;
  out.index = l;
  return out;
}

}  // namespace vk
