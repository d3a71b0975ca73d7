// The monkey soak: every stage row, every place behind a door or reached by climbing or falling,
// in every mode, played by two players pressing random keys (held and tapped walking, strikes,
// jumps, skill keys, the treasure, 无双, the bag, skill and settings screens opened, used and
// closed, the nightmare swap), with strong and weak heroes who know all their skills and wear
// random items, headless on the null backend.  After every frame the battle's invariants are
// checked (battle/invariants.h).
//
//   vornakel_soak [--frames N] [--seed S] [--modes all|rotate] [--shard K/N] [--place NAME]
//                 [--out DIR] [--keep-demos] [--assets DIR]
//   vornakel_soak --replay FILE.demo [--assets DIR]
//
// --frames is the budget of each place and mode (36000, ten minutes of play, by default); a
// battle that ends before it (won, lost, left by the settings) is followed by a fresh one with
// the next seed until the budget is spent.  --modes rotate plays each place in one mode only,
// taking the modes in turn, for a short run; --shard K/N plays every N-th case from the K-th.
// A failure prints the seed, place, mode and frame and writes a demo into --out that replays
// it: `vornakel --replay FILE --headless` for a sanitizer report, `vornakel_soak --replay FILE`
// for a broken invariant.  --keep-demos writes the demo of every battle, failed or not, to watch
// what the monkeys did.  The exit code is 0 when nothing failed, 1 when something did, 2 for a
// bad command line.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/numbers.h"
#include "app/options.h"
#include "app/script.h"
#include "battle/invariants.h"
#include "battle/quick_battle.h"
#include "data/hero_tables.h"
#include "data/item_catalogue.h"
#include "data/item_names.h"
#include "data/item_types.h"
#include "data/pet_lines.h"
#include "progression/items.h"
#include "shell/frame_watch.h"
#include "stages/stage_setup.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define VK_SOAK_DEATH_CALLBACK 1
#endif
#endif

namespace {

constexpr std::array<const char*, 5> kModes = {"normal", "hard", "nodamage", "nightmare",
                                               "speedrun"};
constexpr std::array<const char*, 5> kHeroes = {"孙悟空", "唐三藏", "猪八戒", "沙悟净", "小白龙"};

// A broken invariant, thrown from the frame watch to end the run at the frame that broke it.
struct SoakFailure {
  std::string message;
};

// One run of a battle: its options, seed and what it recorded.
struct Segment {
  std::string place;
  int world = 0;
  std::string mode;
  std::uint64_t seed = 0;
  std::vector<std::string> args;
  std::string replayed;  // the demo file this segment plays back, if any
};

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The battle options of one segment: two different heroes, both strong, both weak or one of
// each; all skills; random items worn (with the numbers a drop of each has), now and then a pet
// and a few items in the bag.
std::vector<std::string> segment_args(const std::string& place, int world, const std::string& mode,
                                      std::uint64_t seed) {
  std::mt19937_64 r(seed ^ 0x5eed5eedull);
  const auto roll = [&](std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(r);
  };
  std::vector<std::string> a = {"--battle", place, "--world",  std::to_string(world),
                                "--mode",   mode,  "--skills", "all"};
  const auto first = static_cast<std::size_t>(roll(0, 4));
  const auto second = (first + static_cast<std::size_t>(roll(1, 4))) % kHeroes.size();
  const std::int64_t strength = roll(0, 2);  // 0 both strong, 1 both weak, 2 one of each
  for (int h = 0; h < 2; ++h) {
    const std::string hero = kHeroes[h == 0 ? first : second];
    const bool strong = strength == 0 || (strength == 2 && h == 0);
    const std::int64_t level = strong ? vk::data::kLevelCap : roll(1, 5);
    a.insert(a.end(), {"--hero", hero + ":" + std::to_string(level)});
    for (const auto& f : vk::data::k物品) {
      if (f.name.empty() || f.type == vk::data::kTypePet) continue;
      if (vk::equipment_position(f.type) < 0) continue;
      if (!f.owner.empty() && f.owner != hero) continue;
      if (roll(0, 99) < (strong ? 6 : 2)) a.insert(a.end(), {"--equip", std::string(f.name)});
    }
    if (roll(0, 2) == 0) {
      const auto& pets = vk::data::k宠物;
      const std::string pet(pets[static_cast<std::size_t>(roll(0, pets.size() - 1))]);
      a.insert(a.end(), {"--pet", pet + ":" + std::to_string(roll(1, vk::data::kPetLevelCap))});
    }
  }
  for (const char* bag : {"--bag", "--bag2"}) {
    for (std::int64_t k = roll(0, 6); k > 0; --k) {
      const auto& f = vk::data::k物品[static_cast<std::size_t>(roll(0, 257))];
      if (!f.name.empty()) a.insert(a.end(), {bag, std::string(f.name)});
    }
  }
  return a;
}

// The random players.  Each frame's keys are chosen at the end of the frame before, from what
// the game shows then (the battle or one of its screens), and go into the run's key script, so
// the recorded demo holds them like any scripted key.
class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : r_(seed ^ 0x6d6f6e6b6579ull) {}

