#include "app/runner.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <memory>
#include <random>

#include "app/game.h"
#include "app/script.h"
#include "battle/quick_battle.h"
#include "data/manifest.h"
#include "save/backup.h"
#include "save/storage.h"
#include "shell/startup.h"
#include "stages/stage_tour.h"

namespace vk {

namespace {

constexpr int kBadUsage = 2;

std::string missing_asset_message(const std::string& file, const std::string& dir) {
  return "vornakel: missing asset '" + file + "' in " + dir +
         "\n  forge the art, sound and music with ./play (or: vornakel-forge --out " + dir + ")";
}

// Every file the game can ask for must be there before anything is written or opened.
bool check_assets(const std::string& dir, std::ostream& err) {
  for (const auto& e : data::asset_manifest()) {
    if (!std::filesystem::is_regular_file(std::filesystem::path(dir) / e.file)) {
      err << missing_asset_message(e.file, dir) << '\n';
      return false;
    }
  }
  return true;
}

void print_stats(const Game& g, std::ostream& out) {
  auto t = g.run.stats.work_ms;
  out << std::fixed << std::setprecision(2);
  out << "assets loaded in " << g.assets.load_ms << " ms\n";
  if (t.empty()) {
    out << "no frames shown\n";
    return;
  }
  double sum = 0;
  for (const double v : t) sum += v;
  std::sort(t.begin(), t.end());
  const std::size_t p99 = std::min(t.size() - 1, t.size() * 99 / 100);
  out << "frames: " << t.size() << ", mean " << sum / static_cast<double>(t.size())
      << " ms, 99th percentile " << t[p99] << " ms, worst " << t.back() << " ms\n";
}

struct Prepared {
  Options opts;
  Demo demo;  // seed, settings and events of a replay; the header of a recording
  KeyScript script;
  bool replaying = false;
};

Prepared prepare(const std::vector<std::string>& args, const std::string& exe_dir) {
  Prepared p;
  p.opts = parse_options(args);
  if (!p.opts.replay_file.empty()) {
    p.demo = read_demo(p.opts.replay_file);
    p.replaying = true;
    // The demo's own options shape the run; this command line adds where outputs go.
    std::vector<std::string> merged = p.demo.args;
    merged.insert(merged.end(), args.begin(), args.end());
    p.opts = parse_options(merged);
    p.opts.replayable_args = p.demo.args;
    p.script = p.demo.events;
  } else if (!p.opts.input_file.empty()) {
    p.script = read_key_script(p.opts.input_file);
  }
  resolve_dirs(p.opts, exe_dir);
  return p;
}

}  // namespace

int run_game(const std::vector<std::string>& args, const std::string& exe_dir, std::ostream& out,
             std::ostream& err) {
  Prepared prep;
  try {
    prep = prepare(args, exe_dir);
  } catch (const OptionError& e) {
    err << "vornakel: " << e.message << "\n\n" << usage_text();
    return kBadUsage;
  } catch (const ScriptError& e) {
    err << "vornakel: " << e.message << "\n\n" << usage_text();
    return kBadUsage;
  }
  Options& o = prep.opts;
  try {
    check_battle_options(o);
  } catch (const BattleOptionError& e) {
    err << "vornakel: " << e.message << "\n\n" << usage_text();
    return kBadUsage;
  }
  if (o.help) {
    out << usage_text();
    return 0;
  }
  if (o.version) {
    out << "Vornakel " << VORNAKEL_VERSION << "\nassets: " << o.assets_dir
        << "\ndata: " << o.data_dir << '\n';
    return 0;
  }
  // Save backups need no window and no art.
  if (!o.export_saves.empty() || !o.import_saves.empty()) return run_save_backup(o, out, err);
  // The stage tour runs headless on its own and needs only the art.
  if (o.stage_tour) {
    if (!check_assets(o.assets_dir, err)) return kBadUsage;
    return run_stage_tour(o, out, err);
  }
  // Without --frames, a headless run ends after the last screenshot or dump it was asked for.
  std::int64_t last_output = -1;
  for (const auto& s : o.screenshots) last_output = std::max(last_output, s.frame);
  for (const auto& d : o.dumps) last_output = std::max(last_output, d.frame);
  const bool knows_its_end =
      o.frames || (prep.replaying && prep.demo.end_frame > 0) || last_output > 0;
  if (o.headless && !knows_its_end) {
    err << "vornakel: --headless needs --frames N (or a --replay demo, or a --screenshot or "
           "--dump to end after) to know when to stop\n\n"
        << usage_text();
    return kBadUsage;
  }
  if (!check_assets(o.assets_dir, err)) return kBadUsage;
  // A key file the game cannot use stops the start before any window opens or file changes.
  try {
    if (o.battle_stage.empty()) check_key_file(o.data_dir);
  } catch (const SaveStorageError& e) {
    err << "vornakel: " << e.what() << '\n';
    return kBadUsage;
  }

  PlatformOptions popts;
  popts.asset_dir = o.assets_dir;
  std::unique_ptr<Platform> platform;
  try {
    if (!o.headless) {
      platform = make_sdl_platform(popts);
    } else if (!o.screenshots.empty()) {
      platform = make_offscreen_platform(popts);
    } else {
      platform = make_null_platform(popts);
    }
  } catch (const FontMissing& e) {
    err << "vornakel: " << e.what() << '\n';
    return kBadUsage;
  } catch (const AssetMissing& e) {
    err << missing_asset_message(e.file, o.assets_dir) << '\n';
    return kBadUsage;
  } catch (const std::runtime_error& e) {
    err << "vornakel: " << e.what() << '\n';
    return kBadUsage;
  }

  auto g = std::make_unique<Game>();
  g->plat = platform.get();
  g->opts = o;
  const std::uint64_t seed =
      prep.replaying
          ? prep.demo.seed
          : (o.seed ? *o.seed
                    : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}());
  g->rng.reseed(seed);
  for (const auto& [name, value] : prep.demo.settings) set_setting(g->settings, name, value);
  g->run.script = std::move(prep.script);
  g->run.frame_limit = o.frames ? *o.frames : (prep.replaying ? prep.demo.end_frame : -1);
  if (o.headless && g->run.frame_limit < 0) g->run.frame_limit = last_output;
  for (const auto& s : o.screenshots) g->run.screenshots[s.frame].push_back(s.file);
  for (const auto& d : o.dumps) g->run.dumps[d.frame].push_back(d.file);
  g->run.recording = !o.record_file.empty();
  g->run.timing = o.stats;

