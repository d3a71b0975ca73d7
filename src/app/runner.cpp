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

// A bad command line: its one-line reason and where the options are described, not the whole
// description after every mistake.
int bad_usage(std::ostream& err, const std::string& message) {
  err << "vornakel: " << message << "\nTry 'vornakel --help' for the options.\n";
  return kBadUsage;
}

struct FrameSummary {
  double mean = 0, p99 = 0, worst = 0;
};

FrameSummary summarize(std::vector<double> t) {
  FrameSummary s;
  if (t.empty()) return s;
  double sum = 0;
  for (const double v : t) sum += v;
  std::sort(t.begin(), t.end());
  s.mean = sum / static_cast<double>(t.size());
  s.p99 = t[std::min(t.size() - 1, t.size() * 99 / 100)];
  s.worst = t.back();
  return s;
}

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
  const FrameStats& stats = g.run.stats;
  auto t = stats.work_ms;
  out << std::fixed << std::setprecision(2);
  out << "renderer: " << g.plat->renderer_description() << '\n';
  out << "assets loaded in " << g.assets.load_ms << " ms\n";
  const Platform::ArtStats art = g.plat->art_stats();
  out << "pictures: " << art.pictures << " loaded, " << art.resident << " held, "
      << static_cast<double>(art.resident_bytes) / (1 << 20) << " MB\n";
  if (t.empty()) {
    out << "no frames shown\n";
    return;
  }
  const FrameSummary all = summarize(t);
  out << "frames: " << t.size() << ", mean " << all.mean << " ms, 99th percentile " << all.p99
      << " ms, worst " << all.worst << " ms\n";
  // Start-up: the loading emblem and the title's first second.
  std::vector<double> startup;
  int title_frames = 0;
  for (std::size_t i = 0; i < t.size() && i < stats.loops.size(); ++i) {
    if (stats.loops[i] == "startup" || (stats.loops[i] == "title" && title_frames++ < 60)) {
      startup.push_back(t[i]);
    }
  }
  if (!startup.empty()) {
    out << "start-up: " << startup.size() << " frames, worst " << summarize(startup).worst
        << " ms\n";
  }
  std::vector<double> gaps;
  for (std::size_t i = 1; i < stats.shown_ms.size(); ++i) {
    gaps.push_back(stats.shown_ms[i] - stats.shown_ms[i - 1]);
  }
  if (!gaps.empty()) {
    const FrameSummary s = summarize(gaps);
    out << "between shown frames: mean " << s.mean << " ms, 99th percentile " << s.p99 << " ms\n";
  }
}

// The player's key bindings: keys.conf from --keys or its usual place.  Headless runs play
// scripted game keys, so they read no file unless one is named.
bool load_bindings(const Options& o, InputMapper& mapper, std::ostream& err) {
  if (o.headless && o.keys_file.empty()) return true;
  try {
    mapper = InputMapper(load_keys_conf(o.keys_file.empty() ? keys_conf_path() : o.keys_file));
  } catch (const KeysConfError& e) {
    err << "vornakel: " << e.message << '\n';
    return false;
  }
  return true;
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
    return bad_usage(err, e.message);
  } catch (const ScriptError& e) {
    return bad_usage(err, e.message);
  }
  Options& o = prep.opts;
  try {
    check_battle_options(o);
  } catch (const BattleOptionError& e) {
    return bad_usage(err, e.message);
  }
  if (o.help) {
    out << usage_text();
    return 0;
  }
  RendererChoice renderer = RendererChoice::Auto;
  renderer_choice_from_name(o.renderer, renderer);
  if (o.version) {
    out << "Vornakel " << VORNAKEL_VERSION << "\nassets: " << o.assets_dir
        << "\ndata: " << o.data_dir << "\nrenderer: " << probe_renderer(renderer) << '\n';
    return 0;
  }
  InputMapper mapper;
  if (o.print_keys) {
    Options reading = o;
    reading.headless = false;
    if (!load_bindings(reading, mapper, err)) return kBadUsage;
    out << mapper.bindings().to_conf();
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
    return bad_usage(err,
                     "--headless needs --frames N (or a --replay demo, or a --screenshot or "
                     "--dump to end after) to know when to stop");
  }
  // A picture or a dump asked for after the last frame would silently never be written.
  const std::int64_t last_frame =
      o.frames ? *o.frames : (prep.replaying && prep.demo.end_frame > 0 ? prep.demo.end_frame : -1);
  if (last_frame > 0) {
    const char* limit = o.frames ? "--frames" : "the demo's end";
    for (const auto* list : {&o.screenshots, &o.dumps}) {
      for (const auto& f : *list) {
        if (f.frame <= last_frame) continue;
        return bad_usage(err, std::string(list == &o.dumps ? "--dump" : "--screenshot") +
                                  " asks for frame " + std::to_string(f.frame) + ", after " +
                                  limit + " (" + std::to_string(last_frame) +
                                  ") ends the run: it would never be written");
      }
    }
  }
  if (!check_assets(o.assets_dir, err)) return kBadUsage;
  // A key file the game cannot use stops the start before any window opens or file changes.
  try {
    if (o.battle_stage.empty()) check_key_file(o.data_dir);
  } catch (const SaveStorageError& e) {
    err << "vornakel: " << e.what() << '\n';
    return kBadUsage;
  }

  if (!load_bindings(o, mapper, err)) return kBadUsage;

  PlatformOptions popts;
  popts.asset_dir = o.assets_dir;
  popts.renderer = renderer;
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
  g->input.mapper = std::move(mapper);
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
    err << "vornakel: " << e.what()
        << "\n  replace it, or delete it and forge it again with ./play\n";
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
  // A battle can end before the frame a picture or a dump was asked for: said, though the run
  // itself went as it should.
  for (const auto* list : {&o.screenshots, &o.dumps}) {
    for (const auto& f : *list) {
      if (f.frame <= g->run.frame) continue;
      err << "vornakel: the run ended at frame " << g->run.frame << ", before frame " << f.frame
          << " of " << (list == &o.dumps ? "--dump " : "--screenshot ") << f.file
          << ": it was not written\n";
    }
  }
  if (o.stats) print_stats(*g, out);
  if (code == 0 && !g->run.errors.empty()) code = 1;
  return code;
}

}  // namespace vk
