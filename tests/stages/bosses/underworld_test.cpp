// The underworld's bosses: each one's first blow on a hero standing still, their phases, the
// life swap, the splitting twins and the summons that stop at the unit cap, and the units that
// take others off the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/damage.h"
#include "effects/effects.h"
#include "stages/monster_fixture.h"

namespace vk {
namespace {

using test::frames_of;
using test::kAbsent;
using test::MonsterFixture;

int count_named(const Game& g, std::string_view name) {
  return static_cast<int>(
      std::ranges::count_if(g.battle.单位, [&](const Unit& u) { return u.name == name; }));
}

int effects_named(const Game& g, std::string_view kind) {
  return static_cast<int>(
      std::ranges::count_if(g.battle.ufo, [&](const Effect& e) { return e.kind == kind; }));
}

std::int64_t index_of(const Game& g, std::string_view name) {
  const auto& u = g.battle.单位;
  const auto it = std::ranges::find_if(u, [&](const Unit& x) { return x.name == name; });
  return it == u.end() ? -1 : it - u.begin();
}

bool has_entry(const Game& g, std::string_view name) {
  return std::ranges::any_of(g.battle.boss, [&](const BossEntry& e) { return e.name == name; });
}

// Each boss alone with a hero standing still at x 500 on the floor (no defence): the frame of
// the first blow that reaches the hero and its damage.
TEST(UnderworldBosses, FirstBlowOfEachBossTable) {
  struct Row {
    const char* kind;
    double x, height;
    std::int64_t life;
    std::int64_t first, last;  // the frame of the first blow lies in [first, last]
    std::int64_t damage;       // 0: a contact blow of the kind, any amount
  };
  const Row rows[] = {
      // The fire planted 210 in front burns whoever stands in it every 10 frames.
      {"红孩儿", 800, 200, 100000, 10, 10, 150},
      // The spikes start once the kiss's pause is over and march 5 further each.
      {"白骨精·壹", 700, 200, 50000, 31, 120, 150},
      // The slash falls when "砍" shows 1, 30 frames after it was raised.
      {"阎罗王", 700, 200, 200000, 30, 30, 400},
      // The small wheels fall onto the hero.
      {"转轮王·壹", 800, 400, 100000, 10, 80, 1000},
      // Homing wheels close in 5 a frame and test every 15 or 10 frames.
      {"转轮王·贰", 800, 200, 200000, 60, 60, 500},
      {"转轮王·叁", 900, 640, 400000, 80, 80, 800},
      // A green ball 10 a frame: within 60 of the hero after 25 frames.
      {"五官王", 800, 200, 600000, 25, 25, 2600},
      // Spears from a random height; some fly over the hero.
      {"卞城王", 800, 200, 600000, 19, 60, 1900},
      // The ground swords rise under the hero on a multiple of 20 frames.
      {"平等王", 800, 200, 700000, 20, 60, 2000},
      // The flat blade flies 13 a frame.
      {"宋帝王", 800, 200, 700000, 19, 19, 2303},
      // The chain's links lie 21.6 apart and test every 5 frames.
      {"真傀儡", 800, 200, 3000000, 5, 40, 150},
      // A talisman every 50 frames while writing; or the judge runs into the hero.
      {"判官", 800, 200, 150000, 1, 200, 0},
      // Contact after a charge, a drop or a walk.
      {"刑天", 700, 200, 400000, 1, 300, 0},
      {"战神刑天", 900, 200, 1000000, 1, 200, 0},
      {"泰山王", 800, 200, 800000, 1, 200, 0},
      {"都市王", 800, 200, 300000, 1, 300, 0},
      {"楚江王", 800, 200, 600000, 1, 300, 0},
      {"孟婆", 800, 200, 300000, 1, 300, 0},
  };
  for (const Row& r : rows) {
    MonsterFixture f;
    f.place(r.kind, r.x, r.height, 0, 2, r.life);
    // The puppet body lives only while its puppet does.
    if (std::string_view(r.kind) == "真傀儡") f.place("傀儡", 6000, 300);
    const auto [frame, damage] = f.first_strike(400);
    EXPECT_GE(frame, r.first) << r.kind;
    EXPECT_LE(frame, r.last) << r.kind;
    if (r.damage > 0) {
      EXPECT_EQ(damage, r.damage) << r.kind;
    } else {
      EXPECT_GT(damage, 0) << r.kind;
    }
  }
}

// What a row waits for: `count` effects of a kind, `count` units of a kind, a status on the
// boss, or a status on hero 0.
enum class Sign { Effect, Summon, BossStatus, HeroStatus };

struct FirstMove {
  const char* boss;
  Sign sign;
  const char* what;
  int count;
  int first, last;  // the move shows on a frame in [first, last] after the boss appears
  std::int64_t life = 100'000'000;
};

// Each boss alone at x 900 facing a hero who stands still at x 500, with no first delay: the
// frame its moves first show.  Moves on a cooldown with no first delay start on the first frame;
// a wind-up shows its blow when its status shows 1 left.
void check_first_moves(std::initializer_list<FirstMove> rows) {
  for (const auto& r : rows) {
    MonsterFixture f;
    const std::int64_t boss = f.place(r.boss, 900, 200, 0, 2, r.life);
    if (std::string_view(r.boss) == "真傀儡") f.place("傀儡", 6000, 300);
    const auto shown = [&] {
      switch (r.sign) {
        case Sign::Effect:
          return effects_named(f.g, r.what) >= r.count;
        case Sign::Summon:
          return count_named(f.g, r.what) >= r.count;
        case Sign::BossStatus:
          return has_status(f.unit(static_cast<std::size_t>(boss)), r.what);
        case Sign::HeroStatus:
          return has_status(f.unit(0), r.what);
      }
      return false;
    };
    int at = 0;
    for (int n = 1; n <= 300 && at == 0; ++n) {
      f.frames(1);
      if (shown()) at = n;
    }
    EXPECT_GE(at, r.first) << r.boss << " " << r.what;
    EXPECT_LE(at, r.last) << r.boss << " " << r.what;
  }
}

TEST(UnderworldBosses, FirstMovesOfTheTenKingsTable) {
  check_first_moves({
      {"秦广王", Sign::HeroStatus, "秦广反伤", 0, 1, 1},
      {"秦广王", Sign::Summon, "飞弹", 6, 1, 1},
      {"阎罗王", Sign::Summon, "鬼门", 1, 1, 1},
      {"阎罗王", Sign::Effect, "阎罗剑", 1, 30, 30},
      {"转轮王·壹", Sign::Effect, "小转轮", 2, 1, 1},
      // The wheel storm winds up for 90 frames: 39 wheels at once.
      {"转轮王·贰", Sign::BossStatus, "准备", 0, 1, 1},
      {"转轮王·贰", Sign::Effect, "转轮", 39, 90, 90},
      {"转轮王·叁", Sign::Effect, "大转轮", 1, 1, 1},
      {"五官王", Sign::Effect, "绿球", 1, 1, 1},
      {"五官王", Sign::Summon, "蛇杖", 1, 1, 1},
      {"泰山王", Sign::BossStatus, "冲", 0, 1, 1},
      {"泰山王", Sign::BossStatus, "石化", 0, 1, 1},
      {"都市王", Sign::BossStatus, "蛛丝", 0, 1, 1},
      // Above 100,000 the equal king has no swap yet; tomb and swords come at once.
      {"平等王", Sign::Summon, "死亡之墓", 1, 1, 1},
      {"平等王", Sign::BossStatus, "地刺剑", 0, 1, 1},
      {"平等王", Sign::BossStatus, "镭射眼", 0, 1, 1, 100000},
      {"宋帝王", Sign::Effect, "宋刀", 3, 1, 1},
      {"宋帝王", Sign::Effect, "黑烟", 3, 1, 1},
      {"楚江王", Sign::Summon, "水蛭", 1, 1, 1},
      {"楚江王", Sign::Effect, "水柱源", 9, 1, 1},
  });
}

TEST(UnderworldBosses, FirstMovesInTheHallsAndHiddenAreasTable) {
  check_first_moves({
      {"孟婆", Sign::Effect, "弹球", 1, 1, 1},
      {"孟婆", Sign::HeroStatus, "法力消耗", 0, 1, 1},
      {"红孩儿", Sign::Effect, "特喷火", 1, 1, 1},
      {"白骨精·壹", Sign::Effect, "爱心", 1, 1, 1},
      {"真傀儡", Sign::Effect, "锁链", 1, 1, 1},
      {"真傀儡", Sign::Effect, "药瓶", 4, 1, 1},
      // The hidden prisons and halls.
      {"刑天", Sign::BossStatus, "刑天吸", 0, 1, 1},
      {"战神刑天", Sign::Summon, "劈天斧", 1, 1, 1},
      {"战神刑天", Sign::BossStatus, "冲", 0, 1, 1},
      {"Grelvik", Sign::Effect, "感叹号", 1, 1, 30},
      {"Brindlow", Sign::Summon, "烤猪", 1, 1, 1},
  });
}

// Phases: the wheel king's three forms, each with a new life bar; the bone demon's rebirths.
TEST(UnderworldBosses, TheWheelKingRisesThroughThreeForms) {
  MonsterFixture f;
  const auto l = f.place("转轮王·壹", 800, 400, 0, 1, 1000);
  被打(f.g, l, 0, 5000);
  Unit& two = f.unit(static_cast<std::size_t>(l));
  EXPECT_EQ(two.name, "转轮王·贰");
  EXPECT_EQ(two.max_hp, 200000);
  EXPECT_TRUE(has_entry(f.g, "转轮王·贰"));
  two.hp = 10;
  const std::size_t platforms = f.b().pt.size();
  被打(f.g, l, 0, 5000);
  const Unit& three = f.unit(static_cast<std::size_t>(l));
  EXPECT_EQ(three.name, "转轮王·叁");
  EXPECT_EQ(three.max_hp, 400000);
  EXPECT_EQ(f.b().pt.size(), platforms + 2);
  // Fixed high up, it throws a great wheel that comes back to it and is gone with it.
  f.frames(1);
  ASSERT_EQ(effects_named(f.g, "大转轮"), 1);
  remove_unit(f.g, l);
  f.frames(960 - 150 + 1);
  EXPECT_EQ(effects_named(f.g, "大转轮"), 0);
}

TEST(UnderworldBosses, TheBoneDemonLiesAsBonesThenRisesAsItsNextForm) {
  MonsterFixture f;
  const auto l = f.place("白骨精·壹", 900, 200, 0, 2, 1000);
  被打(f.g, l, 0, 5000);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(l)).hp, 1);
  EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(l)), "重生"), 360);
  const int spikes = effects_named(f.g, "骨刺");
  f.frames(358);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(l)).name, "白骨精·壹");
  EXPECT_EQ(effects_named(f.g, "骨刺"), spikes) << "the bones do nothing";
  f.frames(1);
  const Unit& u = f.unit(static_cast<std::size_t>(l));
  EXPECT_EQ(u.name, "白骨精·贰");
  EXPECT_EQ(u.hp, 80000);
  EXPECT_EQ(frames_of(u, "无敌"), kAbsent);
  EXPECT_TRUE(has_entry(f.g, "白骨精·贰"));
  // The third form's spikes are the big ones.
  被打(f.g, l, 0, 100000);
  f.frames(360);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(l)).name, "白骨精·叁");
  f.frames(120);
  EXPECT_GT(effects_named(f.g, "大骨刺"), 0);
}

