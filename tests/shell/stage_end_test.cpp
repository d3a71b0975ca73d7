#include "shell/stage_end.h"

#include <gtest/gtest.h>

#include "app/game.h"
#include "battle/battle.h"
#include "shell/map.h"
#include "support/recording_platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

struct EndGame : test::RecordingGame {
  EndGame(int world, std::vector<std::int64_t> progress) {
    load_fixed_assets(g);
    load_fades_and_plates(g);
    begin_frames(g);
    build_world_maps(g);
    g.session.大关 = world;
    g.session.progress = progress;
    g.session.saved_progress = progress;
    g.map.frame = 300;
  }
};

TEST(StageEnd, OnlyTheFrontierStageMovesTheFrontier) {
  struct Case {
    int world;
    std::int64_t frontier;
    std::string stage;
    std::int64_t after;
  };
  const std::vector<Case> cases =
      {
          {0, 0, "花果山", 1},      {0, 1, "花果山", 1},  // again: nothing
          {0, 9, "牛魔谷", 9},                            // never onto the arena
          {0, 3, "蝙蝠窟", 4},      {0, 3, "竞技场", 3},
          {0, 3, "Tovrane竞技", 3}, {1, 2, "鬼城", 3},
          {1, 11, "转轮殿", 11},                          // the last stage opens nothing more
          {1, 1, "牛魔谷", 2},      {2, 2, "流沙河", 2},  // a side stage of heaven
          {2, 2, "九重天", 3},      {2, 11, "凌霄宝殿", 12},
          {2, 11, "彩虹楼前", 11},  // a sub-area keeps its own name
      };
  for (const auto& c : cases) {
    std::vector<std::int64_t> p{0, 2, 2, 0, 0};
    p[static_cast<std::size_t>(c.world)] = c.frontier;
    EndGame e(c.world, p);
    e.g.session.saved_progress = {0, 0, 0, 0, 0};
    award_win(e.g, c.stage);
    EXPECT_EQ(e.g.session.progress[static_cast<std::size_t>(c.world)], c.after)
        << c.stage << " at " << c.frontier;
    EXPECT_EQ(e.g.session.saved_progress, e.g.session.progress) << "a win is what the save keeps";
  }
}

TEST(StageEnd, OutcomesOfTheBattle) {
  {
    // Won by walking out.
    EndGame e(0, {0, 2, 2, 0, 0});
    EXPECT_FALSE(stage_end(e.g, BattleOutcome{0, true, "花果山"}));
    EXPECT_EQ(e.g.session.progress[0], 1);
    EXPECT_EQ(e.g.map.frame, -1) << "back on the map without doors";
    EXPECT_TRUE(e.rec->draws_of("结算1.0.png").empty());
  }
  {
    // "返回地图": no progress even with every wave beaten.
    EndGame e(0, {0, 2, 2, 0, 0});
    EXPECT_FALSE(stage_end(e.g, BattleOutcome{1, true, "花果山"}));
    EXPECT_EQ(e.g.session.progress[0], 0);
    EXPECT_EQ(e.g.map.frame, -1);
  }
  {
    // To the title: the doors close over 43 frames and the emblem turns; nothing changes.
    EndGame e(0, {0, 2, 2, 0, 0});
    const auto before = e.rec->presents;
    EXPECT_TRUE(stage_end(e.g, BattleOutcome{2, true, "花果山"}));
    EXPECT_EQ(e.rec->presents - before, 43 + 72);
    EXPECT_EQ(e.g.session.progress[0], 0);
    EXPECT_EQ(e.g.map.frame, 300);
  }
  {
    // Lost in the underworld: its defeat picture for 120 frames with the defeat music.
    EndGame e(1, {0, 2, 2, 0, 0});
    const auto before = e.rec->presents;
    EXPECT_FALSE(stage_end(e.g, BattleOutcome{0, false, "鬼城"}));
    EXPECT_EQ(e.rec->draws_of("结算2.0.png").size(), 120u);
    EXPECT_EQ(e.rec->music, "败北.mp3");
    EXPECT_EQ(e.rec->presents - before, 10 + 120 + 10) << "fade out, picture, fade out";
    EXPECT_EQ(e.g.session.progress[1], 2);
    EXPECT_EQ(e.g.map.frame, -1);
  }
}

}  // namespace
}  // namespace vk
