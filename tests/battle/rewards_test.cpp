// What a kill pays: experience and levels, soul orbs, loot by each monster's rule and the mode,
// food, and the pickup of what lies on the ground.
#include "battle/rewards.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "battle/arith.h"
#include "battle/blow_fixture.h"
#include "battle/damage.h"
#include "battle/units.h"
#include "data/hero_tables.h"
#include "data/item_catalogue.h"
#include "data/item_types.h"
#include "progression/hero_stats.h"
#include "progression/items.h"
#include "shell/hud.h"
#include "support/test_game.h"

namespace vk {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Heroes standing still on the floor of "花果山" and monsters put down by hand; nothing is
// loaded, so kills and pickups run as plain calls.
struct Field {
  // Members are initialised in declaration order, so t must stay above g, which is a reference
  // into it.
  test::TestGame t;
  Game& g = t.g;
  explicit Field(std::vector<std::string> heroes = {"孙悟空"}, std::int64_t level = 1,
                 std::uint64_t seed = 1)
      : t(seed) {
    // The records must exist before fielded() runs, because it makes one unit for each of them.
    g.session.去 = "花果山";
    g.session.大关 = 0;
    for (const auto& h : heroes) g.session.玩家.push_back(new_hero(h, level));
    fielded();
  }
  // Hero units made again from the records, at their places.
  void fielded() {
    // Clearing drops monsters as well as heroes, and rebuilding puts player p's hero at index p,
    // which is why tests can pass 0 or 1 as the killer. References from unit() taken before this
    // call are dead after it, and changes made to a unit directly are lost.
    auto& units = g.battle.单位;
    units.clear();
    for (std::size_t p = 0; p < g.session.玩家.size(); ++p) {
      units.push_back(升级(g, static_cast<int>(p)));
      units.back().height = 200;
      units.back().x = 500 + 100.0 * static_cast<double>(p);
    }
  }
  // Appends the monster behind the heroes and returns its index. That index holds only until a
  // unit before it is removed, and the append may move the units, so take references from unit()
  // afterwards.
  std::int64_t monster(std::string_view name, double x = 550, double height = 200) {
    Unit m;
    m.name = std::string(name);
    m.side = 0;
    m.height = height;
    m.x = x;
    g.battle.单位.push_back(std::move(m));
    return static_cast<std::int64_t>(g.battle.单位.size()) - 1;
  }
  // Goes straight to kill_unit, with no blow or damage involved. The monster is given no life here
  // because the payout does not depend on it.
  void kill(std::string_view name, std::int64_t killer = 0) { kill_unit(g, monster(name), killer); }
  // Forgets loot, orbs and corpses so that the next kill can be judged alone. Records keep their
  // experience, levels and bags.
  void clear_lists() {
    g.battle.dlw.clear();
    g.battle.jyq.clear();
    g.battle.st.clear();
  }
  HeroRecord& record(std::size_t p = 0) { return g.session.玩家.at(p); }
  Unit& unit(std::size_t i) { return g.battle.单位.at(i); }
};

// Changes the flags alone. Units already on the field keep their stats until fielded() or a level
// gained makes them anew.
void set_modes(Game& g, bool hard, bool no_damage, bool nightmare, bool speed_run) {
  g.session.极难模式 = hard;
  g.session.无伤模式 = no_damage;
  g.session.噩梦模式 = nightmare;
  g.session.速通模式 = speed_run;
}

// Fills in name and type and leaves the other fields at their defaults, so a test sets the stats
// it needs by hand.
Item named(std::string_view name, std::int64_t slot = data::kTypeProp) {
  Item it;
  it.item_name = std::string(name);
  it.slot = slot;
  return it;
}

// --- A kill's payout --------------------------------------------------------------------------

struct ModeCase {
  const char* what;
  bool hard, no_damage, nightmare, speed_run, lucky;
  std::int64_t exp;          // experience the kill pays
  std::int64_t level, left;  // where a level-1 孙悟空 ends
  std::int64_t rolls;        // item drops of the bat statue, which always drops one a roll
  // How many orbs each of the n shares is paid in; every one of them carries the full share, so 5
  // here multiplies the souls by five.
  std::int64_t orbs_per_share;
};

TEST(KillRewards, PayoutsOfOneKillByMode) {
  // "蝙蝠石像" is worth 250 and always drops one of its four heirlooms.
  const std::set<std::string> heirlooms = {"家传宝剑", "家传手镯", "家传利剑", "家传衣裳"};
  // The leftovers follow from level steps of 32, 96, 192, 320, 480, 672, 896 and 1152. For
  // nightmare, 2500 pays the first six (1792) and leaves 708 at level 7; 5000 pays all eight
  // (3840) and leaves 1160 at level 9. The combined rows pin down which rule wins when two modes
  // are on, and that 好运来 doubles whatever count results.
  const ModeCase cases[] = {
      {"normal", false, false, false, false, false, 250, 3, 122, 1, 1},
      {"hard: eight rolls", true, false, false, false, false, 250, 3, 122, 8, 1},
      {"no damage: x2, twelve rolls, five orbs a share", false, true, false, false, false, 500, 4,
       180, 12, 5},
      {"nightmare: x10", false, false, true, false, false, 2500, 7, 708, 12, 5},
      {"no damage and nightmare: x20", false, true, true, false, false, 5000, 9, 1160, 12, 5},
      {"speed run: 35 rolls", false, false, false, true, false, 250, 3, 122, 35, 1},
      {"好运来 doubles the rolls", false, false, false, false, true, 250, 3, 122, 2, 1},
      {"speed run with 好运来: 70", false, false, false, true, true, 250, 3, 122, 70, 1},
      {"hard and no damage: the later rule holds", true, true, false, false, false, 500, 4, 180, 12,
       5},
      {"hard and speed run: 35", true, false, false, true, false, 250, 3, 122, 35, 1},
  };
  for (const auto& c : cases) {
    Field f;
    set_modes(f.g, c.hard, c.no_damage, c.nightmare, c.speed_run);
    if (c.lucky) f.record().equipment[data::kPosAccessory] = named("好运来", data::kTypeAccessory);
    // The constructor fielded the hero before the modes and the accessory were set, so it is made
    // again here. Life and mana are lowered after that, since rebuilding would undo it; the low
    // values make the refill on levelling visible.
    f.fielded();
    f.unit(0).hp = 1;
    f.unit(0).mp = 0;
    // Asked before the kill, so a wrong multiplier shows up here apart from any fault in the
    // levelling.
    EXPECT_EQ(kill_experience(f.g, "蝙蝠石像"), c.exp) << c.what;
    f.kill("蝙蝠石像");

    EXPECT_EQ(f.g.battle.单位.size(), 1u) << c.what << ": the monster is gone";
    ASSERT_EQ(f.g.battle.st.size(), 1u) << c.what << ": it left a corpse";
    const HeroRecord& r = f.record();
    EXPECT_EQ(r.level, c.level) << c.what;
    EXPECT_EQ(r.exp, c.left) << c.what;
    EXPECT_EQ(r.souls, 0) << c.what << ": souls come only with the orbs";
    // The unit took the stats of the level reached and was refilled.
    const HeroStats s = derive_stats(r, c.no_damage);
    const Unit& u = f.unit(0);
    EXPECT_EQ(u.max_hp, s.hp) << c.what;
    EXPECT_EQ(u.hp, u.max_hp) << c.what;
    EXPECT_EQ(u.mp, u.max_mp) << c.what;
    EXPECT_EQ(u.attack, s.attack) << c.what;
    EXPECT_EQ(u.defense, s.defense) << c.what;

    // n orbs (5n in the harsh modes), each carrying experience // n.
    const auto& orbs = f.g.battle.jyq;
    // The remainder must be 0 before n can be derived from the orb count. In the nightmare case 35
    // orbs mean n = 7, and each carries 2500 / 7 = 357, rounded down.
    ASSERT_EQ(orbs.size() % static_cast<std::size_t>(c.orbs_per_share), 0u) << c.what;
    const auto n = static_cast<std::int64_t>(orbs.size()) / c.orbs_per_share;
    EXPECT_GE(n, 3) << c.what;
    EXPECT_LE(n, 10) << c.what;
    for (const auto& o : orbs) {
      EXPECT_EQ(o.souls, c.exp / n) << c.what;
      EXPECT_EQ(o.player, 0) << c.what;
      EXPECT_GE(o.delay, 30) << c.what;
      EXPECT_LE(o.delay, 60) << c.what;
    }

    const auto& loot = f.g.battle.dlw;
    EXPECT_EQ(static_cast<std::int64_t>(loot.size()), c.rolls) << c.what;
    for (const auto& d : loot) {
      EXPECT_FALSE(d.food) << c.what;
      EXPECT_TRUE(heirlooms.contains(d.item.item_name)) << c.what << ": " << d.item.item_name;
      EXPECT_EQ(d.item.world, 0) << c.what;
      EXPECT_EQ(d.pickup_delay, 30) << c.what;
      // The monster stood at height 200 and x 550. Item drops start 90 above it and are scattered
      // by up to 10 either way on both axes, hence 280 to 300 and 540 to 560.
      EXPECT_GE(d.height, 280) << c.what;
      EXPECT_LE(d.height, 300) << c.what;
      EXPECT_GE(d.x, 540) << c.what;
      EXPECT_LE(d.x, 560) << c.what;
    }
  }
}

TEST(KillRewards, TheFirstKillTakesALevelOneMonkeyKingToLevelThree) {
  Field f;
  f.kill("蝙蝠石像");
  EXPECT_EQ(f.record().level, 3);
  EXPECT_EQ(f.record().exp, 122);
  // Level 3: life 50 x 3, attack 9 x 3, mana 18 x 3, defence 3.
  const Unit& u = f.unit(0);
  EXPECT_EQ(u.max_hp, 150);
  EXPECT_EQ(u.attack, 27);
  EXPECT_EQ(u.max_mp, 54);
  EXPECT_EQ(u.defense, 3);
}

TEST(KillRewards, AMonsterWorthNothingPaysOneSoulAnOrbAndOrbsFewerThanTheShare) {
  Field f;
  f.kill("死亡之墓");
  EXPECT_EQ(f.record().exp, 0);
  EXPECT_EQ(f.record().level, 1);
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(f.g.battle.jyq.empty());
  for (const auto& o : f.g.battle.jyq) EXPECT_EQ(o.souls, 1);
  // Worth 5: an orb carries 5 // n, but never less than 1.
  f.clear_lists();
  f.kill("小猴");
  // Normal mode pays one orb a share, so the orb count is n itself. With n from 3 to 10, 5 / n is
  // 1 up to five orbs and 0 beyond, where the minimum of 1 takes over.
  const auto n = static_cast<std::int64_t>(f.g.battle.jyq.size());
  for (const auto& o : f.g.battle.jyq) EXPECT_EQ(o.souls, std::max<std::int64_t>(1, 5 / n));
}

TEST(KillRewards, OrdinaryMonstersLeaveFoodOneKillInFifteenWhateverTheMode) {
  Field f({"孙悟空"}, 1, 7);
  set_modes(f.g, true, false, false, true);  // 35 rolls would apply to a loot rule
  std::map<std::string, int> foods;
  const int kills = 1500;
  for (int k = 0; k < kills; ++k) {
    // Emptied before each kill so that the size check sees this kill's drops and nothing left from
    // the last one.
    f.clear_lists();
    f.kill("妖猴");
    ASSERT_LE(f.g.battle.dlw.size(), 1u) << "one food roll a kill";
    for (const auto& d : f.g.battle.dlw) {
      EXPECT_TRUE(d.food);
      EXPECT_EQ(d.height, 290) << "90 above the monster, not scattered";
      EXPECT_EQ(d.x, 550);
      ++foods[d.item.item_name];
    }
  }
  int total = 0;
  for (const auto& [name, count] : foods) {
    EXPECT_TRUE(name == "胡萝卜" || name == "桃子" || name == "蓝瓶") << name;
    total += count;
  }
  EXPECT_EQ(foods.size(), 3u) << "all three kinds appear";
  // The expected count is 1500 / 15 = 100 with a standard deviation of about 10, so the bounds lie
  // some four deviations out. The fixed seed makes the result repeat exactly; a change in how many
  // random numbers a kill draws will shift it.
  EXPECT_GT(total, 60) << "about 100 in 1500";
  EXPECT_LT(total, 140);
}

TEST(KillRewards, OnlyTheKillersPlayerGainsAndProxiesAndTheDollPayNothing) {
  Field f({"孙悟空", "唐三藏"});
  // The killer is a unit index: 1 is the second hero, because the monster is appended behind both.
  // Its 300 experience goes to that player undivided.
  f.kill("狮驼王", 1);
  EXPECT_EQ(f.record(0).exp, 0);
  EXPECT_EQ(f.record(1).level, 3) << "300 experience: 32 + 96 spent";
  EXPECT_EQ(f.record(1).exp, 172);
  ASSERT_FALSE(f.g.battle.jyq.empty());
  for (const auto& o : f.g.battle.jyq) EXPECT_EQ(o.player, 1);
  EXPECT_EQ(f.g.battle.dlw.size(), 1u);

  // An arena proxy stands in for a hero, and the sand monk's doll is the hero's own making.
  f.clear_lists();
  // The proxy is marked by its side, -2, and the doll is recognised by name. Both must leave the
  // field like other units while skipping experience, orbs and loot.
  const auto proxy = f.monster("空");
  f.unit(static_cast<std::size_t>(proxy)).side = -2;
  kill_unit(f.g, proxy, 0);
  f.kill("毒娃娃");
  EXPECT_EQ(f.g.battle.单位.size(), 2u) << "both are removed";
  EXPECT_TRUE(f.g.battle.jyq.empty());
  EXPECT_TRUE(f.g.battle.dlw.empty());
  EXPECT_EQ(f.record(0).exp, 0);
}

// A pet is stored as an item whose stat fields mean something else: bonus_crit is its level and
// bonus_hp its experience. Code that sums equipment stats has to leave these two out, which the
// last check guards.
TEST(KillRewards, AnEquippedPetGainsTwiceTheExperienceAndLevelsOnTheHeroCurve) {
  Field f;
  Item pet = make_pet("火丸", 0, "阿福");
  f.record().equipment[data::kPosPet] = pet;
  set_modes(f.g, false, true, false, false);  // 500 to the hero, 1000 to the pet
  f.kill("蝙蝠石像");
  const Item& p = f.record().equipment[data::kPosPet];
  // 1000: level 1 -> 2 (32), 2 -> 3 (96), 3 -> 4 (192), 4 -> 5 (320), 360 left (5 needs 480).
  EXPECT_EQ(p.bonus_crit, 5) << "the pet's level";
  EXPECT_EQ(p.bonus_hp, 360) << "the pet's experience";
  EXPECT_EQ(p.pet_given_name, "阿福");
  EXPECT_EQ(derive_stats(f.record(), false).crit, 0) << "a pet's level is no critical chance";
}

// Pushes each sum and product of the payout and of the stats towards the top of 64 bits. Signed
// overflow is undefined in C++, so results must be held at a limit before they wrap.
TEST(KillRewards, HugeRewardsHoldAtTheTopOfTheRangeInsteadOfTurningNegative) {
  Field f({"孙悟空"}, data::kPeachLevelCap);
  // Set so that the hero counts as entitled to the higher level cap it starts on; the kill then
  // has no level left to give.
  f.g.battle.peach_cap = true;
  set_modes(f.g, false, true, true, false);
  HeroRecord& r = f.record();
  // Crafted items as large as a save may hold.
  r.equipment[data::kPosArmour] = named("斗战", data::kTypeArmour);
  r.equipment[data::kPosArmour].bonus_hp = kMax - 10;
  r.equipment[data::kPosWeapon] = named("祁水", data::kTypeWeapon);
  r.equipment[data::kPosWeapon].bonus_hp = kMax - 10;
  r.equipment[data::kPosWeapon].bonus_mp = kMax;
  // A pet read back far past every level, with its experience at the top.
  r.equipment[data::kPosPet] = make_pet("龙仔", 2, "小青");
  r.equipment[data::kPosPet].bonus_hp = kMax - 5;
  r.equipment[data::kPosPet].bonus_crit = 100'000'000;
  r.exp = kMax - 5;
  // Fielding runs the stat calculation on these extreme records once before the kill does.
  f.fielded();
  // No damage doubles and nightmare multiplies by ten, together 20. The LL suffix makes the
  // product 64 bits wide; about 70.6 billion would not fit in 32.
  EXPECT_EQ(kill_experience(f.g, "通天教主"), 3528403203LL * 20);
  f.kill("通天教主");
  EXPECT_EQ(r.level, data::kPeachLevelCap);
  EXPECT_GE(r.exp, 0);
  // At the cap the experience may fill up but never reaches the next level's cost, otherwise the
  // hero would stand ready for a level that does not exist.
  EXPECT_LT(r.exp, 需经(data::kPeachLevelCap));
  EXPECT_GT(r.equipment[data::kPosPet].bonus_crit, 100'000'000) << "the pet climbed";
  EXPECT_GE(r.equipment[data::kPosPet].bonus_hp, 0);
  // Fills the remaining stat-bearing places so that, with the weapon, six pieces each bring the
  // maximum of mana. Places already taken keep their item and just have the field raised.
  for (const int pos : {data::kPosArmour, data::kPosAccessory, data::kPosTreasure, data::kPosWings,
                        data::kPosFashion}) {
    if (r.equipment[pos].empty()) r.equipment[pos] = named("真的滑稽", data::kTypeWings);
    r.equipment[pos].bonus_mp = kMax;
  }
  const HeroStats s = derive_stats(r, true);
  EXPECT_EQ(s.hp, 1) << "no-damage life";
  // Held at the stat ceiling, a quadrillion, so that a skill's multiple of a stat stays in range.
  constexpr std::int64_t kStatCeiling = 1'000'000'000'000'000;
  EXPECT_EQ(s.mp, kStatCeiling) << "six tenths of the top, doubled, held at the ceiling";
  EXPECT_EQ(derive_stats(r, false).hp, kStatCeiling);
  EXPECT_GT(f.unit(0).max_mp, 0);
  // The two helpers clamp towards the sign of the true result: half the maximum times 3 is about
  // 1.5 times the maximum and stops at it, and the negative counterpart stops at the minimum.
  EXPECT_EQ(sat_add(kMax - 1, 5), kMax);
  EXPECT_EQ(sat_mul(kMax / 2, 3), kMax);
  EXPECT_EQ(sat_mul(-(kMax / 2), 3), std::numeric_limits<std::int64_t>::min());
}

// --- Loot rules -------------------------------------------------------------------------------

struct Range {
  std::int64_t lo, hi;
};
// What one monster's rolls may give: for each item its share of the rolls (out of 1000) and the
// range of each stat it carries (hp, mp, attack, defense, crit, hp_regen, mp_regen).
struct Outcome {
  const char* name;
  int per_mille;
  std::int64_t slot;
  const char* owner;
  // The world stamped on the item, which can differ from the stage's own: 土行孙 is met in world 2
  // and drops items of world 3.
  std::int64_t world;
  // Keyed by the stat's index. A stat missing here is not checked at all, so an empty map says
  // nothing about what the item carries.
  std::map<int, Range> stats;
};
struct RuleCase {
  const char* monster;
  // Part of the lookup, because the same monster name can have another rule on another stage; the
  // table below has such a pair.
  const char* stage;
  int world;
  std::vector<Outcome> outcomes;  // the rest of the rolls give nothing
};

std::int64_t stat_of(const Item& it, int k) {
  // The order of these member pointers must match the stat indices kHp to kMpRegen, and k is not
  // range-checked. Adding a stat means extending this array along with kLootStats.
  const std::int64_t Item::*fields[] = {
      &Item::bonus_hp,   &Item::bonus_mp,       &Item::bonus_attack,  &Item::bonus_defense,
      &Item::bonus_crit, &Item::bonus_hp_regen, &Item::bonus_mp_regen};
  return it.*fields[k];
}

TEST(LootRules, OutcomesChancesAndRangesOfSomeMonsters) {
  using data::kAttack, data::kCrit, data::kDefense, data::kHp, data::kHpRegen, data::kMp,
      data::kMpRegen;
  const RuleCase cases[] = {
      {"秦广王",
       "阎罗殿",
       1,
       {{"天煞羽袍",
         333,
         0,
         "唐三藏",
         1,
         {{kHp, {390, 450}}, {kMp, {780, 900}}, {kDefense, {12, 12}}}},
        {"天煞冥甲",
         333,
         0,
         "小白龙",
         1,
         {{kHp, {360, 480}},
          {kMp, {60, 120}},
          {kDefense, {10, 20}},
          {kCrit, {3, 7}},
          {kHpRegen, {3, 6}}}},
        {"天煞月戟", 333, 1, "孙悟空", 1, {{kAttack, {100, 140}}, {kCrit, {9, 9}}}}}},
      {"阎罗王",
       "阎罗殿",
       1,
       {{"封印的鬼王剑", 500, 5, "", 1, {{kAttack, {10, 13}}}},
        {"鬼王枪", 500, 1, "小白龙", 1, {{kAttack, {110, 150}}, {kCrit, {10, 10}}}}}},
      {"牛魔王·叁",
       "牛魔谷",
       0,
       {{"金刚琢", 250, 3, "", 0, {{kAttack, {120, 120}}, {kCrit, {4, 4}}, {kHpRegen, {4, 4}}}},
        {"赤龙甲", 250, 0, "小白龙", 0, {{kHp, {360, 360}}, {kMp, {60, 60}}}},
        {"幽冥令牌", 500, 5, "", 0, {}}}},
      {"水鬼",
       "望乡台",
       1,
       {{"阳之符文", 25, 5, "", 1, {}}, {"前生碎片", 25, 5, "", 1, {{kAttack, {210, 276}}}}}},
      {"鱼鬼",
       "望乡台",
       1,
       {{"痴念", 33, 5, "", 1, {{kMp, {150, 450}}, {kMpRegen, {2, 6}}}},
        {"嗔念", 33, 5, "", 1, {{kAttack, {30, 90}}, {kCrit, {1, 8}}}},
        {"贪念", 33, 5, "", 1, {{kHp, {900, 2700}}, {kHpRegen, {8, 24}}}}}},
      {"土行孙",
       "寿星",
       2,
       {{"厄夜", 250, 0, "孙悟空", 3, {{kAttack, {9000, 9500}}}},
        {"残昼", 250, 0, "唐三藏", 3, {{kMp, {37000, 39000}}, {kAttack, {7000, 8000}}}},
        {"天殇", 250, 1, "沙悟净", 3, {{kAttack, {8000, 8400}}}},
        {"断念", 250, 0, "小白龙", 3, {{kAttack, {7000, 7500}}, {kDefense, {3000, 4000}}}}}},
      {"鬼门", "鬼门关", 1, {{"阎罗令", 500, 5, "", 1, {}}}},
      {"Grelvik", "Grelvik狱", 1, {{"Grelvik首级", 1000, 6, "", 1, {{kCrit, {5, 5}}}}}},
      {"Grelvik", "绝境宫", 2, {{"Vexmor首级", 1000, 6, "", 3, {{kCrit, {0, 0}}}}}},
      {"白无常",
       "无常巷",
       1,
       {{"地煞猿甲",
         500,
         0,
         "孙悟空",
         1,
         {{kHp, {240, 420}}, {kMp, {150, 210}}, {kDefense, {12, 12}}}},
        {"地煞权杖", 500, 1, "唐三藏", 1, {{kMp, {300, 420}}, {kAttack, {60, 60}}}}}},
      {"年兽",
       "神兽森林",
       2,
       {{"关羽",
         200,
         6,
         "孙悟空",
         2,
         {{kCrit, {10, 15}}, {kHpRegen, {10, 20}}, {kMpRegen, {10, 20}}}},
        {"诸葛亮", 200, 6, "唐三藏", 2, {}},
        {"张飞", 200, 6, "猪八戒", 2, {}},
        {"黄忠", 200, 6, "沙悟净", 2, {}},
        {"赵云", 200, 6, "小白龙", 2, {}}}},
  };
  const int rolls = 4000;
  for (const auto& c : cases) {
    // A new game with the same seed for each monster, so adding or reordering cases does not
    // change the rolls of the others.
    test::TestGame t(11);
    Game& g = t.g;
    g.session.去 = c.stage;
    g.session.大关 = c.world;
    g.session.玩家 = {new_hero("孙悟空")};
    const data::LootRule* rule = data::find_loot_rule(c.monster, c.stage);
    ASSERT_NE(rule, nullptr) << c.monster;
    std::map<std::string, int> counts;
    std::map<std::pair<std::string, int>, std::set<std::int64_t>> seen;
    int nothing = 0;
    for (int i = 0; i < rolls; ++i) {
      const auto it = roll_loot(g, *rule, i);
      // An empty result is a roll that gave nothing, which is counted and checked against its own
      // share at the end.
      if (!it) {
        ++nothing;
        continue;
      }
      ++counts[it->item_name];
      const Outcome* o = nullptr;
      // Finds the expected outcome by name. A name that is not listed leaves the pointer null, so
      // the assertion below also catches items that the monster should never give.
      for (const auto& x : c.outcomes) o = x.name == it->item_name ? &x : o;
      ASSERT_NE(o, nullptr) << c.monster << " gave " << it->item_name;
      EXPECT_EQ(it->slot, o->slot) << it->item_name;
      EXPECT_EQ(it->owner_hero, o->owner) << it->item_name;
      EXPECT_EQ(it->world, o->world) << it->item_name;
      for (int k = 0; k < data::kLootStats; ++k) {
        const auto r = o->stats.find(k);
        if (r == o->stats.end()) continue;
        const std::int64_t v = stat_of(*it, k);
        EXPECT_GE(v, r->second.lo) << it->item_name << " stat " << k;
        EXPECT_LE(v, r->second.hi) << it->item_name << " stat " << k;
        // Remembers each distinct value per item and stat, for the check on both ends after the
        // rolls.
        seen[{it->item_name, k}].insert(v);
      }
    }
    int expected_nothing = 1000;
    for (const auto& o : c.outcomes) {
      expected_nothing -= o.per_mille;
      const double share = 1000.0 * counts[o.name] / rolls;
      // The margin grows with the share: a 25 per mille item may be off by 8 + 3 = 11, one of 333
      // by 8 + 41 = 49. Integer division is used in both.
      EXPECT_NEAR(share, o.per_mille, 8 + o.per_mille / 8) << c.monster << ": " << o.name;
      // Both ends of every range come up (ranges include their ends).
      for (const auto& [k, r] : o.stats) {
        const auto& values = seen[{o.name, k}];
        // Ranges wider than 10 are skipped, as a given end might not turn up in the rolls an item
        // gets. A range of 3 to 7 has to show both 3 and 7. An item that never dropped is left to
        // the share check above.
        if (r.hi - r.lo > 10 || values.empty()) continue;
        EXPECT_TRUE(values.contains(r.lo) && values.contains(r.hi))
            << o.name << " stat " << k << " misses an end of " << r.lo << ".." << r.hi;
      }
    }
    // Three outcomes of 333 leave 1 in 1000 for nothing, while two of 25 leave 950. The clamp
    // covers shares that add up to more than 1000.
    EXPECT_NEAR(1000.0 * nothing / rolls, std::max(0, expected_nothing), 15) << c.monster;
  }
}

TEST(LootRules, StageBoundRulesAndOrdinaryMonsters) {
  EXPECT_NE(data::find_loot_rule("龟丞相", "浅岸"), nullptr);
  EXPECT_EQ(data::find_loot_rule("龟丞相", "东海"), nullptr) << "ordinary outside its stage";
  EXPECT_EQ(data::find_loot_rule("黑无常", "鬼城"), nullptr);
  EXPECT_EQ(data::find_loot_rule("小猴", "花果山"), nullptr);
  EXPECT_EQ(data::kill_experience("不存在的妖怪"), 0);
  EXPECT_EQ(data::kill_experience("通天教主"), 3528403203LL);
  // Experience and loot come from separate tables, so a monster may be in one and not in the
  // other. An unknown name is worth 0 rather than an error.
  EXPECT_EQ(data::kill_experience("Pellimo·解"), 0) << "not in the table, yet it has loot";
  EXPECT_NE(data::find_loot_rule("Pellimo·解", ""), nullptr);
}

TEST(LootRules, GatedItemsTheTokenThePeachAndTheCharm) {
  Field f;
  // 红孩儿 gives the token while no bag holds one, and armour after.
  const data::LootRule* red = data::find_loot_rule("红孩儿", "牛魔谷");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(roll_loot(f.g, *red, 0)->item_name, "天蓬号令");
  EXPECT_EQ(roll_loot(f.g, *red, 1)->item_name, "天蓬号令") << "loot on the ground is no bag";
  // The gate reads the bags at the moment of each roll, so adding the token here switches the very
  // next roll to the armour.
  f.record().bag.push_back(named("天蓬号令"));
  for (int i = 0; i < 20; ++i) {
    const std::string name = roll_loot(f.g, *red, i)->item_name;
    EXPECT_TRUE(name == "金刚甲" || name == "袭炎") << name;
  }

  // The peach: the first roll only, and only when no bag held one as the stage began.
  const data::LootRule* peach = data::find_loot_rule("蟠桃", "寿星");
  ASSERT_NE(peach, nullptr);
  EXPECT_EQ(roll_loot(f.g, *peach, 0)->item_name, "万寿之桃");
  EXPECT_FALSE(roll_loot(f.g, *peach, 1)) << "later rolls give nothing";
  // This flag stands for a peach held when the stage began, and it closes the gate even though the
  // bag is empty now.
  f.g.battle.peach_cap = true;
  EXPECT_FALSE(roll_loot(f.g, *peach, 0));
  f.g.battle.peach_cap = false;
  set_modes(f.g, false, false, false, true);
  f.clear_lists();
  f.kill("蟠桃");
  // A speed-run kill rolls with indices 0 to 34 and index 0 alone can give the peach. The flag was
  // reset above, or there would be none.
  ASSERT_EQ(f.g.battle.dlw.size(), 1u) << "35 rolls, one peach";
  EXPECT_EQ(f.g.battle.dlw[0].item.item_name, "万寿之桃");

  // 白骨精·叁: the charm one roll in five while nobody carries it, the frost set otherwise.
  const data::LootRule* bone = data::find_loot_rule("白骨精·叁", "鬼门关");
  ASSERT_NE(bone, nullptr);
  int charms = 0;
  for (int i = 0; i < 2000; ++i) charms += roll_loot(f.g, *bone, i)->item_name == "苍生挂饰";
  // One in five of 2000 is 400, and the bounds of 80 either way are more than four standard
  // deviations.
  EXPECT_GT(charms, 320);
  EXPECT_LT(charms, 480);
  f.record().bag.push_back(named("苍生挂饰", data::kTypeAccessory));
  for (int i = 0; i < 200; ++i) EXPECT_NE(roll_loot(f.g, *bone, i)->item_name, "苍生挂饰");
}

TEST(LootRules, EveryDroppedItemIsInTheItemTableWithItsTypeAndWearer) {
  // A name outside the table would be saved as id 0, a carrot.
  for (const auto& rule : data::loot_rules()) {
    std::vector<const data::LootItem*> items;
    // The loop variable must be a reference: the list stores addresses of the items inside the
    // rule, and addresses of copies would dangle.
    for (const auto& o : rule.outcomes) items.push_back(&o.item);
    if (rule.gate != data::LootGate::None) items.push_back(&rule.gated);
    for (const data::LootItem* li : items) {
      if (li->nothing()) continue;
      const data::ItemFacts* facts = data::find_item(li->name);
      ASSERT_NE(facts, nullptr) << rule.monster << ": " << li->name;
      // An id above 2 rules out 0, which an unknown name would be saved as.
      EXPECT_GT(item_id(li->name), 2) << li->name;
      EXPECT_EQ(li->type, facts->type) << rule.monster << ": " << li->name;
      EXPECT_EQ(li->owner, facts->owner) << rule.monster << ": " << li->name;
      for (const auto& s : li->stats) EXPECT_LE(s.lo, s.hi) << li->name;
    }
  }
}

// --- Soul orbs --------------------------------------------------------------------------------

TEST(SoulOrbs, TheyWaitThenFlyToTheirPlayersHeroWhereverItNowStands) {
  test::BlowFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  const auto m = f.monster(800, 1, "狮驼王");
  ASSERT_TRUE(被打(f.g, m, 1, 10)) << "player 2's hero kills";
  // Taken right after the kill, as the list empties while orbs arrive. Adding up the orbs also
  // avoids guessing n and its rounding.
  std::int64_t owed = 0;
  for (const auto& o : f.b().jyq) owed += o.souls;
  ASSERT_GT(owed, 0);
  f.frames(25);
  EXPECT_EQ(f.record(1).souls, 0) << "every orb waits at least 30 frames";
  // Player 1's hero leaves the field: player 2's hero moves to index 0, and the orbs follow it.
  f.b().单位.erase(f.b().单位.begin());
  f.frames(300);
  EXPECT_TRUE(f.b().jyq.empty());
  EXPECT_EQ(f.record(1).souls, owed);
  EXPECT_EQ(f.record(0).souls, 0);
}

TEST(SoulOrbs, AnOrbWhosePlayerHasNoHeroLeftIsDropped) {
  test::BlowFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  const auto m = f.monster(800, 1, "狮驼王");
  ASSERT_TRUE(被打(f.g, m, 1, 10));
  f.b().单位.erase(f.b().单位.begin() + 1);  // player 2's hero is gone
  // One frame is enough although the orbs are still waiting: the missing hero is noticed before
  // the delay runs out. The long run after it shows that nothing is paid late or to the other
  // player.
  f.frames(1);
  EXPECT_TRUE(f.b().jyq.empty());
  f.frames(200);
  EXPECT_EQ(f.record(0).souls, 0);
  EXPECT_EQ(f.record(1).souls, 0);
}

// --- Loot on the ground and its pickup -------------------------------------------------------

Loot& put(Game& g, Item it, double height, double x, std::int64_t delay = 0, bool food = false) {
  Loot d;
  d.item = std::move(it);
  d.height = height;
  d.x = x;
  d.pickup_delay = delay;
  d.food = food;
  g.battle.dlw.push_back(std::move(d));
  // The reference points at the entry in the loot list itself, so it must not be used once that
  // drop has been taken.
  return g.battle.dlw.back();
}

struct FoodCase {
  const char* food;
  std::int64_t hp_missing, mp_missing;
  bool taken;
  std::int64_t hp_gain, mp_gain;
  const char* colour;
};

// Food is taken only if the stat it restores is short, and then adds its full amount. A carrot
// with 50 life missing adds 100, leaving the hero 50 above the maximum until the frame's end,
// which this direct call does not reach.
TEST(Pickup, FoodHealsOnTheSpotOnlyWhatIsMissing) {
  const FoodCase cases[] = {
      {"胡萝卜", 50, 0, true, 100, 0, "绿"}, {"胡萝卜", 0, 30, false, 0, 0, ""},
      {"桃子", 1, 0, true, 200, 0, "绿"},    {"蓝瓶", 0, 1, true, 0, 100, "蓝"},
      {"蓝瓶", 40, 0, false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    Field f({"孙悟空"}, 10);
    Unit& h = f.unit(0);
    h.hp = h.max_hp - c.hp_missing;
    h.mp = h.max_mp - c.mp_missing;
    const std::int64_t hp = h.hp, mp = h.mp;
    put(f.g, named(c.food), 200, 500, 0, true);
    pick_up_loot(f.g, 0);
    EXPECT_EQ(f.g.battle.dlw.empty(), c.taken) << c.food;
    EXPECT_EQ(h.hp, hp + c.hp_gain) << c.food << ": cut back at the end of the frame";
    EXPECT_EQ(h.mp, mp + c.mp_gain) << c.food;
    EXPECT_TRUE(f.record().bag.empty()) << "food never enters the bag";
    if (c.taken) {
      ASSERT_EQ(f.g.battle.数值.size(), 1u);
      EXPECT_EQ(f.g.battle.数值[0].colour, c.colour);
      // One of the two gains is 0 in each row, so their sum is the number that floats up.
      EXPECT_EQ(f.g.battle.数值[0].text, std::to_string(c.hp_gain + c.mp_gain));
    }
  }
}

TEST(Pickup, AHeroAtFullLifeLeavesTheCarrotForAHurtTeammate) {
  Field f({"孙悟空", "唐三藏"}, 10);
  // Heroes stand 100 apart, beyond the pickup reach, so the second is moved onto the drop. The
  // first check, by the unhurt hero, must leave the carrot in place.
  f.unit(1).x = 500;
  f.unit(1).hp -= 10;
  put(f.g, named("胡萝卜"), 200, 500, 0, true);
  pick_up_loot(f.g, 0);
  EXPECT_EQ(f.g.battle.dlw.size(), 1u);
  pick_up_loot(f.g, 1);
  EXPECT_TRUE(f.g.battle.dlw.empty());
}

TEST(Pickup, DelayAndReachBothInclusive) {
  Field f({"孙悟空"}, 10);
  // Every hero's check counts every drop down; a drop is taken once below 0.
  put(f.g, named("地煞灵戒", 2), 200, 500, 30);
  // The count falls before it is tested: thirty checks bring 30 down to 0, which still waits, and
  // the next makes it -1 and takes the item.
  for (int i = 0; i < 30; ++i) pick_up_loot(f.g, 0);
  EXPECT_EQ(f.g.battle.dlw.size(), 1u) << "at 0 it still waits";
  pick_up_loot(f.g, 0);
  EXPECT_TRUE(f.g.battle.dlw.empty());

  struct Reach {
    double dh, dx;
    bool taken;
  };
  // Reach is up to 60 in height and 30 along the floor, each end included. With a delay of 0 a
  // single check already brings the count below 0, so distance alone decides these cases.
  for (const Reach r : {Reach{60, 30, true}, Reach{-60, -30, true}, Reach{60.5, 0, false},
                        Reach{0, 30.5, false}, Reach{0, -31, false}}) {
    f.g.battle.dlw.clear();
    put(f.g, named("地煞灵戒", 2), 200 + r.dh, 500 + r.dx);
    pick_up_loot(f.g, 0);
    EXPECT_EQ(f.g.battle.dlw.empty(), r.taken) << r.dh << ", " << r.dx;
  }
}

TEST(Pickup, ItemsGoIntoTheBagUntilItHoldsThirtySixAndAFullBagLeavesThemLying) {
  Field f({"孙悟空"}, 10);
  HeroRecord& r = f.record();
  for (int i = 0; i < 35; ++i) r.bag.push_back(named("阳之符文"));
  Item ring = named("地煞灵戒", 2);
  ring.bonus_attack = 33;
  ring.world = 1;
  ring.owner_hero = "";
  put(f.g, ring, 200, 500);
  pick_up_loot(f.g, 0);
  ASSERT_EQ(r.bag.size(), 36u) << "a bag of 35 takes one more";
  // Compares the complete item, so a field lost on the way from the ground into the bag fails here
  // and not just a wrong name.
  EXPECT_EQ(r.bag.back(), ring) << "the whole record, at the end";
  ASSERT_EQ(f.g.battle.捡.size(), 1u);
  EXPECT_EQ(f.g.battle.捡[0].name, "地煞灵戒");

  // A bag of 36: the item stays and the player is told once.
  put(f.g, named("辟地铲", 1), 200, 500);
  pick_up_loot(f.g, 0);
  EXPECT_EQ(r.bag.size(), 36u);
  ASSERT_EQ(f.g.battle.dlw.size(), 1u);
  EXPECT_EQ(f.g.fb.tip.text, "背包已满");
  // The message is wiped by hand so that a repeated one would show. The drop itself remembers that
  // its player was told, or the text would return on each of the next checks.
  f.g.fb.tip = {};
  for (int i = 0; i < 5; ++i) pick_up_loot(f.g, 0);
  EXPECT_EQ(f.g.fb.tip.text, "") << "once per item";
  EXPECT_EQ(f.g.battle.dlw.size(), 1u);
  // A slot frees: the item waiting on the ground is taken.
  r.bag.erase(r.bag.begin());
  pick_up_loot(f.g, 0);
  EXPECT_TRUE(f.g.battle.dlw.empty());
  EXPECT_EQ(r.bag.back().item_name, "辟地铲");
  EXPECT_EQ(r.bag.size(), 36u);
}

TEST(Pickup, TheIconFliesToTheBagButtonAndComesToRestOnIt) {
  test::BlowFixture f({{"孙悟空", 10}});
  f.unit(0).x = 900;
  put(f.g, named("地煞灵戒", 2), 200, 900);
  pick_up_loot(f.g, 0);
  ASSERT_EQ(f.b().捡.size(), 1u);
  PickupIcon last = f.b().捡[0];
  EXPECT_LT(last.vx, 0) << "the bag button lies left of the drop";
  EXPECT_GT(last.vy, 0) << "and below it";
  int frames = 0;
  while (!f.b().捡.empty() && frames < 500) {
    // Copied before each move because the icon is removed on arrival. The copy therefore holds the
    // position one step short of the end, which is why the checks below allow a distance of 10.
    // The limit of 500 frames keeps an icon that never arrives from hanging the test.
    last = f.b().捡[0];
    move_pickup_icons(f.g);
    ++frames;
  }
  EXPECT_TRUE(f.b().捡.empty());
  EXPECT_NEAR(last.x, kBagButtonX, 10);
  EXPECT_NEAR(last.y, kBagButtonY, 10);
}

TEST(LootOnTheGround, ItFallsToTheFloorAndNeverIntoTheDeep) {
  {
    test::BlowFixture f;
    put(f.g, named("地煞灵戒", 2), 500, 600, 30);
    f.frames(1);
    // The first step is 300 // 15 = 20, so 500 becomes 480.
    EXPECT_EQ(f.b().dlw[0].height, 480) << "(500 - 200) // 15 a frame";
    f.frames(200);
    // An exact match is required, so the drop must settle on the floor line itself and not hover
    // just above it.
    EXPECT_EQ(f.b().dlw[0].height, 200);
    // The floor line rises (as on the climb to heaven): loot left below is set onto it.
    f.b().dbb = 1000;
    f.frames(1);
    EXPECT_EQ(f.b().dlw[0].height, 1000);
  }
  // The river: the floor line lies in the deep, loot rests on the boat's deck instead.
  test::BattleFixture river({{"孙悟空", 10}}, "忘川河");
  river.b().spawn_waves = false;
  // Confirms the premise: with the floor line this far down, a drop resting at 200 can only be
  // lying on the deck.
  ASSERT_LT(river.b().dbb, -1000);
  put(river.g, named("地煞灵戒", 2), 400, 300, 30);
  put(river.g, named("辟地铲", 1), 90, 320, 30);  // dropped by a monster below the deck
  river.frames(120);
  // Both drops must still be there before they are indexed. The first starts above the deck and
  // falls to it, the second starts at 90, below it, and has to be lifted to the same 200.
  ASSERT_EQ(river.b().dlw.size(), 2u);
  EXPECT_EQ(river.b().dlw[0].height, 200);
  EXPECT_EQ(river.b().dlw[1].height, 200);
}

}  // namespace
}  // namespace vk