// The life swap: each side takes the other's share of life, exactly, and the king keeps 1.
TEST(UnderworldBosses, TheLifeSwapTradesExactSharesAndNeverLeavesTheKingAtZero) {
  struct Row {
    std::int64_t hero_hp, hero_max, king_hp, king_max;
    std::int64_t hero_after, king_after;
  };
  const Row rows[] = {
      {250, 1000, 90000, 700000, 128, 175000},
      // Large lives: no overflow, exact floors.
      {999'999'999, 1'000'000'000, 1, 700000, 1428, 699999},
      // A hero at 1 life leaves the king at 1, not 0; a king at 1 leaves the hero alive.
      {1, 1'000'000'000, 100000, 700000, 142857142, 1},
      {600, 1000, 1, 700000, 1, 420000},
  };
  for (const Row& r : rows) {
    MonsterFixture f;
    const auto l = f.place("平等王", 560, 200, 0, 2, r.king_max);
    Unit& k = f.unit(static_cast<std::size_t>(l));
    k.hp = r.king_hp;
    add_status(k, "不换", 999);
    add_status(k, "镭射眼", 2);
    for (const char* s : {"不墓", "不剑阵", "不剑"}) add_status(k, s, 999);
    f.unit(0).hp = r.hero_hp;
    f.unit(0).max_hp = r.hero_max;
    f.frames(1);
    EXPECT_EQ(f.unit(0).hp, r.hero_after) << r.hero_hp;
    EXPECT_EQ(f.unit(static_cast<std::size_t>(l)).hp, r.king_after) << r.hero_hp;
  }
}

// Struck again and again the king splits; copies wait 160 frames; the field holds at most 30.
TEST(UnderworldBosses, TheSplittingKingsStopAtTheUnitCap) {
  MonsterFixture f;
  const auto l = f.place("卞城王", 900, 200, 0, 2, 600000);
  Unit& k = f.unit(static_cast<std::size_t>(l));
  k.hp = 12345;
  for (int i = 0; i < 4; ++i) add_status(k, "顿", 50);
  f.frames(5);
  ASSERT_EQ(count_named(f.g, "卞城王"), 2);
  const Unit& twin = f.b().单位.back();
  EXPECT_EQ(twin.hp, 12345);
  EXPECT_GT(frames_of(twin, "不分"), 150);
  // Every king held under four staggers at every frame: the field fills up to the cap and no
  // further, while roast pigs keep coming too.
  f.place("Brindlow", 300, 200, 0, 1, 1000);
  std::size_t most = 0;
  for (int i = 0; i < 1200; ++i) {
    for (Unit& u : f.b().单位) {
      if (u.name == "卞城王" && count_statuses(u, "顿") < 4) {
        for (int j = 0; j < 4; ++j) add_status(u, "顿", 5);
      }
    }
    f.frames(1);
    most = std::max(most, f.b().单位.size() + static_cast<std::size_t>(f.b().贰));
  }
  EXPECT_EQ(most, 30u);
}

// The sky drop lands only on the way down, with two black pillars and a long stagger.
TEST(UnderworldBosses, TheHeadlessGiantLandsOnlyWhileFalling) {
  MonsterFixture f;
  const auto l = f.place("刑天", 900, 200, 0, 3, 400000);
  for (const char* s : {"不吸", "不拳"}) add_status(f.unit(static_cast<std::size_t>(l)), s, 9999);
  f.frames(1);
  EXPECT_NE(frames_of(f.unit(static_cast<std::size_t>(l)), "坠地"), kAbsent);
  EXPECT_EQ(effects_named(f.g, "黑柱"), 0) << "launched from the floor, it does not land at once";
  int frame = 0;
  while (frames_of(f.unit(static_cast<std::size_t>(l)), "坠地") != kAbsent && frame < 240) {
    f.frames(1);
    ++frame;
  }
  const Unit& u = f.unit(static_cast<std::size_t>(l));
  EXPECT_GT(frame, 10);
  EXPECT_LT(frame, 240);
  EXPECT_GE(effects_named(f.g, "黑柱"), 2);
  EXPECT_GT(frames_of(u, "顿"), 80);
}

// The thrown axe comes back after 600 frames, and dies with the war god.
TEST(UnderworldBosses, TheWarGodsAxeReturnsAndDiesWithIt) {
  MonsterFixture f;
  const auto l = f.place("战神刑天", 900, 200, 0, 4, 1000000);
  f.frames(1);
  ASSERT_EQ(count_named(f.g, "劈天斧"), 1);
  f.frames(599);
  EXPECT_EQ(count_named(f.g, "劈天斧"), 0) << "back in hand";
  Unit& god = f.unit(static_cast<std::size_t>(l));
  remove_statuses(god, "不丢");
  f.frames(1);
  ASSERT_EQ(count_named(f.g, "劈天斧"), 1);
  remove_unit(f.g, index_of(f.g, "战神刑天"));
  f.frames(1);
  EXPECT_EQ(count_named(f.g, "劈天斧"), 0);
}

// Grelvik out of the dream removes the dreamer standing before it in the list; nothing after
// it is skipped.
TEST(UnderworldBosses, GrelvikTakesTheDreamersPlaceWithoutSkippingAUnit) {
  MonsterFixture f;
  f.place("Pellimo·解", 300, 400, 0, 1, 1000);
  const auto l = f.place("Grelvik", 900, 200, 0, 1, 900000);
  add_status(f.unit(static_cast<std::size_t>(l)), "愤怒", 0);
  const auto after = f.place("唐僧前世", 1100, 200, 0, 1, 1000);
  f.frames(1);
  EXPECT_EQ(count_named(f.g, "Pellimo·解"), 0);
  EXPECT_EQ(count_named(f.g, "Grelvik"), 1);
  EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(after - 1)), "不"), 100)
      << "the unit behind it still made its move";
}

