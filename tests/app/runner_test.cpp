/*
 * Runs the game from its command line and checks what a user would see: the exit code, both output
 * streams and the files left behind. Each test works in a temporary directory of its own, so
 * settings, demos and dumps do not carry over. Most go through `run_cli`; the tests about missing
 * assets and installed directories call `run_game` and `resolve_dirs` themselves because they need
 * control over the paths.
 */
#include "app/runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::read_json;
using test::run_cli;
using test::RunResult;

// One run is dumped twice, once on each side of the change from the emblem to the title, so both
// loops are seen without a second start.
TEST(Runner, HeadlessStartUpSmoke) {
  test::TempDir dir;
  const RunResult r = run_cli({"--headless", "--seed", "7", "--frames", "100", "--dump",
                               "50:" + dir.file("a.json"), "--dump", "100:" + dir.file("b.json")},
                              dir);
  // Has to be an ASSERT: after a failed run there may be no dumps to read.
  ASSERT_EQ(r.code, 0) << r.err;
  const auto a = read_json(dir.file("a.json"));
  const auto b = read_json(dir.file("b.json"));
  EXPECT_EQ(a["frame"], 50);
  EXPECT_EQ(a["loop"], "startup") << "the emblem spins for the first 72 frames";
  EXPECT_EQ(b["frame"], 100);
  EXPECT_EQ(b["loop"], "title");
  EXPECT_EQ(b["tip"]["text"], "");
  // These are the values of a run whose directory holds no saved settings yet.
  EXPECT_EQ(b["settings"]["沉浸式模式"], 0);
  EXPECT_EQ(b["settings"]["UI抖动"], true);
  EXPECT_EQ(b["settings"]["隐藏装备"], 1);
  EXPECT_EQ(b["seed"], 7);
}

// The second run is given neither seed, frame count nor key file. It can only match the first if
// all three come back from the recorded demo.
TEST(Runner, SameSeedSameRunAndRecordedDemoReplaysExactly) {
  test::TempDir dir;
  // Frame 20 gets a tap, which covers press and release in one line, and the `g` key is held from
  // 80 to 85, shortly before the end.
  std::ofstream(dir.file("keys.txt")) << "20 tap w\n80 press g\n85 release g\n";
  const RunResult a =
      run_cli({"--headless", "--seed", "99", "--frames", "90", "--input", dir.file("keys.txt"),
               "--record", dir.file("run.demo"), "--dump", "90:" + dir.file("a.json")},
              dir);
  ASSERT_EQ(a.code, 0) << a.err;
  const RunResult b = run_cli(
      {"--headless", "--replay", dir.file("run.demo"), "--dump", "90:" + dir.file("b.json")}, dir);
  ASSERT_EQ(b.code, 0) << b.err;
  // The whole dumps are compared, not chosen fields, so any dumped value that drifts during the
  // replay fails the test.
  EXPECT_EQ(read_json(dir.file("a.json")), read_json(dir.file("b.json")));

  std::ifstream demo(dir.file("run.demo"));
  std::stringstream text;
  text << demo.rdbuf();
  // Equal dumps would not show what the file looks like, so its seed, event and end lines are
  // checked as text.
  EXPECT_NE(text.str().find("seed 99"), std::string::npos);
  EXPECT_NE(text.str().find("80 press g"), std::string::npos);
  EXPECT_NE(text.str().find("end 90"), std::string::npos);
}

