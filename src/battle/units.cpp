/*
 * Finds, changes and removes battle units and their statuses, by list index and by name. A unit's
 * index holds only until the next removal, because erasing one shifts the later units down. Most
 * lookups answer -1, null or empty text when nothing fits, while record_of and player_state_of
 * throw on a bad player index.
 */
#include "battle/units.h"

#include "app/game.h"
#include "effects/effects.h"
#include "shell/settings.h"

namespace vk {

double extra_number(const Extra& e) {
  // Text reads as 0, so a caller cannot tell it from a stored 0.
  if (const auto* i = std::get_if<std::int64_t>(&e)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&e)) return *d;
  return 0;
}

std::string_view extra_text(const Extra& e) {
  // The view points into e, so it must not outlive it.
  if (const auto* s = std::get_if<std::string>(&e)) return *s;
  return {};
}

int find_status(const Unit& u, std::string_view name) {
  for (std::size_t i = 0; i < u.statuses.size(); ++i) {
    if (u.statuses[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The returned reference points into the status list; use it before the next add or removal on
// this unit.
Status& add_status(Unit& u, std::string_view name, std::int64_t frames,
                   std::initializer_list<Extra> extras) {
  Status s;
  s.name = std::string(name);
  s.frames = frames;
  s.extras.assign(extras.begin(), extras.end());
  u.statuses.push_back(std::move(s));
  return u.statuses.back();
}

int remove_statuses(Unit& u, std::string_view name) {
  int n = 0;
  // The index moves on only when nothing was erased, since the next entry slides into the freed
  // place: matches at 0 and 1 both go while i stays 0.
  for (std::size_t i = 0; i < u.statuses.size();) {
    if (u.statuses[i].name == name) {
      u.statuses.erase(u.statuses.begin() + static_cast<std::ptrdiff_t>(i));
      ++n;
    } else {
      ++i;
    }
  }
  return n;
}

int count_statuses(const Unit& u, std::string_view name) {
  int n = 0;
  for (const auto& s : u.statuses) n += s.name == name ? 1 : 0;
  return n;
}

Unit* unit_at(Game& g, std::int64_t l) {
  auto& units = g.battle.单位;
  const auto n = static_cast<std::int64_t>(units.size());
  // With three units, -1 becomes 2, while -4 becomes -1 and gives null.
  if (l < 0) l += n;
  if (l < 0 || l >= n) return nullptr;
  return &units[static_cast<std::size_t>(l)];
}

int 找状态(const Game& g, std::int64_t l, std::string_view name) {
  const Unit* u = unit_at(const_cast<Game&>(g), l);
  return u ? find_status(*u, name) : -1;
}

void remove_unit(Game& g, std::int64_t l) {
  auto& units = g.battle.单位;
  // Unlike in unit_at, a negative index is not counted from the end; nothing is removed.
  if (l < 0 || l >= static_cast<std::int64_t>(units.size())) return;
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(l));
}

void leave_corpse(Game& g, const Unit& u) {
  Corpse c;
  c.height = u.height;
  c.x = u.x;
  c.name = u.name;
  c.facing = u.facing;
  c.turn = static_cast<int>(g.randint(0, 3));
  c.turn_timer = 25;
  c.vy = static_cast<double>(g.randint(4, 12));
  c.vx = static_cast<double>(g.randint(5, 8));
  c.size = u.size;
  g.battle.st.push_back(std::move(c));
}

bool 单位之死(Game& g, std::int64_t l) {
  Unit* u = unit_at(g, l);
  // A negative index must stop here: unit_at would resolve it to a unit, which would leave
  // remains, yet remove_unit would then ignore the index.
  if (!u || l < 0) return false;
  if (u->hp > 0 && !has_status(*u, "死死死")) return false;
  if (u->side <= 0) {
    leave_corpse(g, *u);
  } else {
    造墓(g, u->height, u->x);
  }
  remove_unit(g, l);
  return true;
}

double 撞回(const Game& g, double x) {
  const double left = g.battle.zsj.x;
  if (x < left) return left;
  if (x > left + k总宽) return left + k总宽;
  return x;
}

HeroRecord& record_of(Game& g, const Unit& hero) {
  // A side of 0 gives player -1, which the cast turns into a huge index, so at() throws.
  return g.session.玩家.at(static_cast<std::size_t>(player_of(hero)));
}

PlayerState& player_state_of(Game& g, const Unit& hero) {
  return g.battle.玩.at(static_cast<std::size_t>(player_of(hero)));
}

PlayerState* player_state_or_null(Game& g, const Unit& u) {
  const int p = player_of(u);
  if (!u.hero() || static_cast<std::size_t>(p) >= g.battle.玩.size()) return nullptr;
  return &g.battle.玩[static_cast<std::size_t>(p)];
}

std::string_view worn(const Game& g, const Unit& hero, int pos) {
  const int p = player_of(hero);
  if (!hero.hero() || static_cast<std::size_t>(p) >= g.session.玩家.size()) return {};
  const auto& eq = g.session.玩家[static_cast<std::size_t>(p)].equipment;
  const auto i = static_cast<std::size_t>(pos);
  // A negative pos also wraps to a huge index and yields empty text.
  return i < eq.size() ? std::string_view(eq[i].item_name) : std::string_view{};
}

bool 说(Game& g, std::string_view name) {
  const auto it = g.battle.说啊.find(name);
  // A name that is not in the map answers false as well, and is not added.
  if (it == g.battle.说啊.end() || !it->second) return false;
  it->second = false;
  return true;
}

void quake(Game& g, std::int64_t frames) {
  // The new length replaces what is left: 5 frames asked for with 20 still to run cut the quake
  // short.
  g.battle.地震 = frames;
}

}  // namespace vk
