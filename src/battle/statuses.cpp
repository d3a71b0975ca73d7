#include "battle/statuses.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/game.h"
#include "battle/skills.h"
#include "battle/treasures.h"
#include "battle/units.h"
#include "stages/spawning.h"

namespace vk {

namespace {

constexpr std::array<std::string_view, 11> kHeroLasting = {
    "中邪",   "阳变",     "阴变",     "黑衣诅咒", "禁瓶",    "变红",
    "不得生", "不得生贰", "不得生叁", "不得生肆", "龙吟四海"};
constexpr std::array<std::string_view, 8> kMonsterLasting = {"做梦", "梦境", "变红", "左手",
                                                             "右手", "固定", "飞",   "愤怒"};

int find_mark(const Unit& u, std::uint64_t mark) {
  for (std::size_t i = 0; i < u.statuses.size(); ++i) {
    if (u.statuses[i].mark == mark) return static_cast<int>(i);
  }
  return -1;
}

// --- Shared statuses -------------------------------------------------------------------

// "李靖": a boss's curse that bleeds the hero every 30th frame, never below 1 life.
void 李靖_each_frame(Game& g, std::int64_t l, std::size_t entry) {
  if (g.battle.shijian % 30 != 0) return;
  Unit& u = *unit_at(g, l);
  const std::int64_t damage = u.statuses[entry].whole(0);
  u.hp = std::max<std::int64_t>(1, u.hp - damage);
}

// "法力消耗": running drains mana by the hero's speed.
void 法力消耗_each_frame(Game& g, std::int64_t l, std::size_t) {
  Unit& u = *unit_at(g, l);
  const auto drain = static_cast<std::int64_t>(std::fabs(u.vx));
  u.mp = std::max<std::int64_t>(0, u.mp - drain);
}

// --- Stage events of "流沙河" ------------------------------------------------------------

bool on_流沙河(const Game& g) {
  return g.session.去 == "流沙河";
}

// A hero under "中邪" is silenced for 300 of every 500 frames for the rest of the stage.
void 中邪_expires(Game& g, std::int64_t l, std::size_t entry) {
  if (!on_流沙河(g)) return;
  Unit& u = *unit_at(g, l);
  u.statuses[entry].frames = 500;
  add_status(u, "沉默", 300);
  add_status(u, "沉默符号", 300);
}

void make_evil_boss(Game& g, std::string_view name, std::int64_t life, double x) {
  造boss(g, {}, x, life, 0, name, 0, 1);
}

void 邪王悟空_expires(Game& g, std::int64_t, std::size_t) {
  if (!on_流沙河(g)) return;
  for (auto& u : g.battle.单位) {
    if (u.hero()) add_status(u, "中邪", 700);
  }
  auto& waves = g.battle.波;
  // The exit hides again behind the screen before; never behind the first.
  waves.current_screen = std::max<std::int64_t>(1, waves.current_screen - 1);
  waves.waves_left = {1};
  g.battle.刷完 = false;
  make_evil_boss(g, "邪·悟空", 100000000, 1344);
}

void 邪王唐僧_expires(Game& g, std::int64_t, std::size_t) {
  if (on_流沙河(g)) make_evil_boss(g, "邪·唐僧", 70000000, 0);
}
void 邪王八戒_expires(Game& g, std::int64_t, std::size_t) {
  if (on_流沙河(g)) make_evil_boss(g, "邪·八戒", 200000000, 1344);
}
void 邪王白龙_expires(Game& g, std::int64_t, std::size_t) {
  if (on_流沙河(g)) make_evil_boss(g, "邪·白龙", 100000000, 0);
}

// A leech that had its fill drops off and becomes a monster where the hero stands.  On a field
// already at the unit cap of the summoning bosses it holds on a little longer instead, so the
// field never grows past the cap and the leech is not lost.
void 水蛭上身_expires(Game& g, std::int64_t l, std::size_t entry) {
  constexpr std::size_t kUnitCap = 30;
  constexpr std::int64_t kHoldOn = 60;
  Unit& u = *unit_at(g, l);
  if (g.battle.单位.size() + static_cast<std::size_t>(g.battle.贰) >= kUnitCap) {
    u.statuses[entry].frames = kHoldOn;
    return;
  }
  const double x = u.x, height = u.height;
  造怪(g, 1, x, 50000, 0, "水蛭", 0, 1);
  g.battle.单位.back().height = height;
}

}  // namespace

bool is_hero_lasting(std::string_view name) {
  return std::ranges::find(kHeroLasting, name) != kHeroLasting.end();
}

bool is_monster_lasting(std::string_view name) {
  return std::ranges::find(kMonsterLasting, name) != kMonsterLasting.end();
}

void add_shared_status_hooks(StatusHooks& h) {
  h.per_frame.insert_or_assign("李靖", 李靖_each_frame);
  h.per_frame.insert_or_assign("法力消耗", 法力消耗_each_frame);
  h.expiry.insert_or_assign("中邪", 中邪_expires);
  h.expiry.insert_or_assign("邪王悟空", 邪王悟空_expires);
  h.expiry.insert_or_assign("邪王唐僧", 邪王唐僧_expires);
  h.expiry.insert_or_assign("邪王八戒", 邪王八戒_expires);
  h.expiry.insert_or_assign("邪王白龙", 邪王白龙_expires);
  h.expiry.insert_or_assign("水蛭上身", 水蛭上身_expires);
}

// Every family that owns hero statuses adds its rows here.
const StatusHooks& hero_status_hooks() {
  static const StatusHooks hooks = [] {
    StatusHooks h;
    add_shared_status_hooks(h);
    add_skill_status_hooks(h);
    add_treasure_status_hooks(h);
    return h;
  }();
  return hooks;
}

void count_down_statuses(Game& g, std::int64_t l) {
  count_down_statuses(g, l, hero_status_hooks());
}

void count_down_statuses(Game& g, std::int64_t l, const StatusHooks& hooks) {
  Unit* u = unit_at(g, l);
  if (!u || l < 0) return;
  if (!u->hero()) {
    auto& s = u->statuses;
    for (std::size_t i = 0; i < s.size();) {
      if (--s[i].frames <= 0 && !is_monster_lasting(s[i].name)) {
        s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    return;
  }
  // Each entry is visited once per pass; entries appended meanwhile are not yet marked, so the
  // walk reaches them later in the same pass.  After an action ran, the walk starts again from
  // the front and skips what it has visited, whatever the action did to the list.
  const std::uint64_t first = g.battle.status_mark + 1;
  std::size_t i = 0;
  for (;;) {
    u = unit_at(g, l);
    if (!u) return;
    auto* s = &u->statuses;
    while (i < s->size() && (*s)[i].mark >= first) ++i;
    if (i >= s->size()) return;
    const std::uint64_t mark = ++g.battle.status_mark;
    (*s)[i].mark = mark;
    (*s)[i].frames -= 1;
    bool acted = false;
    if ((*s)[i].frames <= 0) {
      if (const auto it = hooks.expiry.find((*s)[i].name); it != hooks.expiry.end()) {
        it->second(g, l, i);
        acted = true;
        u = unit_at(g, l);
        if (!u) return;
        s = &u->statuses;
        const int at = find_mark(*u, mark);
        if (at < 0) {  // the action removed its own entry
          i = 0;
          continue;
        }
        i = static_cast<std::size_t>(at);
      }
      if ((*s)[i].frames <= 0 && !is_hero_lasting((*s)[i].name)) {
        s->erase(s->begin() + static_cast<std::ptrdiff_t>(i));
        if (acted) i = 0;
        continue;
      }
    }
    if (const auto it = hooks.per_frame.find((*s)[i].name); it != hooks.per_frame.end()) {
      it->second(g, l, i);
      acted = true;
    }
    i = acted ? 0 : i + 1;
  }
}

}  // namespace vk
