/*
 * Sets up stages by name and checks the battle that results: waves, music, scenery, floor line,
 * traps, platforms, doors and the party. A test picks the world through session.大关 and any mode
 * flag first, then calls set_up, and reads the outcome from the battle behind f.b(). That order
 * matters because one stage name can have rows in different worlds and the modes change what is
 * laid out. Several tests run many stages through a single fixture, so anything a setup failed to
 * clear would show up in the next stage's counts.
 */
#include "stages/stage_setup.h"

#include <gtest/gtest.h>

#include <map>

#include "battle/battle_fixture.h"
#include "data/stage_layout.h"
#include "data/stage_table.h"

namespace vk {
namespace {

using test::BattleFixture;

// 牛魔谷 has a row in world 0 and another in world 1. A lookup without a world gives the first, and a
// world that has no row of its own, here 2, falls back to that same first row.
TEST(StageTable, EveryStageHasItsRow) {
  EXPECT_EQ(data::kStages.size(), 41u);
  const auto* hgs = data::find_stage("花果山");
  ASSERT_NE(hgs, nullptr);
  EXPECT_EQ(hgs->waves, (std::vector<std::int64_t>{1, 1, 2, 1, 1}));
  EXPECT_EQ(hgs->music, "BGM1.1.mp3");
  EXPECT_EQ(data::find_stage("牛魔谷")->world, 0);
  EXPECT_EQ(data::find_stage("牛魔谷", 1)->music, "红孩儿.mp3");
  EXPECT_EQ(data::find_stage("牛魔谷", 2)->world, 0) << "no heaven row: the first";
  // 龙宫 is reached through a door of 水帘洞 and has no row in the table, so the lookup must give null
  // instead of some other stage.
  EXPECT_EQ(data::find_stage("龙宫"), nullptr);
  EXPECT_EQ(data::k玲珑宝塔层.size(), 24u);
  EXPECT_EQ(data::k玲珑宝塔层[23], 5);
}

TEST(StageSetup, FromTheTableRow) {
  BattleFixture f({{"孙悟空", 1}}, "花果山", true);
  EXPECT_EQ(f.recorder->music, "BGM1.1.mp3");
  EXPECT_EQ(f.b().波.current_screen, 0);
  EXPECT_EQ(f.b().波.waves_left, (std::vector<std::int64_t>{1, 1, 2, 1, 1}));
  EXPECT_EQ(f.b().ditu.size(), 1u);
  EXPECT_FALSE(f.b().backdrop_blank);
  EXPECT_TRUE(f.b().刷完);
  EXPECT_EQ(f.b().dbb, 200);

  // The world has to be set before set_up, since the row is chosen during that call.
  f.g.session.大关 = 1;
  f.set_up("忘川河");
  EXPECT_EQ(f.b().dbb, -1100);
  EXPECT_EQ(f.b().ditu.size(), 5u);
  EXPECT_TRUE(f.b().backdrop_static);
  EXPECT_EQ(f.recorder->music, "奈何.mp3");

  // 大关 is still 1 here, so the row of world 1 wins over the world 0 row of the same name.
  f.set_up("牛魔谷");
  EXPECT_EQ(f.recorder->music, "红孩儿.mp3") << "the underworld's 牛魔谷";
  EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{1});

  f.g.session.大关 = 2;
  f.set_up("判官府");  // only in the underworld: its row is used
  EXPECT_TRUE(f.b().backdrop_blank);
  f.set_up("九重天");
  EXPECT_TRUE(f.b().flags.九重天);
  // The speed run shortens the tower to four floors. The flag is read while the waves are laid
  // out, so it must be on before set_up.
  f.g.session.速通模式 = true;
  f.set_up("玲珑宝塔");
  EXPECT_EQ(f.b().波.waves_left, (std::vector<std::int64_t>{2, 3, 4, 5}));
  EXPECT_EQ(f.b().top, 1314);
  // An unknown name is reported by the return value, so the function is called directly here.
  EXPECT_FALSE(set_up_stage(f.g, "没有的关"));
}

TEST(StageSetup, ResetsTheListsButKeepsTheQuakeAndCapsSouls) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  // Some frames run first, so that the zero expected of shijian below comes from the reset and not
  // from a fresh battle.
  f.frames(20);
  f.b().pt.push_back({300, 0, "天台", 240, 1, 0});
  f.b().boss.push_back({"x", 5});
  f.b().地震 = 7;
  f.b().ufo.push_back({});
  // Twice the cap: setup must bring the 200000000 down to 100000000.
  f.g.session.玩家[0].souls = 200000000;
  f.set_up("桃花源");
  EXPECT_TRUE(f.b().pt.empty());
  EXPECT_TRUE(f.b().boss.empty());
  EXPECT_TRUE(f.b().ufo.empty());
  EXPECT_EQ(f.b().地震, 7);
  EXPECT_EQ(f.b().shijian, 0);
  EXPECT_FALSE(f.b().sjshi);
  EXPECT_EQ(f.g.session.玩家[0].souls, 100000000);
  ASSERT_EQ(f.b().单位.size(), 2u);
  // With two heroes on the field 贰 is 1; the nightmare test below, which leaves one hero, expects
  // 0.
  EXPECT_EQ(f.b().贰, 1);
  EXPECT_EQ(f.b().玩.size(), 2u);
  EXPECT_EQ(f.b().玩[1].treasure.x, 50);
}

