// The outer loop end to end: title, hero selection, map, a stage walked out of, and back.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/dump.h"
#include "app/game.h"
#include "app/runner.h"
#include "platform/null_platform.h"
#include "save/storage.h"
#include "shell/startup.h"
#include "support/cli.h"
#include "support/pilot_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::PilotPlatform;

// Plays the game: menu keys one every few frames, G on the map once, and in a battle both
// heroes walk right until player 1 stands at the exit, where W leaves.
struct Pilot {
  explicit Pilot(Game& game) : g(game) {}
  // Held by reference, so the Game must outlive its Pilot.
  Game& g;
  // Tapped front to back on the title and in hero selection. The map's G waits until this is
  // empty, so a leftover key keeps the pilot out of the stage.
  std::deque<Key> menu;
  // Keys tapped in one step and let go at the start of the next, so a tap is held for one step.
  std::vector<Key> release;
  // True while D and Right are held down; the press is sent once for the whole battle, not on each
  // frame.
  bool walking = false;
  // Set after the one G on the map. A test that sets it beforehand keeps the pilot on the map.
  bool entered = false;
  // Counts menu steps: the first key goes out on the tenth, and later ones six steps apart.
  int wait = 10;
  // Asked on steps outside a battle; the first true answer ends the run.
  std::function<bool()> done;
  bool finished = false;
  int battle_frames = 0;
  bool left_by_exit = false;
  nlohmann::json last;  // the state when the pilot stopped the run

  void tap(FrameInput& in, Key k) {
    in.events.push_back({k, true});
    release.push_back(k);
  }
  void step(FrameInput& in) {
    // Releases go in before new presses, so tapping the same key on two steps running gives up
    // then down, a fresh press each time.
    for (const Key k : release) in.events.push_back({k, false});
    release.clear();
    const std::string& loop = g.run.loop;
    if (loop == "battle") {
      ++battle_frames;
      if (!walking) {
        in.events.push_back({Key::D, true});
        in.events.push_back({Key::Right, true});
        walking = true;
      }
      // W is tapped again on each step spent at the exit, until the loop is no longer "battle".
      if (g.battle.at_exit) {
        tap(in, Key::W);
        left_by_exit = true;
      }
      return;
    }
    // First step after a battle: without these releases both keys would still be down on the map,
    // where D is also a menu key.
    if (walking) {
      in.events.push_back({Key::D, false});
      in.events.push_back({Key::Right, false});
      walking = false;
    }
    // The finished flag keeps the dump a single snapshot, even if more steps come before the run
    // ends.
    if (done && !finished && done()) {
      finished = true;
      last = dump_state(g);
      // Pulling the limit down to the present frame is what stops the run.
      g.run.frame_limit = g.run.frame;
      return;
    }
    if (loop == "title" || loop == "hero_select") {
      if (--wait <= 0 && !menu.empty()) {
        tap(in, menu.front());
        menu.pop_front();
        wait = 6;
      }
    } else if (loop == "map" && menu.empty() && !entered && g.map.frame > 45 &&
               g.map.entering == 0 && g.map.world_change == 0) {
      // Reached with the menu spent, the map past frame 45, and neither a stage entry nor a change
      // of world under way.
      tap(in, Key::G);
      entered = true;
    }
  }
};

// Member order matters. The game is declared after the platform, so it is destroyed first, while
// g.plat still points at a living object; g and pilot are built from game and must follow it. The
// object must also stay where it was built, because the platform's callback holds its address.
struct PilotedRun {
  std::unique_ptr<PilotPlatform> plat;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;
  Pilot pilot{g};
  PilotedRun(const std::string& data, std::uint64_t seed) {
    PlatformOptions o;
    o.asset_dir = test::asset_dir();
    plat = std::make_unique<PilotPlatform>(o);
    // A plain pointer: ownership stays with plat.
    g.plat = plat.get();
    g.rng.reseed(seed);
    g.opts.data_dir = data;
    g.run.frame_limit = 12000;  // a safety net: the pilot stops the run long before
    g.opts.no_waves = true;     // the stage is walked through without its waves
    plat->pilot = [this](FrameInput& in) { pilot.step(in); };
  }
  // Storage is prepared before startup, which needs the data directory's saves. QuitGame counts as
  // a normal end here, so a caller must check pilot.finished to tell a completed run from one cut
  // short.
  void play() {
    try {
      prepare_save_storage(g);
      run_startup(g);
    } catch (const QuitGame&) {
    }
  }
};

