// A battle for tests of monsters: heroes that stand still, take any blow and show its exact
// damage (no defence, a very long life), and monsters placed exactly where a test wants them.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "battle/blow_fixture.h"
#include "battle/units.h"
#include "stages/spawning.h"

namespace vk::test {

inline constexpr std::int64_t kToughLife = 1'000'000'000;

struct MonsterFixture : BlowFixture {
  explicit MonsterFixture(std::vector<Hero> heroes = {{"孙悟空", 10}}, bool recording = false)
      : BlowFixture(std::move(heroes), recording) {
    for (std::size_t i = 0; i < b().单位.size(); ++i) {
      Unit& h = unit(i);
      h.defense = 0;
      h.hp = h.max_hp = kToughLife;
    }
  }

  // A monster of kind `name` made by the monster maker (its kind's speed and blow, "飞" for a
  // flyer, "固定" for a fixed kind) at (x, height), with no stagger and no speed.  Answers its
  // index.
  std::int64_t place(std::string_view name, double x, double height = 200, int facing = 0,
                     std::int64_t size = 1, std::int64_t life = 100000) {
    造怪(g, 1, x, life, 0, name, 0, size);
    Unit& m = b().单位.back();
    remove_statuses(m, "顿");
    m.x = x;
    m.height = height;
    m.hp = m.max_hp = life;
    m.vx = m.vy = 0;
    m.facing = facing;
    return static_cast<std::int64_t>(b().单位.size()) - 1;
  }

  // Runs whole frames until hero unit `h` loses life, at most `limit` frames.  Answers the frame
  // counter then and the life lost (0, 0 when nothing struck).
  std::pair<std::int64_t, std::int64_t> first_strike(int limit = 200, std::size_t h = 0) {
    const std::int64_t before = unit(h).hp;
    for (int i = 0; i < limit; ++i) {
      frames(1);
      if (unit(h).hp < before) return {b().shijian, before - unit(h).hp};
    }
    return {0, 0};
  }
};

}  // namespace vk::test
