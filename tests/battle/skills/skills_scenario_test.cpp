// Skills through the command line: `--skills all` and scripted skill keys in a battle.
#include <gtest/gtest.h>

#include <fstream>

#include "app/options.h"
#include "support/cli.h"

namespace vk {
namespace {

using nlohmann::json;

// Returned by value because the parsed document is a temporary that dies with the return
// statement; a reference into it would dangle.
json battle_at(const test::TempDir& dir, const std::string& file) {
  return test::read_json(dir.file(file))["battle"];
}

TEST(SkillsScenario, AllSkillsLearnedAndTwoCastFromTheirKeys) {
  test::TempDir dir;
  // P is the key of position 5 ("辟地斩"), G of position 9 ("火猿出击").
  std::ofstream(dir.file("keys.txt")) << "40 tap p\n80 tap g\n";
  // The run lasts 216 frames so that the dump at 215 is reached. The fifth punch falls 135 frames
  // after the press of G at 80, in that very frame.
  const test::RunResult r = test::run_cli({"--battle",         "花果山",
                                           "--hero",           "孙悟空:10",
                                           "--skills",         "all",
                                           "--no-waves",       "--spawn",
                                           "鬼门:190:1000000", "--headless",
                                           "--seed",           "5",
                                           "--frames",         "216",
                                           "--input",          dir.file("keys.txt"),
                                           "--dump",           "40:" + dir.file("a.json"),
                                           "--dump",           "52:" + dir.file("b.json"),
                                           "--dump",           "215:" + dir.file("c.json")},
                                          dir);
  // A failed run stops the test here, with its error text, before any dump is read.
  ASSERT_EQ(r.code, 0) << r.err;
  const json a = battle_at(dir, "a.json");
  // The learned skills sit under the top-level "players", outside the "battle" object, so the dump
  // is read again.
  const json players = test::read_json(dir.file("a.json"))["players"];
  // Stops the test on a short list, since indexing a const array past its end is undefined.
  ASSERT_EQ(players[0]["skills"].size(), 10u);
  EXPECT_EQ(players[0]["skills"][0], "升龙斩");
  EXPECT_EQ(players[0]["skills"][9], "火猿出击");
  // The baseline is taken in the frame of the press, when the mana is already spent but no blow
  // has fallen.
  const std::int64_t life = a["units"][1]["hp"];
  EXPECT_EQ(a["units"][0]["mp"], 180 - 20) << "the dive took its 20 mana";

  // The dive lands at frame 42 and its blow falls at 52: 3 x attack, enraged.
  const json b = battle_at(dir, "b.json");
  // With an attack of 90, 3 x 90 = 270, and rage makes it half as much again: 405.
  EXPECT_EQ(b["units"][1]["hp"], life - 405);
  ASSERT_FALSE(b["numbers"].empty());
  EXPECT_EQ(b["numbers"].back()[2], "405");

  // Five punches: 3 x attack four times, 9 x the fifth at frame 215.
  const json c = battle_at(dir, "c.json");
  // The losses add up: 405 + 4 x 270 + 810 = 2295 since the first dump.
  EXPECT_EQ(c["units"][1]["hp"], life - 405 - 4 * 270 - 810);
  ASSERT_FALSE(c["numbers"].empty());
  EXPECT_EQ(c["numbers"].back()[2], "810");
}

TEST(SkillsScenario, TheSkillsOptionWantsAll) {
  EXPECT_TRUE(parse_options({"--battle", "花果山", "--skills", "all"}).all_skills);
  EXPECT_FALSE(parse_options({"--battle", "花果山"}).all_skills);
  // In turn: an unknown value, the option without a battle, and the option with its value missing.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--battle", "花果山", "--skills", "some"},
        std::vector<std::string>{"--skills", "all"}, std::vector<std::string>{"--skills"}}) {
    EXPECT_THROW(parse_options(bad), OptionError) << bad.back();
  }
  EXPECT_NE(usage_text().find("--skills all"), std::string::npos);
}

}  // namespace
}  // namespace vk
