// The timedemo: runs battle frames headless, with the null backend and with the offscreen
// backend, and prints frames per second for each.  The frames come from a recorded demo of a
// --battle run (--demo FILE) or from a built-in scripted walk.
//
//   vornakel_timedemo [--frames N] [--demo FILE] [--assets DIR] [--heavy] [--bosses N]
//
// --heavy runs the heavy fight instead (heavy_fight.h): monsters throwing effects at two heroes,
// on both backends, and checks that both end in the same state.
// --bosses N runs a stage holding N bosses that stand still (each with its bar entry) on the
// null backend, and times the frames and the binding of the boss list to its units alone.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "app/script.h"
#include "battle/battle.h"
#include "battle/frame_loop.h"
#include "battle/quick_battle.h"
#include "bench_keys.h"
#include "heavy_fight.h"
#include "progression/hero_stats.h"
#include "rebind_reference.h"
#include "shell/hud.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"

namespace {

struct Setup {
  std::vector<std::string> args;  // the battle's options
  vk::KeyScript keys;
  std::uint64_t seed = 7;
};

// Two heroes walk the first stage back and forth, jumping and somersaulting, among eight
// monsters.
Setup built_in_walk(std::int64_t frames) {
  Setup s;
  s.args = {"--battle", "花果山", "--hero", "孙悟空:20", "--hero", "唐三藏:20", "--no-waves"};
  for (int i = 0; i < 8; ++i) {
    s.args.push_back("--spawn");
    s.args.push_back(std::string(i % 2 ? "妖猴" : "小猴") + ":" + std::to_string(200 + 140 * i) +
                     ":100000");
  }
  const auto at = [&](std::int64_t f, vk::Key k, bool down) { s.keys[f].push_back({k, down}); };
  bench::walk_back_and_forth(s.keys, frames);
  for (std::int64_t f = 1; f <= frames; f += 240) {
    for (std::int64_t j = f + 20; j < f + 240; j += 45) {
      at(j, vk::Key::K, true);
      at(j + 1, vk::Key::K, false);
      at(j + 8, vk::Key::K, true);
      at(j + 9, vk::Key::K, false);
      at(j + 20, vk::Key::Kp2, true);
      at(j + 21, vk::Key::Kp2, false);
    }
  }
  return s;
}

// "null      backend: N frames in S s = R frames/s", without the line's end.
void print_rate(bool offscreen, std::int64_t frames, double seconds) {
  std::cout << std::fixed << std::setprecision(0) << (offscreen ? "offscreen" : "null     ")
            << " backend: " << frames << " frames in " << std::setprecision(3) << seconds
            << " s = " << std::setprecision(0)
            << (seconds > 0 ? static_cast<double>(frames) / seconds : 0.0) << " frames/s";
}

struct Result {
  std::int64_t frames = 0;
  double seconds = 0;
};

Result run(const Setup& s, std::int64_t frames, const std::string& assets, bool offscreen) {
  vk::PlatformOptions po;
  po.asset_dir = assets;
  auto platform = offscreen ? vk::make_offscreen_platform(po) : vk::make_null_platform(po);
  auto g = std::make_unique<vk::Game>();
  g->plat = platform.get();
  g->opts = vk::parse_options(s.args);
  g->opts.headless = true;
  g->rng.reseed(s.seed);
  g->run.script = s.keys;
  g->run.frame_limit = frames;
  g->run.timing = true;
  try {
    vk::run_quick_battle(*g);
  } catch (const vk::QuitGame&) {
  }
  const auto& t = g->run.stats.work_ms;
  Result r;
  r.frames = static_cast<std::int64_t>(t.size());
  r.seconds = std::accumulate(t.begin(), t.end(), 0.0) / 1000.0;
  return r;
}

// The heavy fight on both backends: frames per second, and whether drawing onto either backend
// leaves the game in the same state.
int run_heavy(std::int64_t frames, const std::string& assets) {
  std::cout << "timedemo: " << frames << " battle frames of the heavy fight\n";
  std::string states[2];
  for (const bool offscreen : {false, true}) {
    try {
      const bench::HeavyResult r = bench::run_heavy_fight(frames, assets, offscreen);
      print_rate(offscreen, r.frames, r.seconds);
      std::cout << " (at most " << r.peak_units << " units and " << r.peak_effects << " effects)\n";
      states[offscreen ? 1 : 0] = r.final_state;
    } catch (const vk::AssetMissing& e) {
      std::cerr << "vornakel_timedemo: missing asset " << e.file << " in " << assets << '\n';
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "vornakel_timedemo: " << e.what() << '\n';
      return 1;
    }
  }
  const bool same = states[0] == states[1];
  std::cout << "both backends end in " << (same ? "the same state" : "DIFFERENT states") << '\n';
  return same ? 0 : 1;
}

// A crowd of bosses that stand still and never die: every frame binds the boss list to them.
int run_boss_crowd(std::int64_t frames, const std::string& assets, std::int64_t bosses) {
  vk::PlatformOptions po;
  po.asset_dir = assets;
  auto platform = vk::make_null_platform(po);
  auto game = std::make_unique<vk::Game>();
  vk::Game& g = *game;
  g.plat = platform.get();
  g.opts.headless = true;
  g.rng.reseed(5);
  g.run.frame_limit = frames;
  g.run.timing = true;
  g.session.玩家 = {vk::new_hero("孙悟空", 1)};
  try {
    vk::load_fixed_assets(g);
    for (int slice = 1; slice <= 6; ++slice) vk::加载(g, slice);
    vk::load_fades_and_plates(g);
  } catch (const vk::AssetMissing& e) {
    std::cerr << "vornakel_timedemo: missing asset " << e.file << " in " << assets << '\n';
    return 2;
  }
  vk::begin_frames(g);
  vk::set_up_stage(g, "花果山");
  g.battle.spawn_waves = false;
  for (auto& u : g.battle.单位) {
    if (u.hero()) u.hp = u.max_hp = 1'000'000'000;  // the bosses never end the run
  }
  const vk::StatusList still = {{"固定", 0, {}, 0}};
  for (std::int64_t k = 0; k < bosses; ++k) {
    vk::造boss(g, still, 300 + static_cast<double>(k % 40) * 25, 1'000'000, 0, "狮驼王", 0, 1);
  }
  try {
    while (g.battle.ending == vk::BattleEnd::None) vk::battle_frame(g);
  } catch (const vk::QuitGame&) {
  }
  const auto& t = g.run.stats.work_ms;
  const double seconds = std::accumulate(t.begin(), t.end(), 0.0) / 1000.0;
  std::cout << "timedemo: " << t.size() << " battle frames with " << bosses << " bosses\n";
  print_rate(false, static_cast<std::int64_t>(t.size()), seconds);
  std::cout << " (" << g.battle.boss.size() << " boss entries bound)\n";
  constexpr int kBindings = 20;
  const auto time_ms = [&](auto&& bind) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kBindings; ++k) bind();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / kBindings;
  };
  const double one_walk = time_ms([&] { vk::rebind_bosses(g); });
  const double per_entry = time_ms([&] { bench::rebind_per_entry(g.battle); });
  std::cout << std::fixed << std::setprecision(3) << "binding the boss list: " << one_walk
            << " ms a frame in one walk of the units (" << per_entry
            << " ms walking the units once per entry, as it was first written)\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t frames = 3000;
  std::string demo_file;
  std::string assets;
  bool heavy = false;
  std::int64_t bosses = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) {
      frames = std::max<std::int64_t>(1, std::atoll(argv[++i]));
    } else if (a == "--demo" && i + 1 < argc) {
      demo_file = argv[++i];
    } else if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (a == "--heavy") {
      heavy = true;
    } else if (a == "--bosses" && i + 1 < argc) {
      bosses = std::max<std::int64_t>(1, std::atoll(argv[++i]));
    } else {
      std::cerr << "usage: vornakel_timedemo [--frames N] [--demo FILE] [--assets DIR] [--heavy] "
                   "[--bosses N]\n";
      return 2;
    }
  }
  if (assets.empty()) {
    if (const char* env = std::getenv("VORNAKEL_ASSETS"); env && *env) assets = env;
  }
  if (assets.empty()) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    assets = (exe.parent_path() / "assets").string();
  }

  if (heavy) return run_heavy(frames, assets);
  if (bosses > 0) return run_boss_crowd(frames, assets, bosses);

  Setup setup;
  try {
    if (demo_file.empty()) {
      setup = built_in_walk(frames);
    } else {
      const vk::Demo d = vk::read_demo(demo_file);
      setup.args = d.args;
      setup.keys = d.events;
      setup.seed = d.seed;
      if (d.end_frame > 0) frames = std::min(frames, d.end_frame);
    }
    vk::Options check = vk::parse_options(setup.args);
    if (check.battle_stage.empty()) {
      std::cerr << "vornakel_timedemo: the demo must be a --battle run\n";
      return 2;
    }
    vk::check_battle_options(check);
  } catch (const vk::ScriptError& e) {
    std::cerr << "vornakel_timedemo: " << e.message << '\n';
    return 2;
  } catch (const vk::OptionError& e) {
    std::cerr << "vornakel_timedemo: " << e.message << '\n';
    return 2;
  } catch (const vk::BattleOptionError& e) {
    std::cerr << "vornakel_timedemo: " << e.message << '\n';
    return 2;
  }

  std::cout << "timedemo: " << frames << " battle frames of "
            << (demo_file.empty() ? "the built-in walk" : demo_file) << '\n';
  for (const bool offscreen : {false, true}) {
    try {
      const Result r = run(setup, frames, assets, offscreen);
      print_rate(offscreen, r.frames, r.seconds);
      std::cout << '\n';
    } catch (const vk::AssetMissing& e) {
      std::cerr << "vornakel_timedemo: missing asset " << e.file << " in " << assets << '\n';
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "vornakel_timedemo: " << e.what() << '\n';
      return 1;
    }
  }
  return 0;
}
