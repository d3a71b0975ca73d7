// Doors, climbing out at the top and falling out at the bottom.
#include "stages/transfers.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "battle/units.h"
#include "data/stage_layout.h"
#include "progression/items.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"

namespace vk {
namespace {

using test::BattleFixture;

// Width of one screen. Stage x is continuous, so screen n starts at (n - 1) * W.
constexpr double W = 1344;

// Adds up the item over the bags of the whole party, so a test need not care which hero carries
// it.
int bag_count(const Game& g, std::string_view item) {
  int n = 0;
  for (const auto& r : g.session.玩家) {
    for (const auto& it : r.bag) n += it.item_name == item;
  }
  return n;
}

// A party standing in `stage` of `world` (no waves), with a few things a door must clear.
struct DoorFixture : BattleFixture {
  // The base class starts on 花果山; the wanted stage is set up afterwards, once its world is known.
  // The monsters, boss and list entries must be added after set_up, which would clear them.
  DoorFixture(const std::string& stage, int world, bool recording = false)
      : BattleFixture({{"孙悟空", 30}, {"唐三藏", 30}}, "花果山", recording) {
    g.session.大关 = world;
    set_up(stage);
    // Keeps the spawner quiet, so the field holds just what is placed here.
    b().spawn_waves = false;
    造怪(g, 2, 700, 5000, 0, "僵尸", 0, 1);
    造boss(g, {}, 900, 50000, 0, "判官", 0, 1);
    b().dlw.push_back({});
    b().st.push_back({});
    b().pt.push_back({300, 100, "天台", 240, 1, 0});
    b().ufo.push_back({});
    // A value far from zero, so that a restarted counter can be told from one that simply ran on.
    b().shijian = 500;
  }
  // Hero 1 stands at (x, height) and W is pressed.
  void press_w_at(double x, double height = 200) {
    // The party fights on the screen that holds x, with the view on it.
    const auto screen = static_cast<std::int64_t>(x / W) + 1;
    // The cast drops the fraction: x 912 gives screen 1, and 2.5 * W + 240 = 3600 gives screen 3.
    b().波.current_screen = screen;
    b().刷完 = true;
    // Both positions get the same x and the speed is zeroed, so the view is already at rest on
    // that screen when the frame runs.
    b().zsj.x = b().dyzsj.x = static_cast<double>(screen - 1) * W + 100;
    b().dyzsj.vx = 0;
    b().sjshi = true;
    unit(0).x = x;
    unit(0).height = height;
    unit(0).vx = unit(0).vy = 0;
    press(Key::W);
    frames(1);
  }
};

// The first door spans x 672 to 912 with both ends included, so 913 is the first x that misses.
// The second hero carries the token while the first presses W, which shows that any bag in the
// party will do.
TEST(Doors, TheJudgesDoorNeedsTheTokenAndItsRangeIsInclusive) {
  struct Case {
    double x;
    bool token;
    std::string place;
  };
  for (const Case& c : std::vector<Case>{{912, true, "刑天狱"},
                                         {672, true, "刑天狱"},
                                         {913, true, "判官府"},
                                         {912, false, "判官府"},
                                         {2.5 * W + 240, true, "Grelvik狱"}}) {
    DoorFixture f("判官府", 1, true);
    if (c.token) f.g.session.玩家[1].bag.push_back(marker_item("阎罗令"));
    f.press_w_at(c.x);
    EXPECT_EQ(f.g.session.去, c.place) << "x " << c.x;
    const bool through = c.place != "判官府";
    // The token is spent by passing through. Pressing W beside the door, as at 913, must leave it
    // in the bag.
    EXPECT_EQ(bag_count(f.g, "阎罗令"), c.token && !through ? 1 : 0) << "x " << c.x;
    if (!through) {
      EXPECT_EQ(f.b().隐藏.size(), 2u);
      EXPECT_EQ(f.b().boss.size(), 1u);
      // The remaining checks describe the place behind the door, so a case that stayed outside
      // ends here.
      continue;
    }
    // The common reset: only the heroes stay, dropping in at the left; everything else goes.
    ASSERT_EQ(f.b().单位.size(), 2u);
    for (const auto& u : f.b().单位) {
      EXPECT_TRUE(u.hero());
      EXPECT_GE(u.x, 10 + 0.0);
      EXPECT_LE(u.x, 40 + 6.0) << "placed at 10..40, then it may have moved a step";
      EXPECT_GT(u.height, 900);
    }
    EXPECT_TRUE(f.b().boss.empty());
    EXPECT_TRUE(f.b().隐藏.empty());
    EXPECT_TRUE(f.b().pt.empty());
    EXPECT_TRUE(f.b().dlw.empty());
    EXPECT_TRUE(f.b().st.empty());
    EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{1});
    EXPECT_LE(f.b().shijian, 1) << "the frame counter restarted";
    const std::string stem = c.place == "刑天狱" ? "刑天狱" : "Grelvik狱";
    // The new place has a single screen, so it has one picture, named after the place with a 1
    // added.
    EXPECT_EQ(f.b().ditu_names, std::vector<std::string>{stem + "1"});
    EXPECT_EQ(f.b().backdrop_name, stem);
    EXPECT_EQ(f.recorder->music, c.place == "刑天狱" ? "刑天.mp3" : "Grelvik.mp3");
  }
}

// With both items in the bag, the magpie changes where the door leads, but it is the token that
// pays for the passage.
TEST(Doors, TheGoldenMagpieLeadsToTheWarGodsPrisonAndIsKept) {
  DoorFixture f("阎罗殿", 1);
  f.g.session.玩家[0].bag.push_back(marker_item("阎罗令"));
  f.g.session.玩家[0].bag.push_back(marker_item("引路金鹊"));
  f.press_w_at(2.5 * W + 100, 300);  // the second door of the hall leads there too
  EXPECT_EQ(f.g.session.去, "战神刑天狱");
  EXPECT_EQ(bag_count(f.g, "引路金鹊"), 1);
  EXPECT_EQ(bag_count(f.g, "阎罗令"), 0);
}

TEST(Doors, EachDoorLeadsToItsPlaceWithItsWavesAndScenery) {
  struct Case {
    std::string stage;
    int world;
    double x, height;
    std::string place;
    std::vector<std::int64_t> waves;
    std::size_t tiles;
    bool backdrop_static;
  };
  for (const Case& c : std::vector<Case>{
           {"水帘洞", 0, 2.5 * W + 10, 220, "龙宫", {1}, 1, false},
           {"无常巷", 1, 2.5 * W + 200, 360, "白骨岭", {1}, 1, true},
           {"天宫道", 2, 2.5 * W + 240, 200, "蟠桃园", {3, 3, 3, 3, 1}, 5, true},
           {"北天王殿", 2, 1.5 * W, 250, "御马监", {3, 3, 3, 3, 1}, 5, true},
           {"螺旋地狱", 1, W - 200, 250, "五官", {1}, 1, false},
       }) {
    // A new fixture for each row, so that every door is entered from a freshly set up stage.
    DoorFixture f(c.stage, c.world);
    f.press_w_at(c.x, c.height);
    EXPECT_EQ(f.g.session.去, c.place) << c.stage;
    EXPECT_EQ(f.b().波.waves_left, c.waves) << c.stage;
    EXPECT_EQ(f.b().ditu.size(), c.tiles) << c.stage;
    EXPECT_EQ(f.b().backdrop_static, c.backdrop_static) << c.stage;
  }
  // Out of the door's heights nothing happens.
  DoorFixture low("水帘洞", 0);
  // One above the 220 that passes at this same x in the table, so the upper height limit is
  // inclusive.
  low.press_w_at(2.5 * W + 10, 221);
  EXPECT_EQ(low.g.session.去, "水帘洞");
}

// Enters the door by calling enter_hidden_door directly, without the key, the position or the wave
// state playing a part. What counts is that the hall's flag and its still backdrop are switched
// off again in the new place.
TEST(Doors, TheEasternHallsDoorToTheTrialLevelsTheCameraAgain) {
  BattleFixture f({{"孙悟空", 30}});
  f.g.session.大关 = 2;
  ASSERT_TRUE(set_up_destination(f.g, "东天王殿"));
  EXPECT_TRUE(f.b().flags.天王殿);
  ASSERT_EQ(f.b().隐藏.size(), 1u);
  EXPECT_EQ(f.b().隐藏[0].destination, "Pellimo试炼");
  enter_hidden_door(f.g, f.b().隐藏[0]);
  EXPECT_EQ(f.g.session.去, "Pellimo试炼");
  EXPECT_FALSE(f.b().flags.天王殿);
  EXPECT_FALSE(f.b().backdrop_static);
  EXPECT_EQ(f.b().backdrop_name, "废墟");
}

// Only the outcome for the party differs: without a pearl the fallen hero is removed and the stage
// goes on, with one both heroes move to 活大地狱. The pearl is in the second hero's bag although the
// first one falls.
TEST(Transfers, FallingOffTheRiverBoatNeedsAPearl) {
  for (const bool pearl : {false, true}) {
    BattleFixture f({{"孙悟空", 30}, {"唐三藏", 30}}, "花果山", true);
    f.g.session.大关 = 1;
    f.set_up("忘川河");
    f.b().spawn_waves = false;
    if (pearl) f.g.session.玩家[1].bag.push_back(marker_item("避水珠"));
    // The river's floor line is -1100, so at -1001 the hero is still 99 above it and is already
    // treated as having fallen out.
    f.unit(0).height = -1001;
    f.unit(0).vy = 0;
    f.frames(1);
    if (!pearl) {
      // The hero is simply lost; the other fights on.
      EXPECT_EQ(f.g.session.去, "忘川河");
      ASSERT_EQ(f.b().单位.size(), 1u);
      // Removing the first hero moves the second up to index 0.
      EXPECT_EQ(f.unit(0).name, "唐三藏");
      continue;
    }
    EXPECT_EQ(f.g.session.去, "活大地狱");
    EXPECT_EQ(bag_count(f.g, "避水珠"), 0) << "the pearl is used up";
    EXPECT_EQ(f.b().单位.size(), 2u);
    EXPECT_EQ(f.b().波.waves_left, (std::vector<std::int64_t>{4, 1}));
    // The new place has ordinary ground again, in place of the river's -1100.
    EXPECT_EQ(f.b().dbb, 200);
    EXPECT_EQ(f.recorder->music, "决战.mp3");
  }
}

// The two 彩虹楼 rows differ only in the screen: the way out at the top opens on screen 5 and not on
// 4. 花果山 stands for a stage that has no such exit, where the same height changes nothing.
TEST(Transfers, ClimbingOutLeadsOnOnlyWhereTheStageSaysSo) {
  struct Case {
    std::string stage;
    int world;
    std::int64_t screen;
    std::string place;
  };
  for (const Case& c : std::vector<Case>{{"转轮殿", 1, 1, "鹊桥"},
                                         {"南天门", 2, 3, "Ulmsee殿"},
                                         {"彩虹楼", 2, 5, "彩虹楼前"},
                                         {"彩虹楼", 2, 4, "彩虹楼"},
                                         {"花果山", 0, 1, "花果山"}}) {
    BattleFixture f({{"孙悟空", 30}});
    f.g.session.大关 = c.world;
    f.set_up(c.stage);
    f.b().spawn_waves = false;
    f.b().波.current_screen = c.screen;
    f.b().刷完 = false;  // the screen's sub-wave is still being fought
    f.unit(0).height = 2500;
    f.frames(1);
    EXPECT_EQ(f.g.session.去, c.place) << c.stage << " screen " << c.screen;
    if (c.place != c.stage) {
      EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{1});
      // The screen counter starts over, even after leaving from screen 5; the new wave list has
      // one entry, so a higher screen would have none.
      EXPECT_EQ(f.b().波.current_screen, 1);
    }
  }
}

