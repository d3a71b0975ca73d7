#include "progression/skill_screen.h"

#include <gtest/gtest.h>

#include "app/rng.h"
#include "data/item_types.h"
#include "progression/modal.h"
#include "save/cipher.h"
#include "save/save_file.h"
#include "screen_fixture.h"

namespace vk {
namespace {

struct SkillScreenTest : test::ScreenFixture {
  SkillScreenState& st() { return g.battle.screens.skills; }
  static void keys(Game& g, SkillScreen& s, std::initializer_list<Key> ks) {
    for (const Key k : ks) s.key(g, k);
  }
};

TEST_F(SkillScreenTest, TalentPricesDoubleUntilTheyJumpToTenMillion) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {0, 1000}, {1, 2000}, {8, 256000}, {9, 512000}, {10, 10000000}, {19, 10000000}};
  for (const auto& [level, price] : cases) EXPECT_EQ(talent_price(level), price) << level;
}

TEST_F(SkillScreenTest, TalentsCostTheirPriceAndTheHeroTakesThemAtOnce) {
  heroes({{"孙悟空", 10}});
  rec().talents[0] = 9;
  rec().souls = 10512000;
  g.battle.单位[0].hp = 77;
  SkillScreen s(g);
  keys(g, s, {Key::H, Key::G});
  EXPECT_EQ(rec().talents[0], 10);
  EXPECT_EQ(rec().souls, 10000000);
  s.key(g, Key::G);
  EXPECT_EQ(rec().talents[0], 11);
  EXPECT_EQ(rec().souls, 0);
  EXPECT_EQ(g.battle.单位[0].max_hp, 500 + 800 + 200 * 10);
  EXPECT_EQ(g.battle.单位[0].hp, 77);
  s.key(g, Key::G);
  EXPECT_EQ(g.fb.tip.text, "灵魂不足");
  EXPECT_EQ(g.fb.tip.frames, 30);
  EXPECT_EQ(rec().talents[0], 11);
}

// At level 20, "已满级" takes the frame: a key pressed after G in the same frame is ignored.
TEST_F(SkillScreenTest, AtTheTopLevelTheRestOfTheFrameIsIgnored) {
  heroes({{"孙悟空", 10}});
  rec().souls = 100000000;
  for (const std::int64_t level : {19, 20}) {
    rec().talents[0] = level;
    const std::int64_t f = g.run.frame;
    tap(f + 1, Key::H);
    g.run.script[f + 2].push_back({Key::G, true});
    g.run.script[f + 2].push_back({Key::S, true});
    tap(f + 3, Key::V);
    g.run.frame_limit = f + 20;
    open_skills(g);
    EXPECT_EQ(rec().talents[0], 20);
    if (level == 20) {
      EXPECT_EQ(g.fb.tip.text, "已满级");
      EXPECT_EQ(st().cursor, 0) << "S came after G in the same frame";
    } else {
      EXPECT_EQ(st().cursor, 1);
    }
  }
}

TEST_F(SkillScreenTest, BuyingASkillPutsItAtItsRowsPosition) {
  heroes({{"孙悟空", 10}});
  rec().skills[0] = "七十二斩";  // moved there in the binding view
  rec().souls = 99;
  SkillScreen s(g);
  s.key(g, Key::G);
  EXPECT_EQ(g.fb.tip.text, "灵魂不足");
  rec().souls = 5100;
  s.key(g, Key::G);
  EXPECT_EQ(rec().skills[0], "升龙斩");
  EXPECT_EQ(rec().souls, 5000);
  EXPECT_EQ(g.fb.tip.text, "你遗忘了某个技能");
  // The forgotten skill can be learnt again, at its own position.
  for (int i = 0; i < 7; ++i) s.key(g, Key::S);
  EXPECT_EQ(st().cursor, 7);
  EXPECT_EQ(st().scroll, 3);
  g.fb.tip = {};
  s.key(g, Key::G);
  EXPECT_EQ(rec().skills[7], "七十二斩");
  EXPECT_EQ(rec().souls, 0);
  EXPECT_EQ(g.fb.tip.text, "") << "position 7 was empty";
  // A skill held anywhere is not sold again.
  rec().souls = 100000;
  s.key(g, Key::G);
  EXPECT_EQ(rec().souls, 100000);
}

TEST_F(SkillScreenTest, TheTenthSkillNeedsTheWheelWingsWornByAnyHero) {
  heroes({{"孙悟空", 10}, {"唐三藏", 10}});
  rec().souls = 200000;
  SkillScreen s(g);
  for (int i = 0; i < 12; ++i) s.key(g, Key::S);
  ASSERT_EQ(st().cursor, 9);
  s.key(g, Key::G);
  EXPECT_EQ(g.fb.tip.text, "欲得绝技,需破转轮");
  EXPECT_EQ(rec().souls, 200000);
  EXPECT_EQ(rec().skills[9], "");
  rec(1).bag.push_back(item("转轮之翼"));
  s.key(g, Key::G);
  EXPECT_EQ(rec().skills[9], "") << "carried is not worn";
  rec(1).equipment[data::kPosWings] = item("转轮之翼");
  s.key(g, Key::G);
  EXPECT_EQ(rec().skills[9], "火猿出击");
  EXPECT_EQ(rec().souls, 0);
}

