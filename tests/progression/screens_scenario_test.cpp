// The bag, skill and settings screens and the nightmare swap, driven by scripted keys in
// headless battles, as a player meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/cli.h"

namespace vk {
namespace {

using test::read_json;
using test::run_cli;
using test::RunResult;

std::vector<std::string> names(const nlohmann::json& items) {
  std::vector<std::string> out;
  for (const auto& it : items) out.push_back(it["item_name"]);
  return out;
}

TEST(ScreensScenario, TheBagEquipsSellsGivesAndRefines) {
  test::TempDir dir;
  std::ofstream(dir.file("keys.txt")) << "20 tap c\n"
                                         "25 tap g\n"  // wear the halberd
                                         "30 tap j\n"  // sell the charm: 5 x 120
                                         "35 tap p\n"  // the bracelet goes to player 2
                                         "40 tap t\n"  // open the furnace
                                         "45 tap g\n"
                                         "50 tap g\n"
                                         "55 tap g\n"  // the third leaf refines
                                         "60 tap c\n";
  const RunResult r = run_cli({"--battle",
                               "花果山",
                               "--no-waves",
                               "--hero",
                               "孙悟空:10",
                               "--hero",
                               "唐三藏:10",
                               "--bag",
                               "天煞月戟:0:0:40",
                               "--bag",
                               "七星守护:100:0:20",
                               "--bag",
                               "家传手镯",
                               "--bag",
                               "枯叶弓:30",
                               "--bag",
                               "枯叶衫:60",
                               "--bag",
                               "枯叶杖:90",
                               "--bag",
                               "家传宝剑",
                               "--souls",
                               "100",
                               "--headless",
                               "--seed",
                               "4",
                               "--input",
                               dir.file("keys.txt"),
                               "--dump",
                               "52:" + dir.file("open.json"),
                               "--dump",
                               "70:" + dir.file("after.json")},
                              dir);
  ASSERT_EQ(r.code, 0) << r.err;

  const auto open = read_json(dir.file("open.json"));
  EXPECT_EQ(open["loop"], "bag");
  EXPECT_EQ(open["battle"]["screen"]["name"], "bag");
  EXPECT_TRUE(open["battle"]["screen"]["furnace_open"].get<bool>());
  EXPECT_EQ(names(open["battle"]["players"][0]["furnace"]),
            (std::vector<std::string>{"枯叶弓", "枯叶衫"}));
  EXPECT_EQ(open["battle"]["shijian"], 20) << "the battle waits while the bag is open";

  const auto after = read_json(dir.file("after.json"));
  EXPECT_EQ(after["loop"], "battle");
  EXPECT_TRUE(after["battle"]["screen"].is_null());
  const auto& p1 = after["players"][0];
  EXPECT_EQ(p1["equipment"][1]["item_name"], "天煞月戟");
  EXPECT_EQ(after["battle"]["units"][0]["attack"], 90 + 40);
  EXPECT_EQ(p1["souls"], 700);
  EXPECT_EQ(names(p1["bag"]), (std::vector<std::string>{"家传宝剑", "枯叶灵"}));
  EXPECT_EQ(p1["bag"][1]["bonus_hp"], 60);
  EXPECT_EQ(p1["bag"][1]["world"], 2);
  EXPECT_EQ(names(after["players"][1]["bag"]), std::vector<std::string>{"家传手镯"});
  EXPECT_TRUE(after["battle"]["players"][0]["furnace"].empty());
}

TEST(ScreensScenario, SkillsSettingsAndTheNightmareSwapByKeys) {
  test::TempDir dir;
  std::ofstream keys(dir.file("keys.txt"));
  keys << "15 tap f\n"  // the monk takes the field
          "18 tap f\n"  // and the monkey comes back
          "20 tap v\n"
          "25 tap g\n"  // 升龙斩 for 100
          "27 tap s\n"
          "28 tap g\n"  // 火焰突击 for 200
          "30 tap t\n"  // the binding view
          "32 tap f\n"  // 升龙斩 one down
          "34 tap t\n"
          "36 tap h\n"
          "38 tap g\n"  // 热血 costs 1000: too dear
          "40 tap v\n"
          "50 tap z\n";
  for (int f = 52; f <= 60; f += 2) keys << f << " tap s\n";
  keys << "62 tap g\n";  // 数值显示 off
  for (int f = 64; f <= 70; f += 2) keys << f << " tap w\n";
  keys << "72 tap g\n";  // 返回地图
  keys.close();
  const RunResult r = run_cli({"--battle",   "花果山",
                               "--no-waves", "--mode",
                               "nightmare",  "--hero",
                               "孙悟空:10",  "--hero",
                               "唐三藏:10",  "--souls",
                               "1000",       "--headless",
                               "--seed",     "4",
                               "--frames",   "300",
                               "--input",    dir.file("keys.txt"),
                               "--dump",     "16:" + dir.file("swapped.json"),
                               "--dump",     "39:" + dir.file("skills.json"),
                               "--dump",     "71:" + dir.file("menu.json"),
                               "--dump",     "200:" + dir.file("late.json")},
                              dir);
  ASSERT_EQ(r.code, 0) << r.err;

  const auto swapped = read_json(dir.file("swapped.json"));
  ASSERT_EQ(swapped["battle"]["units"].size(), 1u);
  EXPECT_EQ(swapped["battle"]["units"][0]["name"], "唐三藏");
  EXPECT_EQ(swapped["battle"]["nightmare"]["on_field"], 1);
  EXPECT_EQ(swapped["battle"]["nightmare"]["stored"][0]["name"], "孙悟空");

  const auto skills = read_json(dir.file("skills.json"));
  EXPECT_EQ(skills["loop"], "skills");
  EXPECT_EQ(skills["battle"]["screen"]["view"], "talents");
  EXPECT_EQ(skills["tip"]["text"], "灵魂不足");
  const auto& p1 = skills["players"][0];
  EXPECT_EQ(p1["souls"], 700);
  EXPECT_EQ(p1["skills"][0], "火焰突击");
  EXPECT_EQ(p1["skills"][1], "升龙斩");
  EXPECT_EQ(p1["talents"][0], 0);

  const auto menu = read_json(dir.file("menu.json"));
  EXPECT_EQ(menu["loop"], "settings");
  EXPECT_EQ(menu["battle"]["screen"]["cursor"], 1);
  EXPECT_FALSE(menu["settings"]["数值显示"].get<bool>());
  // "返回地图" ended the battle: the run stops with it, long before frame 200.
  EXPECT_FALSE(std::filesystem::exists(dir.file("late.json")));
}

TEST(ScreensScenario, BadBagOptionsAreRefusedWithAReason) {
  test::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--battle", "花果山", "--bag", "没有的东西"}, "--bag: no item named '没有的东西'"},
      {{"--battle", "花果山", "--bag", "家传宝剑:1:x"}, "--bag wants ITEM[:LIFE"},
      {{"--battle", "花果山", "--bag2", "家传宝剑"}, "--bag2 fills player 2's bag"},
      {{"--battle", "花果山", "--souls", "-5"}, "--souls wants a whole number"},
      {{"--bag", "家传宝剑"}, "only apply to a --battle run"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--headless", "--frames", "5"});
    const RunResult r = run_cli(args, dir);
    EXPECT_NE(r.code, 0) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace vk
