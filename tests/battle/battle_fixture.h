// A battle on the null backend, for tests of the battle's rules: the art is loaded, the heroes
// are made from fresh records and a stage is set up; frames run through the real frame loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/frame_loop.h"
#include "progression/hero_stats.h"
#include "stages/stage_setup.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk::test {

struct BattleFixture {
  std::unique_ptr<Platform> platform;
  RecordingPlatform* recorder = nullptr;  // set when made with `recording`
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;

  struct Hero {
    std::string name;
    std::int64_t level = 1;
  };

  explicit BattleFixture(std::vector<Hero> heroes = {{"孙悟空", 10}},
                         const std::string& stage = "花果山", bool recording = false,
                         std::uint64_t seed = 1) {
    PlatformOptions o;
    o.asset_dir = asset_dir();
    if (recording) {
      auto r = std::make_unique<RecordingPlatform>(o);
      recorder = r.get();
      platform = std::move(r);
    } else {
      platform = make_null_platform(o);
    }
    g.plat = platform.get();
    g.rng.reseed(seed);
    load_fixed_assets(g);
    for (int slice = 1; slice <= 6; ++slice) 加载(g, slice);
    load_fades_and_plates(g);
    for (const auto& h : heroes) g.session.玩家.push_back(new_hero(h.name, h.level));
    begin_frames(g);
    set_up(stage);
  }

  void set_up(const std::string& stage) { set_up_stage(g, stage); }

  // Runs whole battle frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) battle_frame(g);
  }
  // Holds or releases a key for the frames that follow; `tap` presses it for one frame.
  void hold(Key k, bool down = true) { g.input.held[static_cast<int>(k)] = down; }
  void press(Key k) {
    g.input.held[static_cast<int>(k)] = true;
    g.input.presses.push_back(k);
  }

  Battle& b() { return g.battle; }
  Unit& unit(std::size_t i) { return g.battle.单位.at(i); }
};

}  // namespace vk::test