constexpr double W = 1344;

// Counts the effects by kind. A kind that is absent gets no entry, so comparing the whole map also
// catches an unexpected extra kind, not just a wrong number.
std::map<std::string, int> effect_kinds(const Battle& b) {
  std::map<std::string, int> out;
  for (const auto& e : b.ufo) ++out[e.kind];
  return out;
}

TEST(StageSetup, TrapsPropsAndDoorsByStage) {
  struct Case {
    std::string stage;
    int world;
    std::map<std::string, int> props;
    std::size_t doors;
  };
  // One fixture serves all the cases, so props or doors left over from the stage before would
  // break the next comparison.
  BattleFixture f;
  for (const Case& c : std::vector<Case>{
           {"蝙蝠窟", 0, {{"地刺", 16}, {"天刺", 29}}, 0},
           {"七星洞", 0, {{"地刺", 22}, {"天刺", 39}}, 0},
           {"迦楼罗之穴", 0, {{"地刺", 25}, {"天刺", 24}}, 0},
           {"南天王殿", 2, {{"冰地刺", 39}, {"冰天刺", 24}}, 0},
           {"西天王殿", 2, {{"火喷", 13}}, 0},
           {"北天王殿", 2, {{"刺巢", 9}}, 1},
           {"望乡台", 1, {{"避水珠", 6}}, 0},
           {"彩虹楼", 2, {{"灭灯", 6}}, 0},
           {"螺旋地狱", 1, {{"螺旋箭头", 1}}, 1},
           {"水帘洞", 0, {}, 1},
           {"判官府", 1, {}, 2},
           {"阎罗殿", 1, {}, 2},
           {"花果山", 0, {}, 0},
       }) {
    f.g.session.大关 = c.world;
    f.set_up(c.stage);
    EXPECT_EQ(effect_kinds(f.b()), c.props) << c.stage;
    EXPECT_EQ(f.b().隐藏.size(), c.doors) << c.stage;
    for (const auto& e : f.b().ufo) {
      EXPECT_EQ(e.life, 9999) << c.stage;
      EXPECT_EQ(e.owner, -1);
      // The hanging traps may sit anywhere from 836 to 856, so a range is checked and not one
      // height.
      if (e.kind == "天刺" || e.kind == "冰天刺") {
        EXPECT_GE(e.height, 836);
        EXPECT_LE(e.height, 856);
        // Asserted, because the next two lines index both extras.
        ASSERT_EQ(e.extras.size(), 2u);
        EXPECT_EQ(extra_number(e.extras[0]), 1) << "armed";
        EXPECT_EQ(extra_number(e.extras[1]), 180);
      }
    }
  }
  // The lamps stand first in the effect list, one per screen, unlit.
  f.g.session.大关 = 2;
  f.set_up("彩虹楼");
  ASSERT_EQ(f.b().ufo.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    // x runs across the whole stage: lamp 0 stands at 30, lamp 1 at 1374 and lamp 5 at 6750.
    EXPECT_EQ(f.b().ufo[static_cast<std::size_t>(i)].x, 30 + W * i);
    EXPECT_EQ(f.b().ufo[static_cast<std::size_t>(i)].height, 210);
  }
  // The hub's door leads where its arrow first points.
  f.g.session.大关 = 1;
  f.set_up("螺旋地狱");
  ASSERT_EQ(f.b().隐藏.size(), 1u);
  EXPECT_EQ(f.b().隐藏[0].destination, "五官");
  EXPECT_EQ(f.b().隐藏[0].x_low, W - 240);
  EXPECT_EQ(f.b().隐藏[0].height_high, 320);
}

