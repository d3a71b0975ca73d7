#include "stages/arena.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/game.h"
#include "battle/units.h"
#include "shell/feedback.h"
#include "stages/spawning.h"

namespace vk {

namespace {

int hero_count(const Game& g) {
  return static_cast<int>(std::count_if(g.battle.单位.begin(), g.battle.单位.end(),
                                        [](const Unit& u) { return u.hero(); }));
}

}  // namespace

bool arena_open(const Game& g) {
  return g.session.玩家.size() >= 2 && !g.session.噩梦模式;
}

void set_up_arena(Game& g) {
  Battle& b = g.battle;
  // The ring is one screen with nothing to spawn: the fight is the heroes'.
  b.波.waves_left = {1};
  std::vector<std::size_t> heroes;
  for (std::size_t l = 0; l < b.单位.size(); ++l) {
    if (b.单位[l].hero()) heroes.push_back(l);
  }
  for (const std::size_t l : heroes) {
    Unit& h = b.单位[l];
    h.max_hp *= kArenaLifeFactor;
    h.hp *= kArenaLifeFactor;
    add_status(h, "负魔", kArenaOpeningFrames);
    add_status(h, "连击保护", kArenaOpeningFrames);
  }
  if (heroes.size() < 2) return;
  for (const std::size_t l : heroes) {
    造怪(g, 1, 0, b.单位[l].hp, 0, "空", 0, 1);
    const Unit& h = b.单位[l];
    Unit& p = b.单位.back();
    p.side = -h.side;
    p.statuses = h.statuses;
    // A proxy is moved only by copying its hero: it starts still, so the first frame hands no
    // knock to its hero, and it carries its hero's life exactly.
    p.x = h.x;
    p.height = h.height;
    p.vx = p.vy = 0;
    p.hp = h.hp;
    p.max_hp = h.max_hp;
  }
  for (const std::size_t l : heroes) {
    if (b.单位[l].side == 2) b.单位[l].x = k总宽;
  }
}

std::int64_t proxy_hero(const Game& g, const Unit& proxy) {
  const int side = std::abs(proxy.side);
  const auto& units = g.battle.单位;
  for (std::size_t l = 0; l < units.size(); ++l) {
    if (units[l].side == side) return static_cast<std::int64_t>(l);
  }
  return -1;
}

bool arena_proxy_step(Game& g, std::int64_t l) {
  auto& units = g.battle.单位;
  const std::int64_t hi = proxy_hero(g, units[static_cast<std::size_t>(l)]);
  if (hi < 0 || hero_count(g) < 2) {
    remove_unit(g, l);
    return true;
  }
  Unit& p = units[static_cast<std::size_t>(l)];
  Unit& h = units[static_cast<std::size_t>(hi)];
  // A juggled hero gets two seconds of protection.
  if (count_statuses(h, "被揍") >= kArenaJuggleLimit) {
    remove_statuses(h, "被揍");
    add_status(h, "连击保护", kArenaBreatherFrames);
    add_status(h, "无敌", kArenaBreatherFrames);
    add_status(p, "无敌", kArenaBreatherFrames);
  }
  p.height = h.height;
  p.x = h.x;
  p.hp = std::max<std::int64_t>(1, h.hp);
  p.max_hp = h.max_hp;
  // Knock-back passes to the hero, unless the proxy stood firm.
  if (!has_status(p, "霸体")) {
    if (p.vx != 0 && p.vx != h.vx) h.vx = p.vx;
    if (p.vy > 0) h.vy = p.vy;
  }
  p.vx = 0;
  p.vy = 0;
  // What the proxy suffers, its hero suffers: every status the hero lacks is handed on, and a
  // stagger counts towards the juggle limit.
  for (std::size_t i = 0; i < p.statuses.size(); ++i) {
    const Status& s = p.statuses[i];
    if (has_status(h, s.name)) continue;
    Status copy = s;
    copy.mark = 0;
    h.statuses.push_back(std::move(copy));
    if (s.name == "顿") add_status(h, "被揍", 1000);
  }
  return false;
}

void arena_blow_on_proxy(Game& g, std::int64_t l, std::int64_t damage) {
  Unit* p = unit_at(g, l);
  if (!p || p->side >= 0) return;
  const std::int64_t hi = proxy_hero(g, *p);
  if (hi < 0) {
    // Its hero is gone: the proxy takes nothing and goes in the unit pass.
    p->hp = std::max<std::int64_t>(1, p->hp + damage);
    return;
  }
  Unit& h = g.battle.单位[static_cast<std::size_t>(hi)];
  if (const int k = find_status(h, "水盾"); k >= 0) {
    play(g, "水幻影");
    喷血(g);
    h.statuses[static_cast<std::size_t>(k)].frames = 0;
  } else {
    h.hp -= damage;
  }
  p->hp = std::max<std::int64_t>(1, h.hp);
}

}  // namespace vk