// The dreaming grandmother is untouchable while a past life stands; the wounded yaksha turns
// invisible; a ghost gate heals its king.
TEST(UnderworldBosses, SummonsAndStatesOfTheHalls) {
  {
    MonsterFixture f;
    const auto l = f.place("孟婆", 900, 200, 0, 2, 300000);
    Unit& m = f.unit(static_cast<std::size_t>(l));
    add_status(m, "梦境", 0);
    m.hp = 150000;
    f.frames(1);
    EXPECT_EQ(count_named(f.g, "悟空前世") + count_named(f.g, "唐僧前世"), 2);
    EXPECT_NE(frames_of(f.unit(static_cast<std::size_t>(l)), "无敌"), kAbsent);
    remove_unit(f.g, index_of(f.g, "悟空前世"));
    remove_unit(f.g, index_of(f.g, "唐僧前世"));
    f.frames(1);
    EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(l)), "做梦"), kAbsent);
  }
  {
    MonsterFixture f;
    const auto l = f.place("夜叉", 900, 200, 0, 2, 160000);
    f.frames(1);
    EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(l)), "隐身"), kAbsent);
    f.unit(static_cast<std::size_t>(l)).hp = 150000;
    f.frames(1);
    EXPECT_NE(frames_of(f.unit(static_cast<std::size_t>(l)), "隐身"), kAbsent);
    EXPECT_GT(std::abs(f.unit(static_cast<std::size_t>(l)).vx), 5.0)
        << "rushing at 6, less friction";
  }
  {
    MonsterFixture f;
    const auto king = f.place("阎罗王", 1200, 200, 0, 2, 200000);
    f.unit(static_cast<std::size_t>(king)).hp = 100000;
    f.place("鬼门", 900, 200, 0, 5, 20000);
    const std::size_t before = f.b().单位.size();
    while (f.b().shijian % 900 != 0 || f.b().shijian == 0) f.frames(1);
    EXPECT_GE(f.unit(static_cast<std::size_t>(king)).hp, 101000);
    EXPECT_GT(f.b().单位.size(), before);
  }
}