// Reads the slots through a fresh game, so the result is what reached the disk and not what the
// played game still had in memory.
std::vector<SaveSlot> slots_on_disk(const std::string& data) {
  test::TestGame t(5);
  t.g.opts.data_dir = data;
  prepare_save_storage(t.g);
  read_save_slots(t.g);
  return t.g.saves.存档;
}

TEST(OuterLoop, NewSaveWinsItsFirstStageAndLoadsAgain) {
  test::TempDir dir;
  const std::string data = dir.file("data");
  {
    PilotedRun run(data, 17);
    // 开始游戏, 创建存档, 原版, 双人游戏; then 孙悟空, and 唐三藏 one to the right.
    run.pilot.menu = {Key::G, Key::G, Key::G, Key::S, Key::G, Key::G, Key::D, Key::G};
    Game& g = run.g;
    // The map is also crossed on the way to the stage, with earth's frontier still 0. Asking for 1
    // makes this true only on the return.
    run.pilot.done = [&g] {
      return g.run.loop == "map" && g.session.progress[0] == 1 && g.map.frame > 3;
    };
    run.play();
    ASSERT_TRUE(run.pilot.finished) << "stopped at frame " << g.run.frame;
    EXPECT_EQ(run.pilot.last["loop"], "map");
    EXPECT_TRUE(run.pilot.left_by_exit);
    EXPECT_GT(run.pilot.battle_frames, 600) << "the heroes walked the whole stage";
    // A new save starts at 0, 2, 2, 0, 0; the win moves earth from 0 to 1 and leaves the rest.
    EXPECT_EQ(g.session.saved_progress, (std::vector<std::int64_t>{1, 2, 2, 0, 0}));
  }
  const auto slots = slots_on_disk(data);
  ASSERT_EQ(slots.size(), 1u);
  ASSERT_EQ(slots[0].heroes.size(), 2u);
  EXPECT_EQ(slots[0].heroes[0].hero, "孙悟空");
  EXPECT_EQ(slots[0].heroes[1].hero, "唐三藏");
  EXPECT_EQ(slots[0].progress, (std::vector<std::int64_t>{1, 2, 2, 0, 0}));

  // A second run loads that slot: 开始游戏, 读取存档, 存档1.
  PilotedRun again(data, 18);
  again.pilot.menu = {Key::G, Key::S, Key::G, Key::G};
  Game& g = again.g;
  again.pilot.entered = true;  // stay on the map
  again.pilot.done = [&g] { return g.run.loop == "map" && g.map.frame > 20; };
  again.play();
  ASSERT_TRUE(again.pilot.finished);
  EXPECT_EQ(g.session.current_slot, 0);
  EXPECT_EQ(g.session.玩家, slots[0].heroes);
  EXPECT_FALSE(g.map.doors) << "a loaded slot arrives without doors";
  EXPECT_EQ(g.map.selected, 1) << "earth's frontier stage, 水帘洞";
  const nlohmann::json& d = again.pilot.last;
  EXPECT_EQ(d["loop"], "map");
  EXPECT_EQ(d["map"]["frontiers"], nlohmann::json::array({1, 2, 2, 0, 0}));
  EXPECT_EQ(d["map"]["stage"], "水帘洞");
  EXPECT_EQ(d["world"], 0);
  ASSERT_EQ(d["slots"].size(), 1u);
  // A dumped slot is a pair, heroes then progress, so [0][0][1] is the second hero of the first
  // slot.
  EXPECT_EQ(d["slots"][0][0][1]["hero"], "唐三藏");
  EXPECT_EQ(d["slots"][0][1], nlohmann::json::array({1, 2, 2, 0, 0}));
}

using test::slurp;