  void keys_for(vk::Game& g, std::int64_t frame) {
    std::vector<vk::KeyEvent>& out = g.run.script[frame];
    for (auto it = releases_.begin(); it != releases_.end();) {
      if (it->first <= frame) {
        out.push_back({it->second, false});
        it = releases_.erase(it);
      } else {
        ++it;
      }
    }
    const std::string& loop = g.run.loop;
    if (loop == "bag") {
      screen(out, frame, vk::Key::C, kBagKeys);
    } else if (loop == "skills") {
      screen(out, frame, vk::Key::V, kSkillKeys);
    } else if (loop == "settings") {
      screen(out, frame, vk::Key::Z, kSettingsKeys);
    } else {
      screen_frames_ = -1;
      battle(out, frame);
    }
  }

 private:
  static constexpr std::array<vk::Key, 11> kBagKeys = {
      vk::Key::A, vk::Key::D, vk::Key::W, vk::Key::S, vk::Key::R, vk::Key::G,
      vk::Key::J, vk::Key::T, vk::Key::P, vk::Key::F, vk::Key::B};
  static constexpr std::array<vk::Key, 6> kSkillKeys = {vk::Key::W, vk::Key::S, vk::Key::H,
                                                        vk::Key::T, vk::Key::G, vk::Key::F};
  // G in the settings picks the entry under the pointer, which may leave the battle: rarer.
  static constexpr std::array<vk::Key, 5> kSettingsKeys = {vk::Key::W, vk::Key::S, vk::Key::W,
                                                           vk::Key::S, vk::Key::G};

  bool chance(int per_thousand) {
    return std::uniform_int_distribution<int>(0, 999)(r_) < per_thousand;
  }
  std::int64_t roll(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(r_);
  }
  bool held(vk::Key k) const {
    return std::any_of(releases_.begin(), releases_.end(),
                       [&](const auto& p) { return p.second == k; });
  }
  // Pressed now, released after `frames` (1: a tap).
  void press(std::vector<vk::KeyEvent>& out, std::int64_t frame, vk::Key k, std::int64_t frames) {
    if (held(k)) return;
    out.push_back({k, true});
    releases_.push_back({frame + frames, k});
  }
  // A tap now and then, a key held for a while sometimes.
  std::int64_t length() { return chance(850) ? 1 : roll(2, 40); }

  template <std::size_t N>
  void screen(std::vector<vk::KeyEvent>& out, std::int64_t frame, vk::Key close,
              const std::array<vk::Key, N>& keys) {
    if (screen_frames_ < 0) screen_frames_ = roll(5, 90);
    if (--screen_frames_ <= 0) {
      press(out, frame, close, 1);
      return;
    }
    if (chance(300)) {
      const vk::Key k = keys[static_cast<std::size_t>(roll(0, N - 1))];
      if (k != vk::Key::G || close != vk::Key::Z || chance(150)) press(out, frame, k, 1);
    }
  }

  void walk(std::vector<vk::KeyEvent>& out, std::int64_t frame, vk::Key left, vk::Key right) {
    if (!chance(25)) return;
    const std::int64_t way = roll(0, 2);
    if (way == 0) return;  // stand: the held key runs out
    press(out, frame, way == 1 ? left : right, roll(10, 180));
  }

