// Spikes: ceiling spikes that drop a spike on a hero passing under them and grow back, floor
// spikes that sting whoever stands on them, and the dropping spikes themselves.
#include "app/game.h"
#include "battle/arith.h"
#include "effects/effects.h"
#include "effects/stage_props/stage_props.h"

namespace vk {

namespace {

constexpr std::int64_t kRegrow = 180;
constexpr double kUnderReach = 90;

bool icy(std::string_view kind) {
  return kind.starts_with("冰") || kind == "掉冰天刺";
}

// "天刺", "冰天刺": extras `armed` [flag, regrow frames].  Armed, every 10 frames it drops a spike
// when the nearest hero stands strictly within 90 of it; disarmed, it is not drawn and grows
// back after 180 frames.
StepEnd ceiling_spike(Game& g, std::size_t l, EffectVisit&) {
  Battle& b = g.battle;
  Effect& e = b.ufo[l];
  while (e.extras.size() < 2) e.extras.emplace_back(std::int64_t{0});
  if (extra_number(e.extras[0]) == 0) {
    const auto left = static_cast<std::int64_t>(extra_number(e.extras[1])) - 1;
    if (left > 0) {
      e.extras[1] = left;
      return StepEnd::SkipDraw;
    }
    e.extras[0] = std::int64_t{1};
    e.extras[1] = kRegrow;
    return StepEnd::Draw;
  }
  if (b.shijian % 10 != 0 || b.单位.empty()) return StepEnd::Draw;
  const std::int64_t h = nearest_hero(g, e.x);
  if (h < 0 || h >= static_cast<std::int64_t>(b.单位.size())) return StepEnd::Draw;
  const Unit& hero = b.单位[static_cast<std::size_t>(h)];
  if (!hero.hero() || !(jdz(hero.x - e.x) < kUnderReach)) return StepEnd::Draw;
  e.extras[0] = std::int64_t{0};
  const double height = e.height, x = e.x;
  const std::string_view drop = icy(e.kind) ? "掉冰天刺" : "掉天刺";
  add_effect(g, height, x, drop, 1, -1, 240, 0);
  return StepEnd::SkipDraw;
}

// "地刺", "冰地刺": every 15 frames, box 30/30 on the nearest hero → strike 60 (2000 for ice).
StepEnd floor_spike(Game& g, std::size_t l, EffectVisit&) {
  const Effect& e = g.battle.ufo[l];
  if (g.battle.shijian % 15 != 0) return StepEnd::Draw;
  const std::int64_t h = nearest_hero(g, e.x);
  if (!hero_in_box(g, h, e, 30, 30)) return StepEnd::Draw;
  strike_hero(g, h, icy(e.kind) ? 2000 : 60);
  return StepEnd::Draw;
}

// "掉天刺", "掉冰天刺": falling 7 a frame (the pass moves them); box 30/30 → strike 60 (3000 for
// ice), and the spike is gone.
StepEnd dropping_spike(Game& g, std::size_t l, EffectVisit&) {
  const Effect& e = g.battle.ufo[l];
  const std::int64_t h = nearest_hero(g, e.x);
  if (!hero_in_box(g, h, e, 30, 30)) return StepEnd::Draw;
  const std::int64_t damage = icy(e.kind) ? 3000 : 60;
  strike_hero(g, h, damage);
  auto& ufo = g.battle.ufo;
  if (l < ufo.size()) ufo.erase(ufo.begin() + static_cast<std::ptrdiff_t>(l));
  return StepEnd::Removed;
}

}  // namespace

void add_spike_steps(EffectSteps& s) {
  for (const char* k : {"天刺", "冰天刺"}) s.step.insert_or_assign(k, ceiling_spike);
  for (const char* k : {"地刺", "冰地刺"}) s.step.insert_or_assign(k, floor_spike);
  for (const char* k : {"掉天刺", "掉冰天刺"}) s.step.insert_or_assign(k, dropping_spike);
}

}  // namespace vk