TEST_F(SkillScreenTest, TheOtherPlayersRecordAndItsNightmareCopy) {
  heroes({{"孙悟空", 10}});
  SkillScreen one(g);
  one.key(g, Key::F);
  EXPECT_EQ(g.fb.tip.text, "另一玩家不存在");
  EXPECT_EQ(st().player, 0);

  // Nightmare: player 2's hero waits off the field; a talent bought for it reaches its copy.
  g.session.噩梦模式 = true;
  g.session.玩家.push_back(new_hero("唐三藏", 10));
  g.battle.单位.push_back(升级(g, 1));
  g.battle.噩梦人 = g.battle.单位;
  g.battle.单位.pop_back();
  g.battle.噩梦人[1].hp = 5;
  rec(1).souls = 1000;
  SkillScreen s(g);
  keys(g, s, {Key::S, Key::F});
  EXPECT_EQ(st().player, 1);
  EXPECT_EQ(st().cursor, 0);
  keys(g, s, {Key::H, Key::G});
  EXPECT_EQ(rec(1).talents[0], 1);
  EXPECT_EQ(g.battle.噩梦人[1].max_hp, 300 + 800);
  EXPECT_EQ(g.battle.噩梦人[1].hp, 5) << "its life stays its own";
  EXPECT_EQ(g.battle.单位[0].max_hp, 500) << "the hero on the field is the other one";
}

TEST_F(SkillScreenTest, TheBindingViewMovesSkillsAndStopsAtBothEnds) {
  heroes({{"孙悟空", 10}});
  rec().skills = {"升龙斩", "", "烈焰闪", "", "", "", "", "", "", "火猿出击"};
  SkillScreen s(g);
  s.key(g, Key::T);
  ASSERT_TRUE(st().binding);
  s.key(g, Key::G);  // nothing above position 0
  EXPECT_EQ(g.fb.tip.text, "");
  EXPECT_EQ(rec().skills[0], "升龙斩");
  s.key(g, Key::F);
  EXPECT_EQ(g.fb.tip.text, "已将升龙斩下移");
  EXPECT_EQ(rec().skills[0], "");
  EXPECT_EQ(rec().skills[1], "升龙斩");
  s.key(g, Key::F);  // the cursor stays; what stands there now is nothing
  EXPECT_EQ(g.fb.tip.text, "已将空气下移");
  EXPECT_EQ(rec().skills[0], "升龙斩");
  for (int i = 0; i < 12; ++i) s.key(g, Key::S);
  EXPECT_EQ(st().cursor, 9);
  EXPECT_EQ(st().scroll, 5);
  g.fb.tip = {};
  s.key(g, Key::F);  // nothing below position 9
  EXPECT_EQ(g.fb.tip.text, "");
  EXPECT_EQ(rec().skills[9], "火猿出击");
  s.key(g, Key::G);
  EXPECT_EQ(rec().skills[8], "火猿出击");
  EXPECT_EQ(g.fb.tip.text, "已将火猿出击上移");
  s.key(g, Key::T);
  EXPECT_FALSE(st().binding);
  EXPECT_EQ(st().cursor, 0);

  // The moved skills are saved where they now stand.
  SaveSlot slot;
  slot.heroes = {rec()};
  Rng rng(3);
  const DigitMap map = make_digit_map(cipher_alphabet().substr(0, 10));
  const SaveReadResult back = 取(存({slot}, map, rng), map);
  ASSERT_EQ(back.slots.size(), 1u);
  EXPECT_EQ(back.slots[0].heroes[0].skills, rec().skills);
  EXPECT_EQ(back.slots[0].heroes[0].skills[8], "火猿出击");
}

TEST_F(SkillScreenTest, DescriptionsFlickerButKeepTheirLength) {
  heroes({{"孙悟空", 10}});
  SkillScreen s(g);
  const std::string text = "挑飞前方的怪物";
  int changed = 0;
  for (int i = 0; i < 30; ++i) {
    t.rec->forget();
    s.frame(g);
    bool found = false;
    for (const auto& c : t.rec->texts) {
      if (c.y != 175) continue;  // the first row's description
      found = true;
      EXPECT_EQ(char_count(c.text), char_count(text));
      EXPECT_DOUBLE_EQ(c.x, 930 - 10.0 * 7);
      changed += c.text != text;
    }
    EXPECT_TRUE(found);
  }
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 30);
}

}  // namespace
}  // namespace vk
