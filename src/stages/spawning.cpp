/*
 * Turns spawn requests into units at the end of the battle's unit list. Both entry points settle
 * the life from world and mode, then pass a `Making` to one shared helper, which draws facing and
 * drift, appends the unit and fills in what depends on its kind. Bosses also get an entry in the
 * boss list that points back at their unit.
 */
#include "stages/spawning.h"

#include <algorithm>
#include <array>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/saturating.h"
#include "battle/units.h"

namespace vk {

namespace {

constexpr std::array<std::string_view, 11> kFlyers = {
    "蝙蝠", "鬼灯", "鹰子", "蛇精", "鲨鱼", "飞弹", "花妖", "Vexmor", "劈天斧", "鹰", "飞飞"};
constexpr std::array<std::string_view, 3> kFixed = {"鬼门", "蛇杖", "死亡之墓"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

// A drift of up to a thousandth either way; a life at the top of the range stays there.
std::int64_t drift(Game& g, std::int64_t life) {
  // A life of 50000 draws from -50..50.
  const std::int64_t negated = sat_sub(0, life);
  return sat_add(life, g.randint(fdiv(negated, 1000), fdiv(life, 1000)));
}

// What a monster and a boss differ in when they are made.
struct Making {
  double height = 200;
  double x = 0;
  std::int64_t life = 0;
  std::int64_t defense = 0;
  std::string_view name;
  // Borrowed for the call and must not be null; `push_made` copies the list, so several units can
  // be made from one source.
  const StatusList* statuses = nullptr;
  std::int64_t spawn_mark = 0;
  std::int64_t drift_vx = 0;  // the unit starts with a random vx within this either way
  double vy = 0;
  std::int64_t size = 1;
};

// Appends the unit with its random facing and drift (drawn in that order) and its kind's walking
// speed and blow.
Unit& push_made(Game& g, const Making& m) {
  Unit u;
  u.height = m.height;
  u.x = m.x;
  u.side = 0;
  u.hp = m.life;
  u.defense = m.defense;
  u.name = std::string(m.name);
  u.statuses = *m.statuses;
  u.spawn_mark = m.spawn_mark;
  u.facing = static_cast<int>(g.randint(0, 1));
  u.vx = static_cast<double>(g.randint(-m.drift_vx, m.drift_vx));
  u.vy = m.vy;
  u.size = m.size;
  u.max_hp = m.life;
  g.battle.单位.push_back(std::move(u));
  // The kind is looked up by list index, so the unit has to be in the list before this call.
  const KindValues v = xsandsh(g, static_cast<std::int64_t>(g.battle.单位.size()) - 1);
  // `u` has been moved from by now, so the values must go into the list's own element.
  Unit& made = g.battle.单位.back();
  made.walk_speed = v.walk_speed;
  made.hit_damage = v.hit_damage;
  return made;
}

}  // namespace

void 造怪(Game& g, std::int64_t count, double x, std::int64_t life, std::int64_t defense,
          std::string_view name, std::int64_t, std::int64_t size) {
  const bool river = g.session.去 == "忘川河";
  StatusList statuses;
  double vy = 5;
  if (!river) {
    // "顿" has to stay the first entry: the loop below writes its random frames into the front of
    // the list.
    statuses.push_back({"顿", 0, {}, 0});
    if (listed(kFlyers, name)) {
      statuses.push_back({"飞", 0, {}, 0});
      vy = 0;
    }
    if (listed(kFixed, name)) statuses.push_back({"固定", 0, {}, 0});
  } else {
    vy = name == "食人鱼" ? 20 : 16;
  }
  // These fixed lives replace the caller's value and come before the factors: "牛头头" in world 1 on
  // the hardest mode gets 30000 / 3 * 2 = 20000, then the drift.
  if (name == "牛头头") life = 30000;
  if (name == "马面面") life = 20000;
  if (g.session.去 != "无常巷") {
    if (name == "黑无常") life = 50000;
    if (name == "白无常") life = 40000;
  }
  if (g.session.大关 == 1) life = fdiv(life, 3);
  if (g.session.极难模式) life = sat_mul(life, 2);
  for (std::int64_t k = 0; k < count; ++k) {
    double cx = x;
    if (name == "食人鱼") cx += static_cast<double>(g.randint(-480, 480));
    // The result is kept in `life`, so each copy drifts from the one before it, not from the
    // starting value.
    life = drift(g, life);
    Unit& u = push_made(g, {.height = river ? 0.0 : 200.0,
                            .x = cx,
                            .life = life,
                            .defense = defense,
                            .name = name,
                            .statuses = &statuses,
                            .spawn_mark = 7,
                            .drift_vx = 10,
                            .vy = vy,
                            .size = size});
    // Units made in the river carry no statuses, hence the test.
    if (!u.statuses.empty()) u.statuses.front().frames = g.randint(0, 120);
  }
}

void 造boss(Game& g, const StatusList& statuses, double x, std::int64_t life, std::int64_t defense,
            std::string_view name, std::int64_t, std::int64_t size) {
  const int copies = g.session.噩梦模式 ? 3 : 1;
  // Drawn once and before the factors, so nightmare copies share one life and the drift is scaled
  // too. A drifted 100000 in world 1 with both modes on becomes 80000, 160000, then 480000.
  life = drift(g, life);
  if (g.session.大关 == 1) life = mul_div(life, 4, 5);
  if (g.session.极难模式) life = sat_mul(life, 2);
  if (g.session.噩梦模式) life = sat_mul(life, 3);
  for (int k = 0; k < copies; ++k) {
    push_made(g, {.x = x,
                  .life = life,
                  .defense = defense,
                  .name = name,
                  .statuses = &statuses,
                  .spawn_mark = 1,
                  .drift_vx = 15,
                  .vy = 7,
                  .size = size});
    // The entry holds the unit's index, so it can only be written once `push_made` has appended
    // the unit.
    g.battle.boss.push_back(
        {std::string(name), static_cast<std::int64_t>(g.battle.单位.size()) - 1});
  }
}

// `xsandsh` lives with the monster kinds: stages/monsters/kinds.cpp.

}  // namespace vk
