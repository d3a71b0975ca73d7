// Stages from the command line: --battle on places reached inside a battle, --spawn through the
// makers, the dump of the stage, and the stage tour.
#include <gtest/gtest.h>

#include <map>

#include "stages/stage_tour.h"
#include "support/cli.h"

namespace vk {
namespace {

using test::read_json;
using test::run_cli;
using test::RunResult;

TEST(StageCommandLine, PlacesInsideABattleAreSetUpAsTheirWayInSetsThemUp) {
  test::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string stage;
    int world;
    std::vector<std::string> images;
    std::string backdrop;
  };
  for (const Case& c : std::vector<Case>{
           {{"--battle", "龙宫"}, "龙宫", 0, {"龙宫1"}, "龙宫"},
           {{"--battle", "五官"}, "五官", 1, {"螺旋地狱，蛇1"}, "螺旋地狱，蛇"},
           {{"--battle", "活大地狱"},
            "活大地狱",
            1,
            {"活大地狱1", "活大地狱2", "活大地狱3"},
            "忘川河底"},
           {{"--battle", "玲珑宝塔:12", "--mode", "hard"}, "玲珑宝塔", 2, {"玲珑宝塔1"}, "玲珑"},
       }) {
    std::vector<std::string> a = c.args;
    a.insert(a.end(), {"--headless", "--frames", "3", "--dump", "3:" + dir.file("p.json")});
    const RunResult r = run_cli(a, dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto b = read_json(dir.file("p.json"))["battle"];
    EXPECT_EQ(b["stage"], c.stage) << c.args[1];
    EXPECT_EQ(b["world"], c.world) << c.args[1];
    EXPECT_EQ(b["stage_images"], c.images) << c.args[1];
    EXPECT_EQ(b["backdrop"]["name"], c.backdrop) << c.args[1];
  }
  // The pagoda's twelfth floor: eleven climbed, so thirteen left.
  EXPECT_EQ(read_json(dir.file("p.json"))["battle"]["wave_state"][1].size(), 13u);

  const RunResult bad =
      run_cli({"--battle", "玲珑宝塔:9", "--mode", "speedrun", "--headless", "--frames", "3"}, dir);
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("玲珑宝塔:9"), std::string::npos) << bad.err;
  const RunResult unknown = run_cli({"--battle", "玲珑宝塔:x", "--headless", "--frames", "3"}, dir);
  EXPECT_EQ(unknown.code, 2);
}

TEST(StageCommandLine, TheDumpShowsTheStage) {
  test::TempDir dir;
  const RunResult r = run_cli(
      {"--battle", "北天王殿", "--headless", "--frames", "2", "--dump", "2:" + dir.file("d.json")},
      dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto b = read_json(dir.file("d.json"))["battle"];
  ASSERT_EQ(b["platforms"].size(), 8u);
  EXPECT_EQ(b["platforms"][1], nlohmann::json::array({650, 540, "木台", 240, 1, 0}));
  ASSERT_EQ(b["doors"].size(), 1u);
  EXPECT_EQ(b["doors"][0], nlohmann::json::parse(R"([[200, 360], [2016, 2256], "御马监"])"));
  EXPECT_EQ(b["wave_code"], 0) << "nothing spawned yet";
  EXPECT_EQ(b["spawn_done"], false);
  EXPECT_EQ(b["stage_images"].size(), 5u);
  EXPECT_EQ(b["backdrop"], nlohmann::json::parse(R"({"name": "北天之藤", "static": false})"));
  EXPECT_EQ(b["floor_line"], 200);
  EXPECT_EQ(b["boat_visits"], 0);
  EXPECT_EQ(b["flags"]["天王殿"], true);
  EXPECT_EQ(b["flags"]["八仙"], false);
}

TEST(StageCommandLine, SpawnGoesThroughTheMakers) {
  test::TempDir dir;
  const RunResult r =
      run_cli({"--battle", "鬼城", "--mode", "nightmare", "--no-waves", "--headless", "--frames",
               "2", "--spawn", "守夜人:900", "--spawn", "阎罗王:1100", "--spawn", "鬼灯:700:12345",
               "--spawn", "红孩儿:800:777", "--dump", "2:" + dir.file("s.json")},
              dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto b = read_json(dir.file("s.json"))["battle"];
  std::map<std::string, std::vector<nlohmann::json>> by_kind;
  for (const auto& u : b["units"]) by_kind[u["name"]].push_back(u);
  // "守夜人" is a boss in its stage's waves: listed life 80,000, drifted, x 4/5 for the
  // underworld, x 3 for nightmare, three copies.
  ASSERT_EQ(by_kind["守夜人"].size(), 3u);
  for (const auto& u : by_kind["守夜人"]) {
    EXPECT_GE(u["max_hp"].get<std::int64_t>(), (80000 - 80) * 4 / 5 * 3);
    EXPECT_LE(u["max_hp"].get<std::int64_t>(), (80000 + 80) * 4 / 5 * 3);
  }
  // "阎罗王" keeps its first status from the table ("不砍", 240..360 frames).
  ASSERT_EQ(by_kind["阎罗王"].size(), 3u);
  const auto& chop = by_kind["阎罗王"][0]["statuses"][0];
  EXPECT_EQ(chop[0], "不砍");
  EXPECT_GE(chop[1].get<int>(), 238);
  EXPECT_LE(chop[1].get<int>(), 360);
  // A given life is set exactly after making, on every copy.
  ASSERT_EQ(by_kind["鬼灯"].size(), 1u);
  EXPECT_EQ(by_kind["鬼灯"][0]["max_hp"], 12345);
  ASSERT_EQ(by_kind["红孩儿"].size(), 3u);
  for (const auto& u : by_kind["红孩儿"]) EXPECT_EQ(u["max_hp"], 777);
  EXPECT_EQ(b["bosses"].size(), 9u);
}

// A later form of a boss is reached through its first, as in a fight: the wheel king's third
// form keeps the size its second took (so it stands on the floor, not behind the bottom bar),
// and every later form has a life bar of its own.
TEST(StageCommandLine, SpawnOfALaterFormGoesThroughItsFirst) {
  test::TempDir dir;
  const RunResult r = run_cli({"--battle", "转轮殿", "--no-waves", "--headless", "--frames", "2",
                               "--spawn", "转轮王·叁:900", "--spawn", "通天教主:1000:5000",
                               "--spawn", "邪·哮天犬:1100", "--dump", "1:" + dir.file("s.json")},
                              dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto b = read_json(dir.file("s.json"))["battle"];
  std::map<std::string, nlohmann::json> by_kind;
  for (const auto& u : b["units"]) by_kind[u["name"]] = u;
  for (const char* kind : {"转轮王·叁", "通天教主", "邪·哮天犬"}) {
    ASSERT_TRUE(by_kind.contains(kind)) << kind;
    bool bar = false;
    for (const auto& e : b["bosses"]) bar = bar || e[0] == kind;
    EXPECT_TRUE(bar) << kind;
  }
  EXPECT_EQ(by_kind["转轮王·叁"]["height"], 640);
  EXPECT_EQ(by_kind["通天教主"]["max_hp"], 5000);
}

TEST(StageCommandLine, TheTourRunsEachPlaceAndNamesTheSlowest) {
  Options o;
  o.assets_dir = test::asset_dir();
  o.seed = 3;
  const auto stops =
      run_tour(o, 90, {{"花果山", 0}, {"忘川河", 1}, {"刑天狱", 1}, {"玲珑宝塔:6", 2}});
  ASSERT_EQ(stops.size(), 4u);
  for (const auto& s : stops) {
    EXPECT_GT(s.frames, 0) << s.place;
    EXPECT_LE(s.frames, 90) << s.place;
    EXPECT_GT(s.fps(), 0) << s.place;
    EXPECT_GE(s.most_units, 1u) << s.place;
  }
  EXPECT_EQ(stops[2].ended_in, "刑天狱");
  EXPECT_EQ(stops[3].ended_in, "玲珑宝塔");
  // A place a mode does not have is passed over, not a failure of the tour.
  o.mode = "speedrun";
  const auto run = run_tour(o, 30, {{"玲珑宝塔:6", 2}, {"玲珑宝塔:4", 2}});
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[0].frames, 0);
  EXPECT_EQ(run[0].outcome, "not in this mode");
  EXPECT_GT(run[1].frames, 0);
}

}  // namespace
}  // namespace vk
