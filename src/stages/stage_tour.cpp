/*
 * Plays place after place without a display and measures how long the battle frames take. The key
 * script is built once and copied into a new game for each place, while one null platform serves
 * them all. The game is set up as a quick battle and stepped until the battle ends or a `QuitGame`
 * stops it, and its frame times are then condensed into one result. A second function prints those
 * results as a table with totals.
 */
#include "stages/stage_tour.h"

#include <algorithm>
#include <iomanip>
#include <memory>
#include <numeric>
#include <ostream>

#include "app/game.h"
#include "battle/frame_loop.h"
#include "battle/quick_battle.h"

namespace vk {

namespace {

// Both heroes hold their walk to the right from the first frame.  In every 120 frames they jump
// (twice, for the somersault) after 30 and strike three times from 90 on (a strike holds the
// walk), so platforms are climbed and waves are fought as the camera moves on.
KeyScript walk_right(std::int64_t frames) {
  KeyScript s;
  // A press lasts one frame, since the release follows on the next. Events start at frame 1.
  const auto tap = [&](std::int64_t f, Key k) {
    s[f].push_back({k, true});
    s[f + 1].push_back({k, false});
  };
  s[1].push_back({Key::D, true});
  s[1].push_back({Key::Right, true});
  // The last cycle may reach past the run: for 600 frames `c` goes 0, 120, ... 600, and the taps
  // from 630 on lie beyond the frame limit.
  for (std::int64_t c = 0; c <= frames; c += 120) {
    tap(c + 30, Key::K);
    tap(c + 33, Key::Kp2);
    tap(c + 38, Key::K);
    tap(c + 41, Key::Kp2);
    for (const std::int64_t f : {90, 100, 110}) {
      tap(c + f, Key::J);
      tap(c + f + 2, Key::Kp1);
    }
  }
  return s;
}

// `None` means the frame loop was left by `QuitGame` with the battle still undecided, so the place
// counts as "ran".
std::string outcome_of(const Battle& b) {
  switch (b.ending) {
    case BattleEnd::Exit:
      return "left";
    case BattleEnd::Lost:
      return "lost";
    case BattleEnd::ToMap:
    case BattleEnd::ToTitle:
      return "left";
    case BattleEnd::None:
      break;
  }
  return "ran";
}

}  // namespace

std::vector<TourStop> run_tour(const Options& o, std::int64_t frames,
                               const std::vector<Destination>& places) {
  PlatformOptions po;
  po.asset_dir = o.assets_dir;
  const std::unique_ptr<Platform> platform = make_null_platform(po);
  const KeyScript keys = walk_right(frames);
  std::vector<TourStop> out;
  for (const auto& d : places.empty() ? tour_destinations() : places) {
    TourStop stop;
    stop.place = d.name;
    stop.world = d.world;
    // A new game for each place keeps units, session and waves from leaking into the next
    // measurement. It holds a bare pointer to the platform, which outlives it.
    auto g = std::make_unique<Game>();
    g->plat = platform.get();
    g->opts = parse_options({"--battle", d.name, "--world", std::to_string(d.world), "--hero",
                             "孙悟空:100", "--hero", "唐三藏:100", "--mode", o.mode});
    g->opts.assets_dir = o.assets_dir;
    g->opts.headless = true;
    // Reseeding here starts the same random sequence at every place, with 7 when no seed was
    // given.
    g->rng.reseed(o.seed.value_or(7));
    g->run.script = keys;
    g->run.frame_limit = frames;
    try {
      prepare_quick_battle(*g);
    } catch (const BattleOptionError&) {
      // A place this mode does not have (a speed run's pagoda has four floors only).
      stop.outcome = "not in this mode";
      // The row stays in the results with zero frames, which the summary leaves out when it looks
      // for the slowest place.
      out.push_back(std::move(stop));
      continue;
    }
    try {
      g->run.timing = true;
      // Setup is over by now, so the samples hold battle frames only.
      g->run.stats.work_ms.clear();
      g->battle.running = true;
      while (g->battle.ending == BattleEnd::None) {
        battle_frame(*g);
        // A frame that throws `QuitGame` does not get here, so its units are not counted.
        stop.most_units = std::max(stop.most_units, g->battle.单位.size());
      }
    } catch (const QuitGame&) {
    }
    g->battle.running = false;
    std::vector<double> ms = g->run.stats.work_ms;
    stop.frames = static_cast<std::int64_t>(ms.size());
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) stop.worst_ms = ms.back();
    // The worst time was read before this cut. Integer division drops 6 of 600 samples and keeps
    // 594; below 100 samples nothing is dropped.
    ms.resize(ms.size() - ms.size() / 100);
    stop.timed_frames = static_cast<std::int64_t>(ms.size());
    stop.work_ms = std::accumulate(ms.begin(), ms.end(), 0.0);
    // The party may have moved on during the run, so this can differ from `place`.
    stop.ended_in = g->session.去;
    stop.screen = g->battle.波.current_screen;
    stop.outcome = outcome_of(g->battle);
    out.push_back(std::move(stop));
  }
  return out;
}

int run_stage_tour(const Options& o, std::ostream& out, std::ostream& err) {
  std::vector<TourStop> stops;
  try {
    stops = run_tour(o);
  } catch (const OptionError& e) {
    err << "vornakel: " << e.message << '\n';
    return 2;
  }
  std::int64_t total = 0;
  double worst_ms = 0;
  // Points into `stops`, which must not grow or be reordered while it is in use.
  const TourStop* slowest = nullptr;
  out << "place                  world  frames        fps  worst ms  screen  units  outcome\n";
  for (const auto& s : stops) {
    out << std::left << std::setw(22) << s.place << std::right << std::setw(6) << s.world
        << std::setw(8) << s.frames << std::setw(11) << std::fixed << std::setprecision(0)
        << s.fps() << std::setw(10) << std::setprecision(2) << s.worst_ms << std::setw(8)
        << s.screen << std::setw(7) << s.most_units << "  " << s.outcome;
    if (s.frames > 0 && s.ended_in != s.place) out << " in " << s.ended_in;
    out << '\n';
    total += s.frames;
    worst_ms = std::max(worst_ms, s.worst_ms);
    // A place without frames has an fps of 0 and would otherwise win as the slowest.
    if (s.frames > 0 && (!slowest || s.fps() < slowest->fps())) slowest = &s;
  }
  out << "places " << stops.size() << ", frames " << total << ", slowest frame " << std::fixed
      << std::setprecision(2) << worst_ms << " ms";
  if (slowest) {
    out << ", slowest place " << slowest->place << " at " << std::setprecision(0) << slowest->fps()
        << " fps";
  }
  out << '\n';
  return 0;
}

}  // namespace vk