// Moves that change the heroes or the field rather than strike: on the first frame of each.
TEST(UnderworldBosses, FirstFrameMovesOnTheHeroesAndTheField) {
  {
    MonsterFixture f;
    f.place("秦广王", 900, 200, 0, 1, 120000);
    f.frames(1);
    EXPECT_NE(frames_of(f.unit(0), "秦广反伤"), kAbsent);
    const int bombs = count_named(f.g, "飞弹");
    EXPECT_GE(bombs, 6);
    EXPECT_LE(bombs, 8);
  }
  {
    MonsterFixture f;
    const auto l = f.place("Brindlow", 900, 200, 0, 1, 1000);
    f.frames(1);
    EXPECT_NE(frames_of(f.unit(0), "沉默"), kAbsent);
    EXPECT_EQ(count_named(f.g, "烤猪"), 1);
    EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(l)), "顿"), 19);
    f.frames(20);
    EXPECT_EQ(count_named(f.g, "烤猪"), 2) << "one every 20 frames";
  }
  {
    MonsterFixture f;
    f.place("Grelvik", 900, 200, 0, 1, 900000);
    while (f.b().shijian % 30 != 29) f.frames(1);
    const int marks = effects_named(f.g, "感叹号");
    f.frames(1);
    EXPECT_EQ(effects_named(f.g, "感叹号"), marks + 1);
  }
  {
    // Two poison bubbles roll out of the fifth king, one each way, with a ball and a snake staff.
    MonsterFixture f;
    f.place("五官王", 900, 200, 0, 2, 600000);
    f.frames(1);
    EXPECT_EQ(effects_named(f.g, "毒泡"), 2);
    // The staff it plants shoots on its own first frame too.
    EXPECT_EQ(count_named(f.g, "蛇杖"), 1);
    EXPECT_EQ(effects_named(f.g, "绿球"), 2);
  }
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// The puppet body lives only while a puppet does: with the puppet gone it falls at the next
// multiple of 300 frames, even at full life; while the puppet hides it fights on.
TEST(UnderworldBosses, ThePuppetBodyFallsWithinThe300FramesAfterItsPuppet) {
  for (const bool puppet_lives : {true, false}) {
    test::MonsterFixture f;
    f.place("真傀儡", 900, 200, 0, 2, 3'000'000);
    if (puppet_lives) f.place("傀儡", 6000, 300);
    int fell = 0;
    for (int n = 1; n <= 650 && fell == 0; ++n) {
      f.frames(1);
      if (std::ranges::none_of(f.b().单位, [](const Unit& u) { return u.name == "真傀儡"; })) {
        fell = n;
      }
    }
    if (puppet_lives) {
      EXPECT_EQ(fell, 0);
    } else {
      EXPECT_GT(fell, 0);
      EXPECT_LE(fell, 301);
    }
  }
}

}  // namespace
}  // namespace vk
