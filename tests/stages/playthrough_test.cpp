// Whole stages played from the keyboard by the autopilot, in every mode: the stage is cleared,
// the exit is taken, and nothing crashes or trips the sanitizers on the way.
#include <gtest/gtest.h>

#include <string>

#include "autopilot.h"
#include "support/test_game.h"

namespace vk {
namespace {

struct ModeRun {
  const char* mode;
  const char* stage;
  const char* tag;  // the stage in the test's name
};

class PlaythroughTest : public ::testing::TestWithParam<ModeRun> {};

TEST_P(PlaythroughTest, TheStrongPartyClearsTheStageAndLeaves) {
  const ModeRun& c = GetParam();
  // Both heroes at the level cap with every skill and the keepsakes that raise a fallen hero
  // once, which the one-life heroes of the no-damage mode need.
  std::vector<std::string> args = {"--battle", c.stage, "--mode", c.mode, "--skills", "all"};
  for (const char* hero : {"孙悟空:100", "唐三藏:100"}) {
    args.insert(args.end(), {"--hero", hero, "--equip", "山河社稷图", "--equip", "太极八卦",
                             "--pet", "炎皇雀"});
  }
  const bool nightmare = std::string(c.mode) == "nightmare";
  const bench::PlayResult r =
      bench::play_battle(args, test::asset_dir(), 8000, 7, nightmare ? 600 : 0);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.won) << (r.lost ? "lost" : "unfinished") << " after " << r.frames
                     << " frames on screen " << r.screen << " with " << r.foes_left << " foes left";
  EXPECT_EQ(r.ended_in, c.stage);
  if (nightmare) EXPECT_GE(r.swaps, 2) << "F brings the other hero onto the field and back";
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PlaythroughTest,
                         ::testing::Values(ModeRun{"normal", "花果山", "Mountain"},
                                           ModeRun{"normal", "水帘洞", "Cave"},
                                           ModeRun{"hard", "花果山", "Mountain"},
                                           ModeRun{"hard", "水帘洞", "Cave"},
                                           ModeRun{"nodamage", "花果山", "Mountain"},
                                           ModeRun{"nodamage", "水帘洞", "Cave"},
                                           ModeRun{"nightmare", "花果山", "Mountain"},
                                           ModeRun{"nightmare", "水帘洞", "Cave"},
                                           ModeRun{"speedrun", "花果山", "Mountain"},
                                           ModeRun{"speedrun", "水帘洞", "Cave"}),
                         [](const ::testing::TestParamInfo<ModeRun>& i) {
                           return std::string(i.param.mode) + "_" + i.param.tag;
                         });

}  // namespace
}  // namespace vk
