// The pet of a hero: the spawner that keeps one pet entry beside each hero wearing a pet, the
// attack refresh, and the pet's own step in the effect pass (walking, hopping, choosing an enemy,
// the moves of its line, its timers and its drawing).
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/attacks.h"
#include "battle/effect_seams.h"
#include "battle/pets/common.h"
#include "battle/pets/pets.h"
#include "battle/units.h"
#include "battle/view.h"
#include "data/item_types.h"
#include "effects/hero_side/common.h"
#include "progression/pet_growth.h"

namespace vk {

namespace {

constexpr std::int64_t kSpawnBeat = 20;
constexpr std::int64_t kNeverAges = 9999;

Effect* pet_entry_of(Game& g, std::int64_t hero, std::string_view kind) {
  for (auto& e : g.battle.ufo) {
    if (e.kind == "宠物" && e.owner == hero && pet_name(e) == kind) return &e;
  }
  return nullptr;
}

// A pet that has just evolved keeps its entry: the entry of an earlier form of the same line
// takes the new form where it stands, instead of vanishing and coming back at the hero.
void evolve_entries(Game& g, std::int64_t hero, std::string_view kind) {
  const PetForm now = pet_form(kind);
  if (!now.line) return;
  for (auto& e : g.battle.ufo) {
    if (e.kind != "宠物" || e.owner != hero || pet_name(e) == kind) continue;
    const PetForm was = pet_form(pet_name(e));
    if (was.line == now.line && was.form < now.form) e.extras[pet_extra::kName] = std::string(kind);
  }
}

// 3. The floor under the pet: the stage floor, or the highest platform below it that it stands
// over.
double floor_under(const Game& g, const Effect& e) {
  auto floor = static_cast<double>(g.battle.dbb);
  for (const auto& p : g.battle.pt) {
    if (e.x >= p.x && e.x <= p.x + p.width && p.height <= e.height) {
      floor = std::max(floor, p.height);
    }
  }
  return floor;
}

void walk_and_fall(Game& g, std::size_t l, const Unit& hero) {
  Effect& e = g.battle.ufo[l];
  // 2. Walking with friction.
  double vx = pet_vx(e);
  if (!pet_has(e, "顿")) {
    if (e.dir == 1 && vx < 3) vx += 0.5;
    if (e.dir == 0 && vx > -3) vx -= 0.5;
  }
  if (vx > 0) {
    vx -= 0.2;
  } else if (vx < 0) {
    vx += 0.2;
  }
  e.x = 撞回(g, e.x + vx);
  // 3. Hopping along the ground.
  const double floor = floor_under(g, e);
  double vy = pet_vy(e);
  e.height += vy;
  if (vx != 0 && e.height <= floor) vy = std::min(jdz(vx), 3.0);
  if (e.height > floor) {
    vy -= 0.5;
  } else if (e.height < floor) {
    e.height = floor;
    vy = 0;
  }
  if (g.battle.shijian % 40 == 0 && hero.height - e.height > 360) vy = 12;
  set_pet_vx(e, vx);
  set_pet_vy(e, vy);
}

// 7. Every timer loses a frame; those that run out go, and some act as they end.
void count_down(Game& g, std::size_t l, std::int64_t hero) {
  std::vector<std::string> ended;
  StatusList& list = g.battle.ufo[l].statuses;
  for (std::size_t i = 0; i < list.size();) {
    if (--list[i].frames <= 0) {
      ended.push_back(std::move(list[i].name));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  const auto& table = pet_lines().on_end;
  for (const auto& name : ended) {
    if (const auto it = table.find(name); it != table.end()) it->second(g, l, hero);
  }
}

// 8. The moves that act every frame they last.
void continuous_moves(Game& g, std::size_t l, std::int64_t hero) {
  const auto& table = pet_lines().each_frame;
  for (const auto& [name, action] : table) {
    if (pet_has(g.battle.ufo[l], name)) action(g, l, hero);
  }
}

// 5. The choice of a target and the moves against it.
void choose_and_act(Game& g, std::size_t l, std::int64_t hero) {
  Effect& e = g.battle.ufo[l];
  const std::int64_t enemy = nearest_strikable(g, hero, e.height, e.x);
  const Unit& t = g.battle.单位[static_cast<std::size_t>(enemy >= 0 ? enemy : hero)];
  e.dir = e.x < t.x ? 1 : 0;
  const double d = jdz(t.x - e.x);
  e.extras[pet_extra::kTarget] = enemy;
  if (enemy < 0) {
    // With nobody to fight it comes back to its hero and rests there.
    if (d <= 60) pet_add(e, "休息", 40);
    return;
  }
  PetTurn turn{g, l, hero, enemy, t.height, t.x, d, 0};
  turn.gj = pet_gj(g, hero);
  const auto& moves = pet_lines().moves;
  if (const auto it = moves.find(pet_name(e)); it != moves.end()) {
    it->second(turn);
  } else {
    plain_bite(turn);
  }
}

// 9. The body, then the line's accessories.
void draw_pet(Game& g, std::size_t l, std::int64_t hero, const EffectVisit& v) {
  Effect& e = g.battle.ufo[l];
  double sx = v.sx, sy = v.sy;
  std::string_view body = pet_name(e);
  const auto& t = pet_lines();
  if (const auto it = t.body.find(body); it != t.body.end()) body = it->second(g, e, hero, sx, sy);
  draw_at(g, body, sx, sy, e.dir == 1 ? 1 : 0);
  if (const auto it = t.accessories.find(pet_name(e)); it != t.accessories.end()) {
    it->second(g, e, hero, v.sx, v.sy);
  }
}

}  // namespace

double pet_vx(const Effect& e) {
  return e.extras.size() > pet_extra::kVx ? extra_number(e.extras[pet_extra::kVx]) : 0;
}
double pet_vy(const Effect& e) {
  return e.extras.size() > pet_extra::kVy ? extra_number(e.extras[pet_extra::kVy]) : 0;
}
void set_pet_vx(Effect& e, double v) {
  e.extras[pet_extra::kVx] = v;
}
void set_pet_vy(Effect& e, double v) {
  e.extras[pet_extra::kVy] = v;
}
std::string_view pet_name(const Effect& e) {
  return e.extras.size() > pet_extra::kName ? extra_text(e.extras[pet_extra::kName])
                                            : std::string_view{};
}

bool pet_has(const Effect& e, std::string_view name) {
  return std::any_of(e.statuses.begin(), e.statuses.end(),
                     [&](const Status& s) { return s.name == name; });
}

void pet_add(Effect& e, std::string_view name, std::int64_t frames) {
  e.statuses.push_back({std::string(name), frames, {}, 0});
}

Effect& PetTurn::pet() const {
  return g.battle.ufo[l];
}

Unit* PetTurn::target_unit() const {
  if (target < 0 || !可攻(g, hero, target)) return nullptr;
  return &g.battle.单位[static_cast<std::size_t>(target)];
}

std::int64_t pet_gj(Game& g, std::int64_t hero) {
  return record_of(g, g.battle.单位[static_cast<std::size_t>(hero)])
      .equipment[data::kPosPet]
      .bonus_attack;
}

std::int64_t pet_hero(const Game& g, std::size_t l) {
  const Effect& e = g.battle.ufo[l];
  if (e.owner < 0 || e.owner >= unit_count(g)) return -1;
  const Unit& h = g.battle.单位[static_cast<std::size_t>(e.owner)];
  if (!h.hero() || worn(g, h, data::kPosPet) != pet_name(e)) return -1;
  return e.owner;
}

void draw_accessory(Game& g, std::string_view sprite, double sx, double sy, int flag,
                    double angle) {
  const auto dx = static_cast<double>(g.randint(-1, 1));
  const auto dy = static_cast<double>(g.randint(-1, 1));
  draw_at(g, sprite, sx + dx, sy + dy, flag, angle);
}

std::int64_t random_monster(Game& g) {
  const std::int64_t n = unit_count(g);
  if (n == 0) return -1;
  for (int draw = 0; draw < 100; ++draw) {
    const std::int64_t i = g.randint(0, n - 1);
    if (g.battle.单位[static_cast<std::size_t>(i)].side == 0) return i;
  }
  return -1;
}

void plain_bite(PetTurn& t) {
  if (t.d > 40 || t.has("休息")) return;
  t.hold(30);
  t.turn(30);
  t.rest(70);
  const int facing = t.facing();
  const int hits = t.sweep(40, 40, t.gj, [&](std::int64_t i) {
    Unit& u = t.g.battle.单位[static_cast<std::size_t>(i)];
    u.vx = along(facing, 4);
    u.vy = 4;
  });
  if (hits > 0) {
    set_pet_vx(t.pet(), along(facing, -6));
    set_pet_vy(t.pet(), 4);
  }
}

const PetLineTable& pet_lines() {
  static const PetLineTable table = [] {
    PetLineTable t;
    add_turtle_line(t);
    add_tiger_line(t);
    add_bird_line(t);
    add_dragon_line(t);
    add_snow_line(t);
    add_fire_line(t);
    add_bone_line(t);
    add_shark_line(t);
    return t;
  }();
  return table;
}

void 重置宠物(Game& g, int player) {
  if (player < 0 || static_cast<std::size_t>(player) >= g.session.玩家.size()) return;
  重置宠物(g.session.玩家[static_cast<std::size_t>(player)]);
}

void pet_upkeep(Game& g, std::int64_t l) {
  if (l < 0 || l >= unit_count(g)) return;
  const Unit& h = g.battle.单位[static_cast<std::size_t>(l)];
  if (!h.hero()) return;
  重置宠物(g, player_of(h));
  const std::string kind(worn(g, h, data::kPosPet));
  if (kind.empty()) return;
  evolve_entries(g, l, kind);
  if (g.battle.shijian % kSpawnBeat != 0 || pet_entry_of(g, l, kind)) return;
  const double height = h.height, x = h.x;
  add_effect(g, height, x, "宠物", 1, l, kNeverAges, 0,
             {Extra{0.0}, Extra{0.0}, Extra{kind}, Extra{std::int64_t{-1}}});
}

StepEnd pet_step(Game& g, std::size_t l, EffectVisit& v) {
  // 1. A pet whose hero is gone, or whose hero now wears another pet, goes.
  if (g.battle.ufo[l].extras.size() < pet_extra::kCount) return remove_entry(g, l);
  const std::int64_t hero = pet_hero(g, l);
  if (hero < 0) return remove_entry(g, l);
  walk_and_fall(g, l, g.battle.单位[static_cast<std::size_t>(hero)]);
  // 5.
  if (!pet_has(g.battle.ufo[l], "休息")) {
    choose_and_act(g, l, hero);
  } else {
    g.battle.ufo[l].extras[pet_extra::kTarget] = std::int64_t{-1};
  }
  // A blow may end a boss phase that changes the unit list, so the hero is looked for again.
  const std::int64_t still = pet_hero(g, l);
  if (still < 0) return remove_entry(g, l);
  // 6. Resting, it looks around.
  {
    Effect& e = g.battle.ufo[l];
    if (pet_has(e, "休息") && !pet_has(e, "转头")) {
      e.dir = static_cast<int>(g.randint(0, 1));
      pet_add(e, "转头", 20);
    }
  }
  count_down(g, l, still);
  continuous_moves(g, l, still);
  if (pet_hero(g, l) < 0) return remove_entry(g, l);
  draw_pet(g, l, still, v);
  return StepEnd::SkipDraw;
}

}  // namespace vk
