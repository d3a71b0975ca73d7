/*
 * Drives the bag screen through key presses and frames against a game whose heroes, bags and souls
 * are filled in by hand, then checks the save records, the tip text, the derived stats and the
 * dropped loot. Tests call heroes() before building a BagScreen, because the screen picks its
 * player from the units on the field. A key acts at once, while frame() draws and lets timed
 * things run out. The cursor, the shown player and the furnace live in the game's battle state
 * rather than in the BagScreen, so they can be read from outside the screen.
 */
#include "progression/bag_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/units.h"
#include "data/item_types.h"
#include "progression/items.h"
#include "screen_fixture.h"

namespace vk {
namespace {

struct BagScreenTest : test::ScreenFixture {
  // Presses keys on the open screen, in order.
  static void keys(Game& g, BagScreen& s, std::initializer_list<Key> ks) {
    for (const Key k : ks) s.key(g, k);
  }
  // Names in bag order, so a comparison checks where an item went as well as whether it is there.
  // `p` is the player's index in the save, not the unit's place on the field.
  std::vector<std::string> bag_names(std::size_t p = 0) {
    std::vector<std::string> out;
    for (const auto& it : rec(p).bag) out.push_back(it.item_name);
    return out;
  }
  // Returns a reference into the game, so a test can also force a state, such as an open furnace,
  // without pressing keys.
  BagScreenState& st() { return g.battle.screens.bag; }
};

using Names = std::vector<std::string>;

// The price is five times the sum of the item's numbers: 5 x (100 + 20) = 600, which on top of the
// 7 souls held makes 607.
TEST_F(BagScreenTest, SellingPaysFiveTimesTheNumbersAndEmptyCellsDoNothing) {
  heroes({{"孙悟空", 10}});
  rec().bag = {item("家传宝剑", 100, 20), item("七星守护")};
  rec().souls = 7;
  BagScreen s(g);
  s.key(g, Key::J);
  EXPECT_EQ(rec().souls, 607);
  EXPECT_EQ(bag_names(), Names{"七星守护"});
  EXPECT_EQ(g.fb.tip.text, "出售成功");
  // The cursor may stand past the bag's end; nothing there can be sold, given or worn.
  g.fb.tip = {};
  keys(g, s, {Key::D, Key::D, Key::J, Key::G, Key::P});
  EXPECT_EQ(st().cursor, 2);
  EXPECT_EQ(bag_names(), Names{"七星守护"});
  EXPECT_EQ(g.fb.tip.text, "");
}

TEST_F(BagScreenTest, ItemsThatCannotBeSoldSpeakInstead) {
  heroes({{"孙悟空", 1}});
  struct Case {
    const char* name;
    std::int64_t souls;
    std::string tip;
  };
  // The last two rows sit on either side of a limit: with 100000 souls the fixed text is shown,
  // and with 100001 the demand becomes one more than is held, 100002, so it can't be met.
  const Case cases[] = {
      {"黑衣诅咒", 0, "？？？"},
      {"通天之靴", 0, "通天正在赶来的路上"},
      {"通天诅咒", 0, "天塌地陷，三界Skarvent"},
      {"万寿之桃", 0, "此等宝物可助突破等级上限"},
      {"黑衣人的丝袜", 100000, "我要十万灵魂才能卖"},
      {"黑衣人的丝袜", 100001, "我要[100002]灵魂才能卖"},
  };
  for (const auto& c : cases) {
    // With 50 life the item would fetch 250 souls at the usual price, so unchanged souls prove
    // that the refusal comes before any payment.
    rec().bag = {item(c.name, 50)};
    rec().souls = c.souls;
    BagScreen s(g);
    s.key(g, Key::J);
    EXPECT_EQ(g.fb.tip.text, c.tip) << c.name;
    EXPECT_EQ(rec().bag.size(), 1u) << c.name;
    EXPECT_EQ(rec().souls, c.souls) << c.name;
  }
}

TEST_F(BagScreenTest, EquippingSwapsWithTheWornItemAndDerivesTheStatsAgain) {
  heroes({{"孙悟空", 10}});
  // 34 fillers put the two weapons in cells 34 and 35, the last two of the 36.
  rec().bag = filler(34);
  rec().bag.push_back(item("天煞月戟", 0, 10));
  rec().bag.push_back(item("如意金箍棒", 0, 30));
  g.battle.单位[0].hp = 123;
  BagScreen s(g);
  // S moves down a row of six: five presses reach 30, and two steps left give 28.
  keys(g, s, {Key::S, Key::S, Key::S, Key::S, Key::S, Key::A, Key::A});  // cell 34
  ASSERT_EQ(st().cursor, 28);
  // S goes from 28 to 34, the first D reaches 35, the other five D presses are held there, and A
  // steps back to 34.
  keys(g, s, {Key::S, Key::D, Key::D, Key::D, Key::D, Key::D, Key::D, Key::A});
  ASSERT_EQ(st().cursor, 34);
  s.key(g, Key::G);
  EXPECT_EQ(rec().equipment[data::kPosWeapon].item_name, "天煞月戟");
  EXPECT_EQ(g.fb.tip.text, "装备成功");
  EXPECT_EQ(g.battle.单位[0].attack, 90 + 10);
  // A full bag still swaps: the worn item goes to the end and the count stays.
  rec().bag.push_back(item("三生锤"));
  ASSERT_EQ(rec().bag.size(), 36u);
  // Wearing the first weapon took it out of the bag and moved the staff from 35 down to 34, so the
  // same cell serves again. The added hammer landed at 35 and filled the bag.
  s.key(g, Key::G);  // cell 34 now holds the staff
  EXPECT_EQ(rec().equipment[data::kPosWeapon].item_name, "如意金箍棒");
  EXPECT_EQ(rec().bag.size(), 36u);
  EXPECT_EQ(rec().bag.back().item_name, "天煞月戟");
  EXPECT_EQ(g.battle.单位[0].attack, 90 + 30);
  EXPECT_EQ(g.battle.单位[0].hp, 123) << "life stays as it was";
}

TEST_F(BagScreenTest, AnotherHerosItemIsRefusedAndPetsWaitForAClearField) {
  heroes({{"孙悟空", 10}});
  rec().bag = {item("家传衣裳"), item("雪球")};
  // Any living monster among the units counts as a fight here; taking it off again is what lets
  // the same key succeed below.
  Unit monster;
  monster.name = "小猴";
  monster.hp = 10;
  g.battle.单位.push_back(monster);
  BagScreen s(g);
  s.key(g, Key::G);
  EXPECT_EQ(g.fb.tip.text, "角色不符");
  s.key(g, Key::D);
  s.key(g, Key::G);
  EXPECT_EQ(g.fb.tip.text, "脱战方可出战");
  EXPECT_EQ(bag_names(), (Names{"家传衣裳", "雪球"}));
  g.battle.单位.pop_back();
  s.key(g, Key::G);
  EXPECT_EQ(g.fb.tip.text, "出战成功");
  EXPECT_EQ(rec().equipment[data::kPosPet].item_name, "雪球");
}

TEST_F(BagScreenTest, UnequippingEverythingStopsAtAFullBag) {
  heroes({{"孙悟空", 10}});
  auto& eq = rec().equipment;
  eq[0] = item("家传衣裳", 50);
  eq[1] = item("家传宝剑", 0, 20);
  eq[4] = item("转轮之翼", 100);
  eq[5] = item("关羽");
  eq[6] = item("雪球");
  // The equipment was written straight into the record, so the stats have to be derived before the
  // screen opens: 90 of the hero's own plus the sword's 20 gives 110.
  换装(g, 0, 0);
  ASSERT_EQ(g.battle.单位[0].attack, 110);
  // Three free cells for five worn items: positions 6, 5 and 4 fill them, while 1 and 0 stay worn.
  rec().bag = filler(33);
  BagScreen s(g);
  s.key(g, Key::R);
  // From the pet's position down, while the bag has room: pet, fashion, wings.
  EXPECT_EQ(rec().bag.size(), 36u);
  EXPECT_EQ(rec().bag[33].item_name, "雪球");
  EXPECT_EQ(rec().bag[34].item_name, "关羽");
  EXPECT_EQ(rec().bag[35].item_name, "转轮之翼");
  EXPECT_EQ(eq[1].item_name, "家传宝剑");
  EXPECT_TRUE(eq[4].empty());
  EXPECT_EQ(g.fb.tip.text, "已卸装");
  // Making room lets a second press take off the remaining two, which brings attack and life back
  // to the hero's own 90 and 500.
  rec().bag.resize(30);
  s.key(g, Key::R);
  EXPECT_TRUE(eq[0].empty() && eq[1].empty());
  EXPECT_EQ(g.battle.单位[0].attack, 90);
  EXPECT_EQ(g.battle.单位[0].max_hp, 500);
}

TEST_F(BagScreenTest, GiftsGoToTheEndOfTheOtherBagUnlessRefused) {
  heroes({{"孙悟空", 10}, {"唐三藏", 10}});
  rec(0).bag = {item("七星守护"), item("通天之靴"), item("家传宝剑")};
  rec(1).bag = {item("家传手镯")};
  BagScreen s(g);
  s.key(g, Key::P);
  EXPECT_EQ(g.fb.tip.text, "已赠送");
  EXPECT_EQ(bag_names(0), (Names{"通天之靴", "家传宝剑"}));
  EXPECT_EQ(bag_names(1), (Names{"家传手镯", "七星守护"}));
  // The speed-run boot never leaves its bag.
  g.fb.tip = {};
  s.key(g, Key::P);
  EXPECT_EQ(bag_names(0).size(), 2u);
  EXPECT_EQ(g.fb.tip.text, "");
  // Moves off the boot to the sword, an item that could be given, so that each refusal below comes
  // from its set-up alone.
  s.key(g, Key::D);

  struct Refusal {
    const char* why;
    std::function<void()> set_up;
    std::string tip;
  };
  // The set-ups pile up, since only the furnace flag is reset after each row. In the last row the
  // receiver's bag is still full, so its tip also shows that the missing hero is reported ahead of
  // the full bag.
  const Refusal refusals[] = {
      {"furnace open", [&] { st().furnace_open = true; }, "请先停罢丹炉"},
      {"receiver full", [&] { rec(1).bag = filler(36); }, "对方背包已满"},
      {"receiver fallen", [&] { g.battle.单位.pop_back(); }, "请确保另一玩家存活"},
  };
  for (const auto& r : refusals) {
    r.set_up();
    s.key(g, Key::P);
    EXPECT_EQ(g.fb.tip.text, r.tip) << r.why;
    EXPECT_EQ(bag_names(0).size(), 2u) << r.why;
    st().furnace_open = false;
  }
}

TEST_F(BagScreenTest, InNightmareModeTheGiftGoesToTheHeroOffTheField) {
  g.session.噩梦模式 = true;
  heroes({{"孙悟空", 10}, {"唐三藏", 10}});
  // The list keeps both heroes while the field loses the second, which is how the receiver can be
  // found without a unit in play.
  g.battle.噩梦人 = g.battle.单位;
  g.battle.单位.pop_back();
  rec(0).bag = {item("七星守护")};
  BagScreen s(g);
  s.key(g, Key::P);
  EXPECT_EQ(g.fb.tip.text, "已赠送");
  EXPECT_EQ(bag_names(1), Names{"七星守护"});
  // Only one hero in the save: there is nobody to give to.
  g.session.玩家.pop_back();
  rec(0).bag = {item("七星守护")};
  s.key(g, Key::P);
  EXPECT_EQ(g.fb.tip.text, "请确保另一玩家存活");
}

TEST_F(BagScreenTest, TheFurnaceRefinesItsThirdItemAndGivesEverythingBack) {
  heroes({{"孙悟空", 10}});
  // G takes the item under the cursor and the rest move up, so pressing it twice on cell 0 takes
  // the sword and then the clothes, leaving the boot there.
  rec().bag = {item("家传宝剑", 30), item("家传衣裳", 60), item("通天之靴"), item("家传手镯", 90),
               item("枯叶弓"),       item("七星守护"),     item("枯叶杖")};
  BagScreen s(g);
  s.key(g, Key::T);
  ASSERT_TRUE(st().furnace_open);
  keys(g, s, {Key::G, Key::G});
  EXPECT_EQ(st().furnace.size(), 2u);
  s.key(g, Key::G);  // the boot stays in the bag
  EXPECT_EQ(st().furnace.size(), 2u);
  s.key(g, Key::D);
  // Clears the recorder so that the sound count below covers only the key that completes the
  // recipe.
  t.rec->forget();
  s.key(g, Key::G);
  EXPECT_TRUE(st().furnace.empty());
  EXPECT_EQ(g.fb.tip.text, "合成成功");
  EXPECT_EQ(bag_names(), (Names{"通天之靴", "枯叶弓", "七星守护", "枯叶杖", "家传玉瓶"}));
  EXPECT_EQ(rec().bag.back().bonus_hp, 60);
  EXPECT_EQ(t.rec->sounds.size(), 1u) << "the confirm sound";
  s.frame(g);
  EXPECT_EQ(t.rec->draws_of("炼丹界面.png").size(), 1u) << "the furnace flares once";
  // The recorder isn't cleared between the two frames, so a count still at 1 means the second
  // frame drew no flare.
  s.frame(g);
  EXPECT_EQ(t.rec->draws_of("炼丹界面.png").size(), 1u);

  // A world-0 item spoils the recipe; the three go back to the end of the bag.
  keys(g, s, {Key::G, Key::G, Key::G});  // 枯叶弓, 七星守护, 枯叶杖
  EXPECT_EQ(g.fb.tip.text, "阳间之物不可合成");
  EXPECT_EQ(bag_names(), (Names{"通天之靴", "家传玉瓶", "枯叶弓", "七星守护", "枯叶杖"}));
  // Closing the furnace gives back what it holds.
  keys(g, s, {Key::D, Key::D, Key::G, Key::G});
  EXPECT_EQ(st().furnace.size(), 2u);
  s.key(g, Key::T);
  EXPECT_FALSE(st().furnace_open);
  EXPECT_EQ(bag_names(), (Names{"通天之靴", "家传玉瓶", "枯叶弓", "七星守护", "枯叶杖"}));
}

TEST_F(BagScreenTest, AMissIsAFailureAndTheScreenNeverKeepsTheFurnace) {
  heroes({{"孙悟空", 10}});
  rec().bag = {item("枯叶弓"), item("枯叶弓"), item("枯叶杖"), item("白霜镜"), item("白霜镜")};
  {
    BagScreen s(g);
    keys(g, s, {Key::T, Key::G, Key::G, Key::G});
    EXPECT_EQ(g.fb.tip.text, "合成失败");
    EXPECT_EQ(bag_names(), (Names{"白霜镜", "白霜镜", "枯叶弓", "枯叶弓", "枯叶杖"}));
    keys(g, s, {Key::G, Key::G});
    s.close(g);
    EXPECT_EQ(rec().bag.size(), 5u) << "closing the screen empties the furnace";
    // Leaves an item in the furnace with no close() before the scope ends, so the destructor must
    // give it back as well.
    keys(g, s, {Key::T, Key::G});
  }
  EXPECT_EQ(rec().bag.size(), 5u) << "however the screen ends";
}

TEST_F(BagScreenTest, ThirtyEightAfterTheFurnaceComesBackDropsAnOhh) {
  heroes({{"孙悟空", 10}});
  rec().equipment[0] = item("家传衣裳");
  rec().equipment[1] = item("家传宝剑");
  rec().bag = filler(36);
  BagScreen s(g);
  // The bag goes past 36 in steps: two items in the furnace leave 34, undressing adds two to make
  // 36, and the furnace then returns its two without checking for room, which makes 38.
  keys(g, s, {Key::T, Key::G, Key::G});
  ASSERT_EQ(rec().bag.size(), 34u);
  s.key(g, Key::R);  // the bag has room: it holds 34
  EXPECT_EQ(rec().bag.size(), 36u);
  s.key(g, Key::T);
  EXPECT_EQ(rec().bag.size(), 38u);
  s.frame(g);
  EXPECT_EQ(g.fb.tip.text, "OHHHHHHH");
  s.close(g);
  ASSERT_EQ(g.battle.dlw.size(), 1u);
  const Loot& ohh = g.battle.dlw.front();
  EXPECT_EQ(ohh.item.item_name, "OHH");
  EXPECT_EQ(ohh.item.slot, data::kTypeWings);
  EXPECT_EQ(ohh.item.world, 3);
  EXPECT_EQ(ohh.item.bonus_crit, 1);
  EXPECT_EQ(ohh.height, g.battle.单位[0].height + 90);
  EXPECT_EQ(ohh.x, g.battle.单位[0].x);
  // The cursor never reaches the last two cells.
  for (int i = 0; i < 12; ++i) s.key(g, Key::S);
  s.key(g, Key::D);
  EXPECT_EQ(st().cursor, 35);
}

TEST_F(BagScreenTest, APetIsReleasedByASecondPressWithinTwentyFrames) {
  heroes({{"孙悟空", 10}});
  // Differs from the 2 given to make_pet, so the world on the freed pet can be told apart from the
  // one it was made with.
  g.session.大关 = 1;
  Item pet = make_pet("火丸", 2, "张三");
  pet.pet_exp() = 500;
  pet.pet_level() = 12;
  // Two identical pets, so a release that removed more than the one under the cursor would show.
  rec().bag = {pet, pet};
  BagScreen s(g);
  s.key(g, Key::J);
  EXPECT_EQ(g.fb.tip.text, "双按放生");
  EXPECT_EQ(g.fb.tip.frames, 20);
  EXPECT_EQ(rec().bag.size(), 2u);
  // Uses up the whole 20-frame window, so the next press counts as a first one and opens a new
  // window.
  for (int i = 0; i < 20; ++i) s.frame(g);
  s.key(g, Key::J);  // too late: it only asks again
  EXPECT_EQ(rec().bag.size(), 2u);
  s.frame(g);
  s.key(g, Key::J);
  EXPECT_EQ(g.fb.tip.text, "放生成功");
  ASSERT_EQ(rec().bag.size(), 1u);
  ASSERT_EQ(g.battle.dlw.size(), 1u);
  const Loot& freed = g.battle.dlw.front();
  EXPECT_EQ(freed.item.item_name, "火丸");
  EXPECT_EQ(freed.item.slot, data::kTypePet);
  EXPECT_EQ(freed.item.world, 1) << "the world it was set free in";
  EXPECT_EQ(freed.item.bonus_crit, 12) << "its level";
  EXPECT_EQ(freed.item.bonus_hp, 0) << "its experience is lost";
  EXPECT_EQ(freed.item.pet_given_name, "张三");
  EXPECT_EQ(freed.pickup_delay, 30);
  EXPECT_EQ(freed.height, g.battle.单位[0].height + 90);
}

TEST_F(BagScreenTest, TheViewIsAPlayerFoundBySide) {
  heroes({{"孙悟空", 10}, {"唐三藏", 10}});
  rec(0).bag = {item("七星守护")};
  rec(1).bag = {item("家传手镯"), item("家传宝剑")};
  {
    BagScreen s(g);
    s.key(g, Key::F);
    EXPECT_EQ(st().player, 1);
    s.key(g, Key::J);
    EXPECT_EQ(rec(1).bag.size(), 1u);
    s.key(g, Key::T);
    s.key(g, Key::F);
    EXPECT_EQ(g.fb.tip.text, "请先停罢丹炉");
    EXPECT_EQ(st().player, 1);
  }
  // With player 1's hero gone, player 2's hero is unit 0 and the screen opens on its bag.
  g.battle.单位.erase(g.battle.单位.begin());
  BagScreen s(g);
  EXPECT_EQ(st().player, 1);
  s.key(g, Key::F);
  EXPECT_EQ(g.fb.tip.text, "请确保另一玩家存活");
  EXPECT_EQ(st().player, 1);
  g.session.噩梦模式 = true;
  g.fb.tip = {};
  s.key(g, Key::F);
  EXPECT_EQ(g.fb.tip.text, "") << "nightmare mode has only one hero on the field";
}

TEST_F(BagScreenTest, BCyclesTheCostumeDisplay) {
  heroes({{"孙悟空", 10}});
  BagScreen s(g);
  g.settings.隐藏装备 = 0;
  // The stored values don't run in counting order: from 0 the key goes to 2, 3, 1 and back to 0.
  const std::pair<int, std::string> steps[] = {
      {2, "只显示时装"}, {3, "不显示时装和翅膀"}, {1, "只显示翅膀"}, {0, "显示时装和翅膀"}};
  for (const auto& [shown, tip] : steps) {
    s.key(g, Key::B);
    EXPECT_EQ(g.settings.隐藏装备, shown);
    EXPECT_EQ(g.fb.tip.text, tip);
  }
}

TEST_F(BagScreenTest, TheTooltipShowsTheFieldsThatAreNotZero) {
  heroes({{"孙悟空", 10}});
  g.session.速通模式 = true;
  Item sword = item("三生锤", 100, 0);
  sword.bonus_mp = 25;
  Item pet = make_pet("雪球", 1, "李四");
  pet.pet_exp() = 40;
  pet.pet_level() = 7;
  Item boot = marker_item("通天之靴");
  boot.bonus_hp += 1000;
  rec().bag = {sword, pet, boot};
  BagScreen s(g);
  // Forgets earlier drawing first, so the texts returned belong to a single frame and nothing from
  // the previous cell's tooltip remains.
  const auto shown = [&]() {
    t.rec->forget();
    s.frame(g);
    return texts();
  };
  const auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  auto v = shown();
  EXPECT_TRUE(has(v, "三生锤"));
  EXPECT_TRUE(has(v, "【类型】武器"));
  EXPECT_TRUE(has(v, "【世界】阴"));
  EXPECT_TRUE(has(v, "【生命】100"));
  // The mana of 25 is shown as 2, yet the price below counts it in full: 5 x (100 + 25) = 625.
  EXPECT_TRUE(has(v, "【蓝量】2"));
  EXPECT_TRUE(has(v, "【重击】5%"));
  EXPECT_TRUE(has(v, "【适用】"));
  EXPECT_TRUE(has(v, "【灵魂】625"));
  EXPECT_FALSE(has(v, "【攻击】0"));
  s.key(g, Key::D);
  v = shown();
  EXPECT_TRUE(has(v, "【等级】7"));
  EXPECT_TRUE(has(v, "【本名】李四"));
  EXPECT_FALSE(has(v, "【生命】40")) << "a pet shows no life";
  s.key(g, Key::D);
  v = shown();
  EXPECT_TRUE(has(v, "【倒计时】999000"));
  EXPECT_TRUE(has(v, "【灵魂】0"));
  s.key(g, Key::D);
  v = shown();
  EXPECT_FALSE(has(v, "【类型】道具")) << "no tooltip on an empty cell";
}

}  // namespace
}  // namespace vk
