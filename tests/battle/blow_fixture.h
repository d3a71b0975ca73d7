// A battle for tests of blows: heroes on a stage whose waves stay empty, with monsters placed
// exactly where a test wants them and nothing random left in their statuses.
#pragma once

#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "battle/units.h"
#include "stages/spawning.h"

namespace vk::test {

struct BlowFixture : BattleFixture {
  explicit BlowFixture(std::vector<Hero> heroes = {{"孙悟空", 10}}, bool recording = false)
      : BattleFixture(std::move(heroes), "花果山", recording) {
    b().spawn_waves = false;
    // Heroes stand on the floor, still, at known places, with no critical chance.
    for (std::size_t i = 0; i < b().单位.size(); ++i) {
      Unit& h = unit(i);
      h.height = 200;
      h.x = 500 + 100.0 * static_cast<double>(i);
      h.vx = h.vy = 0;
      h.crit = 0;
      h.facing = 1;
    }
    b().zsj = Camera{0, 0};
  }

  // A monster of kind `name` standing at (x, height) with exactly `life`, no statuses and no
  // speed.  Answers its index.
  std::int64_t monster(double x, std::int64_t life = 100000, std::string_view name = "小猴",
                       double height = 200) {
    造怪(g, 1, x, life, 0, name, 0, 1);
    Unit& m = b().单位.back();
    m.x = x;
    m.height = height;
    m.hp = m.max_hp = life;
    m.statuses.clear();
    m.vx = m.vy = 0;
    m.facing = 0;
    return static_cast<std::int64_t>(b().单位.size()) - 1;
  }

  // The texts and colours of the floating numbers, oldest first.
  std::vector<std::pair<std::string, std::string>> numbers() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& n : game->battle.数值) out.emplace_back(n.text, n.colour);
    return out;
  }

  PlayerState& player(std::size_t p = 0) { return b().玩.at(p); }
  HeroRecord& record(std::size_t p = 0) { return g.session.玩家.at(p); }
};

// The frames left of the first entry of a status, or a marker when there is none.
inline constexpr std::int64_t kAbsent = -99999;
inline std::int64_t frames_of(const Unit& u, std::string_view name) {
  const int k = find_status(u, name);
  return k < 0 ? kAbsent : u.statuses[static_cast<std::size_t>(k)].frames;
}

}  // namespace vk::test