TEST(OuterLoop, ScriptedFromTheCommandLineTheMapSavesOnArrival) {
  test::TempDir dir;
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // game reads it.
  std::ofstream(dir.file("keys.txt")) << "80 tap g\n86 tap g\n92 tap g\n98 tap g\n"  // 单人游戏
                                      << "104 tap d\n110 tap g\n";                   // 唐三藏
  // A dump argument is "frame:path". Frame 90 falls after two of the four menu taps, still on the
  // title; frame 108 falls between moving to the hero and choosing him at 110.
  std::vector<std::string> args = {"--headless",
                                   "--seed",
                                   "3",
                                   "--frames",
                                   "300",
                                   "--input",
                                   dir.file("keys.txt"),
                                   "--assets",
                                   test::asset_dir(),
                                   "--data-dir",
                                   dir.file("data"),
                                   "--dump",
                                   "90:" + dir.file("title.json"),
                                   "--dump",
                                   "108:" + dir.file("select.json"),
                                   "--dump",
                                   "300:" + dir.file("map.json")};
  std::ostringstream out, err;
  ASSERT_EQ(run_game(args, "/nonexistent", out, err), 0) << err.str();
  EXPECT_EQ(nlohmann::json::parse(slurp(dir.file("title.json")))["loop"], "title");
  EXPECT_EQ(nlohmann::json::parse(slurp(dir.file("select.json")))["loop"], "hero_select");
  const auto map = nlohmann::json::parse(slurp(dir.file("map.json")));
  EXPECT_EQ(map["loop"], "map");
  EXPECT_EQ(map["map"]["frontiers"], nlohmann::json::array({0, 2, 2, 0, 0}));
  EXPECT_EQ(map["map"]["stage"], "花果山");
  EXPECT_TRUE(map["map"]["doors"]) << "a new save arrives with doors";
  // No stage was won, yet a slot exists: arriving on the map was enough to write it.
  const auto slots = slots_on_disk(dir.file("data"));
  ASSERT_EQ(slots.size(), 1u);
  ASSERT_EQ(slots[0].heroes.size(), 1u);
  EXPECT_EQ(slots[0].heroes[0].hero, "唐三藏");
  EXPECT_EQ(slots[0].progress, (std::vector<std::int64_t>{0, 2, 2, 0, 0}));
}

// The whole outer loop from the keyboard: a new two-player save, the first stage won by walking
// out of it, the frontier written on the way back, and the slot loaded again by a second run.
TEST(OuterLoop, ScriptedFromTheCommandLineAStageIsWonAndTheSlotLoadsAgain) {
  test::TempDir dir;
  {
    // The block closes this stream, and so flushes it, before the first run opens the file.
    std::ofstream keys(dir.file("keys.txt"));
    keys << "130 tap g\n140 tap g\n150 tap g\n155 tap s\n160 tap g\n"  // 双人游戏
         << "230 tap g\n240 tap d\n250 tap g\n"                        // 孙悟空, 唐三藏
         << "430 tap g\n450 press d\n450 press right\n";               // 花果山, walk right
    // A script can't ask whether the hero is at the exit, as Pilot does, so it taps w 190 times,
    // from frame 700 to 2590.
    for (int f = 700; f < 2600; f += 10) keys << f << " tap w\n";      // leave at the sign
  }
  // Takes its arguments by value and adds the shared ones. Both runs get the same data directory,
  // which is how the second finds the first one's save.
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(),
                {"--headless", "--assets", test::asset_dir(), "--data-dir", dir.file("data")});
    std::ostringstream out, err;
    EXPECT_EQ(run_game(args, "/nonexistent", out, err), 0) << err.str();
  };
  // The battle dump at 600 comes before the first w at 700, so the heroes can't have left yet.
  run({"--seed", "4", "--no-waves", "--frames", "2700", "--input", dir.file("keys.txt"), "--dump",
       "600:" + dir.file("battle.json"), "--dump", "2700:" + dir.file("back.json")});
  const auto battle = nlohmann::json::parse(slurp(dir.file("battle.json")));
  EXPECT_EQ(battle["loop"], "battle");
  EXPECT_EQ(battle["battle"]["stage"], "花果山");
  const auto back = nlohmann::json::parse(slurp(dir.file("back.json")));
  EXPECT_EQ(back["loop"], "map");
  EXPECT_EQ(back["progress"], nlohmann::json::array({1, 2, 2, 0, 0}));
  const auto slots = slots_on_disk(dir.file("data"));
  ASSERT_EQ(slots.size(), 1u);
  ASSERT_EQ(slots[0].heroes.size(), 2u);
  EXPECT_EQ(slots[0].progress, (std::vector<std::int64_t>{1, 2, 2, 0, 0}));

  // The s moves from creating a save to loading one; the last g picks the first slot.
  std::ofstream(dir.file("load.txt")) << "130 tap g\n135 tap s\n140 tap g\n150 tap g\n";
  run({"--seed", "9", "--frames", "300", "--input", dir.file("load.txt"), "--dump",
       "300:" + dir.file("loaded.json")});
  const auto loaded = nlohmann::json::parse(slurp(dir.file("loaded.json")));
  EXPECT_EQ(loaded["loop"], "map");
  EXPECT_EQ(loaded["map"]["frontiers"], nlohmann::json::array({1, 2, 2, 0, 0}));
  ASSERT_EQ(loaded["players"].size(), 2u);
  EXPECT_EQ(loaded["players"][1]["hero"], "唐三藏");
}

}  // namespace
}  // namespace vk
