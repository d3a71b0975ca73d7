// Piloted play-throughs: the autopilot (autopilot.h) plays battles from the keyboard with a
// strong party, headless, and each battle is reported as won, lost or unfinished.
//
//   vornakel_playthrough [--mode MODE] [--frames CAP] [--seed N] [--assets DIR]
//                        [--party strong|one|late|late-one] [--record FILE] [--verbose] [STAGE ...]
//                        [-- BATTLE OPTION ...]
//
// With no STAGE every stage of the catalogue is played in catalogue order (the arena, which
// needs two players dueling, and the speed run's ending screen excepted).  A STAGE may be any
// place --battle takes (玲珑宝塔:6, Pellimo试炼 ...).  Exit status 0 when every battle was won.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "autopilot.h"
#include "data/stage_table.h"

// The command line becomes a list of stops, and each stop becomes one play_battle call whose
// result fills one table row and feeds the totals. Every battle gets the same cap and seed.
int main(int argc, char** argv) {
  std::string mode = "normal";
  std::string assets;
  std::string party = "strong";
  std::int64_t cap = 20000;
  std::uint64_t seed = 7;
  std::vector<std::string> stages;
  std::vector<std::string> extra;
  std::string record;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option whose value is missing fails its own test, falls through to the leading-dash test
    // and ends in the usage text.
    const bool more = i + 1 < argc;
    if (a == "--") {
      // The rest is copied unread, so battle options that begin with a dash are not refused here.
      extra.assign(argv + i + 1, argv + argc);
      break;
    } else if (a == "--mode" && more) {
      mode = argv[++i];
    } else if (a == "--frames" && more) {
      // Text that is not a number reads as 0 and is raised to 1, so the cap is at least one frame.
      cap = std::max<std::int64_t>(1, std::atoll(argv[++i]));
    } else if (a == "--seed" && more) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--assets" && more) {
      assets = argv[++i];
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--record" && more) {
      record = argv[++i];
    } else if (a == "--party" && more) {
      party = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "usage: vornakel_playthrough [--mode MODE] [--frames CAP] [--seed N] "
                   "[--assets DIR] [--party strong|one|late|late-one] [--record FILE] [--verbose] "
                   "[STAGE ...] "
                   "[-- BATTLE "
                   "OPTION ...]\n";
      return 2;
    } else {
      stages.push_back(a);
    }
  }
  if (assets.empty()) {
    // An empty variable counts as unset and leaves the choice to the folder beside the executable.
    if (const char* env = std::getenv("VORNAKEL_ASSETS"); env && *env) assets = env;
  }
  if (assets.empty()) {
    // With the error code a failed read gives an empty path instead of throwing, and assets
    // becomes the relative path "assets".
    std::error_code ec;
    assets =
        (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "assets").string();
  }
  struct Stop {
    std::string name;
    // -1 means no world was chosen: --world is then left out of the arguments, though the table
    // still prints -1.
    int world = -1;
  };
  std::vector<Stop> stops;
  if (stages.empty()) {
    for (const auto& r : vk::data::kStages) {
      if (r.flags.竞技场 || r.name == "速通结束") continue;
      stops.push_back({std::string(r.name), r.world});
    }
  } else {
    for (const auto& s : stages) stops.push_back({s, -1});
  }

  int won = 0;
  std::int64_t total = 0;
  std::cout << "playthrough: mode " << mode << ", at most " << cap << " frames a stage\n";
  std::cout << "stage                  world  frames  outcome\n";
  const auto start = std::chrono::steady_clock::now();
  for (const auto& s : stops) {
    std::vector<std::string> args = {"--battle", s.name, "--mode", mode};
    if (s.world >= 0) args.insert(args.end(), {"--world", std::to_string(s.world)});
    // The party name is read as two separate choices: "late-one" sets both, "one" gives
    // strong_party(true), and "strong" sets neither.
    const bool late = party.rfind("late", 0) == 0;
    const bool one = party == "one" || party == "late-one";
    const auto p = late ? bench::late_party(one) : bench::strong_party(one);
    args.insert(args.end(), p.begin(), p.end());
    args.insert(args.end(), extra.begin(), extra.end());
    const bench::PlayResult r =
        bench::play_battle(args, assets, cap, seed, mode == "nightmare" ? 900 : 0, record);
    // The widths 22, 6 and 8 match the heading printed before the loop, so change them together.
    std::cout << std::left << std::setw(22) << s.name << std::right << std::setw(6) << s.world
              << std::setw(8) << r.frames << "  ";
    // The error is tested first because a battle that was not set up has no outcome to show. It is
    // not added to won, so it makes the exit status 1.
    if (!r.error.empty()) {
      std::cout << "not set up: " << r.error;
    } else if (r.won) {
      std::cout << "won";
      ++won;
    } else {
      std::cout << (r.lost ? "lost" : "unfinished") << " on screen " << r.screen << " with "
                << r.foes_left << " foes left";
    }
    if (r.error.empty() && r.ended_in != s.name) std::cout << " (in " << r.ended_in << ")";
    for (const auto& [frame, name] : r.bosses) std::cout << ", " << name << " at " << frame;
    std::cout << '\n';
    if (verbose && !r.won) {
      for (const auto& f : r.foes) std::cout << "    foe  " << f << '\n';
      for (const auto& h : r.heroes) std::cout << "    hero " << h << '\n';
    }
    // A battle can take long, so each row is pushed out as soon as it is complete, even into a
    // pipe.
    std::cout << std::flush;
    total += r.frames;
  }
  // This is elapsed time for the whole loop, set-up and printing included, not just frame work.
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "won " << won << " of " << stops.size() << ", " << total << " frames in "
            << std::fixed << std::setprecision(1) << secs << " s\n";
  return won == static_cast<int>(stops.size()) ? 0 : 1;
}