  int code = 0;
  try {
    if (!o.battle_stage.empty()) {
      // Straight into a stage; the program ends with the battle.
      run_quick_battle(*g);
    } else {
      prepare_save_storage(*g);
      run_startup(*g);
    }
  } catch (const QuitGame& q) {
    code = q.code;
  } catch (const BattleOptionError& e) {
    err << "vornakel: " << e.message << '\n';
    code = kBadUsage;
  } catch (const AssetMissing& e) {
    err << missing_asset_message(e.file, o.assets_dir) << '\n';
    code = kBadUsage;
  } catch (const AssetUnreadable& e) {
    err << "vornakel: " << e.what() << "\n  replace it, or delete it and forge it again with ./play\n";
    code = kBadUsage;
  } catch (const SaveStorageError& e) {
    err << "vornakel: " << e.what() << '\n';
    code = kBadUsage;
  }

  if (g->run.recording) {
    Demo header;
    header.seed = seed;
    header.args = o.replayable_args;
    header.settings = settings_pairs(Settings{});
    header.end_frame = g->run.frame;
    if (!write_demo(o.record_file, header, g->run.demo_lines)) {
      err << "vornakel: could not write the demo " << o.record_file << '\n';
      if (code == 0) code = 1;
    }
  }
  if (o.stats) print_stats(*g, out);
  if (code == 0 && !g->run.errors.empty()) code = 1;
  return code;
}

}  // namespace vk
