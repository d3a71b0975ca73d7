// What the modes change in a battle that the spawn makers and the wave spawner do not: the speed
// run's skipped fights and its timer, and the modes as the command line gives them.
#include "stages/modes.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "data/item_types.h"
#include "data/screen_texts.h"
#include "progression/items.h"
#include "stages/spawning.h"
#include "support/cli.h"

namespace vk {
namespace {

using test::BattleFixture;

// A speed run: player 1's bag starts with the boot that carries the timer.
void start_speed_run(BattleFixture& f) {
  auto& bag = f.g.session.玩家.front().bag;
  bag.insert(bag.begin(), marker_item(data::k通天之靴));
  derive_mode_flags(f.g.session);
  ASSERT_TRUE(f.g.session.速通模式);
}

std::size_t monsters(BattleFixture& f) {
  std::size_t n = 0;
  for (const auto& u : f.b().单位) n += u.side == 0 ? 1 : 0;
  return n;
}

TEST(SpeedRun, EveryScreenButTheLastIsWalkedThroughWithoutPay) {
  struct Case {
    const char* place;
    int world;
    std::int64_t screen;  // 0: as the first frame leaves it
    bool fought;
  };
  const std::vector<Case> cases = {
      {"花果山", 0, 1, false}, {"花果山", 0, 4, false}, {"花果山", 0, 5, true},  // the boss screen
      {"奈何桥", 1, 1, true},                         // stages fought whole
      {"望乡台", 1, 1, true},  {"龙宫", 0, 0, true},  // a hidden area is one screen: its last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    BattleFixture f;
    start_speed_run(f);
    f.g.session.大关 = c.world;
    ASSERT_TRUE(set_up_destination(f.g, c.place, c.world));
    f.b().spawn_waves = false;
    f.frames(1);
    if (c.screen > 0) f.b().波.current_screen = c.screen;
    造怪(f.g, 3, 700, 500, 0, "小猴", 0, 1);
    const std::int64_t exp = f.g.session.玩家.front().exp;
    f.frames(1);
    EXPECT_EQ(monsters(f), c.fought ? 3u : 0u);
    EXPECT_EQ(f.g.session.玩家.front().exp, exp) << "skipped monsters pay nothing";
    EXPECT_TRUE(f.b().jyq.empty());
  }
}

TEST(SpeedRun, TheTimerCountsBattleFramesUntilTheRunEnds) {
  BattleFixture f;
  start_speed_run(f);
  f.b().spawn_waves = false;
  const auto boot = [&]() -> Item& { return f.g.session.玩家.front().bag.front(); };
  f.frames(10);
  EXPECT_EQ(boot().bonus_hp, data::kSpeedRunTimerStart + 10);
  EXPECT_EQ(f.b().ending, BattleEnd::None);

  // The ending stage stops the clock.
  f.set_up("速通结束");
  f.frames(5);
  EXPECT_EQ(boot().bonus_hp, data::kSpeedRunTimerStart + 10);

  // The last allowed frame still counts; the one after it ends the run towards the title.
  f.set_up("花果山");
  boot().bonus_hp = data::kSpeedRunTimerStart + data::kSpeedRunFrames - 1;
  f.frames(1);
  EXPECT_EQ(f.b().ending, BattleEnd::None);
  f.frames(1);
  EXPECT_EQ(f.b().ending, BattleEnd::ToTitle);
  EXPECT_EQ(f.g.fb.tip.text, "限时已到，存档作废");

  // A boot that no longer stands first ends the run too.
  f.set_up("花果山");
  boot().bonus_hp = data::kSpeedRunTimerStart;
  Item peach;
  peach.item_name = "桃子";
  f.g.session.玩家.front().bag.insert(f.g.session.玩家.front().bag.begin(), peach);
  f.frames(1);
  EXPECT_EQ(f.b().ending, BattleEnd::ToTitle);
}

TEST(ModesCommandLine, ModesComeFromTheMarkersAndTheDuelWantsTwo) {
  test::TempDir dir;
  // A marker carried beside --mode switches its mode on too: hard and nightmare together.
  const test::RunResult r = test::run_cli(
      {"--battle", "花果山", "--hero", "孙悟空", "--hero", "沙悟净", "--mode", "hard", "--carry",
       "通天诅咒", "--headless", "--frames", "2", "--dump", "2:" + dir.file("d.json")},
      dir);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto d = test::read_json(dir.file("d.json"));
  EXPECT_EQ(d["modes"], nlohmann::json::parse(
                            R"({"极难模式": true, "无伤模式": false, "噩梦模式": true,
                                "速通模式": false})"));
  EXPECT_EQ(d["battle"]["units"].size(), 1u) << "nightmare keeps one hero on the field";

  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--battle", "竞技场"},
           {"--battle", "竞技场", "--hero", "孙悟空", "--hero", "唐三藏", "--mode", "nightmare"},
           {"--battle", "竞技场", "--hero", "孙悟空", "--hero", "唐三藏", "--carry", "通天诅咒"},
       }) {
    auto a = args;
    a.insert(a.end(), {"--headless", "--frames", "2"});
    const test::RunResult bad = test::run_cli(a, dir);
    EXPECT_EQ(bad.code, 2) << args.back();
    EXPECT_NE(bad.err.find("two heroes"), std::string::npos) << bad.err;
  }
}

}  // namespace
}  // namespace vk
