// The first world's bosses and the arena's: each move on the frame its statuses give, the bull
// demon king's three phases end to end, and the forms that come back on time under a stun.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/damage.h"
#include "data/wave_table.h"
#include "effects/effects.h"
#include "stages/monster_fixture.h"
#include "stages/spawning.h"

namespace vk {
namespace {

using test::frames_of;
using test::kAbsent;
using test::MonsterFixture;

// Whether the boss list holds a life bar named `name` for unit `l`.
bool has_bar(MonsterFixture& f, std::string_view name, std::int64_t l) {
  return std::ranges::any_of(f.b().boss,
                             [&](const BossEntry& e) { return e.name == name && e.index == l; });
}

// A boss made as the waves make it, with its first statuses, standing still at (x, height)
// facing left, with no stagger.  Answers its index.
std::int64_t boss(MonsterFixture& f, std::string_view name, double x, double height = 200) {
  const data::SpawnGroup* listed = data::listed_group(name);
  StatusList first;
  std::int64_t size = 2;
  if (listed) {
    size = listed->size > 0 ? listed->size : size;
    for (const auto& st : listed->statuses) first.push_back({std::string(st.name), st.lo, {}, 0});
  }
  造boss(f.g, first, x, 1'000'000, 0, name, 0, size);
  Unit& u = f.b().单位.back();
  remove_statuses(u, "顿");
  u.x = x;
  u.height = height;
  u.hp = u.max_hp = 1'000'000;
  u.vx = u.vy = 0;
  u.facing = 0;
  // It stands where it is put, so that only its moves reach the hero.
  u.walk_speed = 0;
  return static_cast<std::int64_t>(f.b().单位.size()) - 1;
}

// What a watched name is: an effect kind in `ufo`, a status on the boss, a unit of that name,
// or a blow on the hero (its damage).
enum class Seen { Effect, Status, Unit, Blow };
struct Watch {
  Seen what;
  std::string name;
  std::int64_t frame;       // the first battle frame it is seen
  std::int64_t damage = 0;  // for a blow: the first blow's damage
};

struct BossRow {
  const char* boss;
  double x, height;
  std::vector<Watch> watches;
};

// Runs frames until every watch has been seen (or `limit` frames) and answers, per watch, the
// first frame it was seen and, for a blow, its damage.
std::vector<std::pair<std::int64_t, std::int64_t>> observe(const BossRow& row, int limit) {
  MonsterFixture f;
  const std::int64_t l = boss(f, row.boss, row.x, row.height);
  std::vector<std::pair<std::int64_t, std::int64_t>> seen(row.watches.size(), {0, 0});
  std::int64_t life = f.unit(0).hp;
  for (int i = 0; i < limit; ++i) {
    f.frames(1);
    const std::int64_t now = f.b().shijian;
    const std::int64_t lost = life - f.unit(0).hp;
    life = f.unit(0).hp;
    for (std::size_t k = 0; k < row.watches.size(); ++k) {
      if (seen[k].first != 0) continue;
      const Watch& w = row.watches[k];
      bool here = false;
      switch (w.what) {
        case Seen::Effect:
          for (const auto& e : f.b().ufo) here = here || e.kind == w.name;
          break;
        case Seen::Status:
          here = l < static_cast<std::int64_t>(f.b().单位.size()) &&
                 has_status(f.unit(static_cast<std::size_t>(l)), w.name);
          break;
        case Seen::Unit:
          for (const auto& u : f.b().单位) here = here || (u.side == 0 && u.name == w.name);
          break;
        case Seen::Blow:
          here = lost > 0;
          break;
      }
      if (here) seen[k] = {now, w.what == Seen::Blow ? lost : 0};
    }
    if (std::ranges::all_of(seen, [](const auto& p) { return p.first != 0; })) break;
  }
  return seen;
}

// Each boss alone with a hero standing at x 500: the first frame of each move (a status it
// takes, an effect it makes, a unit it calls up) and the first blow that reaches the hero.  The
// first statuses the waves give a boss delay the move of the same name.
TEST(EarthBosses, EachMoveFallsOnTheFrameItsStatusesGive) {
  using S = Seen;
  const BossRow rows[] = {
      // The staff is raised for 20 frames, then thrown; it strikes on even frames within 90.
      {"弥猴王", 900, 200, {{S::Effect, "丢棍", 20}, {S::Blow, "", 40, 15}}},
      // A hero within 140 starts the whirlwind once the staff has left the hand.
      {"弥猴王", 600, 200, {{S::Status, "转风", 21}, {S::Status, "无敌", 21}}},
      {"真·弥猴王", 900, 200, {{S::Effect, "真·丢棍", 20}, {S::Blow, "", 40, 1000}}},
      // The thunder fist after its first 30 frames; the rage after 600, the storm 49 later.
      {"禺狨王",
       560,
       200,
       {{S::Effect, "霹雷", 30},
        {S::Blow, "", 30, 40},
        {S::Status, "怒火中烧", 600},
        {S::Status, "电闪雷鸣", 649}}},
      {"狮驼王",
       900,
       200,
       {{S::Status, "准备毒雾", 300},
        {S::Effect, "毒泡", 339},
        {S::Status, "准备巨石", 600},
        {S::Effect, "巨石", 649}}},
      // The bubbles creep both ways and strike every 14 frames.
      {"狮驼王", 560, 200, {{S::Blow, "", 350, 30}}},
      {"鹏魔王",
       900,
       200,
       {{S::Effect, "天火", 60}, {S::Status, "火鸟冲", 360}, {S::Status, "飞", 600}}},
      {"鹏魔王", 700, 200, {{S::Blow, "", 158, 120}}},
      // The roar flies from where the recoil left the dragon.
      {"蛟魔王",
       900,
       200,
       {{S::Status, "准备龙吼", 300},
        {S::Effect, "龙吼", 339},
        {S::Blow, "", 393, 600},
        {S::Effect, "飞三叉戟", 480}}},
      {"鲨魔王",
       900,
       200,
       {{S::Effect, "水泡", 300},
        {S::Effect, "水泡裂", 348},
        {S::Blow, "", 348, 180},
        {S::Status, "举鲨鱼剑", 300},
        {S::Effect, "鲨鱼剑", 329},
        {S::Effect, "特鲨鱼阵", 480}}},
      // The sword reaches 240 further than the shark king's own reach.
      {"鲨魔王", 620, 200, {{S::Blow, "", 329, 240}}},
      // The casting lock: the cone at once; the rain when its first delay ends; the ice field
      // waits for the lock of the rain and of the second cone; the dragon after 640.
      {"龙王",
       900,
       200,
       {{S::Effect, "冰锥", 1},
        {S::Status, "准备下雨", 300},
        {S::Status, "下雨了", 349},
        {S::Effect, "冰刺", 500},
        {S::Effect, "潜龙", 640},
        {S::Effect, "飞龙", 668}}},
      {"龙王", 700, 200, {{S::Blow, "", 15, 240}}},
      {"Tovrane",
       900,
       250,
       {{S::Status, "转", 1},
        {S::Unit, "替身", 1},
        {S::Effect, "鬼手", 1},
        {S::Effect, "鬼手抓", 19},
        {S::Blow, "", 19, 200000},
        {S::Effect, "斩", 48}}},
  };
  for (const BossRow& r : rows) {
    const auto seen = observe(r, 700);
    for (std::size_t k = 0; k < r.watches.size(); ++k) {
      const Watch& w = r.watches[k];
      EXPECT_EQ(seen[k].first, w.frame) << r.boss << " at " << r.x << ": " << w.name;
      if (w.what == Seen::Blow) {
        EXPECT_EQ(seen[k].second, w.damage) << r.boss << " at " << r.x;
      }
    }
  }
}

// Strikes tied to a pose run in the drawing and reach both heroes on the same frame.
TEST(EarthBosses, PoseStrikesReachBothHeroes) {
  struct Row {
    const char* boss;
    const char* state;
    std::int64_t damage;
    const char* hero_status;  // a status each struck hero takes, or ""
  };
  const Row rows[] = {
      {"弥猴王", "转风", 30, ""},     {"真·弥猴王", "转风", 1200, ""},
      {"禺狨王", "电闪雷鸣", 60, ""}, {"牛魔王·贰", "放黑雾", 250, ""},
      {"龙王", "下雨了", 40, "冰冻"},
  };
  for (const Row& r : rows) {
    MonsterFixture f({{"孙悟空", 10}, {"猪八戒", 10}});
    const std::int64_t l = boss(f, r.boss, 560);
    Unit& u = f.unit(static_cast<std::size_t>(l));
    u.statuses.clear();
    // Nothing else of the boss moves: its cooldowns are all on and it staggers.
    for (const char* s : {"不", "不转", "怒火", "霹雷", "黑雾", "牛魔准备", "正在放"}) {
      add_status(u, s, 999);
    }
    add_status(u, "顿", 999);
    add_status(u, r.state, 100);
    const std::int64_t life0 = f.unit(0).hp, life1 = f.unit(1).hp;
    for (int i = 0; i < 30 && (f.unit(0).hp == life0 || f.unit(1).hp == life1); ++i) f.frames(1);
    EXPECT_EQ(f.b().贰, 1) << r.boss;
    EXPECT_EQ(life0 - f.unit(0).hp, r.damage) << r.boss;
    EXPECT_EQ(life1 - f.unit(1).hp, r.damage) << r.boss;
    if (*r.hero_status) {
      EXPECT_TRUE(has_status(f.unit(0), r.hero_status)) << r.boss;
      EXPECT_TRUE(has_status(f.unit(1), r.hero_status)) << r.boss;
    }
  }
}

// The bull demon king from its first phase to its heart: each death is a new phase with its own
// life bar; the wind-up of phase two either turns it into the untouchable bull for 120 frames or
// grabs the nearest hero and drinks its life; the heart is open for its first 600 frames; the
// hands slam every 200 frames from frame 150 and strike a hero standing under them.
TEST(EarthBosses, TheBullDemonKingsThreePhases) {
  MonsterFixture f;
  const std::int64_t l = boss(f, "牛魔王·壹", 640);
  const auto bull = [&]() -> Unit& { return f.unit(static_cast<std::size_t>(l)); };
  bull().hp = 1;
  被打(f.g, l, 0, 100);
  ASSERT_EQ(bull().name, "牛魔王·贰");
  EXPECT_EQ(bull().hp, 30000);
  EXPECT_EQ(bull().walk_speed, 3);
  EXPECT_EQ(bull().hit_damage, 800);
  EXPECT_TRUE(has_bar(f, "牛魔王·贰", l));

  // The wind-up's two outcomes, tried until both have shown.
  bool became_bull = false, grabbed = false;
  for (int attempt = 0; attempt < 60 && !(became_bull && grabbed); ++attempt) {
    Unit& u = bull();
    u.name = "牛魔王·贰";
    u.walk_speed = 3;
    u.hit_damage = 400;
    u.statuses.clear();
    add_status(u, "黑雾", 999);
    add_status(u, "牛魔准备", 999);
    add_status(u, "牛魔在准备", 2);
    u.x = 640;
    f.b().ufo.clear();
    f.frames(1);
    if (bull().name == "牛魔王·壹") {
      became_bull = true;
      EXPECT_EQ(frames_of(bull(), "变回来"), 120);
      EXPECT_EQ(frames_of(bull(), "无敌"), 120);
      EXPECT_EQ(bull().walk_speed, 15);
      EXPECT_EQ(bull().hit_damage, 300);
      // A stun on the frame the form ends never strands it: it turns back on time.
      add_status(bull(), "晕", 999);
      for (int i = 0; i < 119; ++i) {
        ASSERT_EQ(bull().name, "牛魔王·壹") << i;
        ASSERT_TRUE(has_status(bull(), "无敌")) << i;
        f.frames(1);
      }
      EXPECT_EQ(bull().name, "牛魔王·贰");
      EXPECT_EQ(bull().walk_speed, 3);
      EXPECT_EQ(bull().hit_damage, 400);
      EXPECT_TRUE(has_bar(f, "牛魔王·贰", l));
    } else if (!grabbed) {
      grabbed = true;
      EXPECT_EQ(frames_of(f.unit(0), "顿"), 90);
      ASSERT_FALSE(f.b().ufo.empty());
      EXPECT_EQ(f.b().ufo.back().kind, "牛魔抓");
      // Every 15 frames the grab strikes for 50 and the king heals 1000.
      bull().hp = 20000;
      const std::int64_t life = f.unit(0).hp;
      while (f.b().shijian % 15 != 14) f.frames(1);
      f.frames(1);
      EXPECT_EQ(life - f.unit(0).hp, 50);
      EXPECT_EQ(bull().hp, 21000);
    }
  }
  EXPECT_TRUE(became_bull);
  EXPECT_TRUE(grabbed);

  // Phase three: the heart, its guard, its fire and its hands.
  bull().name = "牛魔王·贰";
  bull().hp = 1;
  bull().statuses.clear();
  f.b().ufo.clear();
  被打(f.g, l, 0, 100);
  ASSERT_EQ(bull().name, "牛魔王·叁");
  EXPECT_TRUE(has_bar(f, "牛魔王·叁", l));
  const auto hand = [&](std::string_view name) -> const Status& {
    return bull().statuses[static_cast<std::size_t>(find_status(bull(), name))];
  };
  int frame = 0;
  while (hand("右手").num(3) != 1) {
    EXPECT_FALSE(has_status(bull(), "无敌")) << frame;
    f.frames(1);
    ASSERT_LT(++frame, 160);
  }
  EXPECT_EQ(frame, 150);
  // A hero standing under the right hand as it comes down is struck once, for 800.
  std::vector<std::int64_t> blows;
  while (hand("右手").num(3) == 1) {
    f.unit(0).x = hand("右手").num(0);
    const std::int64_t life = f.unit(0).hp;
    f.frames(1);
    ++frame;
    if (f.unit(0).hp < life) blows.push_back(life - f.unit(0).hp);
  }
  EXPECT_EQ(blows, std::vector<std::int64_t>{800});
  EXPECT_LE(hand("右手").num(1), -10);
  // The hand rises back; the fire spouts at 600, when the heart closes for 300 frames.
  f.unit(0).x = 100;
  while (frame < 600) {
    EXPECT_FALSE(has_status(bull(), "无敌")) << frame;
    f.frames(1);
    ++frame;
  }
  EXPECT_EQ(frames_of(bull(), "无敌"), 300);
  int vents = 0;
  for (const auto& e : f.b().ufo) {
    if (e.kind != "冒火") continue;
    ++vents;
    EXPECT_GE(std::abs(e.x - bull().x), 120);
  }
  EXPECT_EQ(vents % 3, 0);
  EXPECT_GE(vents, 9);
  EXPECT_LE(vents, 21);
}

// Forms that come back on time do so under a stun too; the roc's egg hatches the roc.
TEST(EarthBosses, TheEggHatchesUnderAStun) {
  MonsterFixture f;
  const std::int64_t l = boss(f, "鹏魔王", 900);
  Unit& u = f.unit(static_cast<std::size_t>(l));
  u.hp = 1;
  被打(f.g, l, 0, 100);
  ASSERT_EQ(f.unit(static_cast<std::size_t>(l)).name, "凤凰蛋");
  add_status(f.unit(static_cast<std::size_t>(l)), "晕", 999);
  f.frames(359);
  const Unit& bird = f.unit(static_cast<std::size_t>(l));
  EXPECT_EQ(bird.name, "鹏魔王");
  EXPECT_EQ(bird.hp, 30000);
  EXPECT_FALSE(has_status(bird, "固定"));
  EXPECT_EQ(bird.walk_speed, 3);
  EXPECT_EQ(bird.hit_damage, 200);
  EXPECT_TRUE(has_bar(f, "鹏魔王", l));
}

// The reaper hovers once it falls below 250, and its stand-in has a tenth of its life.
TEST(EarthBosses, TheReaperHoversAndCallsAStandIn) {
  MonsterFixture f;
  const std::int64_t l = boss(f, "Tovrane", 900, 240);
  f.unit(static_cast<std::size_t>(l)).vy = -3;
  f.frames(1);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(l)).vy, 0);
  const auto stand_in =
      std::ranges::find_if(f.b().单位, [](const Unit& u) { return u.name == "替身"; });
  ASSERT_NE(stand_in, f.b().单位.end());
  EXPECT_EQ(stand_in->max_hp, 100000);
  EXPECT_EQ(stand_in->hp, 100000);
}

}  // namespace
}  // namespace vk