  void battle(std::vector<vk::KeyEvent>& out, std::int64_t frame) {
    walk(out, frame, vk::Key::A, vk::Key::D);
    walk(out, frame, vk::Key::Left, vk::Key::Right);
    struct Odds {
      vk::Key key;
      int per_thousand;
    };
    static constexpr Odds kOdds[] = {
        {vk::Key::J, 150}, {vk::Key::K, 40},   {vk::Key::Kp1, 150}, {vk::Key::Kp2, 40},
        {vk::Key::H, 10},  {vk::Key::Kp7, 10}, {vk::Key::Space, 8}, {vk::Key::Kp0, 8},
        {vk::Key::W, 6},   {vk::Key::Up, 6},   {vk::Key::S, 8},     {vk::Key::Down, 8},
        {vk::Key::F, 5},   {vk::Key::C, 3},    {vk::Key::V, 3},     {vk::Key::Z, 2},
    };
    for (const Odds& o : kOdds) {
      if (chance(o.per_thousand)) press(out, frame, o.key, length());
    }
    if (chance(40))
      press(out, frame, vk::kSkillKeys1[static_cast<std::size_t>(roll(0, 9))], length());
    if (chance(40))
      press(out, frame, vk::kSkillKeys2[static_cast<std::size_t>(roll(0, 9))], length());
  }

  std::mt19937_64 r_;
  std::vector<std::pair<std::int64_t, vk::Key>> releases_;  // frame, key
  std::int64_t screen_frames_ = -1;                         // frames the open screen has left
};

struct Totals {
  std::int64_t frames = 0;
  std::int64_t segments = 0;
  std::int64_t failures = 0;
  std::int64_t skipped = 0;
  double worst_ms = 0;
  std::string worst_where;
  double slowest_fps = 0;
  std::string slowest_where;
};

// What the sanitizer's last words need: the run that was going on.
struct Current {
  vk::Game* game = nullptr;
  const Segment* segment = nullptr;
  std::string out_dir;
};
Current g_current;

std::string demo_path(const std::string& dir, const Segment& s) {
  std::string mode = s.mode;
  return (std::filesystem::path(dir) / ("soak-" + s.place + "-w" + std::to_string(s.world) + "-" +
                                        mode + "-" + std::to_string(s.seed) + ".demo"))
      .string();
}

// Writes the demo that replays `s` up to the current frame, and names it.
std::string write_segment_demo(vk::Game& g, const Segment& s, const std::string& dir) {
  vk::Demo header;
  header.seed = s.seed;
  header.args = s.args;
  header.settings = vk::settings_pairs(vk::Settings{});
  header.end_frame = g.run.frame;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string path = demo_path(dir, s);
  if (!vk::write_demo(path, header, g.run.demo_lines)) return "(the demo could not be written)";
  return path;
}

void report_failure(vk::Game& g, const Segment& s, const std::string& dir, const std::string& why) {
  // A replay records no keys: its demo is the one it plays, never written over.
  const std::string path = s.replayed.empty() ? write_segment_demo(g, s, dir) : s.replayed;
  std::cout << "FAIL seed " << s.seed << " stage " << s.place << " (world " << s.world << ") mode "
            << s.mode << " frame " << g.run.frame << ": " << why << "\n  demo " << path
            << "\n  replay: vornakel --replay " << path
            << " --headless   or   vornakel_soak --replay " << path << std::endl;
}

#ifdef VK_SOAK_DEATH_CALLBACK
// A sanitizer report ends the process: say which run it was and leave its demo behind.
void on_sanitizer_death() {
  if (!g_current.game || !g_current.segment) return;
  report_failure(*g_current.game, *g_current.segment, g_current.out_dir, "sanitizer report above");
}
#endif

struct SegmentResult {
  std::int64_t frames = 0;
  bool failed = false;
  bool skipped = false;  // the place is not in this mode
  std::vector<double> work_ms;
};