// Each case must be refused for its own reason, so its other arguments are kept valid: the key
// file cases, for instance, pass `--frames` because `--headless` alone is already an error.
TEST(Runner, BadCommandLinesExitTwoWithTheirReasonAndAPointerToHelp) {
  test::TempDir dir;
  std::ofstream(dir.file("bad.txt")) << "1 press a\n2 smash b\n";
  const std::string dump = dir.file("x.json");
  const std::string shot = dir.file("x.png");
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // part of the one line that says what is wrong
  };
  // The last two cases hold numbers that parse but lie out of range: the life is the largest
  // 64-bit integer, far above the limit of 1000000000000000, and 1e300 is a finite double far
  // above 1000000.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames"},
      {{"--frames", "0"}, "--frames wants a number from 1"},
      {{"--seed", "abc"}, "--seed wants a whole number"},
      {{"--screenshot", "x.png"}, "--screenshot wants FRAME:FILE"},
      {{"--mode", "easy"}, "--mode wants normal"},
      {{"--headless"}, "--headless needs --frames N"},
      {{"--headless", "--frames", "5", "--input", dir.file("bad.txt")},
       "bad.txt:2: unknown action 'smash'"},
      {{"--headless", "--frames", "5", "--input", dir.file("missing.txt")}, "cannot be read"},
      {{"--hero", "孙悟空"}, "--hero only applies to a --battle run"},
      {{"--battle", "无名山", "--headless", "--frames", "5"}, "unknown stage or place '无名山'"},
      {{"--headless", "--frames", "10", "--dump", "20:" + dump},
       "--dump asks for frame 20, after --frames (10) ends the run"},
      {{"--headless", "--frames", "10", "--screenshot", "11:" + shot},
       "--screenshot asks for frame 11, after --frames (10) ends the run"},
      {{"--battle", "花果山", "--spawn", "妖猴:300:9223372036854775807", "--headless", "--frames",
        "3"},
       "LIFE a whole number from 1 to 1000000000000000"},
      {{"--battle", "花果山", "--spawn", "妖猴:1e300", "--headless", "--frames", "3"},
       "X a number from -1000000 to 1000000"},
  };
  for (const auto& c : cases) {
    const RunResult r = run_cli(c.args, dir);
    EXPECT_EQ(r.code, 2) << c.args[0];
    // With a start position of 0, `rfind` can only match at the very beginning, so this is a
    // prefix test.
    EXPECT_EQ(r.err.rfind("vornakel: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Try 'vornakel --help' for the options."), std::string::npos) << r.err;
    // Two line ends mean one line for the reason and one for the pointer to the help; a printed
    // usage text would add more.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << "the whole usage: " << r.err;
  }
  // The late dump and screenshot cases name these files. They must be turned down before a run
  // that could write them.
  EXPECT_FALSE(std::filesystem::exists(dump));
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// No `--frames` is given, so the command line check cannot know that frame 1000 is out of reach.
// It only shows when the battle ends early.
TEST(Runner, AFrameAskedForAfterTheBattleEndedIsReportedAsNotWritten) {
  test::TempDir dir;
  // The settings screen's second entry, "返回地图", ends the battle, and with it the run.
  std::ofstream(dir.file("leave.txt")) << "20 tap z\n25 tap s\n30 tap g\n";
  // Frame 5 comes before the first key at frame 20, so the early dump proves that dumping worked
  // in this run.
  const RunResult r =
      run_cli({"--battle", "花果山", "--headless", "--input", dir.file("leave.txt"), "--dump",
               "1000:" + dir.file("late.json"), "--dump", "5:" + dir.file("early.json")},
              dir);
  // A dump that was not reached is reported on the error stream but does not make the run fail.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir.file("early.json")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("late.json")));
  EXPECT_NE(
      r.err.find("before frame 1000 of --dump " + dir.file("late.json") + ": it was not written"),
      std::string::npos)
      << r.err;
}

