// Blows of heroes on monsters (`被打`) and of monsters on heroes (`怪打`).
#include "battle/damage.h"

#include <gtest/gtest.h>

#include "battle/blow_fixture.h"
#include "data/item_types.h"
#include "effects/effects.h"

namespace vk {
namespace {

using test::BlowFixture;
using test::frames_of;
using test::kAbsent;

// --- 被打: how much a hero's blow deals --------------------------------------------------

struct HeroBlowCase {
  const char* what;
  std::int64_t crit;
  bool musou;
  std::vector<const char*> statuses;  // on the attacker
  // Doubles as a switch: a positive value is stored as the status's extra, 0 adds no status, and a
  // negative one adds the status without an extra, so the blow has nothing to divide by.
  std::int64_t curse;                 // factor of "黑衣诅咒", 0 for none
  std::int64_t blow;
  std::int64_t dealt;
};

// The rows trace the order. With 无双 and a sure crit, 100 becomes 120 and then 180. With crit 150,
// 100 becomes 150 and then 150 * 150 // 100 = 225. 白虎标记 turns 109 into 119, dropping the fraction.
// 狂暴 raises 100 to 150 before a curse of 3 leaves 50. The brush row still gets its 无双 factor,
// hence 120.
TEST(HeroBlow, MultipliersApplyInOrderWithFloorDivision) {
  const std::vector<HeroBlowCase> cases = {
      {"plain", 0, false, {}, 0, 100, 100},
      {"crit 100 always crits", 100, false, {}, 0, 100, 150},
      {"crit 150: the roll, then x 150 // 100", 150, false, {}, 0, 100, 225},
      {"无双 before the critical hit", 100, true, {}, 0, 100, 180},
      {"无双 alone", 0, true, {}, 0, 7, 8},
      {"狂暴 then 渊邪, each floored", 0, false, {"狂暴", "渊邪"}, 0, 101, 188},
      {"灼心 and 流邪", 0, false, {"灼心", "流邪"}, 0, 10, 22},
      {"白虎标记 adds a tenth", 0, false, {"白虎标记"}, 0, 109, 119},
      {"the brush skips crits and multipliers", 150, true, {"毛笔", "狂暴"}, 0, 100, 120},
      {"a curse divides last", 0, false, {"狂暴"}, 3, 100, 50},
      {"a cursed blow of 1 deals 0", 0, false, {}, 2, 1, 0},
      {"a curse with no factor does nothing", 0, false, {}, -1, 100, 100},
  };
  for (const auto& c : cases) {
    BlowFixture f;
    // Far more life than the largest blow in the table, so no row kills and the loss can be read
    // from the unit afterwards.
    const auto m = f.monster(550, 100000);
    // Taken after the monster is added, because adding a unit may move the ones already in the
    // list.
    Unit& hero = f.unit(0);
    hero.crit = c.crit;
    f.player().musou_active = c.musou ? 1 : 0;
    for (const char* s : c.statuses) add_status(hero, s, 10);
    if (c.curse > 0) add_status(hero, "黑衣诅咒", 0, {c.curse});
    if (c.curse < 0) add_status(hero, "黑衣诅咒", 0);
    // The result reports a kill, not a hit: these blows land and still return false.
    EXPECT_FALSE(被打(f.g, m, 0, c.blow)) << c.what;
    EXPECT_EQ(f.unit(m).hp, 100000 - c.dealt) << c.what;
    ASSERT_FALSE(f.numbers().empty()) << c.what;
    EXPECT_EQ(f.numbers().front(), std::make_pair(std::to_string(c.dealt), std::string("红")))
        << c.what;
  }
}

// The side effects hang on the blow landing, not on its damage, so the first two blows are cursed
// from 1 down to 1 // 2 = 0.
TEST(HeroBlow, EveryLandedBlowStaggersHopsFlashesAndFillsTheGauge) {
  BlowFixture f;
  const auto m = f.monster(550);
  // Two sleeps of different length, so that removing just the first one found would fail the check
  // below.
  add_status(f.unit(m), "眠", 100);
  add_status(f.unit(m), "眠", 50);
  // One short of the full 30: the first blow fills the gauge and the second shows the cap.
  f.player().musou_gauge = 29;
  // A cursed blow that deals nothing is still a blow that lands.
  add_status(f.unit(0), "黑衣诅咒", 0, {std::int64_t{2}});
  被打(f.g, m, 0, 1);
  const Unit& t = f.unit(m);
  EXPECT_EQ(f.numbers().front().first, "0");
  EXPECT_EQ(frames_of(t, "眠"), kAbsent) << "every sleep ends";
  EXPECT_EQ(frames_of(t, "顿"), kMonsterStaggerFrames);
  EXPECT_EQ(frames_of(t, "受击"), 10);
  const Status& spark = t.statuses[static_cast<std::size_t>(find_status(t, "受击特效"))];
  EXPECT_EQ(spark.frames, 16);
  ASSERT_EQ(spark.extras.size(), 2u);
  // The two extras vary from blow to blow, so only their range of -30 to 30 can be checked.
  EXPECT_LE(std::abs(spark.whole(0)), 30);
  EXPECT_LE(std::abs(spark.whole(1)), 30);
  EXPECT_EQ(frames_of(t, "变红"), 10);
  EXPECT_TRUE(f.g.assets.红皮.contains("小猴")) << "the red copy is made once";
  EXPECT_EQ(t.vy, 4) << "the hop of a plain blow";
  EXPECT_GE(f.b().打击感, 9);
  EXPECT_EQ(f.player().musou_gauge, 30);
  被打(f.g, m, 0, 1);
  EXPECT_EQ(f.player().musou_gauge, 30) << "the gauge stops at 30";
  EXPECT_EQ(frames_of(f.unit(m), "变红"), 5) << "a later blow renews the flash for 5";
  // Hops add to the speed the unit already has: 4 from the first blow and 4 more from this one.
  EXPECT_EQ(f.unit(m).vy, 8);
  // Staggers pile up as separate statuses; a new blow does not replace the running one.
  EXPECT_EQ(count_statuses(f.unit(m), "顿"), 2);

  // While 无双 runs the gauge does not refill; a critical hit hops higher; a unit already rising
  // fast hops no more.
  f.player().musou_active = 1;
  f.player().musou_gauge = 12;
  f.unit(0).crit = 100;
  // Low enough for one more hop: the critical hit adds 6 and gives 18. At 18 the next critical hit
  // adds nothing.
  f.unit(m).vy = 12;
  被打(f.g, m, 0, 10);
  EXPECT_EQ(f.player().musou_gauge, 12);
  EXPECT_EQ(f.unit(m).vy, 18);
  被打(f.g, m, 0, 10);
  EXPECT_EQ(f.unit(m).vy, 18);
}

TEST(HeroBlow, TheFlashSettingOffGivesAZeroFlashAndNoCopy) {
  BlowFixture f;
  f.g.settings.受击变红 = false;
  const auto m = f.monster(550);
  被打(f.g, m, 0, 10);
  // With the setting off the status is still added, with 0 frames. That differs from kAbsent,
  // which stands for no such status.
  EXPECT_EQ(frames_of(f.unit(m), "变红"), 0);
  EXPECT_FALSE(f.g.assets.红皮.contains("小猴"));
}

// Each refusal is checked by its result and then by comparing life and status counts with a
// snapshot, so a blow that returned false but left a stagger behind would fail.
TEST(HeroBlow, RefusedBlowsChangeNothing) {
  BlowFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  const auto m = f.monster(550);
  const auto other = f.monster(560);
  add_status(f.unit(m), "无敌", 10);
  // A copy, not a reference; otherwise the comparison below would hold the list against itself.
  const auto before = f.b().单位;
  EXPECT_FALSE(被打(f.g, m, 0, 100)) << "an invulnerable target";
  EXPECT_FALSE(被打(f.g, 0, other, 100)) << "a monster is no hero's attacker";
  EXPECT_FALSE(被打(f.g, 99, 0, 100)) << "a target past the end";
  EXPECT_FALSE(被打(f.g, m, -1, 100)) << "no attacker";
  EXPECT_FALSE(被打(f.g, 0, 0, 100)) << "a hero never strikes itself";
  EXPECT_EQ(f.b().单位.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(f.unit(i).hp, before[i].hp);
    EXPECT_EQ(f.unit(i).statuses.size(), before[i].statuses.size());
  }
  // A blow of one hero on the other only makes the sound: heroes hit monsters, not each other.
  EXPECT_FALSE(被打(f.g, 1, 0, 100));
  EXPECT_EQ(f.unit(1).hp, before[1].hp);
  EXPECT_TRUE(f.numbers().empty());
  EXPECT_EQ(f.player(0).musou_gauge, 0);
}

// Reflection costs the attacker the whole blow, while the 紫 number shows a third of it: a blow of
// 60 takes 500 down to 440 and displays 20. A blow of 100 on 50 life stops at 1. Life steal rounds
// down, so 150 // 15 gives 10 and 14 // 15 gives 0, which displays nothing.
TEST(HeroBlow, ReflectionShieldsLifeStealAndLightning) {
  struct Case {
    const char* what;
    std::vector<const char*> attacker, target;
    const char* weapon;
    std::int64_t attacker_hp;
    std::int64_t blow;
    std::int64_t attacker_after;
    std::vector<std::pair<std::string, std::string>> numbers;
  };
  const std::vector<Case> cases = {
      {"reflected damage stops at 1 life",
       {"秦广反伤"},
       {},
       "",
       50,
       100,
       1,
       {{"100", "红"}, {"33", "紫"}}},
      {"a petrified target reflects", {}, {"石化"}, "", 500, 60, 440, {{"60", "红"}, {"20", "紫"}}},
      {"a spiked proxy reflects", {}, {"土魔刺二"}, "", 500, 60, 440, {{"60", "红"}, {"20", "紫"}}},
      {"嗜血火眼 steals a fifteenth",
       {"嗜血火眼"},
       {},
       "",
       100,
       150,
       110,
       {{"150", "红"}, {"10", "绿"}}},
      {"the ghost king's sword and 阳变 add up",
       {"阳变"},
       {},
       "鬼王剑",
       100,
       600,
       162,
       {{"600", "红"}, {"62", "绿"}}},
      {"a small blow steals nothing and shows no number",
       {"嗜血火眼"},
       {},
       "",
       100,
       14,
       100,
       {{"14", "红"}}},
  };
  for (const auto& c : cases) {
    BlowFixture f;
    const auto m = f.monster(550);
    f.unit(0).hp = c.attacker_hp;
    for (const char* s : c.attacker) add_status(f.unit(0), s, 10);
    for (const char* s : c.target) add_status(f.unit(m), s, 10);
    f.record().equipment[data::kPosWeapon].item_name = c.weapon;
    被打(f.g, m, 0, c.blow);
    EXPECT_EQ(f.unit(0).hp, c.attacker_after) << c.what;
    // Compares the full list in order, so the damage number must come first and no extra number
    // may appear.
    EXPECT_EQ(f.numbers(), c.numbers) << c.what;
  }

  BlowFixture f;
  const auto m = f.monster(550);
  add_status(f.unit(m), "金盾", 10);
  add_status(f.unit(0), "阳变", 0);  // present but out of time: no steal
  add_status(f.unit(0), "阴变", 40);
  被打(f.g, m, 0, 120);
  EXPECT_EQ(frames_of(f.unit(0), "顿"), 90) << "striking the golden shield stuns the hero";
  EXPECT_EQ(f.unit(0).hp, f.unit(0).max_hp);
  // This status is the bolt's cooldown. No frame passes before the second blow, so it is still
  // running and that blow adds no second bolt.
  EXPECT_EQ(frames_of(f.unit(0), "阴电"), 50);
  ASSERT_EQ(f.b().ufo.size(), 1u);
  const Effect& bolt = f.b().ufo[0];
  EXPECT_EQ(bolt.kind, "特落雷");
  EXPECT_EQ(bolt.x, 550);
  EXPECT_EQ(bolt.owner, 0);
  EXPECT_EQ(bolt.life, 30);
  被打(f.g, m, 0, 120);
  EXPECT_EQ(f.b().ufo.size(), 1u) << "one bolt per 50 frames";
}

// The heal is capped but its number is not: 900 + 150 stops at 1000 while 150 is displayed.
TEST(HeroBlow, ALotusHealsInsteadAndTheHammerSometimesStunsLong) {
  BlowFixture f;
  const auto m = f.monster(550, 1000);
  f.unit(m).hp = 900;
  add_status(f.unit(m), "莲花护体", 10);
  被打(f.g, m, 0, 150);
  EXPECT_EQ(f.unit(m).hp, 1000) << "healed up to its maximum";
  EXPECT_EQ(f.numbers().front().first, "150");

  f.record().equipment[data::kPosWeapon].item_name = "九齿钉耙";
  int long_stuns = 0;
  // The long stun is random, so it is counted over many blows. One in 20 gives about 20 in 400,
  // and the limits of 5 and 50 leave wide room for chance.
  for (int i = 0; i < 400; ++i) {
    const auto k = f.monster(550);
    被打(f.g, k, 0, 1);
    // A long stun shows as a second 顿 beside the ordinary stagger. A fresh monster for each blow
    // keeps earlier staggers out of the count.
    long_stuns += count_statuses(f.unit(k), "顿") == 2 ? 1 : 0;
    EXPECT_LE(count_statuses(f.unit(k), "顿"), 2);
    remove_unit(f.g, k);
  }
  EXPECT_GT(long_stuns, 5);
  EXPECT_LT(long_stuns, 50) << "about one blow in 20";
}

TEST(HeroBlow, AKillRemovesTheUnitAndLeavesACorpse) {
  BlowFixture f;
  // Life equal to the blow: reaching exactly 0 already counts as a kill.
  const auto m = f.monster(550, 50);
  f.unit(m).facing = 1;
  EXPECT_TRUE(被打(f.g, m, 0, 50));
  EXPECT_EQ(f.b().单位.size(), 1u);
  ASSERT_EQ(f.b().st.size(), 1u);
  EXPECT_EQ(f.b().st[0].name, "小猴");
  EXPECT_EQ(f.b().st[0].x, 550);
  EXPECT_EQ(f.b().st[0].facing, 1);
  EXPECT_EQ(f.player().musou_gauge, 1) << "a killing blow fills the gauge too";
}

// A proxy's side is the negated player number, so -2 belongs to the hero at index 1. A blow on the
// proxy is taken from that hero's life, and the proxy then copies the result.
TEST(HeroBlow, AnArenaProxyPassesTheBlowOnUnlessTheWaterShieldTakesIt) {
  BlowFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  // Player 2's proxy.
  const auto proxy = f.monster(600, 300, "空");
  f.unit(proxy).side = -2;
  被打(f.g, proxy, 0, 100);
  EXPECT_EQ(f.unit(1).hp, f.unit(1).max_hp - 100);
  EXPECT_EQ(f.unit(proxy).hp, f.unit(1).hp) << "the proxy takes its hero's life back";

  const std::int64_t hero_hp = f.unit(1).hp;
  add_status(f.unit(1), "水盾", 400);
  被打(f.g, proxy, 0, 100);
  // The shield is on the hero, yet the blow strikes the proxy, so the proxy's loss has to be
  // undone or the two would no longer match.
  EXPECT_EQ(f.unit(proxy).hp, hero_hp) << "the proxy gets the damage back";
  EXPECT_EQ(f.unit(1).hp, hero_hp);
  // Here the spent shield remains with 0 frames, whereas a monster's blow on a hero removes it at
  // once.
  EXPECT_EQ(frames_of(f.unit(1), "水盾"), 0) << "the shield ends";

  // A hero never strikes its own proxy.
  const auto own = f.monster(600, 300, "空");
  f.unit(own).side = -1;
  被打(f.g, own, 0, 100);
  EXPECT_EQ(f.unit(own).hp, 300);
}

// --- 怪打: what a monster's blow does to a hero ---------------------------------------------

struct MonsterBlowCase {
  const char* what;
  std::vector<const char*> statuses;  // on the hero
  std::int64_t curse;
  bool nightmare;
  std::int64_t defense;
  std::int64_t blow;
  std::int64_t taken;
};

// Curse and nightmare multiply, 沙邪 divides, the defence is subtracted, then 减伤 and 同心 reduce what
// is left, each step rounded down. The last row runs 200, 400, 800, 160, 156, 78, 52. Subtracting
// the defence earlier would change most of these results.
TEST(MonsterBlow, DefenceCursesAndShieldsInOrderNeverBelowOne) {
  const std::vector<MonsterBlowCase> cases = {
      {"plain", {}, 0, false, 10, 50, 40},
      {"a blow of 50 on defence 80 deals 1", {}, 0, false, 80, 50, 1},
      {"nightmare doubles", {}, 0, true, 10, 50, 90},
      {"the curse multiplies first", {}, 3, false, 10, 50, 140},
      {"沙邪 divides by five", {"沙邪"}, 0, false, 10, 103, 10},
      {"土魔刺二 counts the defence twice", {"土魔刺二"}, 0, false, 10, 50, 30},
      {"减伤 halves after the defence", {"减伤"}, 0, false, 10, 51, 20},
      {"同心 takes two thirds", {"同心"}, 0, false, 10, 51, 27},
      {"all at once", {"沙邪", "减伤", "同心"}, 2, true, 4, 200, 52},
  };
  for (const auto& c : cases) {
    BlowFixture f;
    const auto m = f.monster(550);
    f.g.session.噩梦模式 = c.nightmare;
    Unit& h = f.unit(0);
    h.defense = c.defense;
    for (const char* s : c.statuses) add_status(h, s, 10);
    if (c.curse) add_status(h, "黑衣诅咒", 0, {c.curse});
    const std::int64_t before = h.hp;
    EXPECT_FALSE(怪打(f.g, 0, m, c.blow)) << c.what;
    EXPECT_EQ(before - f.unit(0).hp, c.taken) << c.what;
    // The last number is read because other numbers may come before the hero's own damage.
    EXPECT_EQ(f.numbers().back(), std::make_pair(std::to_string(c.taken), std::string("紫")))
        << c.what;
  }
}

TEST(MonsterBlow, TheHeroIsKnockedStaggeredAndMadeInvulnerableAndTheMonsterPauses) {
  BlowFixture f;
  const auto m = f.monster(550);
  f.unit(m).facing = 0;
  // Puts the hero in the middle of a flip, so the reset to 0 below is visible.
  f.player().flip_frame = 12;
  怪打(f.g, 0, m, 50);
  const Unit& h = f.unit(0);
  EXPECT_EQ(h.vx, -4) << "pushed the way the attacker faces";
  EXPECT_EQ(h.vy, 3);
  EXPECT_EQ(frames_of(h, "顿"), kHeroHitFrames);
  EXPECT_EQ(frames_of(h, "无敌"), kHeroHitFrames);
  EXPECT_EQ(frames_of(h, "受击"), 10);
  EXPECT_EQ(frames_of(h, "受击特效"), 16);
  EXPECT_EQ(frames_of(h, "变红"), 10);
  EXPECT_TRUE(f.g.assets.红皮.contains("孙悟空"));
  EXPECT_TRUE(f.g.assets.红皮.contains("孙悟空：白装")) << "the plain armour's copy";
  EXPECT_EQ(f.player().flip_frame, 0);
  EXPECT_EQ(frames_of(f.unit(m), "顿"), 30);

  // Invulnerable now: the next blow is refused and changes nothing.
  const std::int64_t hp = f.unit(0).hp;
  怪打(f.g, 0, m, 50);
  EXPECT_EQ(f.unit(0).hp, hp);
  // The refused blow must not touch the attacker either: its pause from the first blow is still
  // the only one.
  EXPECT_EQ(count_statuses(f.unit(m), "顿"), 1);

  // A monster already stunned takes no second pause; super armour neither pushes nor lifts.
  f.unit(0).statuses.clear();
  add_status(f.unit(0), "霸体", 100);
  // The first blow left a push of -4 and a lift of 3; both are cleared so that any new movement
  // would show.
  f.unit(0).vx = 0;
  f.unit(0).vy = 0;
  怪打(f.g, 0, m, 50);
  EXPECT_EQ(f.unit(0).vx, 0);
  EXPECT_EQ(f.unit(0).vy, 0);
  EXPECT_EQ(frames_of(f.unit(0), "顿"), kAbsent);
  EXPECT_EQ(count_statuses(f.unit(m), "顿"), 1);
  EXPECT_FALSE(怪打(f.g, m, 0, 50)) << "a monster takes no monster blows";
}

TEST(MonsterBlow, TheWaterShieldTakesTheWholeBlow) {
  BlowFixture f;
  const auto m = f.monster(550);
  add_status(f.unit(0), "水盾", 400);
  const std::int64_t hp = f.unit(0).hp;
  怪打(f.g, 0, m, 500);
  EXPECT_EQ(f.unit(0).hp, hp);
  EXPECT_EQ(frames_of(f.unit(0), "水盾"), kAbsent) << "it ends";
  EXPECT_EQ(frames_of(f.unit(0), "顿"), kAbsent) << "no stagger";
  EXPECT_EQ(frames_of(f.unit(0), "无敌"), kAbsent);
  EXPECT_EQ(frames_of(f.unit(m), "顿"), kAbsent) << "the attacker does not pause";
  EXPECT_TRUE(f.numbers().empty());
  // The shielded blow granted no 无敌, so this one can land straight away.
  怪打(f.g, 0, m, 500);
  EXPECT_LT(f.unit(0).hp, hp) << "one blow only";
}

// The spikes return twice the blow, 2 * 40 = 80, which would kill a monster of 70 life but stops
// at 1. The hero takes 40 - 2 * 5 = 30, and that number comes after the spikes' 80.
TEST(MonsterBlow, SpikesHurtTheAttackerButNeverKillIt) {
  BlowFixture f;
  const auto m = f.monster(550, 70);
  add_status(f.unit(0), "土魔刺二", 100);
  f.unit(0).defense = 5;
  怪打(f.g, 0, m, 40);
  EXPECT_EQ(f.unit(m).hp, 1);
  EXPECT_EQ(f.numbers().front(), std::make_pair(std::string("80"), std::string("红")));
  EXPECT_EQ(f.numbers().back(), std::make_pair(std::string("30"), std::string("紫")));
}

// All four revival items are worn at once. Each fall uses one and leaves its marker, which bars
// that revival for the rest of the battle, so the fifth fall finds none left.
TEST(MonsterBlow, RevivalsComeInTheirOrderOncePerBattleThenTheHeroFalls) {
  BlowFixture f;
  const auto m = f.monster(550);
  auto& eq = f.record().equipment;
  eq[data::kPosWings].item_name = "山河社稷图";
  eq[data::kPosAccessory].item_name = "苍生挂饰";
  eq[data::kPosTreasure].item_name = "太极八卦";
  eq[data::kPosPet].item_name = "朱雀将军";
  add_effect(f.g, 300, 500, "特魔法波", 1, 0, 100, 4);
  // The three effects differ in owner: the hero, the monster and none (-1). This tells apart which
  // of them a final fall ends.
  add_effect(f.g, 300, 500, "飞虾", 1, m, 100, 4);
  add_effect(f.g, 300, 500, "龟波", 1, -1, 100, 4);
  const Unit& h = f.unit(0);
  const auto fell = [&](std::int64_t blow) {
    // A hit hero is invulnerable for a while and the next blow would be refused, so the protection
    // is taken off before each fall.
    remove_statuses(f.unit(0), "无敌");
    怪打(f.g, 0, m, blow);
  };
  struct Step {
    const char* marker;
    std::int64_t hp;
    const char* extra;
  };
  const std::int64_t max_hp = h.max_hp, max_mp = h.max_mp;
  // Nearly empty, so that the half mana given by the last revival can be seen.
  f.unit(0).mp = 3;
  const std::vector<Step> steps = {
      {"不得生叁", max_hp, "涅槃"},
      {"不得生肆", max_hp, nullptr},
      {"不得生贰", max_hp, "太极"},
      {"不得生", max_hp / 2, nullptr},
  };
  for (const auto& s : steps) {
    // Cleared before each fall, so the 5 checked below comes from this revival and not from an
    // earlier one.
    f.b().地震 = 0;
    fell(100000);
    EXPECT_TRUE(has_status(h, s.marker)) << s.marker;
    EXPECT_EQ(h.hp, s.hp) << s.marker;
    EXPECT_EQ(f.b().地震, 5) << s.marker;
    if (s.extra) {
      EXPECT_TRUE(has_status(h, s.extra)) << s.marker;
    }
    // The picture revives before the charm, which stays for a later fall.
    if (std::string_view(s.marker) == "不得生肆") {
      EXPECT_EQ(eq[data::kPosAccessory].item_name, "苍生挂饰");
    }
  }
  EXPECT_TRUE(eq[data::kPosAccessory].empty()) << "the charm breaks";
  EXPECT_EQ(h.mp, max_mp / 2);
  // Revivals leave running effects alone; only the final fall ends them.
  for (const auto& e : f.b().ufo) EXPECT_GT(e.life, 0);

  fell(100000);
  EXPECT_EQ(h.hp, 0);
  EXPECT_EQ(frames_of(h, "死死死"), kFallenFrames);
  ASSERT_GE(h.statuses.size(), 2u);
  // Checked by place as well as by name: the long stagger is added just before the last status.
  EXPECT_EQ(h.statuses[h.statuses.size() - 2].name, "顿");
  EXPECT_EQ(h.statuses[h.statuses.size() - 2].frames, kFallenFrames);
  EXPECT_EQ(f.b().ufo[0].life, 0) << "the hero's own effects end";
  EXPECT_EQ(f.b().ufo[1].life, 0) << "and so does every effect with an owner unit";
  // An effect without an owner outlives the hero and keeps its full life.
  EXPECT_EQ(f.b().ufo[2].life, 100);

  // The frame removes the fallen hero and leaves the tombstone.
  f.frames(1);
  EXPECT_TRUE(f.b().单位.empty() || !f.b().单位.front().hero());
  bool tomb = false;
  for (const auto& e : f.b().ufo) tomb = tomb || e.kind == "墓碑";
  EXPECT_TRUE(tomb);
}

TEST(MonsterBlow, ThePictureRevivesFirstAndTheCharmStaysForALaterFall) {
  BlowFixture f;
  const auto m = f.monster(550);
  auto& eq = f.record().equipment;
  eq[data::kPosWings].item_name = "山河社稷图";
  eq[data::kPosAccessory].item_name = "苍生挂饰";
  // At 1 life the blow is sure to bring the hero down, whatever the defence.
  f.unit(0).hp = 1;
  怪打(f.g, 0, m, 1000);
  EXPECT_EQ(f.unit(0).hp, f.unit(0).max_hp);
  EXPECT_TRUE(has_status(f.unit(0), "不得生肆"));
  EXPECT_FALSE(has_status(f.unit(0), "不得生"));
  EXPECT_EQ(eq[data::kPosAccessory].item_name, "苍生挂饰");
  EXPECT_EQ(frames_of(f.unit(0), "重生"), 60);
}

TEST(MonsterBlow, TheLotusHealsWhatABlowWouldTake) {
  BlowFixture f;
  const auto m = f.monster(550);
  f.unit(0).hp = 100;
  add_status(f.unit(0), "莲花护体", 100);
  怪打(f.g, 0, m, 60);
  // The heal is the reduced damage, not the raw blow: 60 restores 50, shown in 绿 instead of 紫.
  EXPECT_EQ(f.unit(0).hp, 150);
  EXPECT_EQ(f.numbers().back(), std::make_pair(std::string("50"), std::string("绿")));
}

}  // namespace
}  // namespace vk
