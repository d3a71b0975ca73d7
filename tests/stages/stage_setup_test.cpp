#include "stages/stage_setup.h"

#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "data/stage_table.h"

namespace vk {
namespace {

using test::BattleFixture;

TEST(StageTable, EveryStageHasItsRow) {
  EXPECT_EQ(data::kStages.size(), 41u);
  const auto* hgs = data::find_stage("花果山");
  ASSERT_NE(hgs, nullptr);
  EXPECT_EQ(hgs->waves, (std::vector<std::int64_t>{1, 1, 2, 1, 1}));
  EXPECT_EQ(hgs->music, "BGM1.1.mp3");
  EXPECT_EQ(data::find_stage("牛魔谷")->world, 0);
  EXPECT_EQ(data::find_stage("牛魔谷", 1)->music, "红孩儿.mp3");
  EXPECT_EQ(data::find_stage("牛魔谷", 2)->world, 0) << "no heaven row: the first";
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

  f.g.session.大关 = 1;
  f.set_up("忘川河");
  EXPECT_EQ(f.b().dbb, -1100);
  EXPECT_EQ(f.b().ditu.size(), 5u);
  EXPECT_TRUE(f.b().backdrop_static);
  EXPECT_EQ(f.recorder->music, "奈何.mp3");

  f.set_up("牛魔谷");
  EXPECT_EQ(f.recorder->music, "红孩儿.mp3") << "the underworld's 牛魔谷";
  EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{1});

  f.g.session.大关 = 2;
  f.set_up("判官府");  // only in the underworld: its row is used
  EXPECT_TRUE(f.b().backdrop_blank);
  f.set_up("九重天");
  EXPECT_TRUE(f.b().flags.九重天);
  f.g.session.速通模式 = true;
  f.set_up("玲珑宝塔");
  EXPECT_EQ(f.b().波.waves_left, (std::vector<std::int64_t>{2, 3, 4, 5}));
  EXPECT_EQ(f.b().top, 1314);
  EXPECT_FALSE(set_up_stage(f.g, "没有的关"));
}

TEST(StageSetup, ResetsTheListsButKeepsTheQuakeAndCapsSouls) {
  BattleFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  f.frames(20);
  f.b().pt.push_back({300, 0, "天台", 240, 1, 0});
  f.b().boss.push_back({"x", 5});
  f.b().地震 = 7;
  f.b().ufo.push_back({});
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
  EXPECT_EQ(f.b().贰, 1);
  EXPECT_EQ(f.b().玩.size(), 2u);
  EXPECT_EQ(f.b().玩[1].treasure.x, 50);
}

}  // namespace
}  // namespace vk
