// Pets from the command line: --pet gives the hero named just before it a pet at a level, the
// pet joins the fight, and the dump shows it.
#include <gtest/gtest.h>

#include <fstream>

#include "support/cli.h"

namespace vk {
namespace {

using test::read_json;
using test::run_cli;

TEST(PetCommandLine, PetGoesToTheHeroBeforeItAndFights) {
  test::TempDir dir;
  const auto r = run_cli({"--battle", "花果山", "--no-waves", "--seed", "3", "--hero", "孙悟空",
                          "--hero", "唐三藏:20", "--pet", "雪球:20", "--spawn", "小猴:900:100000",
                          "--headless", "--frames", "480", "--dump", "480:" + dir.file("d.json")},
                         dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto b = read_json(dir.file("d.json"))["battle"];
  EXPECT_TRUE(b["players"][0]["pet"].is_null());
  const auto pet = b["players"][1]["pet"];
  EXPECT_EQ(pet["kind"], "雪球");
  EXPECT_EQ(pet["level"], 20);
  EXPECT_EQ(pet["attack"], 480);
  EXPECT_FALSE(pet["name"].get<std::string>().empty());
  // It fought: the monster lost life (a little monkey wanders off at first, so give it time).
  bool struck = false;
  for (const auto& u : b["units"]) struck = struck || (u["side"] == 0 && u["hp"] < 100000);
  EXPECT_TRUE(struck);

  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--battle", "花果山", "--pet", "小猴"},
           {"--battle", "花果山", "--pet", "龟布:301"},
           {"--battle", "花果山", "--pet", "龟布:x"},
           {"--battle", "花果山", "--hero", "孙悟空", "--pet", "龟布", "--pet", "雪球"},
           {"--pet", "龟布"},
       }) {
    auto a = bad;
    a.insert(a.end(), {"--headless", "--frames", "2"});
    const auto e = run_cli(a, dir);
    EXPECT_EQ(e.code, 2) << bad.back();
    EXPECT_NE(e.err.find("--pet"), std::string::npos) << e.err;
  }
}

// From the command line: a turtle spawned worn down (5 of 100 life) is caught by the gourd on
// H, dropped with a given name, picked up as the hero walks over, refused for battle while a
// monster stands and deployed from the bag once none does, then released from the bag again.
TEST(PetCommandLine, AWornDownTurtleIsCaughtPickedUpDeployedAndReleased) {
  test::TempDir dir;
  const std::string keys = dir.file("keys.txt");
  {
    std::ofstream f(keys);
    f << "20 tap h\n100 press a\n110 release a\n150 tap c\n160 tap g\n170 tap c\n"
         "230 tap c\n235 tap r\n240 tap j\n242 tap j\n";
  }
  const auto r = run_cli({"--battle",
                          "花果山",
                          "--no-waves",
                          "--seed",
                          "1",
                          "--equip",
                          "宣花葫芦",
                          "--spawn",
                          "龟布:300:5:100",
                          "--input",
                          keys,
                          "--headless",
                          "--frames",
                          "245",
                          "--dump",
                          "90:" + dir.file("caught.json"),
                          "--dump",
                          "140:" + dir.file("picked.json"),
                          "--dump",
                          "225:" + dir.file("deployed.json"),
                          "--dump",
                          "245:" + dir.file("released.json")},
                         dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto caught = read_json(dir.file("caught.json"));
  ASSERT_EQ(caught["battle"]["units"].size(), 1u) << "only the hero is left";
  ASSERT_EQ(caught["battle"]["loot"].size(), 1u);
  const auto drop = caught["battle"]["loot"][0]["item"];
  EXPECT_EQ(drop["item_name"], "龟布");
  const std::string name = drop["pet_given_name"];
  EXPECT_FALSE(name.empty());

  const auto picked = read_json(dir.file("picked.json"));
  EXPECT_TRUE(picked["battle"]["loot"].empty());
  ASSERT_EQ(picked["players"][0]["bag"].size(), 1u);
  EXPECT_EQ(picked["players"][0]["bag"][0]["pet_given_name"], name);

  const auto deployed = read_json(dir.file("deployed.json"));
  EXPECT_EQ(deployed["players"][0]["equipment"][6]["pet_given_name"], name);
  const auto pet = deployed["battle"]["players"][0]["pet"];
  EXPECT_EQ(pet["kind"], "龟布");
  EXPECT_EQ(pet["name"], name);
  EXPECT_EQ(pet["level"], 1);

  const auto released = read_json(dir.file("released.json"));
  EXPECT_EQ(released["tip"]["text"], "放生成功");
  EXPECT_TRUE(released["players"][0]["equipment"][6]["item_name"].get<std::string>().empty());
  ASSERT_EQ(released["battle"]["loot"].size(), 1u);
  EXPECT_EQ(released["battle"]["loot"][0]["item"]["pet_given_name"], name);

  // With a monster still standing the pet stays in the bag.
  const auto refused =
      run_cli({"--battle", "花果山", "--no-waves", "--seed", "1", "--equip", "宣花葫芦", "--spawn",
               "龟布:300:5:100", "--spawn", "小猴:1200:100000", "--input", keys, "--headless",
               "--frames", "165", "--dump", "165:" + dir.file("refused.json")},
              dir);
  ASSERT_EQ(refused.code, 0) << refused.err;
  const auto still = read_json(dir.file("refused.json"));
  EXPECT_EQ(still["tip"]["text"], "脱战方可出战");
  EXPECT_TRUE(still["players"][0]["equipment"][6]["item_name"].get<std::string>().empty());
}

TEST(PetCommandLine, SpawnedLifeBelowAFullLifeMustFitUnderIt) {
  test::TempDir dir;
  const auto ok = run_cli({"--battle", "花果山", "--no-waves", "--spawn", "龟布:900:5:100",
                           "--headless", "--frames", "1", "--dump", "1:" + dir.file("d.json")},
                          dir);
  ASSERT_EQ(ok.code, 0) << ok.err;
  const auto u = read_json(dir.file("d.json"))["battle"]["units"].back();
  EXPECT_EQ(u["hp"], 5);
  EXPECT_EQ(u["max_hp"], 100);
  for (const char* bad : {"龟布:900:5:4", "龟布:900:5:x", "龟布:900:5:100:1"}) {
    const auto e =
        run_cli({"--battle", "花果山", "--spawn", bad, "--headless", "--frames", "1"}, dir);
    EXPECT_EQ(e.code, 2) << bad;
    EXPECT_NE(e.err.find("--spawn"), std::string::npos) << e.err;
  }
}

}  // namespace
}  // namespace vk
