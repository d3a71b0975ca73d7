// Magic treasures: the float behind the hero, the key with its recharge, and each treasure's
// action as a player reaches it through H.
#include "battle/treasures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/skills/skill_fixture.h"
#include "data/item_types.h"

namespace vk {
namespace {

using test::frames_of;
using test::kAbsent;
using test::SkillFixture;

struct TreasureFixture : SkillFixture {
  explicit TreasureFixture(std::string_view treasure, std::string hero = "孙悟空")
      : SkillFixture(std::move(hero)) {
    wear(treasure);
  }

  // Puts the treasure into equipment position 3 and lets one frame pass, so it floats.
  void wear(std::string_view treasure, std::size_t p = 0) {
    Item it;
    it.item_name = std::string(treasure);
    it.slot = data::kTypeTreasure;
    record(p).equipment[data::kPosTreasure] = it;
    frames(1);
  }

  // Presses H, on a frame that brings no regeneration tick (life then changes only by the
  // treasure).
  void use() {
    if ((b().shijian + 1) % 75 == 0) frames(1);
    press_and_run(Key::H);
  }
  TreasureState& treasure(std::size_t p = 0) { return player(p).treasure; }

  int effects_of(std::string_view kind) const {
    return static_cast<int>(
        std::ranges::count_if(game->battle.ufo, [&](const Effect& e) { return e.kind == kind; }));
  }
};

struct Row {
  const char* treasure;
  std::int64_t recharge;
  std::vector<const char*> hero_statuses;  // the hero has them after the press
  std::vector<const char*> effects;        // entries of these kinds were made
  const char* monster_status = nullptr;    // every monster has it after the press
};

// Every treasure with an action: what one press makes and how long the treasure is away.
TEST(Treasures, EachTreasureActsOnItsKeyAndGoesAwayForItsRecharge) {
  const std::vector<Row> rows = {
      {"白霜镜", 600, {}, {}},
      {"罗刹妖伞", 240, {}, {"罗刹妖伞", "伞颗粒"}},
      {"混元珍珠伞", 600, {"混元", "霸体"}, {}},
      {"慈心妙莲", 63, {"莲花护体", "莲花"}, {}},
      {"毛笔", 279, {}, {"毛笔"}},
      {"地魁花篮", 63, {"地魁"}, {"地魁花篮"}},
      {"阴阳斩龙剑", 190, {}, {"阴阳斩龙剑", "斩龙剑"}},
      {"玄风棕扇", 63, {"玄风"}, {}},
      {"神行渔鼓", 63, {"神行"}, {"神行渔鼓"}},
      {"云阳板", 63, {}, {"云阳板"}},
      {"紫金铃铛", 290, {}, {"紫金铃铛"}},
      {"镇魂玉箫", 290, {}, {"镇魂玉箫"}, "眠"},
      {"药王葫芦", 63, {"药王"}, {"药王葫芦"}},
      {"家传玉瓶", 63, {"回蓝", "禁瓶"}, {"家传玉瓶"}},
      {"五毒兽", 0, {"五毒"}, {"特电闪雷鸣"}},
      {"流邪", 1000, {"流邪", "邪气"}, {"流邪"}},
      {"沙邪", 400, {"沙邪", "邪气"}, {"沙邪"}},
      {"渊邪", 100, {"渊邪", "邪气"}, {"渊邪"}},
      {"太极八卦", 1000, {"太极", "无敌"}, {"太极八卦"}, "晕"},
      {"血海魔童", 600, {}, {"血海魔童踢"}},
      {"青云剑", 400, {}, {"青云飞剑"}},
      {"宣花葫芦", 300, {}, {"宣花葫芦吸"}},
      {"枯叶灵", 900, {"枯叶"}, {}},
      {"天煞古剑", 120, {}, {}},
      {"地煞葫芦", 20, {}, {"地煞葫芦", "葫芦条"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.treasure);
    TreasureFixture f(row.treasure);
    f.target(900);
    EXPECT_TRUE(treasure_acts(row.treasure));
    f.use();
    EXPECT_EQ(f.treasure().recharge, row.recharge);
    for (const char* s : row.hero_statuses) EXPECT_NE(frames_of(f.unit(0), s), kAbsent) << s;
    for (const char* k : row.effects) EXPECT_GT(f.effects_of(k), 0) << k;
    if (row.monster_status) {
      EXPECT_NE(frames_of(f.unit(1), row.monster_status), kAbsent);
    }
  }
  // Treasures without an action only float.
  for (const char* idle : {"东海旗幡", "金刚琢"}) {
    TreasureFixture f(idle);
    const auto effects = f.b().ufo.size();
    f.use();
    EXPECT_FALSE(treasure_acts(idle));
    EXPECT_EQ(f.treasure().recharge, 0);
    EXPECT_EQ(f.b().ufo.size(), effects);
  }
}

TEST(Treasures, WhatTheActionsMakeAndWhereTheyStart) {
  {  // Twelve drops from 360 above where the parasol floated, six each way.
    TreasureFixture f("罗刹妖伞");
    const double h = f.treasure().height;
    f.use();
    EXPECT_EQ(f.effects_of("伞颗粒"), 12);
    for (const auto& e : f.b().ufo) {
      if (e.kind == "伞颗粒") {
        EXPECT_DOUBLE_EQ(e.height, h + 360);
      }
    }
  }
  {  // The two swords enter from both edges of the view, inward.
    TreasureFixture f("阴阳斩龙剑");
    f.use();
    std::vector<std::pair<double, int>> swords;
    for (const auto& e : f.b().ufo) {
      if (e.kind == "斩龙剑") swords.emplace_back(e.x, e.dir);
    }
    ASSERT_EQ(swords.size(), 2u);
    EXPECT_EQ(swords[0], std::make_pair(f.b().zsj.x - 120, 1));
    EXPECT_EQ(swords[1], std::make_pair(f.b().zsj.x + 1344 + 120, 0));
  }
  {  // The flying sword to stand on comes in 120 above the hero, from behind it.
    TreasureFixture f("天煞古剑");
    f.unit(0).facing = 0;
    const auto before = f.b().pt.size();
    f.use();
    ASSERT_EQ(f.b().pt.size(), before + 1);
    const PlatformEntry& p = f.b().pt.back();
    EXPECT_EQ(p.image, "御剑");
    EXPECT_DOUBLE_EQ(p.height, f.unit(0).height + 120);
    EXPECT_DOUBLE_EQ(p.x, f.b().zsj.x + 1344);
    EXPECT_EQ(p.dir, 0);
  }
  {  // The beast wakes only once while it is awake, and leaps with its thunder.
    TreasureFixture f("五毒兽");
    f.use();
    EXPECT_EQ(f.b().地震, 50);
    EXPECT_DOUBLE_EQ(f.treasure().height, 260);
    f.frames(5);
    const auto storms = f.effects_of("特电闪雷鸣");
    f.use();
    EXPECT_EQ(f.effects_of("特电闪雷鸣"), storms);
  }
}

// The flying sword to stand on crosses the view either way and is gone once it has flown 300
// past the far edge, as soon going left as going right.
TEST(Treasures, TheFlyingSwordLeavesTheFieldWhicheverWayItFlies) {
  for (const int facing : {1, 0}) {
    SCOPED_TRACE(facing == 1 ? "flying right" : "flying left");
    TreasureFixture f("天煞古剑");
    f.unit(0).facing = facing;
    const auto before = f.b().pt.size();
    f.use();
    ASSERT_EQ(f.b().pt.size(), before + 1);
    int frames = 0;
    while (f.b().pt.size() > before && frames < 1000) {
      const PlatformEntry& p = f.b().pt.back();
      const double cam = f.b().zsj.x;
      if (facing == 1) {
        ASSERT_LE(p.x, cam + 1344 + 300);
      } else {
        ASSERT_GE(p.x + p.width, cam - 300);
      }
      f.frames(1);
      ++frames;
    }
    EXPECT_EQ(f.b().pt.size(), before) << "still on the field after " << frames << " frames";
  }
}

// Healing and spent first uses.
TEST(Treasures, TheGourdHealsOnlyOnItsFirstUseAndTheBottleOncePerWave) {
  TreasureFixture f("药王葫芦");
  Unit& h = f.unit(0);
  h.hp = h.max_hp / 4;
  f.use();
  EXPECT_EQ(f.unit(0).hp, f.unit(0).max_hp);
  f.frames(63);
  ASSERT_EQ(f.treasure().recharge, 0);
  f.unit(0).hp = 10;
  f.use();
  EXPECT_LT(f.unit(0).hp, f.unit(0).max_hp) << "the withered gourd heals nothing";
  EXPECT_EQ(f.treasure().recharge, 63);
  EXPECT_GT(f.effects_of("药王葫芦枯"), 0);

  f.wear("家传玉瓶");
  f.use();
  f.frames(63);
  f.use();
  EXPECT_GT(f.effects_of("家传玉瓶灰"), 0);
  EXPECT_EQ(count_statuses(f.unit(0), "回蓝"), 1);
}

// "渊邪" takes half the hero's life, but never its last point.
TEST(Treasures, TheAbyssStoneHalvesLifeButNeverKillsItsUser) {
  for (const auto& [life, left] :
       std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}, {2, 1}, {3, 1}, {101, 50}}) {
    TreasureFixture f("渊邪");
    f.unit(0).hp = life;
    f.use();
    EXPECT_EQ(f.unit(0).hp, left) << life;
    f.frames(2);
    ASSERT_FALSE(f.b().单位.empty());
    EXPECT_TRUE(f.unit(0).hero());
  }
}

// The key: ignored while away, usable while stunned or silenced, and the recharge belongs to
// the treasure that started it.
TEST(Treasures, TheRechargeBlocksTheKeyAndRestartsWhenTheTreasureChanges) {
  TreasureFixture f("流邪");
  add_status(f.unit(0), "顿", 9999);
  add_status(f.unit(0), "沉默", 9999);
  f.use();
  EXPECT_EQ(f.treasure().recharge, 1000);
  f.frames(10);
  EXPECT_EQ(f.treasure().recharge, 990);
  remove_statuses(f.unit(0), "流邪");
  f.use();
  EXPECT_EQ(f.treasure().recharge, 989) << "a press while away does nothing";
  EXPECT_EQ(frames_of(f.unit(0), "流邪"), kAbsent);

  // Another treasure arrives ready, and so does the first one when it comes back.
  f.wear("沙邪");
  EXPECT_EQ(f.treasure().recharge, 0);
  f.use();
  EXPECT_EQ(f.treasure().recharge, 400);
  f.wear("流邪");
  EXPECT_EQ(f.treasure().recharge, 0);

  // Taken off, the treasure neither floats nor acts.
  f.wear("");
  f.use();
  EXPECT_EQ(f.treasure().recharge, 0);
  EXPECT_EQ(f.treasure().held, "");
}

TEST(Treasures, TwoPlayersNeverShareARecharge) {
  test::BlowFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  f.frames(11);
  for (std::size_t p = 0; p < 2; ++p) {
    Item it;
    it.item_name = p == 0 ? "流邪" : "沙邪";
    it.slot = data::kTypeTreasure;
    f.record(p).equipment[data::kPosTreasure] = it;
  }
  const auto tap = [&](Key k) {
    f.press(k);
    f.frames(1);
    f.g.input.presses.clear();
    f.hold(k, false);
  };
  f.frames(1);
  tap(Key::H);
  EXPECT_EQ(f.player(0).treasure.recharge, 1000);
  EXPECT_EQ(f.player(1).treasure.recharge, 0);
  tap(Key::Kp7);
  EXPECT_EQ(f.player(1).treasure.recharge, 400);
  EXPECT_EQ(f.player(0).treasure.recharge, 999);
}

// The float: the treasure settles 30 above the hero and 90 behind it, never faster than 7.
TEST(Treasures, TheTreasureFloatsBehindItsHero) {
  TreasureFixture f("东海旗幡");
  double fastest = 0;
  for (int i = 0; i < 300; ++i) {
    f.frames(1);
    fastest = std::max({fastest, std::fabs(f.treasure().vx), std::fabs(f.treasure().vy)});
  }
  EXPECT_LE(fastest, 7);
  EXPECT_NEAR(f.treasure().x, f.unit(0).x - 90, 2);
  EXPECT_NEAR(f.treasure().height, f.unit(0).height + 30, 2);
  f.unit(0).facing = 0;
  f.frames(300);
  EXPECT_NEAR(f.treasure().x, f.unit(0).x + 90, 2);
}

// The mirror clings to the nearest monster for its 600 frames, frosting it and drinking from it
// every 65th frame; with no monster it waits where it is.
TEST(Treasures, TheMirrorClingsToTheNearestMonsterDuringItsPeriod) {
  TreasureFixture f("白霜镜");
  f.unit(0).attack = 80000;
  const auto far = f.target(1200);
  const auto near = f.target(700, 1000000, 250);
  f.use();
  f.frames(1);
  EXPECT_DOUBLE_EQ(f.treasure().x, 700);
  EXPECT_DOUBLE_EQ(f.treasure().height, 250);
  EXPECT_NE(frames_of(f.unit(static_cast<std::size_t>(near)), "白霜"), kAbsent);
  EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(far)), "白霜"), kAbsent);
  const std::int64_t life = f.unit(static_cast<std::size_t>(near)).hp;
  f.frames(65);
  EXPECT_LT(f.unit(static_cast<std::size_t>(near)).hp, life);
  f.frames(600);
  EXPECT_EQ(f.treasure().recharge, 0);
  EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(near)), "白霜"), kAbsent);

  TreasureFixture empty("白霜镜");
  empty.use();
  empty.frames(1);  // the press is taken in this frame; the mirror floats until then
  const double x = empty.treasure().x;
  empty.frames(99);
  EXPECT_DOUBLE_EQ(empty.treasure().x, x);
  EXPECT_EQ(empty.treasure().recharge, 500);
}

