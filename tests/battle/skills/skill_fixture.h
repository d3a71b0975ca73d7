// A battle for tests of skills: the hero knows its ten skills at their own keys, input is on,
// the hero stands still on the floor with full mana, and targets are pinned where a test puts
// them.  Keys are pressed through the real input step, so `放技能` is reached as a player
// reaches it.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "battle/blow_fixture.h"
#include "battle/skills.h"
#include "data/hero_tables.h"
#include "data/startup_tables.h"

namespace vk::test {

inline constexpr std::array<Key, 10> kSkillKeys = {Key::Y, Key::U, Key::I, Key::O, Key::L,
                                                   Key::P, Key::N, Key::M, Key::B, Key::G};

// (frames after the press, damage) of each blow a unit takes.
using Blows = std::vector<std::pair<std::int64_t, std::int64_t>>;

// A beat from `first` to `last` every `every` frames, each blow for `damage`.
inline Blows beats(std::int64_t first, std::int64_t every, std::int64_t last, std::int64_t damage) {
  Blows out;
  for (std::int64_t t = first; t <= last; t += every) out.emplace_back(t, damage);
  return out;
}

struct SkillFixture : BlowFixture {
  explicit SkillFixture(std::string hero = "孙悟空", std::int64_t level = 10)
      : BlowFixture({{std::move(hero), level}}) {
    learn_all();
    frames(10);  // key presses count from here on
    stand(500);
  }

  void learn_all() {
    const int h = data::hero_index(record().hero);
    for (std::size_t k = 0; k < 10; ++k) {
      record().skills[k] = std::string(data::k技名[static_cast<std::size_t>(h)][k]);
    }
  }

  // The hero on the floor at x, still, facing right, with full mana and no statuses.
  void stand(double x) {
    Unit& h = unit(0);
    h.height = 200;
    h.x = x;
    h.vx = h.vy = 0;
    h.facing = 1;
    h.mp = h.max_mp;
    h.statuses.clear();
    player().attack_timer = 0;
  }

  // A target of `life` pinned at (x, height): fixed in place and stunned for good, so only the
  // skills move its life.
  std::int64_t target(double x, std::int64_t life = 1000000, double height = 200) {
    const auto m = monster(x, life, "鬼门", height);
    add_status(unit(static_cast<std::size_t>(m)), "固定", 0);
    add_status(unit(static_cast<std::size_t>(m)), "顿", 99999);
    return m;
  }

  // Presses key `k` in the next frame and runs it.
  void press_and_run(Key k) {
    press(k);
    frames(1);
    g.input.presses.clear();
    hold(k, false);
  }

  // Runs frames until the frame counter reads `frame`.
  void run_to(std::int64_t frame) {
    while (b().shijian < frame) frames(1);
  }

  // The blows unit `m` takes: (frames after the press, life lost), for `n` frames from the one
  // in which `k` is pressed; `again` frames after the press (when not -1) `k` is pressed again.
  Blows blows_after(Key k, std::int64_t m, int n, int again = -1) {
    Blows out;
    std::int64_t hp = unit(static_cast<std::size_t>(m)).hp;
    const std::int64_t start = b().shijian + 1;
    for (int i = 0; i < n; ++i) {
      if (i == 0 || i == again) {
        press_and_run(k);
      } else {
        frames(1);
      }
      const std::int64_t now = unit(static_cast<std::size_t>(m)).hp;
      if (now != hp) out.emplace_back(b().shijian - start, hp - now);
      hp = now;
    }
    return out;
  }

  // A press of the key at position `slot` through the input step of the next frame, or the
  // cast straight away between frames.
  void cast(int slot) { press_and_run(kSkillKeys[static_cast<std::size_t>(slot)]); }
  void cast_now(int slot) { 放技能(g, 0, slot); }

  // The effects of `kind` in the list now.
  std::vector<const Effect*> effects_of(std::string_view kind) {
    std::vector<const Effect*> out;
    for (const auto& e : b().ufo) {
      if (e.kind == kind) out.push_back(&e);
    }
    return out;
  }
};

}  // namespace vk::test