// Runs one battle of `frames` frames at most with the monkey playing (or, with `replay`, the
// demo's keys), checking the invariants after every frame.
SegmentResult run_segment(const Segment& s, std::int64_t frames, const std::string& assets,
                          const std::string& out_dir, const vk::Demo* replay,
                          bool keep_demo = false) {
  SegmentResult res;
  vk::PlatformOptions po;
  po.asset_dir = assets;
  const auto platform = vk::make_null_platform(po);
  auto game = std::make_unique<vk::Game>();
  vk::Game& g = *game;
  g.plat = platform.get();
  g.opts = vk::parse_options(s.args);
  g.opts.assets_dir = assets;
  g.opts.headless = true;
  g.rng.reseed(s.seed);
  if (replay) {
    for (const auto& [name, value] : replay->settings) vk::set_setting(g.settings, name, value);
    g.run.script = replay->events;
  }
  g.run.frame_limit = frames;
  g.run.recording = !replay;
  g.run.timing = true;
  Monkey monkey(s.seed);
  vk::BattleWatch watch;
  vk::set_frame_watch([&](vk::Game& gm) {
    if (gm.run.loop != "startup") {
      const std::string why = watch.check(gm);
      if (!why.empty()) throw SoakFailure{why};
    }
    if (!replay) monkey.keys_for(gm, gm.run.frame + 1);
  });
  g_current = {&g, &s, out_dir};
  try {
    vk::run_quick_battle(g);
  } catch (const vk::QuitGame&) {
  } catch (const vk::BattleOptionError& e) {
    if (g.run.frame <= 1 && g.run.stats.work_ms.empty()) {
      res.skipped = true;  // a place this mode does not have
    } else {
      res.failed = true;
      report_failure(g, s, out_dir, "battle option error mid-run: " + e.message);
    }
  } catch (const SoakFailure& f) {
    res.failed = true;
    report_failure(g, s, out_dir, f.message);
  } catch (const std::exception& e) {
    res.failed = true;
    report_failure(g, s, out_dir, std::string("exception: ") + e.what());
  }
  g_current = {};
  vk::set_frame_watch({});
  if (keep_demo && !res.failed && !res.skipped) write_segment_demo(g, s, out_dir);
  res.frames = static_cast<std::int64_t>(g.run.stats.work_ms.size());
  res.work_ms = std::move(g.run.stats.work_ms);
  return res;
}

