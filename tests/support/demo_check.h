// Replays a recorded demo of a --battle run in-process, as `vornakel --replay` plays it, and
// checks the battle's invariants after every frame: the soak's failures become tests this way.
#pragma once

#include <memory>
#include <string>

#include "app/game.h"
#include "app/script.h"
#include "battle/invariants.h"
#include "battle/quick_battle.h"
#include "shell/frame_watch.h"
#include "support/test_game.h"

namespace vk::test {

struct DemoCheck {
  std::int64_t frames = 0;  // frames played
  std::string broken;       // "frame N: what broke", or empty when every frame held
};

inline DemoCheck replay_and_check(const std::string& demo_file) {
  struct Broken {
    std::string what;
  };
  const Demo d = read_demo(demo_file);
  PlatformOptions po;
  po.asset_dir = asset_dir();
  const auto platform = make_null_platform(po);
  auto game = std::make_unique<Game>();
  Game& g = *game;
  g.plat = platform.get();
  g.opts = parse_options(d.args);
  g.opts.assets_dir = po.asset_dir;
  g.opts.headless = true;
  g.rng.reseed(d.seed);
  for (const auto& [name, value] : d.settings) set_setting(g.settings, name, value);
  g.run.script = d.events;
  g.run.frame_limit = d.end_frame;
  BattleWatch watch;
  set_frame_watch([&watch](Game& gm) {
    if (gm.run.loop == "startup") return;
    const std::string why = watch.check(gm);
    if (!why.empty()) throw Broken{"frame " + std::to_string(gm.run.frame) + ": " + why};
  });
  DemoCheck out;
  try {
    run_quick_battle(g);
  } catch (const QuitGame&) {
  } catch (const Broken& b) {
    out.broken = b.what;
  }
  set_frame_watch({});
  out.frames = g.run.frame;
  return out;
}

}  // namespace vk::test