TEST(Runner, MissingAssetsStopBeforeWritingAnything) {
  test::TempDir dir;
  // Neither directory is created here. The asset path must therefore fail, and a data directory
  // found afterwards could only come from the game.
  std::vector<std::string> args = {
      "--headless", "--frames", "5", "--assets", dir.file("empty"), "--data-dir", dir.file("data")};
  std::ostringstream out, err;
  EXPECT_EQ(run_game(args, "/nonexistent", out, err), 2);
  // The message must give the missing asset, the directory searched and the command that makes the
  // art, so a user can act on it.
  EXPECT_NE(err.str().find("missing asset"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(dir.file("empty")), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("vornakel-forge --out"), std::string::npos) << err.str();
  // Holds only while the assets are checked before the data directory is made.
  EXPECT_FALSE(std::filesystem::exists(dir.file("data")));
}

TEST(Runner, VersionNamesTheDirectoriesAndTheRenderer) {
  test::TempDir dir;
  const RunResult r = run_cli({"--version"}, dir);
  EXPECT_EQ(r.code, 0);
  // The expected text stops after "renderer: ", which leaves the renderer's name open.
  const std::string head = std::string("Vornakel ") + VORNAKEL_VERSION +
                           "\nassets: " + test::asset_dir() + "\ndata: " + dir.file("data") +
                           "\nrenderer: ";
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  EXPECT_EQ(r.out.back(), '\n');
  // One line each for version, assets, data and renderer.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << r.out;
}

TEST(Runner, KeysFileRebindsAndAMalformedOneStopsWithItsLine) {
  test::TempDir dir;
  std::ofstream(dir.file("keys.conf")) << "# mine\np1.attack = x\n";
  const RunResult printed = run_cli({"--keys", dir.file("keys.conf"), "--print-keys"}, dir);
  ASSERT_EQ(printed.code, 0) << printed.err;
  std::istringstream lines(printed.out);
  std::string line, attack, jump;
  while (std::getline(lines, line)) {
    // The space after the action name keeps a longer name with the same beginning from matching.
    if (line.rfind("p1.attack ", 0) == 0) attack = line;
    if (line.rfind("p2.jump ", 0) == 0) jump = line;
  }
  // The space after the key matters too: without it `= x` would also match a longer key name
  // starting with x.
  EXPECT_NE(attack.find("= x "), std::string::npos) << attack;
  // The file does not mention this action, so it must keep its default key.
  EXPECT_NE(jump.find("= kp2 "), std::string::npos) << jump;

  std::ofstream(dir.file("bad.conf")) << "p1.attack = x\np1.atack = j\n";
  // Printing the keys and starting a run must both reject the file with the same message.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--keys", dir.file("bad.conf"), "--print-keys"},
           {"--keys", dir.file("bad.conf"), "--headless", "--frames", "3"}}) {
    const RunResult bad = run_cli(args, dir);
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(
        bad.err.rfind("vornakel: " + dir.file("bad.conf") + ":2: unknown action 'p1.atack'", 0), 0u)
        << bad.err;
    // Only the reason is printed here, without the pointer to the help that a bad command line
    // gets.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  }
  EXPECT_EQ(run_cli({"--renderer", "vulkan"}, dir).code, 2);
}

TEST(Runner, AnInstalledGameFindsItsArtUnderItsPrefix) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path / "prefix/bin");
  fs::create_directories(dir.path / "prefix/share/vornakel/assets");
  // The environment variable is removed before the lookup, so a value set on the developer's
  // machine cannot take part in it.
  Options o;
  ::unsetenv("VORNAKEL_ASSETS");
  // From `prefix/bin` the art is found one level up, under `share/vornakel/assets`.
  resolve_dirs(o, (dir.path / "prefix/bin").string());
  EXPECT_EQ(o.assets_dir, (dir.path / "prefix/share/vornakel/assets").string());
  // In a build tree the forged art sits beside the program.
  fs::create_directories(dir.path / "build/assets");
  // A second, empty `Options` keeps the directory found above from passing for this result.
  Options b;
  resolve_dirs(b, (dir.path / "build").string());
  EXPECT_EQ(b.assets_dir, (dir.path / "build/assets").string());
}

TEST(Runner, StatsReportLoadAndFrameTimes) {
  test::TempDir dir;
  // 80 frames reach past the 72 of the emblem, so title frames are timed as well.
  const RunResult r = run_cli({"--headless", "--frames", "80", "--stats", "--seed", "3"}, dir);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("assets loaded in"), std::string::npos);
  // Only the labels and the frame count are compared, since the times differ from run to run.
  EXPECT_NE(r.out.find("frames: 80, mean"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace vk