// The statuses that act each frame: the fan's whirlwinds, the parasol's shield, the beast's
// waves at the nearest enemy.
TEST(Treasures, StatusesOfTreasuresActEveryFrame) {
  TreasureFixture f("玄风棕扇");
  f.use();
  f.run_to((f.b().shijian / 30 + 1) * 30 + 60);
  EXPECT_EQ(f.effects_of("旋风"), 3) << "a whirlwind on every 30th frame";

  f.wear("混元珍珠伞");
  f.use();
  for (int i = 0; i < 150; ++i) {
    f.frames(1);
    ASSERT_NE(frames_of(f.unit(0), "无敌"), kAbsent) << i;
  }

  TreasureFixture beast("五毒兽");
  beast.run_to((beast.b().shijian / 120 + 1) * 120);
  EXPECT_EQ(beast.effects_of("五毒波"), 0) << "no enemy, no wave";
  beast.target(1000, 1000000, 200);
  beast.run_to((beast.b().shijian / 120 + 1) * 120);
  ASSERT_EQ(beast.effects_of("五毒波"), 1);
  const auto wave =
      std::ranges::find_if(beast.b().ufo, [](const Effect& e) { return e.kind == "五毒波"; });
  EXPECT_EQ(wave->dir, 1);
  EXPECT_EQ(wave->owner, 0);
}

}  // namespace
}  // namespace vk
