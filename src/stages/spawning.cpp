#include "stages/spawning.h"

#include <array>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"

namespace vk {

namespace {

constexpr std::array<std::string_view, 11> kFlyers = {
    "蝙蝠", "鬼灯", "鹰子", "蛇精", "鲨鱼", "飞弹", "花妖", "Vexmor", "劈天斧", "鹰", "飞飞"};
constexpr std::array<std::string_view, 3> kFixed = {"鬼门", "蛇杖", "死亡之墓"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
  for (const auto n : names) {
    if (n == name) return true;
  }
  return false;
}

// A drift of up to a thousandth either way.
std::int64_t drift(Game& g, std::int64_t life) {
  return life + g.randint(fdiv(-life, 1000), fdiv(life, 1000));
}

void take_kind_values(Game& g) {
  const auto l = static_cast<std::int64_t>(g.battle.单位.size()) - 1;
  const KindValues v = xsandsh(g, l);
  Unit& u = g.battle.单位.back();
  u.walk_speed = v.walk_speed;
  u.hit_damage = v.hit_damage;
}

}  // namespace

void 造怪(Game& g, std::int64_t count, double x, std::int64_t life, std::int64_t defense,
          std::string_view name, std::int64_t, std::int64_t size) {
  const bool river = g.session.去 == "忘川河";
  StatusList statuses;
  double vy = 5;
  if (!river) {
    statuses.push_back({"顿", 0, {}, 0});
    if (listed(kFlyers, name)) {
      statuses.push_back({"飞", 0, {}, 0});
      vy = 0;
    }
    if (listed(kFixed, name)) statuses.push_back({"固定", 0, {}, 0});
  } else {
    vy = name == "食人鱼" ? 20 : 16;
  }
  if (name == "牛头头") life = 30000;
  if (name == "马面面") life = 20000;
  if (g.session.去 != "无常巷") {
    if (name == "黑无常") life = 50000;
    if (name == "白无常") life = 40000;
  }
  if (g.session.大关 == 1) life = fdiv(life, 3);
  if (g.session.极难模式) life *= 2;
  for (std::int64_t k = 0; k < count; ++k) {
    double cx = x;
    if (name == "食人鱼") cx += static_cast<double>(g.randint(-480, 480));
    life = drift(g, life);
    Unit u;
    u.height = river ? 0 : 200;
    u.x = cx;
    u.side = 0;
    u.hp = life;
    u.defense = defense;
    u.name = std::string(name);
    u.statuses = statuses;
    u.spawn_mark = 7;
    u.facing = static_cast<int>(g.randint(0, 1));
    u.vx = static_cast<double>(g.randint(-10, 10));
    u.vy = vy;
    u.size = size;
    u.max_hp = life;
    g.battle.单位.push_back(std::move(u));
    take_kind_values(g);
    auto& first = g.battle.单位.back().statuses;
    if (!first.empty()) first.front().frames = g.randint(0, 120);
  }
}

void 造boss(Game& g, const StatusList& statuses, double x, std::int64_t life, std::int64_t defense,
            std::string_view name, std::int64_t, std::int64_t size) {
  const int copies = g.session.噩梦模式 ? 3 : 1;
  life = drift(g, life);
  if (g.session.大关 == 1) life = mul_div(life, 4, 5);
  if (g.session.极难模式) life *= 2;
  if (g.session.噩梦模式) life *= 3;
  for (int k = 0; k < copies; ++k) {
    Unit u;
    u.height = 200;
    u.x = x;
    u.side = 0;
    u.hp = life;
    u.defense = defense;
    u.name = std::string(name);
    u.statuses = statuses;
    u.spawn_mark = 1;
    u.facing = static_cast<int>(g.randint(0, 1));
    u.vx = static_cast<double>(g.randint(-15, 15));
    u.vy = 7;
    u.size = size;
    u.max_hp = life;
    g.battle.单位.push_back(std::move(u));
    take_kind_values(g);
    g.battle.boss.push_back(
        {std::string(name), static_cast<std::int64_t>(g.battle.单位.size()) - 1});
  }
}

// Seam: the kind table arrives with the wave contents; until then every kind walks and hits as
// the table's row for kinds it does not list.
KindValues xsandsh(Game&, std::int64_t) {
  return {};
}

// Seam: the wave contents of every stage arrive with the spawner; until then a sub-wave holds no
// monsters, so it is counted off on the next frame.
void 刷怪(Game&) {}

}  // namespace vk
