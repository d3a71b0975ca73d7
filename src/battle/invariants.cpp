#include "battle/invariants.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"

namespace vk {

namespace {

// A unit below this height is removed by the next unit pass (or carried to the area below).
constexpr double kFallLine = -1000;

std::string unit_label(const Battle& b, std::size_t i) {
  const Unit& u = b.单位[i];
  return "unit " + std::to_string(i) + " (" + u.name + ", side " + std::to_string(u.side) + ")";
}

std::string number(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return std::to_string(v);
}

std::string too_long(const char* list, std::size_t size, std::size_t bound) {
  return std::string(list) + " list holds " + std::to_string(size) + " entries (bound " +
         std::to_string(bound) + ")";
}

}  // namespace

std::string battle_invariant_failure(const Game& g, const BattleBounds& bounds) {
  const Battle& b = g.battle;
  const auto& units = b.单位;
  if (units.empty()) return "the unit list is empty";
  if (units.size() > bounds.units) return too_long("unit", units.size(), bounds.units);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    for (const auto& [what, v] : {std::pair{"height", u.height}, std::pair{"x", u.x},
                                  std::pair{"vx", u.vx}, std::pair{"vy", u.vy}}) {
      if (!std::isfinite(v)) return unit_label(b, i) + " has " + what + " " + number(v);
    }
    if (u.height < kFallLine + std::min(u.vy, 0.0) - bounds.below_fall_line) {
      return unit_label(b, i) + " lies at height " + number(u.height) +
             ", far below the fall-off line, and was not removed";
    }
  }
  for (std::size_t i = 0; i < b.ufo.size(); ++i) {
    const Effect& e = b.ufo[i];
    if (!std::isfinite(e.height) || !std::isfinite(e.x)) {
      return "effect " + std::to_string(i) + " (" + e.kind + ") stands at height " +
             number(e.height) + ", x " + number(e.x);
    }
  }
  for (std::size_t i = 0; i < b.dlw.size(); ++i) {
    const Loot& l = b.dlw[i];
    if (!std::isfinite(l.height) || !std::isfinite(l.x)) {
      return "loot " + std::to_string(i) + " (" + l.item.item_name + ") lies at height " +
             number(l.height) + ", x " + number(l.x);
    }
  }
  if (b.ufo.size() > bounds.effects) return too_long("effect", b.ufo.size(), bounds.effects);
  if (b.dlw.size() > bounds.loot) return too_long("loot", b.dlw.size(), bounds.loot);
  if (b.jyq.size() > bounds.orbs) return too_long("soul orb", b.jyq.size(), bounds.orbs);
  if (b.st.size() > bounds.corpses) return too_long("corpse", b.st.size(), bounds.corpses);
  if (b.数值.size() > bounds.numbers) return too_long("number", b.数值.size(), bounds.numbers);
  return {};
}

std::vector<Unsettled> unsettled(const Game& g) {
  std::vector<Unsettled> out;
  const Battle& b = g.battle;
  const auto& units = b.单位;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Unit& u = units[i];
    if (u.hp <= u.max_hp) continue;
    // The life and the maximum are part of the fault: the regeneration step holds life back to
    // the maximum every battle frame, and a heal later in that frame (healing dew, a life steal)
    // may lift it above again.  The same life above the same maximum two frames running means
    // the hold never came.
    out.push_back({"life " + std::to_string(i) + " " + u.name + " " + std::to_string(u.hp) + "/" +
                       std::to_string(u.max_hp),
                   unit_label(b, i) + " has life " + std::to_string(u.hp) + " above its maximum " +
                       std::to_string(u.max_hp)});
  }
  if (b.贰 == 1 && (units.size() < 2 || units[1].side != 2)) {
    out.push_back({"player 2", "player 2 is counted at index 1, which holds no hero of player 2"});
  }
  for (std::size_t k = 0; k < b.boss.size(); ++k) {
    const BossEntry& e = b.boss[k];
    if (e.index >= 0 && e.index < static_cast<std::int64_t>(units.size()) &&
        units[static_cast<std::size_t>(e.index)].name == e.name) {
      continue;
    }
    out.push_back({"boss " + std::to_string(k) + " " + e.name,
                   "boss entry " + std::to_string(k) + " (" + e.name + ") points at unit " +
                       std::to_string(e.index) + ", which is not that boss"});
  }
  return out;
}

std::string BattleWatch::check(const Game& g, const BattleBounds& bounds) {
  if (std::string why = battle_invariant_failure(g, bounds); !why.empty()) return why;
  std::vector<Unsettled> now = unsettled(g);
  // The battle frame counter moves only in battle frames (not while a screen is open); a stage
  // change sets it back to 0, which is a new frame too.
  if (g.battle.shijian != frame_) {
    for (const Unsettled& u : now) {
      const bool before = std::any_of(last_.begin(), last_.end(),
                                      [&](const Unsettled& l) { return l.key == u.key; });
      if (before) return u.what + ", still at the end of the next battle frame";
    }
  }
  last_ = std::move(now);
  frame_ = g.battle.shijian;
  return {};
}

}  // namespace vk
