/*
 * Builds one crowded battle directly, plays it from a scripted keyboard and measures what its
 * frames cost. The fixed seed and a key script made in advance give runs of the same length the
 * same input. The stage is set up before the heroes' life is raised and the crowd is added, since
 * both act on the battle it leaves behind. The figures come from the frame statistics, the peaks
 * from a look at the battle after each frame.
 */
#include "heavy_fight.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "app/dump.h"
#include "app/game.h"
#include "battle/battle.h"
#include "battle/frame_loop.h"
#include "progression/hero_stats.h"
#include "shell/assets.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"

namespace bench {

namespace {

constexpr const char* kStage = "鬼门关";
constexpr std::uint64_t kSeed = 13;

// Monsters that throw, each with enough life to last a while against two strong heroes.
struct Group {
  const char* kind;
  int count;
  double x;
  std::int64_t life;
  std::int64_t size;
};
constexpr Group kCrowd[] = {
    {"守夜人", 4, 900, 90000, 2},  {"白无常", 3, 1100, 60000, 1},   {"黑无常", 3, 300, 60000, 2},
    {"鬼灯", 6, 1200, 30000, 1},   {"僵尸", 6, 200, 30000, 1},      {"虾兵", 4, 1300, 30000, 1},
    {"龟丞相", 2, 1000, 60000, 1}, {"花妖", 4, 700, 60000, 1},      {"狮子", 4, 1250, 30000, 1},
    {"蛇妖", 3, 400, 60000, 1},    {"转轮亲卫", 3, 1150, 60000, 1}, {"天兵弓", 3, 100, 30000, 1},
};

// Both players walk right while attacking, and turn back now and then.
vk::KeyScript keys(std::int64_t frames) {
  vk::KeyScript s;
  const auto at = [&](std::int64_t f, vk::Key k, bool down) { s[f].push_back({k, down}); };
  // A period holds right for 240 frames and left for 59. From f = 1, D and Right go down at 1 and
  // up at 241, where A and Left go down until 300; the next period starts at 301.
  for (std::int64_t f = 1; f <= frames; f += 300) {
    at(f, vk::Key::D, true);
    at(f, vk::Key::Right, true);
    at(f + 240, vk::Key::D, false);
    at(f + 240, vk::Key::Right, false);
    at(f + 240, vk::Key::A, true);
    at(f + 240, vk::Key::Left, true);
    at(f + 299, vk::Key::A, false);
    at(f + 299, vk::Key::Left, false);
  }
  for (std::int64_t f = 11; f <= frames; f += 6) {
    at(f, vk::Key::J, true);
    at(f + 1, vk::Key::J, false);
    at(f + 3, vk::Key::Kp1, true);
    at(f + 4, vk::Key::Kp1, false);
  }
  return s;
}

}  // namespace

HeavyResult run_heavy_fight(std::int64_t frames, const std::string& assets, bool offscreen) {
  vk::PlatformOptions po;
  po.asset_dir = assets;
  auto platform = offscreen ? vk::make_offscreen_platform(po) : vk::make_null_platform(po);
  auto game = std::make_unique<vk::Game>();
  vk::Game& g = *game;
  // The game keeps a raw pointer, so the platform is declared first and is destroyed after it.
  g.plat = platform.get();
  g.opts.headless = true;
  g.rng.reseed(kSeed);
  g.run.script = keys(frames);
  g.run.frame_limit = frames;
  g.run.timing = true;
  g.session.玩家 = {vk::new_hero("孙悟空", 100), vk::new_hero("猪八戒", 100)};
  g.session.大关 = 1;
  vk::load_fixed_assets(g);
  for (int slice = 1; slice <= 6; ++slice) vk::加载(g, slice);
  vk::load_fades_and_plates(g);
  vk::begin_frames(g);
  vk::set_up_stage(g, kStage);
  // The heroes outlast the fight, so every frame is a frame of fighting.
  for (auto& u : g.battle.单位) {
    if (u.hero()) u.hp = u.max_hp = 1'000'000'000;
  }
  for (const Group& c : kCrowd) vk::造怪(g, c.count, c.x, c.life, 0, c.kind, 0, c.size);
  HeavyResult r;
  // QuitGame is swallowed so that a run ended by it still reports its figures. The frame that
  // throws adds nothing to the peaks.
  try {
    vk::Battle& b = g.battle;
    while (b.ending == vk::BattleEnd::None) {
      vk::battle_frame(g);
      r.peak_effects = std::max(r.peak_effects, b.ufo.size());
      r.peak_units = std::max(r.peak_units, b.单位.size());
    }
  } catch (const vk::QuitGame&) {
  }
  const auto& t = g.run.stats.work_ms;
  r.frames = static_cast<std::int64_t>(t.size());
  r.seconds = std::accumulate(t.begin(), t.end(), 0.0) / 1000.0;
  r.final_state = vk::dump_state(g).dump();
  return r;
}

}  // namespace bench
