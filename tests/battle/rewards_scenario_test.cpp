// Kills through the command line: a scripted blow, the payout in the dump, the orbs flying home
// and the loot walked over into the bag.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/platform.h"
#include "support/cli.h"
#include "support/test_game.h"

namespace vk {
namespace {

using nlohmann::json;
using test::read_json;
using test::run_cli;

// The heirlooms of "蝙蝠石像" with their fixed stats (hp, mp, attack, defense, crit).
const std::map<std::string, std::vector<std::int64_t>> kHeirlooms = {
    {"家传宝剑", {0, 0, 15, 0, 3}},
    {"家传手镯", {0, 0, 15, 4, 0}},
    {"家传利剑", {0, 0, 30, 0, 0}},
    {"家传衣裳", {80, 80, 0, 4, 0}},
};

// ASSERT_NE returns from this helper alone, so an unknown name records a failure while the
// caller's loop goes on. The helper has to stay void for that macro to compile in it.
void expect_heirloom(const json& item, const std::string& what) {
  const std::string name = item["item_name"];
  const auto it = kHeirlooms.find(name);
  ASSERT_NE(it, kHeirlooms.end()) << what << ": " << name;
  const auto& s = it->second;
  EXPECT_EQ(item["bonus_hp"], s[0]) << what << ": " << name;
  EXPECT_EQ(item["bonus_mp"], s[1]) << what << ": " << name;
  EXPECT_EQ(item["bonus_attack"], s[2]) << what << ": " << name;
  EXPECT_EQ(item["bonus_defense"], s[3]) << what << ": " << name;
  EXPECT_EQ(item["bonus_crit"], s[4]) << what << ": " << name;
  EXPECT_EQ(item["world"], 0) << what << ": " << name;
}

// One mode and what the kill must leave behind. The level steps cost 32, 96 and 192, so 250
// experience ends at level 3 with 250 - 128 = 122 left, and 500 ends at level 4 with 500 - 320 =
// 180 left. No-damage mode pins max_hp to 1.
struct ModeRun {
  const char* mode;
  std::int64_t exp, level, left, max_hp, attack;
  std::size_t rolls, orbs_per_share;
};

TEST(RewardsScenario, ABlowKillsTheStatueAndTheDumpsShowThePayoutByMode) {
  // A level-1 孙悟空 strikes a 250-experience statue on the first frame keys count, then walks
  // over the loot; the orbs fly home meanwhile.
  const ModeRun runs[] = {
      {"normal", 250, 3, 122, 150, 27, 1, 1},
      {"hard", 250, 3, 122, 150, 27, 8, 1},
      {"nodamage", 500, 4, 180, 1, 36, 12, 5},
  };
  for (const auto& m : runs) {
    test::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the run reads it.
    std::ofstream(dir.file("keys.txt")) << "11 tap j\n50 press d\n100 release d\n";
    // Without waves the statue is the sole monster, so a unit count of 1 in the first dump means
    // it died. That dump falls on the frame of the tap, before orbs or loot can be collected; the
    // second comes after the walk to the right.
    const test::RunResult r =
        run_cli({"--battle", "花果山", "--mode", m.mode, "--no-waves", "--spawn", "蝙蝠石像:40:3",
                 "--seed", "3", "--headless", "--frames", "260", "--input", dir.file("keys.txt"),
                 "--dump", "11:" + dir.file("kill.json"), "--dump", "260:" + dir.file("end.json")},
                dir);
    ASSERT_EQ(r.code, 0) << r.err;

    const json kill = read_json(dir.file("kill.json"));
    const json& b = kill["battle"];
    ASSERT_EQ(b["units"].size(), 1u) << m.mode << ": the statue fell to the blow";
    const json& hero = b["units"][0];
    const json& record = kill["players"][0];
    EXPECT_EQ(record["level"], m.level) << m.mode;
    EXPECT_EQ(record["exp"], m.left) << m.mode;
    EXPECT_EQ(record["souls"], 0) << m.mode << ": the orbs have not arrived";
    EXPECT_EQ(hero["max_hp"], m.max_hp) << m.mode;
    EXPECT_EQ(hero["hp"], m.max_hp) << m.mode << ": a level refills";
    EXPECT_EQ(hero["attack"], m.attack) << m.mode;
    ASSERT_EQ(b["corpses"].size(), 1u);
    EXPECT_EQ(b["corpses"][0][2], "蝙蝠石像");

    const json& orbs = b["orbs"];
    // The payout is split into n shares and each share is paid as orbs_per_share orbs. With 25
    // orbs in no-damage mode, n is 5 and each orb carries 500 / 5 = 100.
    ASSERT_EQ(orbs.size() % m.orbs_per_share, 0u) << m.mode;
    const auto n = static_cast<std::int64_t>(orbs.size() / m.orbs_per_share);
    // Summed from the orbs because the division rounds down: 250 over 7 orbs is 35 each, 245 in
    // total, and that is what must arrive later.
    std::int64_t owed = 0;
    for (const auto& o : orbs) {
      EXPECT_EQ(o["souls"], m.exp / n) << m.mode;
      EXPECT_EQ(o["player"], 0) << m.mode;
      owed += o["souls"].get<std::int64_t>();
    }
    const json& loot = b["loot"];
    ASSERT_EQ(loot.size(), m.rolls) << m.mode;
    // A multiset keeps duplicates, since several rolls can give the same heirloom, and ignores the
    // order in which drops are later picked up.
    std::multiset<std::string> dropped;
    for (const auto& d : loot) {
      EXPECT_EQ(d["kind"], "item") << m.mode;
      EXPECT_EQ(d["pickup_delay"], 30) << m.mode;
      expect_heirloom(d["item"], m.mode);
      dropped.insert(d["item"]["item_name"].get<std::string>());
    }

    // Later: every orb paid in, every drop walked over and in the bag after the mode marker.
    const json end = read_json(dir.file("end.json"));
    EXPECT_TRUE(end["battle"]["orbs"].empty()) << m.mode;
    EXPECT_TRUE(end["battle"]["loot"].empty()) << m.mode;
    const json& after = end["players"][0];
    EXPECT_EQ(after["souls"], owed) << m.mode;
    const json& bag = after["bag"];
    // Outside normal mode the first bag entry is the mode marker, so loot starts at index 1 and a
    // hard run ends with 1 + 8 = 9 entries.
    const std::size_t markers = std::string(m.mode) == "normal" ? 0 : 1;
    ASSERT_EQ(bag.size(), markers + m.rolls) << m.mode;
    std::multiset<std::string> carried;
    for (std::size_t i = markers; i < bag.size(); ++i) {
      expect_heirloom(bag[i], m.mode);
      carried.insert(bag[i]["item_name"].get<std::string>());
    }
    EXPECT_EQ(carried, dropped) << m.mode;
  }
}

TEST(RewardsScenario, ItemsForTheBattleFromTheCommandLine) {
  test::TempDir dir;
  const test::RunResult ok =
      run_cli({"--battle", "花果山", "--no-waves", "--wear", "好运来", "--carry", "阳之符文:35",
               "--headless", "--frames", "2", "--dump", "2:" + dir.file("s.json")},
              dir);
  ASSERT_EQ(ok.code, 0) << ok.err;
  const json p = read_json(dir.file("s.json"))["players"][0];
  EXPECT_EQ(p["equipment"][2]["item_name"], "好运来");
  EXPECT_EQ(p["bag"].size(), 35u);

  // Each case pairs arguments with a fragment of the error they must cause. The count limit is
  // tried from both sides of the marker: 37 is too many in normal mode, and 36 already is in hard
  // mode, where the marker takes a place.
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"--wear", "不存在"}, "no item named '不存在'"},
      {{"--wear", "阎罗令"}, "carried, never worn"},
      {{"--carry", "阳之符文:37"}, "at most 36"},
      {{"--mode", "hard", "--carry", "阳之符文:36"}, "at most 36"},
      {{"--carry", "阳之符文:x"}, "ITEM[:COUNT]"},
  };
  for (const auto& [args, message] : bad) {
    // The shared arguments form an ordinary battle run, so the appended ones are what must make it
    // fail.
    std::vector<std::string> all = {"--battle", "花果山", "--headless", "--frames", "2"};
    all.insert(all.end(), args.begin(), args.end());
    const test::RunResult r = run_cli(all, dir);
    EXPECT_NE(r.code, 0) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  const test::RunResult outside = run_cli({"--carry", "桃子", "--headless", "--frames", "2"}, dir);
  EXPECT_NE(outside.code, 0);
  EXPECT_NE(outside.err.find("only apply to a --battle run"), std::string::npos) << outside.err;
}

}  // namespace
}  // namespace vk