TEST(StageSetup, PlatformsBoatsAndFloorLines) {
  BattleFixture f;
  f.g.session.大关 = 2;
  f.set_up("九重天");
  ASSERT_EQ(f.b().pt.size(), 25u);
  // The platform list has a fixed order: the ten on the left come first, at heights 400 to 5800,
  // then the ten on the right, at 600 to 6000. The two sides therefore alternate every 200 on the
  // way up, while x may vary by 60 around its centre.
  for (int i = 0; i < 10; ++i) {
    const auto& left = f.b().pt[static_cast<std::size_t>(i)];
    EXPECT_EQ(left.height, 400 + 600 * i);
    EXPECT_GE(left.x, 150 - 60);
    EXPECT_LE(left.x, 150 + 60);
    const auto& right = f.b().pt[static_cast<std::size_t>(10 + i)];
    EXPECT_EQ(right.height, 600 + 600 * i);
    EXPECT_GE(right.x, W - 360);
    EXPECT_LE(right.x, W - 240);
  }
  // The last platform lies above the others checked here and is 2016 wide, more than a full
  // screen.
  EXPECT_EQ(f.b().pt.back().image, "空");
  EXPECT_EQ(f.b().pt.back().height, 7760);
  EXPECT_EQ(f.b().pt.back().width, 1.5 * W);
  EXPECT_EQ(f.b().backdrop.w, 1344 + 80);

  f.g.session.大关 = 1;
  f.set_up("忘川河");
  ASSERT_EQ(f.b().pt.size(), 2u);
  EXPECT_EQ(f.b().pt[0].image, "河船");
  EXPECT_EQ(f.b().pt[0].width, 390);
  EXPECT_EQ(f.b().pt[1].x, 5 * W - 310);
  EXPECT_EQ(f.b().dbb, -1100);
  f.set_up("奈何桥");
  EXPECT_EQ(f.b().dbb, 400);

  f.g.session.大关 = 2;
  f.set_up("南天王殿");
  ASSERT_EQ(f.b().pt.size(), 4u);
  EXPECT_EQ(f.b().pt[0].height, 500);
  EXPECT_EQ(f.b().pt[3].x, 2 * W + 880);
  f.set_up("寿星");
  ASSERT_EQ(f.b().pt.size(), 1u);
  EXPECT_EQ(f.b().pt[0].height, 460);
  EXPECT_EQ(f.b().pt[0].width, 900);
  // The boat stage counts its visits; the river below the boat is its floor.
  const std::int64_t before = f.b().八仙_visits;
  f.set_up("八仙过海");
  // The count runs from 1 to 8 and wraps: 3 becomes 4, and 8 becomes 1. The old value is read
  // before set_up because setup itself advances it.
  EXPECT_EQ(f.b().八仙_visits, before % 8 + 1);
  EXPECT_EQ(f.b().pt.at(0).image, "仙船");
  EXPECT_EQ(f.b().dbb, -1100);
}

TEST(StageSetup, TheOrderLeavesEveryPartInPlace) {
  // Nightmare: the copy of both heroes is taken before the second leaves the field, and the
  // stage's traps, platforms, doors and waves are all there afterwards.
  BattleFixture f({{"孙悟空", 3}, {"唐三藏", 3}}, "花果山", true);
  f.g.session.噩梦模式 = true;
  f.g.session.大关 = 2;
  f.set_up("北天王殿");
  EXPECT_EQ(f.b().噩梦人.size(), 2u);
  ASSERT_EQ(f.b().单位.size(), 1u);
  EXPECT_EQ(f.b().贰, 0);
  EXPECT_EQ(f.b().pt.size(), 8u);
  EXPECT_EQ(f.b().ufo.size(), 9u);
  EXPECT_EQ(f.b().隐藏.size(), 1u);
  EXPECT_EQ(f.b().波.waves_left, (std::vector<std::int64_t>{2, 1, 2, 2, 1}));
  EXPECT_EQ(f.recorder->music, "天王殿.mp3");
  EXPECT_EQ(f.b().ditu_names.size(), 5u);
  // Picture names count screens from 1, so index 4 carries the 5.
  EXPECT_EQ(f.b().ditu_names[4], "北天王殿5");
  EXPECT_EQ(f.b().backdrop_name, "北天之藤");
  EXPECT_TRUE(f.b().flags.天王殿);
  // A new stage starts from nothing of the old one: no doors or props carried over.
  f.set_up("花果山");
  EXPECT_TRUE(f.b().ufo.empty());
  EXPECT_TRUE(f.b().隐藏.empty());
  EXPECT_TRUE(f.b().pt.empty());
  EXPECT_FALSE(f.b().flags.天王殿);
  f.set_up("速通结束");
  EXPECT_EQ(f.b().ditu_names, std::vector<std::string>{"空"});
  EXPECT_EQ(f.b().backdrop_name, "zjm");
}

}  // namespace
}  // namespace vk