std::string default_assets() {
  if (const char* env = std::getenv("VORNAKEL_ASSETS"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (exe.parent_path() / "assets").string();
}

int usage(const std::string& why) {
  std::cerr << "vornakel_soak: " << why
            << "\nusage: vornakel_soak [--frames N] [--seed S] [--modes all|rotate] "
               "[--shard K/N] [--place NAME] [--out DIR] [--keep-demos] [--assets DIR]\n"
               "       vornakel_soak --replay FILE.demo [--assets DIR]\n";
  return 2;
}

int replay_demo(const std::string& file, const std::string& assets) {
  vk::Demo d;
  try {
    d = vk::read_demo(file);
  } catch (const vk::ScriptError& e) {
    std::cerr << "vornakel_soak: " << e.message << '\n';
    return 2;
  }
  Segment s;
  s.args = d.args;
  s.seed = d.seed;
  s.replayed = file;
  try {
    const vk::Options o = vk::parse_options(d.args);
    s.place = o.battle_stage;
    s.world = o.world.value_or(0);
    s.mode = o.mode;
    vk::check_battle_options(o);
  } catch (const vk::OptionError& e) {
    std::cerr << "vornakel_soak: " << file << ": " << e.message << '\n';
    return 2;
  } catch (const vk::BattleOptionError& e) {
    std::cerr << "vornakel_soak: " << file << ": " << e.message << '\n';
    return 2;
  }
  if (s.place.empty()) {
    std::cerr << "vornakel_soak: " << file << " is not a --battle demo\n";
    return 2;
  }
  const std::string dir = std::filesystem::path(file).parent_path().string();
  const SegmentResult r =
      run_segment(s, d.end_frame > 0 ? d.end_frame : 36000, assets, dir.empty() ? "." : dir, &d);
  std::cout << "replayed " << r.frames << " frames of " << file << ": "
            << (r.failed ? "failed" : "every invariant held") << '\n';
  return r.failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t frames = 36000;
  std::uint64_t seed = 1;
  bool rotate = false;
  bool keep_demos = false;
  std::int64_t shard = 1, shards = 1;
  std::vector<std::string> only;
  std::string out_dir = ".";
  std::string assets;
  std::string replay;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--frames" && has_value) {
      if (!vk::parse_number(argv[++i], frames) || frames < 1) {
        return usage("--frames wants a number from 1");
      }
    } else if (a == "--seed" && has_value) {
      if (!vk::parse_number(argv[++i], seed)) return usage("--seed wants a whole number");
    } else if (a == "--modes" && has_value) {
      const std::string v = argv[++i];
      if (v != "all" && v != "rotate") return usage("--modes wants all or rotate");
      rotate = v == "rotate";
    } else if (a == "--shard" && has_value) {
      const std::string v = argv[++i];
      const auto slash = v.find('/');
      if (slash == std::string::npos || !vk::parse_number(v.substr(0, slash), shard) ||
          !vk::parse_number(v.substr(slash + 1), shards) || shards < 1 || shard < 1 ||
          shard > shards) {
        return usage("--shard wants K/N with 1 <= K <= N");
      }
    } else if (a == "--place" && has_value) {
      only.push_back(argv[++i]);
    } else if (a == "--out" && has_value) {
      out_dir = argv[++i];
    } else if (a == "--assets" && has_value) {
      assets = argv[++i];
    } else if (a == "--keep-demos") {
      keep_demos = true;
    } else if (a == "--replay" && has_value) {
      replay = argv[++i];
    } else {
      return usage("unknown or incomplete option '" + a + "'");
    }
  }
  if (assets.empty()) assets = default_assets();
#ifdef VK_SOAK_DEATH_CALLBACK
  __sanitizer_set_death_callback(on_sanitizer_death);
#endif
  if (!replay.empty()) return replay_demo(replay, assets);

  // Every place keeps its case numbers (and so its seeds) whichever places are asked for, so a
  // case of the full soak is played again with --place.
  const std::vector<vk::Destination> places = vk::tour_destinations();
  const auto wanted = [&](const vk::Destination& d) {
    return only.empty() || std::find(only.begin(), only.end(), d.name) != only.end();
  };
  if (std::none_of(places.begin(), places.end(), wanted)) return usage("no place of that name");

  Totals t;
  std::int64_t case_index = -1;
  std::cout << "place                  world  mode        frames  battles    fps  worst ms  "
               "failures\n";
  for (std::size_t p = 0; p < places.size(); ++p) {
    for (std::size_t m = 0; m < kModes.size(); ++m) {
      if (rotate && m != p % kModes.size()) continue;
      ++case_index;
      if (case_index % shards != shard - 1 || !wanted(places[p])) continue;
      Segment s;
      s.place = places[p].name;
      s.world = places[p].world;
      s.mode = kModes[m];
      std::int64_t left = frames, battles = 0, failures = 0;
      double work = 0, worst = 0;
      bool skipped = false;
      for (std::uint64_t k = 0; left > 0; ++k) {
        s.seed = mix(mix(seed, static_cast<std::uint64_t>(case_index)), k) >> 1;
        s.args = segment_args(s.place, s.world, s.mode, s.seed);
        const SegmentResult r = run_segment(s, left, assets, out_dir, nullptr, keep_demos);
        if (r.skipped) {
          skipped = true;
          break;
        }
        ++battles;
        failures += r.failed ? 1 : 0;
        left -= std::max<std::int64_t>(1, r.frames);
        for (const double ms : r.work_ms) {
          work += ms;
          if (ms > worst) worst = ms;
        }
        if (worst > t.worst_ms) {
          t.worst_ms = worst;
          t.worst_where = s.place + " (" + s.mode + ", seed " + std::to_string(s.seed) + ")";
        }
      }
      const std::int64_t run = frames - std::max<std::int64_t>(left, 0);
      std::cout << std::left << std::setw(22) << s.place << std::right << std::setw(6) << s.world
                << "  " << std::left << std::setw(9) << s.mode << std::right;
      if (skipped) {
        ++t.skipped;
        std::cout << "  not in this mode\n" << std::flush;
        continue;
      }
      const double fps = work > 0 ? 1000.0 * static_cast<double>(run) / work : 0;
      std::cout << std::setw(9) << run << std::setw(9) << battles << std::setw(7) << std::fixed
                << std::setprecision(0) << fps << std::setw(10) << std::setprecision(2) << worst
                << std::setw(10) << failures << '\n'
                << std::flush;
      t.frames += run;
      t.segments += battles;
      t.failures += failures;
      if (fps > 0 && (t.slowest_where.empty() || fps < t.slowest_fps)) {
        t.slowest_fps = fps;
        t.slowest_where = s.place + " (" + s.mode + ")";
      }
    }
  }
  std::cout << "soak: " << t.frames << " frames in " << t.segments << " battles, "
            << std::count_if(places.begin(), places.end(), wanted) << " places, "
            << (rotate ? "modes in turn" : "5 modes") << ", " << t.skipped
            << " place and mode pairs that do not exist, reports: " << t.failures << '\n'
            << std::fixed << std::setprecision(2) << "slowest frame " << t.worst_ms << " ms in "
            << t.worst_where << "; heaviest place " << t.slowest_where << " at "
            << std::setprecision(0) << t.slowest_fps << " frames/s\n";
  return t.failures > 0 ? 1 : 0;
}
