// Treasures from the command line: --equip puts an item with a drop's numbers, or the numbers
// given, on the hero named just before it, H uses the treasure, and the dump shows each
// player's treasure.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

using nlohmann::json;
using test::read_json;
using test::run_cli;

// The two dumps straddle the key press: H is tapped on frame 20, so the dump of frame 19 shows
// both treasures ready and the dump of frame 20 shows the state right after the press.
TEST(TreasuresScenario, EquipGivesEachHeroItsItemAndTheKeyUsesTheTreasure) {
  test::TempDir dir;
  std::ofstream(dir.file("keys.txt")) << "20 tap h\n";
  // Order matters in this list. Both pieces after 唐三藏 go to that hero, the staff into position 1
  // and the flute into position 3, so neither pushes the other out.
  const test::RunResult r = run_cli({"--battle",
                                     "花果山",
                                     "--no-waves",
                                     "--hero",
                                     "孙悟空:10",
                                     "--equip",
                                     "阴阳斩龙剑",
                                     "--hero",
                                     "唐三藏:10",
                                     "--equip",
                                     "九环禅杖",
                                     "--equip",
                                     "镇魂玉箫:1000:20:300",
                                     "--headless",
                                     "--seed",
                                     "3",
                                     "--input",
                                     dir.file("keys.txt"),
                                     "--frames",
                                     "21",
                                     "--dump",
                                     "19:" + dir.file("a.json"),
                                     "--dump",
                                     "20:" + dir.file("b.json"),
                                     "--screenshot",
                                     "21:" + dir.file("s.png")},
                                    dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const json a = read_json(dir.file("a.json"));
  const json& sword = a["players"][0]["equipment"][3];
  EXPECT_EQ(sword["item_name"], "阴阳斩龙剑");
  // A drop's numbers vary within a range, so the test checks the bounds and not one value that
  // would hang on the seed.
  EXPECT_GE(sword["bonus_hp"], 20000);  // the numbers a drop of it has
  EXPECT_LE(sword["bonus_hp"], 30000);
  EXPECT_EQ(a["players"][1]["equipment"][1]["item_name"], "九环禅杖");
  const json& flute = a["players"][1]["equipment"][3];
  EXPECT_EQ(flute["item_name"], "镇魂玉箫");
  // Numbers given are the piece's numbers, as a refined one has them; the rest are 0.
  EXPECT_EQ(flute["bonus_hp"], 1000);
  EXPECT_EQ(flute["bonus_mp"], 20);
  EXPECT_EQ(flute["bonus_attack"], 300);
  EXPECT_EQ(flute["bonus_defense"], 0);
  // The battle takes its treasure from equipment position 3, which is why 唐三藏 shows the flute here
  // and not the staff worn in position 1.
  EXPECT_EQ(a["battle"]["players"][0]["treasure"]["name"], "阴阳斩龙剑");
  EXPECT_EQ(a["battle"]["players"][1]["treasure"]["name"], "镇魂玉箫");
  EXPECT_EQ(a["battle"]["players"][0]["treasure"]["recharge"], 0);

  const json b = read_json(dir.file("b.json"))["battle"];
  // 190 is the full recharge, not yet counted down in the frame of the press. The second player's
  // flute stays at 0 because H belongs to the first player alone.
  EXPECT_EQ(b["players"][0]["treasure"]["recharge"], 190);
  EXPECT_EQ(b["players"][1]["treasure"]["recharge"], 0);
  int swords = 0;
  // Element 2 of a dumped effect is its kind. The exact comparison leaves out the 阴阳斩龙剑 entry that
  // the same press makes, so just the two flying swords count.
  for (const auto& e : b["effects"]) swords += e[2] == "斩龙剑" ? 1 : 0;
  EXPECT_EQ(swords, 2);

  // No --hero stands before these, so the staff meets a default hero who may not wear it, with or
  // without numbers. The last two rows break the number list: x is not a number, and eight values
  // exceed the seven fields.
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--equip", "不存在"}, "no item named '不存在'"},
      {{"--equip", "阎罗令"}, "carried, never worn"},
      {{"--equip", "九环禅杖"}, "worn only by 唐三藏"},
      {{"--equip", "九环禅杖:5"}, "worn only by 唐三藏"},
      {{"--equip", "毛笔:1:x"},
       "--equip wants ITEM[:LIFE:MANA:ATTACK:DEFENCE:CRIT:HPREGEN:MPREGEN]"},
      {{"--equip", "毛笔:1:2:3:4:5:6:7:8"}, "with whole numbers, got '毛笔:1:2:3:4:5:6:7:8'"},
  };
  for (const auto& [args, message] : bad) {
    // A complete battle run comes first, so the --equip value is the sole reason left for the run
    // to fail.
    std::vector<std::string> all = {"--battle", "花果山", "--headless", "--frames", "2"};
    all.insert(all.end(), args.begin(), args.end());
    const test::RunResult e = run_cli(all, dir);
    EXPECT_NE(e.code, 0) << message;
    EXPECT_NE(e.err.find(message), std::string::npos) << e.err;
  }
  // 毛笔 is an item that can be worn, so what is refused here is the missing --battle.
  const test::RunResult outside = run_cli({"--equip", "毛笔", "--headless", "--frames", "2"}, dir);
  EXPECT_NE(outside.code, 0);
  EXPECT_NE(outside.err.find("--equip only applies to a --battle run"), std::string::npos)
      << outside.err;
}

}  // namespace
}  // namespace vk
