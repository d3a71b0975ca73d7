// The bosses of the heavens, the immortals, the evil disciples, the final palace and the hidden
// trial: each boss's first move on its frame, the rules that keep its moves apart, and its phase
// changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/damage.h"
#include "effects/effects.h"
#include "stages/monster_fixture.h"

namespace vk {
namespace {

using test::MonsterFixture;

int count_named(const Game& g, std::string_view name) {
  int n = 0;
  for (const auto& u : g.battle.单位) n += u.name == name ? 1 : 0;
  return n;
}

int effects_named(const Game& g, std::string_view kind) {
  int n = 0;
  for (const auto& e : g.battle.ufo) n += e.kind == kind ? 1 : 0;
  return n;
}

// What a row waits for: `count` effects of a kind, a status on the boss, or a status on hero 0.
enum class Sign { Effect, BossStatus, HeroStatus };

struct FirstMove {
  const char* boss;
  Sign sign;
  const char* what;
  int count;
  int first, last;  // the move shows on a frame in [first, last] after the boss appears
  double height = 200;
};

bool shown(MonsterFixture& f, std::int64_t boss, const FirstMove& r) {
  switch (r.sign) {
    case Sign::Effect:
      return effects_named(f.g, r.what) >= r.count;
    case Sign::BossStatus:
      return has_status(f.unit(static_cast<std::size_t>(boss)), r.what);
    case Sign::HeroStatus:
      return has_status(f.unit(0), r.what);
  }
  return false;
}

// Each boss alone at x 900 facing a hero who stands still at x 500: the frame its first move
// shows.  A wind-up's strike falls on the frame its status shows 1 left; a move behind a cooldown
// or the casting lock waits for it.
void check_first_moves(std::initializer_list<FirstMove> rows) {
  for (const auto& r : rows) {
    MonsterFixture f;
    const std::int64_t boss = f.place(r.boss, 900, r.height, 0, 1, 100000000);
    int at = 0;
    for (int n = 1; n <= 300 && at == 0; ++n) {
      f.frames(1);
      if (shown(f, boss, r)) at = n;
    }
    EXPECT_GE(at, r.first) << r.boss << " " << r.what;
    EXPECT_LE(at, r.last) << r.boss << " " << r.what;
  }
}

TEST(HeavenBosses, FirstMovesAtTheGatesTable) {
  check_first_moves({
      // The arrow is drawn for 60 frames; the caller's ball waits out its call.
      {"千里眼", Sign::Effect, "蓄力箭箭", 1, 60, 60},
      {"顺风耳", Sign::BossStatus, "吸", 0, 1, 1},
      {"顺风耳", Sign::Effect, "光球", 1, 151, 151},
      {"巨灵神", Sign::BossStatus, "转风", 0, 1, 1},
      {"增长天王", Sign::Effect, "寒冰锥", 4, 30, 30},
      {"广目天王", Sign::Effect, "广目炎枪", 1, 30, 30},
      {"广目天王", Sign::BossStatus, "火龙护体", 0, 30, 30},
      {"多闻天王", Sign::Effect, "多闻球", 1, 30, 30},
      {"持国天王", Sign::Effect, "持国石", 5, 40, 40},
  });
}

TEST(HeavenBosses, FirstMovesInTheHallsTable) {
  check_first_moves({
      // The light bomb waits until the stomp is over.
      {"朱子真", Sign::BossStatus, "践踏", 0, 20, 20},
      {"朱子真", Sign::Effect, "巨光弹", 1, 89, 89},
      {"袁洪", Sign::BossStatus, "滚动", 0, 1, 1},
      {"二郎神", Sign::HeroStatus, "三眼封印", 0, 30, 30},
      {"邪·二郎神", Sign::Effect, "飞狗", 7, 41, 41},
      {"哮天犬", Sign::BossStatus, "冲", 0, 30, 30},
      {"邪·哮天犬", Sign::Effect, "激光口", 1, 40, 40},
      {"真·弥猴王", Sign::Effect, "真·丢棍", 1, 20, 20},
      {"马天君", Sign::Effect, "邪风", 2, 1, 1},
      {"Ulmsee", Sign::Effect, "特水魔爆二段假火", 1, 1, 1},
      {"饕餮", Sign::Effect, "绿火球", 1, 1, 1},
      {"蟠桃", Sign::Effect, "寒冰", 1, 1, 1},
      {"年兽", Sign::Effect, "声波", 2, 1, 1},
  });
}

TEST(HeavenBosses, FirstMovesInThePagodaTable) {
  check_first_moves({
      {"土行孙", Sign::BossStatus, "冲击", 0, 1, 1},
      {"雷震子", Sign::Effect, "雷1", 1, 1, 1},
      // The lotus guard comes first; the wheels wait out its lock.
      {"哪吒", Sign::Effect, "风火轮", 2, 31, 31},
      {"托塔天王", Sign::Effect, "托塔", 1, 1, 1},
  });
}

TEST(HeavenBosses, FirstMovesOfTheImmortalsTable) {
  check_first_moves({
      {"魔铁拐李", Sign::Effect, "拐李魔爪", 1, 1, 1},
      {"魔张果老", Sign::Effect, "果老分身", 3, 30, 30},
      // The sleep wave waits while the flute plays.
      {"魔韩湘子", Sign::HeroStatus, "眠", 0, 1, 1},
      {"魔韩湘子", Sign::Effect, "眠", 1, 101, 101},
      {"魔汉钟离", Sign::Effect, "邪旋风", 1, 1, 1},
      {"魔吕洞宾", Sign::Effect, "落剑", 10, 1, 1},
      {"魔何仙姑", Sign::Effect, "莲花", 1, 1, 1},
      {"魔蓝采和", Sign::Effect, "落瓣", 1, 1, 1},
  });
}

TEST(HeavenBosses, FirstMovesOfTheDisciplesAndThePalaceTable) {
  check_first_moves({
      {"邪·沙僧", Sign::Effect, "邪绿箭", 1, 1, 1},
      {"邪·悟空", Sign::BossStatus, "烈焰闪", 0, 1, 1},
      {"邪·唐僧", Sign::Effect, "特邪水魔爆二段假", 1, 1, 1},
      {"邪·八戒", Sign::Effect, "邪土刺", 12, 239, 239},
      {"邪·白龙", Sign::BossStatus, "雷魔诀二段", 0, 130, 130},
      // The beam winds up for 30 frames; the master first pulls for 60.
      {"黑衣人", Sign::Effect, "黑光口", 1, 30, 30},
      {"通天教主", Sign::Effect, "黑光口", 1, 90, 90},
  });
}

// The plank-throwing immortal keeps the battle's beat: a plank on every multiple of 95.
TEST(HeavenBosses, PlanksFlyOnTheBeatOf95) {
  MonsterFixture f;
  f.place("魔曹国舅", 900, 200, 0, 1, 100000000);
  for (int n = 0; n < 200; ++n) {
    const int before = effects_named(f.g, "飞板");
    f.frames(1);
    const bool thrown = effects_named(f.g, "飞板") > before;
    EXPECT_EQ(thrown, f.b().shijian % 95 == 0) << f.b().shijian;
  }
}

TEST(HeavenBosses, TheWesternKingStartsAllThreeMovesInItsFirstFrame) {
  MonsterFixture f;
  const auto k = static_cast<std::size_t>(f.place("广目天王", 900, 200, 0, 1, 100000000));
  f.frames(1);
  for (const char* s : {"蓄力", "准备", "丢", "不蓄", "不", "不丢"}) {
    EXPECT_TRUE(has_status(f.unit(k), s)) << s;
  }
}

// The umbrella is never raised twice at once, and ball, lightning and rain come each on its own
// frame.
TEST(HeavenBosses, TheNorthernKingsUmbrellaTakesOneMoveAtATime) {
  MonsterFixture f;
  const auto k = static_cast<std::size_t>(f.place("多闻天王", 900, 200, 0, 1, 100000000));
  int ball = 0, bolt = 0, rain = 0;
  for (int n = 1; n <= 1500; ++n) {
    f.frames(1);
    int raised = 0;
    for (const auto& s : f.unit(k).statuses) raised += s.name == "举伞" ? 1 : 0;
    ASSERT_LE(raised, 1) << n;
    if (!ball && effects_named(f.g, "多闻球") > 0) ball = n;
    if (!bolt && effects_named(f.g, "多闻电") > 0) bolt = n;
    if (!rain && effects_named(f.g, "多闻雨") > 0) rain = n;
  }
  EXPECT_GT(ball, 0);
  EXPECT_GT(bolt, ball);
  EXPECT_GT(rain, bolt);
}

TEST(HeavenBosses, TheLuteKingsStonesTakeThePlatformsAway) {
  MonsterFixture f;
  f.b().pt = {{400, 300, "台", 200, 1, 0}, {500, 900, "台", 200, 1, 0}};
  const auto k = static_cast<std::size_t>(f.place("持国天王", 900, 300, 0, 1, 100000000));
  f.frames(40);
  ASSERT_EQ(f.b().pt.size(), 1u);
  EXPECT_EQ(f.b().pt[0].image, "持国台");
  EXPECT_EQ(f.b().pt[0].width, 240);
  EXPECT_NEAR(f.b().pt[0].x, f.unit(k).x - 60, 30);
}

// The flute puts everything on the field to sleep, monsters too.
TEST(HeavenBosses, TheFluteSendsEveryUnitToSleep) {
  MonsterFixture f;
  const auto monkey = static_cast<std::size_t>(f.place("妖猴", 1200));
  f.place("魔韩湘子", 900, 200, 0, 1, 100000000);
  f.frames(1);
  for (const auto& u : f.b().单位) EXPECT_TRUE(has_status(u, "眠")) << u.name;
  f.frames(1);
  EXPECT_TRUE(has_status(f.unit(monkey), "顿")) << "asleep, the monkey is held";
}

// The stomp holds a hero it hits; a hero 240 or more away is not touched.
TEST(HeavenBosses, TheStompHoldsOnlyAHeroInReach) {
  for (const double x : {700.0, 740.0}) {
    MonsterFixture f;
    f.place("朱子真", x, 200, 0, 1, 100000000);
    const std::int64_t before = f.unit(0).hp;
    f.frames(31);
    const bool near = x - f.unit(0).x < 240;
    EXPECT_EQ(f.unit(0).hp < before, near) << x;
    EXPECT_EQ(has_status(f.unit(0), "受击"), near) << x;
  }
}

// The ape general splits once, when its life first falls to 5,000,000 or below; the copy keeps
// every status but the anger.
TEST(HeavenBosses, TheApeGeneralSplitsExactlyOnce) {
  MonsterFixture f;
  const auto k = static_cast<std::size_t>(f.place("袁洪", 900, 200, 0, 1, 6000000));
  add_status(f.unit(k), "愤怒", 0);
  f.frames(5);
  EXPECT_EQ(count_named(f.g, "袁洪"), 1);
  f.unit(k).hp = 5000000;
  f.frames(1);
  ASSERT_EQ(count_named(f.g, "袁洪"), 2);
  for (const auto& u : f.b().单位) {
    if (u.name == "袁洪") {
      EXPECT_FALSE(has_status(u, "愤怒"));
    }
  }
  f.unit(k).hp = 100;
  int bolts = 0;
  for (int n = 0; n < 600; ++n) {
    f.frames(1);
    bolts = std::max(bolts, effects_named(f.g, "袁洪电"));
  }
  EXPECT_EQ(count_named(f.g, "袁洪"), 2);
  EXPECT_GT(bolts, 2) << "after the split the thunder comes";
}

// Brought down, the man in black rises as the master with a bar of his own, drawn full.
TEST(HeavenBosses, TheManInBlackRisesAsTheMaster) {
  MonsterFixture f;
  const auto k = static_cast<std::size_t>(f.place("黑衣人", 600, 200, 0, 1, 20000));
  const std::size_t bars = f.b().boss.size();
  被打(f.g, static_cast<std::int64_t>(k), 0, 999999);
  ASSERT_EQ(f.unit(k).name, "通天教主");
  EXPECT_EQ(f.unit(k).hp, 2 * f.unit(k).max_hp);
  EXPECT_EQ(f.b().boss.size(), bars + 1);
  EXPECT_EQ(f.b().boss.back().name, "通天教主");
}

// The trial: the bound scholar breaks free, its bar flies off, and after 60 frames the reset
// countdown runs alone over its pictures and strikes every hero once at its end.
TEST(HeavenBosses, TheTrialFliesTheBarAndCountsDownToOneBlow) {
  MonsterFixture f;
  f.unit(0).hp = f.unit(0).max_hp = 3'000'000'000;
  const auto k = static_cast<std::size_t>(f.place("Pellimo·困", 900, 400, 0, 1, 100));
  f.frames(3);
  EXPECT_TRUE(has_status(f.unit(k), "毛"));
  ASSERT_FALSE(被打(f.g, static_cast<std::int64_t>(k), 0, 1000));
  ASSERT_EQ(f.unit(k).name, "Pellimo·解");
  f.frames(1);
  EXPECT_TRUE(f.b().boss.empty());
  EXPECT_EQ(effects_named(f.g, "boss血条"), 1);
  EXPECT_EQ(f.unit(k).hp, f.unit(k).max_hp);
  int started = 0, ended = 0;
  std::int64_t before = 0;
  for (int n = 2; n <= 400 && !ended; ++n) {
    if (!started) before = f.unit(0).hp;
    f.frames(1);
    if (!started && effects_named(f.g, "重置") == 1) started = n;
    if (started && f.b().ufo.size() > 1) ADD_FAILURE() << "another effect beside the countdown";
    if (started && effects_named(f.g, "重置") == 0) ended = n;
  }
  EXPECT_EQ(started, 60);
  // 10 frames to the second picture, 9 for each after, 50 for the last, and one to clear.
  EXPECT_GE(ended - started, 190);
  EXPECT_LE(ended - started, 200);
  const std::int64_t lost = before - f.unit(0).hp;
  EXPECT_GE(lost, 1'000'000'000);
  EXPECT_LT(lost, 1'100'000'000) << "one blow only";
}

// Every boss fights two heroes for a while and is brought down halfway, so that its later phases
// fight too, with nothing read past the ends of the lists and no unit count running away.
void fight_through(std::initializer_list<const char*> bosses) {
  for (const char* name : bosses) {
    MonsterFixture f({{"孙悟空", 10}, {"猪八戒", 10}});
    f.b().贰 = 1;
    f.place(name, 900, 300, 0, 1, 1000);
    f.frames(100);
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(f.b().单位.size()); ++i) {
      if (f.b().单位[static_cast<std::size_t>(i)].name == name) {
        被打(f.g, i, 0, 1000000);
        break;
      }
    }
    f.frames(200);
    EXPECT_LT(f.b().单位.size(), 30u) << name;
  }
}

TEST(HeavenBosses, GatesHallsAndPagodaFightThrough) {
  fight_through({"千里眼", "顺风耳", "巨灵神", "增长天王", "广目天王",  "多闻天王", "持国天王",
                 "朱子真", "袁洪",   "二郎神", "哮天犬",   "真·弥猴王", "马天君",   "Ulmsee",
                 "饕餮",   "蟠桃",   "年兽",   "土行孙",   "雷震子",    "哪吒",     "托塔天王"});
}

TEST(HeavenBosses, ImmortalsDisciplesPalaceAndTrialFightThrough) {
  fight_through({"魔铁拐李", "魔张果老", "魔韩湘子", "魔汉钟离", "魔吕洞宾", "魔何仙姑", "魔蓝采和",
                 "魔曹国舅", "邪·沙僧", "邪·悟空", "邪·唐僧", "邪·八戒", "邪·白龙", "黑衣人",
                 "Pellimo·困"});
}

}  // namespace
}  // namespace vk

namespace vk {
namespace {

// In the quicksand river the fall of the evil sand monk calls the evil monkey: the exit hides
// again behind the screen before (never before the first) and one more wave is owed.
TEST(HeavenBosses, TheEvilMonkeyHidesTheExitAgain) {
  for (const std::int64_t screen : {1, 3}) {
    test::BattleFixture f({{"孙悟空", 10}}, "流沙河");
    f.b().spawn_waves = false;
    f.b().波.current_screen = screen;
    f.b().刷完 = true;
    add_status(f.unit(0), "邪王悟空", 1);
    f.frames(1);
    EXPECT_EQ(f.b().波.current_screen, std::max<std::int64_t>(1, screen - 1));
    EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{1});
    EXPECT_FALSE(f.b().刷完);
    EXPECT_EQ(count_named(f.g, "邪·悟空"), 1);
    EXPECT_TRUE(has_status(f.unit(0), "中邪"));
  }
}

}  // namespace
}  // namespace vk
