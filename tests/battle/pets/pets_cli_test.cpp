// Pets from the command line: --pet gives the hero named just before it a pet at a level, the
// pet joins the fight, and the dump shows it.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vk