// All places are set up in turn on one fixture, so each must also work when it follows whatever
// the previous one left behind.
TEST(Transfers, EveryPlaceOfTheTourSetsUpWhereItsWayInLeads) {
  BattleFixture f({{"孙悟空", 1}});
  for (const auto& d : tour_destinations()) {
    ASSERT_TRUE(set_up_destination(f.g, d.name, d.world)) << d.name;
    // Tower entries of the tour carry a floor after the name, as in 玲珑宝塔:24, while the session
    // records just the tower.
    const std::string expected = d.name.starts_with("玲珑宝塔") ? "玲珑宝塔" : d.name;
    EXPECT_EQ(f.g.session.去, expected);
    EXPECT_EQ(f.g.session.大关, d.world) << d.name;
    EXPECT_FALSE(f.b().ditu.empty()) << d.name;
    EXPECT_FALSE(f.b().单位.empty()) << d.name;
  }
  EXPECT_FALSE(set_up_destination(f.g, "没有的地方"));
  // Floors are numbered 1 to 24, so 25 and 0 lie just outside and must be refused.
  EXPECT_FALSE(set_up_destination(f.g, "玲珑宝塔:25"));
  EXPECT_FALSE(set_up_destination(f.g, "玲珑宝塔:0"));
  ASSERT_TRUE(set_up_destination(f.g, "玲珑宝塔:24"));
  // Starting on floor 24 leaves one of the 24 entries, the last, whose code is 5.
  EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{5});
  EXPECT_TRUE(f.b().刷完) << "a climbed floor spawns at once";
  EXPECT_EQ(destination_world("牛魔谷", 1), 1);
  // World 2 has no 牛魔谷, so the answer falls back to 0. Without a wanted world, as in the next
  // check, the place's own world is given.
  EXPECT_EQ(destination_world("牛魔谷", 2), 0);
  EXPECT_EQ(destination_world("五官", std::nullopt), 1);
}

}  // namespace
}  // namespace vk
