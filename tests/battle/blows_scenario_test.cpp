// Blows through the command line: scripted J presses in a battle with spawned monsters.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner.h"
#include "battle/damage.h"
#include "platform/platform.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

using nlohmann::json;

// Returns only the exit code and passes the error text out through `err`, so a failed assertion
// can print why the run stopped.
int run_cli(std::vector<std::string> args, const test::TempDir& dir, std::string& err) {
  const test::RunResult r = test::run_cli(std::move(args), dir);
  err = r.err;
  return r.code;
}

// Parsing throws on an absent or empty dump, so the callers assert a zero exit code before they
// read one.
json battle_at(const test::TempDir& dir, const std::string& file) {
  std::ifstream in(dir.file(file));
  return json::parse(in)["battle"];
}

// Gives the first entry of that name as an array of name, frames and any extras, or null. Indexing
// the null result yields null again, so a missing status fails the comparison instead of crashing
// the test.
json status(const json& unit, const std::string& name) {
  for (const auto& s : unit["statuses"]) {
    if (s[0] == name) return s;
  }
  return nullptr;
}

TEST(BlowsScenario, ASwingKillsOneMonkeyStaggersTheNextAndTheComboFollows) {
  test::TempDir dir;
  // Presses are ignored up to frame 10, so 11 is the first frame on which a tap can start a swing.
  // The dumps below catch the frame before it, the swing itself and the first follow-up.
  std::ofstream(dir.file("keys.txt")) << "11 tap j\n";
  std::string err;
  const int code = run_cli({"--battle",     "花果山",
                            "--hero",       "孙悟空:10",
                            "--no-waves",   "--spawn",
                            "小猴:40:50",   "--spawn",
                            "小猴:50:5000", "--headless",
                            "--seed",       "7",
                            "--input",      dir.file("keys.txt"),
                            "--dump",       "10:" + dir.file("a.json"),
                            "--dump",       "11:" + dir.file("b.json"),
                            "--dump",       "15:" + dir.file("c.json"),
                            "--screenshot", "13:" + dir.file("s.png")},
                           dir, err);
  ASSERT_EQ(code, 0) << err;

  const json before = battle_at(dir, "a.json");
  ASSERT_EQ(before["units"].size(), 3u);
  // The second monkey's life is read from the dump before the swing, so the later checks measure
  // only what the blows took.
  const std::int64_t life = before["units"][2]["hp"];

  // Frame 11: the press swings.  Attack 90 and no critical chance at level 10: the first
  // monkey (life 50) dies and the walk goes on to strike the second, now at index 1.
  const json b = battle_at(dir, "b.json");
  ASSERT_EQ(b["units"].size(), 2u);
  const json& hero = b["units"][0];
  const json& monkey = b["units"][1];
  EXPECT_EQ(hero["attack"], 90);
  EXPECT_EQ(hero["crit"], 0);
  EXPECT_EQ(monkey["hp"], life - 90);
  EXPECT_EQ(b["players"][0]["attack_timer"], 1);
  EXPECT_EQ(b["players"][0]["musou_gauge"], 2) << "two blows landed";
  EXPECT_EQ(hero["vx"], -4) << "the recoil";
  EXPECT_EQ(status(hero, "沉默")[1], 30);
  EXPECT_EQ(status(hero, "顿")[1], 30);
  EXPECT_EQ(status(monkey, "受击")[1], 10);
  EXPECT_EQ(status(monkey, "受击特效")[1], 16);
  EXPECT_EQ(status(monkey, "变红")[1], 10);
  EXPECT_EQ(status(monkey, "愤怒")[1], 0) << "a monkey struck gets angry";
  // A unit may carry several "顿" entries and `status` would show only the first, so the whole list
  // is searched for the stagger.
  bool staggered = false;
  for (const auto& s : monkey["statuses"]) {
    staggered = staggered || (s[0] == "顿" && s[1] == kMonsterStaggerFrames);
  }
  EXPECT_TRUE(staggered);
  ASSERT_EQ(b["corpses"].size(), 1u);
  EXPECT_EQ(b["corpses"][0][2], "小猴");
  ASSERT_EQ(b["numbers"].size(), 2u);
  for (const auto& n : b["numbers"]) {
    // The number shows the full blow even for the monkey that had only 50 life left.
    EXPECT_EQ(n[2], "90");
    EXPECT_EQ(n[4], "红");
  }
  EXPECT_GE(b["hit_shake"].get<int>(), 8);

  // Frame 15 is on the combo's beat: a follow-up of 90 // 3.
  const json c = battle_at(dir, "c.json");
  ASSERT_EQ(c["units"].size(), 2u);
  // The dead monkey's removal holds, so the survivor is still at index 1: it lost 90 to the swing
  // and 90 / 3 = 30 to the follow-up.
  EXPECT_EQ(c["units"][1]["hp"], life - 90 - 30);
  EXPECT_EQ(c["players"][0]["musou_gauge"], 3);
  // The timer was 1 on the frame of the press and rises by one each frame: 5 on frame 15.
  EXPECT_EQ(c["players"][0]["attack_timer"], 5);
  EXPECT_EQ(c["numbers"].back()[2], "30");

  const auto shot = read_png(dir.file("s.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 1344);
  // Counting colours guards against a picture of the right size that is blank.
  EXPECT_GT(shot->distinct_colours(), 50);
}

TEST(BlowsScenario, TheMonksWaveAndTheArrowFlyAndStrike) {
  test::TempDir dir;
  // Both players press on the same frame: J swings for the monk and keypad 1 for the second hero.
  std::ofstream(dir.file("keys.txt")) << "11 tap j\n11 tap kp1\n";
  std::string err;
  const int code = run_cli(
      {"--battle", "花果山", "--hero", "唐三藏:10", "--hero", "沙悟净:10", "--no-waves", "--spawn",
       "鬼门:400:100000", "--headless", "--seed", "3", "--input", dir.file("keys.txt"), "--dump",
       "11:" + dir.file("a.json"), "--dump", "120:" + dir.file("b.json")},
      dir, err);
  ASSERT_EQ(code, 0) << err;
  const json a = battle_at(dir, "a.json");
  ASSERT_EQ(a["effects"].size(), 1u) << "only the monk's wave: the arrow needs a bow";
  EXPECT_EQ(a["effects"][0][2], "特魔法波");
  EXPECT_EQ(a["effects"][0][4], 0);
  EXPECT_EQ(a["effects"][0][5], 160) << "made by a key press, after this frame's pass";
  const std::int64_t life = a["units"].back()["hp"];
  const json b = battle_at(dir, "b.json");
  EXPECT_TRUE(b["effects"].empty()) << "the wave ended on its hit";
  EXPECT_EQ(b["units"].back()["name"], "鬼门");
  // The loss is exactly the monk's 120, so the second hero's swing and both heroes' follow-ups
  // fell short of the gate. It also shows that the wave did not strike again on later frames.
  EXPECT_EQ(b["units"].back()["hp"], life - 120) << "struck once, for the monk's attack";
}

}  // namespace
}  // namespace vk
