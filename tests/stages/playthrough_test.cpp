// Whole stages played from the keyboard by the autopilot, in every mode: the stage is cleared,
// the exit is taken, and nothing crashes or trips the sanitizers on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "autopilot.h"
#include "data/stage_table.h"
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
  std::vector<std::string> args = {"--battle", c.stage, "--mode", c.mode};
  for (const auto& a : bench::strong_party()) args.push_back(a);
  const bool nightmare = std::string(c.mode) == "nightmare";
  const bench::PlayResult r =
      bench::play_battle(args, test::asset_dir(), 8000, 7, nightmare ? 600 : 0);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.won) << (r.lost ? "lost" : "unfinished") << " after " << r.frames
                     << " frames on screen " << r.screen << " with " << r.foes_left << " foes left";
  EXPECT_EQ(r.ended_in, c.stage);
  if (nightmare) {
    EXPECT_GE(r.swaps, 2) << "F brings the other hero onto the field and back";
  }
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

// The hidden trial, and the final palace's last boss alone: each falls through its forms (a new
// boss entry for each) and the party leaves.
struct LateRun {
  const char* tag;
  std::vector<std::string> battle;
  std::vector<const char*> forms;  // the boss entries, in the order they appear
};

class LateBossTest : public ::testing::TestWithParam<LateRun> {};

TEST_P(LateBossTest, TheStrongPartyWinsThroughEveryForm) {
  const LateRun& c = GetParam();
  std::vector<std::string> args = c.battle;
  for (const auto& a : bench::strong_party()) args.push_back(a);
  const bench::PlayResult r = bench::play_battle(args, test::asset_dir(), 12000);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.won) << (r.lost ? "lost" : "unfinished") << " after " << r.frames << " frames";
  std::vector<std::string> seen;
  for (const auto& [frame, name] : r.bosses) seen.push_back(name);
  EXPECT_EQ(seen, std::vector<std::string>(c.forms.begin(), c.forms.end()));
}

INSTANTIATE_TEST_SUITE_P(
    TrialAndPalace, LateBossTest,
    ::testing::Values(LateRun{"Trial", {"--battle", "Pellimo试炼"}, {"Pellimo·困", "Pellimo·解"}},
                      LateRun{"Palace",
                              {"--battle", "绝境宫", "--no-waves", "--spawn", "黑衣人:900:200000"},
                              {"黑衣人", "通天教主"}}),
    [](const ::testing::TestParamInfo<LateRun>& i) { return std::string(i.param.tag); });

// The final palace as a stage, all five screens of its boss rush under the black-robe curse, won
// by the party a player has once the heavens are done: every screen's bosses come, 黑衣人 last,
// and brought down it becomes 通天教主, whose fall opens the way out.
TEST(FinalPalace, TheLatePartyWinsTheWholeBossRush) {
  std::vector<std::string> args = {"--battle", "绝境宫"};
  for (const auto& a : bench::late_party()) args.push_back(a);
  const bench::PlayResult r = bench::play_battle(args, test::asset_dir(), 30000);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.won) << (r.lost ? "lost" : "unfinished") << " after " << r.frames
                     << " frames on screen " << r.screen << " with " << r.foes_left << " foes left";
  std::vector<std::string> seen;
  for (const auto& [frame, name] : r.bosses) seen.push_back(name);
  // One boss of each screen, in the order the screens come.
  const char* const screens[] = {"牛魔王·壹", "秦广王", "魔曹国舅", "持国天王", "黑衣人"};
  auto at = seen.begin();
  for (const char* boss : screens) {
    at = std::find(at, seen.end(), boss);
    EXPECT_NE(at, seen.end()) << boss << " never came, or came out of turn";
  }
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.end()[-2], "黑衣人");
  EXPECT_EQ(seen.back(), "通天教主");
}

// The whole pilgrimage: every stage of the catalogue, from the first mountain to the final palace,
// won from the keyboard by the late party in the order a player meets them (the arena, a duel
// of two players, and the speed run's ending screen aside).
struct CatalogueStop {
  std::size_t row;  // in the stage table
};

std::vector<CatalogueStop> catalogue() {
  std::vector<CatalogueStop> out;
  for (std::size_t i = 0; i < data::kStages.size(); ++i) {
    const auto& r = data::kStages[i];
    if (!r.flags.竞技场 && r.name != "速通结束") out.push_back({i});
  }
  return out;
}

class WholeGameTest : public ::testing::TestWithParam<CatalogueStop> {};

TEST_P(WholeGameTest, TheLatePartyWinsTheStage) {
  const auto& row = data::kStages[GetParam().row];
  std::vector<std::string> args = {"--battle", std::string(row.name), "--world",
                                   std::to_string(row.world)};
  for (const auto& a : bench::late_party()) args.push_back(a);
  const bench::PlayResult r = bench::play_battle(args, test::asset_dir(), 40000);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.won) << row.name << ": " << (r.lost ? "lost" : "unfinished") << " after "
                     << r.frames << " frames on screen " << r.screen << " with " << r.foes_left
                     << " foes left";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WholeGameTest, ::testing::ValuesIn(catalogue()),
                         [](const ::testing::TestParamInfo<CatalogueStop>& i) {
                           const auto& r = data::kStages[i.param.row];
                           return "row" + std::to_string(i.param.row) + "_world" +
                                  std::to_string(r.world);
                         });

}  // namespace
}  // namespace vk
