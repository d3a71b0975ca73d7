// Battles through the command line, as a player or a script drives them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.h"
#include "platform/platform.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::read_json;
using test::run_cli;
using test::RunResult;

// Returns a pointer into the array it is given, so that JSON must stay alive while the pointer is
// used. The first match wins when two units share a name, and an absent name gives nullptr, which
// callers must check before reading fields.
const nlohmann::json* unit_named(const nlohmann::json& units, const std::string& name) {
  for (const auto& u : units) {
    if (u["name"] == name) return &u;
  }
  return nullptr;
}

TEST(BattleScenario, TwoHeroesWalkAndJumpOnTheFirstStage) {
  test::TempDir dir;
  // Each line is a frame, an action and a key. The temporary stream is destroyed at the end of
  // this statement, which flushes and closes the file before run_cli reads it.
  std::ofstream(dir.file("walk.txt")) << "1 press d\n"
                                         "1 press right\n"
                                         "5 tap k\n"  // ignored: input starts after frame 10
                                         "30 tap k\n"
                                         "40 tap k\n"  // the air jump
                                         "45 tap k\n"  // a third jump does nothing
                                         "90 release d\n";
  // One run yields two dumps: frame 42 catches the jump in progress, between the taps at 40 and
  // 45, and frame 120 the state after "d" was released at 90.
  const RunResult r = run_cli(
      {"--battle", "花果山", "--hero", "孙悟空:10", "--hero", "唐三藏:10", "--headless", "--seed",
       "5", "--input", dir.file("walk.txt"), "--screenshot", "120:" + dir.file("b.png"), "--dump",
       "120:" + dir.file("b.json"), "--dump", "42:" + dir.file("a.json")},
      dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = read_json(dir.file("b.json"));
  EXPECT_EQ(j["loop"], "battle");
  EXPECT_EQ(j["frame"], 120);
  const auto& b = j["battle"];
  EXPECT_EQ(b["stage"], "花果山");
  EXPECT_EQ(b["shijian"], 120) << "frame 1 is the first battle frame";
  EXPECT_EQ(b["dbb"], 200);
  ASSERT_EQ(b["units"].size(), 2u);
  const auto* wukong = unit_named(b["units"], "孙悟空");
  const auto* monk = unit_named(b["units"], "唐三藏");
  // The checks below dereference both pointers, so a missing unit has to end the test here.
  ASSERT_TRUE(wukong && monk);
  // Level 10: life 50 x 10, attack 9 x 10, mana 18 x 10, defence 10; the monk 30, 12, 30.
  EXPECT_EQ((*wukong)["max_hp"], 500);
  EXPECT_EQ((*wukong)["attack"], 90);
  EXPECT_EQ((*wukong)["max_mp"], 180);
  EXPECT_EQ((*wukong)["defense"], 10);
  EXPECT_EQ((*wukong)["mp_regen"], 100);
  EXPECT_EQ((*monk)["max_hp"], 300);
  EXPECT_EQ((*monk)["attack"], 120);
  EXPECT_EQ((*monk)["max_mp"], 300);
  EXPECT_EQ((*wukong)["side"], 1);
  EXPECT_EQ((*monk)["side"], 2);
  EXPECT_GT((*wukong)["x"].get<double>(), 300) << "walked right";
  EXPECT_GT((*monk)["x"].get<double>(), 500) << "player 2 walked all the time";
  EXPECT_EQ(b["players"].size(), 2u);
  EXPECT_EQ(j["players"][0]["level"], 10);
  EXPECT_EQ(j["players"][1]["hero"], "唐三藏");
  EXPECT_EQ(j["players"][0]["equipment"].size(), 7u);
  EXPECT_EQ(j["players"][0]["skills"].size(), 10u);
  EXPECT_EQ(b["wave_state"][1].size(), 5u);

  // Frame 42: after the air jump at 40 the somersault turns; the press at 5 was ignored and the
  // one at 45 is still to come.
  const auto a = read_json(dir.file("a.json"));
  EXPECT_EQ(a["battle"]["players"][0]["jump_count"], 2);
  EXPECT_GT(a["battle"]["players"][0]["flip_frame"], 0);

  const auto shot = read_png(dir.file("b.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 1344);
  EXPECT_EQ(shot->h, 756);
  // A blank or single-coloured picture would still have the right size, so the number of colours
  // shows that something was drawn.
  EXPECT_GT(shot->distinct_colours(), 50);
}

TEST(BattleScenario, SpawnedMonstersHoldTheViewAndNoWavesSpawn) {
  test::TempDir dir;
  std::ofstream(dir.file("walk.txt")) << "1 press d\n";
  // A spawn is name:x with an optional third field for life. The first asks for 50, the second
  // leaves it out and is expected to get 500. With no --hero given, the battle still has one hero.
  const RunResult r = run_cli({"--battle", "桃花源", "--headless", "--frames", "400", "--no-waves",
                               "--spawn", "小猴:600:50", "--spawn", "蝙蝠:900", "--input",
                               dir.file("walk.txt"), "--dump", "400:" + dir.file("s.json")},
                              dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto b = read_json(dir.file("s.json"))["battle"];
  // The checks below index the list by place: the hero first, then the spawned monsters in command
  // line order.
  ASSERT_EQ(b["units"].size(), 3u);
  EXPECT_EQ(b["units"][0]["name"], "孙悟空");
  EXPECT_EQ(b["units"][1]["name"], "小猴");
  EXPECT_EQ(b["units"][1]["side"], 0);
  EXPECT_NEAR(b["units"][1]["max_hp"].get<double>(), 50, 1);
  EXPECT_NEAR(b["units"][2]["max_hp"].get<double>(), 500, 1) << "the life its waves give it";
  // "d" stays down for all 400 frames, so the hero keeps pushing right; only a held view keeps the
  // camera this low.
  EXPECT_LE(b["camera"][1].get<double>(), 120.5) << "the screen's edge holds while they live";
  EXPECT_EQ(b["wave_state"][0], 1);
}

TEST(BattleScenario, LeavingAtTheExitEndsTheProgram) {
  test::TempDir dir;
  {
    // Walk right through the five screens, pressing W all the way from frame 900.
    std::ofstream keys(dir.file("walk.txt"));
    // "d" is never released. The enclosing braces matter too: the stream has to close, and so
    // flush, before the program reads the script.
    keys << "1 press d\n";
    // The frame of arrival at the exit is not fixed here, so W is tapped on every second frame
    // from 900 to 1998, 550 taps in all, and one of them falls soon after he gets there.
    for (int f = 900; f < 2000; f += 2) keys << f << " tap w\n";
  }
  // The limit of 5000 lies far beyond the last tap, so a count below 2000 can only mean that the
  // program stopped by itself.
  const RunResult r = run_cli({"--battle", "花果山", "--headless", "--frames", "5000", "--no-waves",
                               "--input", dir.file("walk.txt"), "--stats"},
                              dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto at = r.out.find("frames: ");
  // Without this stop, a missing label would give npos + 8, which wraps round to 7, and the number
  // would be read from an unrelated place.
  ASSERT_NE(at, std::string::npos) << r.out;
  // 8 is the length of "frames: "; stoi then reads the digits and stops at the first character
  // that is not one.
  const int frames = std::stoi(r.out.substr(at + 8));
  EXPECT_GT(frames, 900);
  EXPECT_LT(frames, 2000) << "the battle ended at the sign, and the program with it";
}

TEST(BattleScenario, ARecordedBattleReplaysExactly) {
  test::TempDir dir;
  std::ofstream(dir.file("keys.txt")) << "1 press d\n30 tap k\n38 tap k\n60 press left\n";
  const RunResult a = run_cli(
      {"--battle", "东海", "--hero", "小白龙:7", "--hero", "猪八戒:3", "--spawn", "虾兵:900",
       "--headless", "--seed", "11", "--frames", "150", "--input", dir.file("keys.txt"), "--record",
       dir.file("b.demo"), "--dump", "150:" + dir.file("a.json")},
      dir);
  ASSERT_EQ(a.code, 0) << a.err;
  // The replay is told no stage, heroes, spawn, seed or keys, so all of them must come from the
  // recording.
  const RunResult b = run_cli(
      {"--headless", "--replay", dir.file("b.demo"), "--dump", "150:" + dir.file("b.json")}, dir);
  ASSERT_EQ(b.code, 0) << b.err;
  const auto ja = read_json(dir.file("a.json"));
  const auto jb = read_json(dir.file("b.json"));
  EXPECT_EQ(ja["battle"], jb["battle"]);
  // The count of random draws is compared as well, because two runs could show the same battle at
  // frame 150 and still have drawn differently, and would part later.
  EXPECT_EQ(ja["rng_draws"], jb["rng_draws"]);
}

TEST(BattleScenario, TheWorldComesFromTheTable) {
  test::TempDir dir;
  // "牛魔谷" appears twice: alone it gives world 0, and with --world 1 it gives 1, so the option
  // overrides the stage's own value.
  for (const auto& [args, world] : std::vector<std::pair<std::vector<std::string>, int>>{
           {{"--battle", "鬼城"}, 1},
           {{"--battle", "牛魔谷"}, 0},
           {{"--battle", "牛魔谷", "--world", "1"}, 1},
           {{"--battle", "九重天"}, 2}}) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--headless", "--frames", "2", "--dump", "2:" + dir.file("w.json")});
    const RunResult r = run_cli(a, dir);
    // Every case dumps to the same w.json, so a failed run must stop here, before the file left by
    // the previous case is read as its result.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read_json(dir.file("w.json"))["world"], world) << args[1];
  }
}

TEST(BattleScenario, BadBattleCommandLinesExitTwo) {
  test::TempDir dir;
  // Each row breaks one thing: an unknown stage or hero; a level of zero, too high, not a number
  // or with an extra field; a spawn with no position, a bad position, zero life or an unknown
  // name. The faulty argument comes last, because the failure messages print c.back().
  const std::vector<std::vector<std::string>> cases = {
      {"--battle", "没有的关"},
      {"--battle", "花果山", "--hero", "孙大圣"},
      {"--battle", "花果山", "--hero", "孙悟空:0"},
      {"--battle", "花果山", "--hero", "孙悟空:9999"},
      {"--battle", "花果山", "--hero", "孙悟空:x"},
      {"--battle", "花果山", "--hero", "孙悟空:3:4"},
      {"--battle", "花果山", "--spawn", "小猴"},
      {"--battle", "花果山", "--spawn", "小猴:abc"},
      {"--battle", "花果山", "--spawn", "小猴:100:0"},
      {"--battle", "花果山", "--spawn", "不存在的怪:100"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> a = c;
    // Should a bad line be accepted after all, the run still ends after three frames and fails on
    // its exit code.
    a.insert(a.end(), {"--headless", "--frames", "3"});
    const RunResult r = run_cli(a, dir);
    EXPECT_EQ(r.code, 2) << c.back();
    EXPECT_NE(r.err.find("vornakel:"), std::string::npos) << c.back();
  }
}

}  // namespace
}  // namespace vk
