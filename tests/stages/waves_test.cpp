// `刷怪`: every stage's sub-waves by screen and wave code, in every mode, and the rules a few
// stages add of their own.
#include <gtest/gtest.h>

#include <map>

#include "battle/blow_fixture.h"
#include "battle/units.h"
#include "data/wave_table.h"
#include "progression/items.h"
#include "shell/title.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"
#include "stages/transfers.h"

namespace vk {
namespace {

using test::BattleFixture;

constexpr double W = 1344;

enum class Mode { Normal, Hard, Nightmare, NoDamage, SpeedRun };
constexpr Mode kModes[] = {Mode::Normal, Mode::Hard, Mode::Nightmare, Mode::NoDamage,
                           Mode::SpeedRun};

const char* mode_name(Mode m) {
  switch (m) {
    case Mode::Hard:
      return "hard";
    case Mode::Nightmare:
      return "nightmare";
    case Mode::NoDamage:
      return "nodamage";
    case Mode::SpeedRun:
      return "speedrun";
    default:
      return "normal";
  }
}

// A battle set up on `place` in a mode, with the spawner left to the test.
struct WaveFixture : BattleFixture {
  WaveFixture(const std::string& place, Mode mode = Mode::Normal,
              std::vector<Hero> heroes = {{"孙悟空", 30}}, std::uint64_t seed = 1)
      : BattleFixture(std::move(heroes), "花果山", false, seed) {
    reset(place, mode);
  }

  // The same party set up again on `place` in `mode` (the art stays loaded).
  void reset(const std::string& place, Mode mode) {
    g.session.极难模式 = mode == Mode::Hard;
    g.session.噩梦模式 = mode == Mode::Nightmare;
    g.session.无伤模式 = mode == Mode::NoDamage;
    g.session.速通模式 = mode == Mode::SpeedRun;
    EXPECT_TRUE(set_up_destination(g, place)) << place;
  }

  // Spawns the sub-wave of `screen` with wave code `code`.
  void spawn(std::int64_t screen, std::int64_t code) {
    auto& w = b().波;
    w.current_screen = screen;
    w.waves_left.at(static_cast<std::size_t>(screen - 1)) = code;
    刷怪(g);
  }

  std::map<std::string, int> monsters() {
    std::map<std::string, int> out;
    for (const auto& u : b().单位) {
      if (u.side == 0 && u.spawn_mark == 7 && u.name != "空") ++out[u.name];
    }
    return out;
  }
  std::map<std::string, int> bosses() {
    std::map<std::string, int> out;
    for (const auto& e : b().boss) ++out[e.name];
    return out;
  }
  int effects_of(std::string_view kind) {
    int n = 0;
    for (const auto& e : b().ufo) n += e.kind == kind;
    return n;
  }
  std::vector<const Unit*> of_kind(std::string_view kind) {
    std::vector<const Unit*> out;
    for (const auto& u : b().单位) {
      if (u.side == 0 && u.name == kind) out.push_back(&u);
    }
    return out;
  }
};

std::map<std::string, int> times(std::map<std::string, int> m, int k) {
  for (auto& [name, n] : m) n *= k;
  return m;
}

TEST(WaveSpawner, BranchesByStageScreenAndCodeInEveryMode) {
  struct Row {
    std::string place;
    std::int64_t screen, code;
    std::map<std::string, int> monsters, bosses;
    bool candles = false;
  };
  const std::vector<Row> rows = {
      {"花果山", 2, 1, {{"小猴", 5}, {"妖猴", 2}}, {}},
      {"花果山", 5, 1, {{"妖猴", 6}}, {{"大猩猩", 1}}},
      {"七星洞", 2, 1, {{"熊子", 3}, {"狮子", 3}, {"蝙蝠", 2}}, {}},
      {"鲨之漩涡", 5, 1, {{"鲨鱼", 1}}, {{"鲨魔王", 1}}},
      {"牛魔谷", 1, 5, {{"牛头", 8}}, {}},
      {"龙宫", 1, 1, {}, {{"龙王", 1}}},
      {"鬼城", 5, 1, {{"僵尸", 6}}, {{"守夜人", 1}}},
      {"无常巷", 5, 1, {}, {{"黑无常", 1}, {"白无常", 1}}},
      {"判官府", 5, 1, {}, {{"判官", 1}}, true},
      {"阎罗殿", 1, 1, {{"牛头头", 3}, {"马面面", 3}}, {}},
      {"活大地狱", 2, 1, {}, {{"楚江王", 1}}},
      {"天宫道", 5, 1, {}, {{"千里眼", 1}, {"顺风耳", 1}}},
      {"北天王殿", 4, 2, {{"天兵刀", 6}, {"天兵弓", 3}}, {}},
      {"凌霄宝殿", 5, 1, {{"哮天犬", 1}}, {{"二郎神", 1}}},
      {"蟠桃园", 2, 2, {{"天兵斧", 6}, {"火丸", 1}}, {}},
      {"东天王殿", 3, 1, {}, {{"持国天王", 1}}},
  };
  WaveFixture f("花果山");
  for (const auto& r : rows) {
    for (const Mode mode : kModes) {
      f.reset(r.place, mode);
      f.spawn(r.screen, r.code);
      const bool hard = mode == Mode::Hard;
      const int copies = (hard ? 2 : 1) * (mode == Mode::Nightmare ? 3 : 1);
      const std::string what = r.place + " s" + std::to_string(r.screen) + " c" +
                               std::to_string(r.code) + " " + mode_name(mode);
      EXPECT_EQ(f.monsters(), times(r.monsters, hard ? 2 : 1)) << what;
      EXPECT_EQ(f.bosses(), times(r.bosses, copies)) << what;
      const bool clock = r.candles && (mode == Mode::Normal || mode == Mode::SpeedRun);
      EXPECT_EQ(f.effects_of("烛火"), clock ? 6 : 0) << what;
      EXPECT_EQ(f.b().wave_code, r.code) << what;
    }
  }
}

TEST(WaveSpawner, GroupsStandWhereTheirRowsPlaceThem) {
  {
    // Unplaced groups take the right edge and the left edge by turns.
    WaveFixture f("七星洞");
    f.spawn(2, 1);
    for (const auto* u : f.of_kind("熊子")) EXPECT_EQ(u->x, 2 * W);
    for (const auto* u : f.of_kind("狮子")) EXPECT_EQ(u->x, W);
    for (const auto* u : f.of_kind("蝙蝠")) EXPECT_EQ(u->x, 2 * W);
  }
  {
    WaveFixture f("北天王殿");
    f.spawn(1, 2);
    const auto bows = f.of_kind("天兵弓");
    ASSERT_EQ(bows.size(), 6u);
    const double xs[] = {390, 390, 640, 640, 990, 990};
    for (std::size_t i = 0; i < bows.size(); ++i) {
      EXPECT_EQ(bows[i]->x, xs[i]);
      EXPECT_EQ(bows[i]->height, 660) << "on the wooden platforms";
    }
  }
  {
    // "four of them at height 540".
    WaveFixture f("南天王殿");
    f.spawn(1, 2);
    const auto blades = f.of_kind("天兵刀");
    ASSERT_EQ(blades.size(), 6u);
    for (std::size_t i = 0; i < blades.size(); ++i) EXPECT_EQ(blades[i]->height, i < 4 ? 540 : 200);
  }
  {
    WaveFixture f("寿星");
    f.spawn(1, 1);
    const auto peach = f.of_kind("蟠桃");
    ASSERT_EQ(peach.size(), 1u);
    EXPECT_EQ(peach[0]->x, W - 120);
    EXPECT_EQ(peach[0]->height, 460);
    EXPECT_EQ(peach[0]->facing, 0);
  }
  {
    WaveFixture f("神兽森林");
    f.spawn(1, 2);
    EXPECT_EQ(f.monsters().size(), 5u);
    for (const auto& u : f.b().单位) {
      if (u.hero()) continue;
      EXPECT_GE(u.x, 0);
      EXPECT_LE(u.x, W);
    }
  }
  WaveFixture river("忘川河");
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // The river's ghosts leap out where the first hero stands, two to four at a time.
    WaveFixture& f = river;
    f.g.rng.reseed(seed);
    f.reset("忘川河", Mode::Normal);
    f.unit(0).x = 777;
    f.spawn(3, 2);
    const auto ghosts = f.of_kind("水鬼");
    EXPECT_GE(ghosts.size(), 2u);
    EXPECT_LE(ghosts.size(), 4u);
    for (const auto* u : ghosts) {
      EXPECT_EQ(u->x, 777);
      EXPECT_EQ(u->height, 0);
    }
  }
}

TEST(WaveSpawner, FlowerFruitMountainOpensWithThreeMonkeysAtTheRightEdge) {
  WaveFixture f("花果山");
  f.spawn(1, 1);
  const auto monkeys = f.of_kind("小猴");
  ASSERT_EQ(monkeys.size(), 3u);
  EXPECT_EQ(f.b().单位.size(), 4u);
  EXPECT_TRUE(monkeys[0]->hp == 39 || monkeys[0]->hp == 40);
  for (std::size_t i = 0; i < monkeys.size(); ++i) {
    EXPECT_EQ(monkeys[i]->x, W);
    if (i > 0) {
      const std::int64_t step = monkeys[i - 1]->hp - monkeys[i]->hp;
      EXPECT_TRUE(step == 0 || step == 1);
    }
  }
}

TEST(WaveSpawner, FlowerFruitMountainSpawnsSixSubWavesThenShowsItsExit) {
  BattleFixture f({{"孙悟空", 30}}, "花果山");
  std::vector<std::int64_t> screens;
  std::vector<std::string> bosses;
  for (int i = 0; i < 4000 && !f.b().exit_shown; ++i) {
    f.unit(0).x = f.b().zsj.x + 1344;  // pressing against the view's right edge
    f.frames(1);
    bool any = false;
    for (auto& u : f.b().单位) {
      if (u.hero()) continue;
      any = true;
      u.hp = 0;  // struck down at once, so the next sub-wave comes
    }
    if (any) screens.push_back(f.b().波.current_screen);
    for (const auto& e : f.b().boss) bosses.push_back(e.name);
  }
  EXPECT_EQ(screens, (std::vector<std::int64_t>{1, 2, 3, 3, 4, 5}));
  EXPECT_EQ(bosses, std::vector<std::string>{"大猩猩"}) << "the gorilla of the last screen";
  ASSERT_TRUE(f.b().exit_shown);
  // The sign stands at 4 screens + 1072: the hero is at it within 60 of its x + 60.
  f.unit(0).x = 4 * W + 1072 + 60 + 59;
  f.frames(1);
  f.unit(0).x = 4 * W + 1072 + 60 + 59;
  f.frames(1);
  EXPECT_TRUE(f.b().at_exit);
}

TEST(WaveSpawner, SpawnTimeCareRefillsManaOnlyInHardAndNightmareModes) {
  WaveFixture f("花果山", Mode::Normal, {{"孙悟空", 30}, {"唐三藏", 30}});
  for (const Mode mode : kModes) {
    f.reset("花果山", mode);
    for (auto& u : f.b().单位) {
      add_status(u, "禁瓶", 0);
      u.mp = u.max_mp;
    }
    f.unit(0).mp = f.unit(0).max_mp - 250;  // missing 250: the blue "1000"
    f.b().数值.clear();
    f.spawn(1, 1);
    const bool refill = mode == Mode::Hard || mode == Mode::Nightmare;
    for (const auto& u : f.b().单位) {
      if (!u.hero()) continue;
      EXPECT_FALSE(has_status(u, "禁瓶")) << mode_name(mode);
    }
    EXPECT_EQ(f.unit(0).mp, refill ? f.unit(0).max_mp : f.unit(0).max_mp - 250) << mode_name(mode);
    std::vector<std::string> blue;
    for (const auto& n : f.b().数值) {
      if (n.colour == "蓝") blue.push_back(n.text);
    }
    // Only the hero whose mana was missing shows a number.
    EXPECT_EQ(blue, refill ? std::vector<std::string>{"1000"} : std::vector<std::string>{})
        << mode_name(mode);
  }
  // The final palace refills in every mode, and lays the black robe's curse by screen.
  f.reset("绝境宫", Mode::Normal);
  f.unit(0).mp = 0;
  f.spawn(1, 1);
  EXPECT_EQ(f.unit(0).mp, f.unit(0).max_mp);
  EXPECT_EQ(f.bosses().size(), 7u);
  const int k = find_status(f.unit(0), "黑衣诅咒");
  ASSERT_GE(k, 0);
  EXPECT_EQ(f.unit(0).statuses[static_cast<std::size_t>(k)].whole(0), 50);
  f.spawn(4, 1);
  EXPECT_EQ(count_statuses(f.unit(0), "黑衣诅咒"), 1) << "the old curse goes";
  EXPECT_EQ(
      f.unit(0).statuses[static_cast<std::size_t>(find_status(f.unit(0), "黑衣诅咒"))].whole(0), 2);
  f.spawn(5, 1);
  EXPECT_FALSE(has_status(f.unit(0), "黑衣诅咒"));
  EXPECT_EQ(f.bosses().count("黑衣人"), 1u);
}

TEST(WaveSpawner, TheBoatBringsTheEightImmortalsInTurn) {
  const char* order[] = {"魔铁拐李", "魔张果老", "魔韩湘子", "魔汉钟离", "魔吕洞宾",
                         "魔何仙姑", "魔蓝采和", "魔曹国舅", "魔铁拐李"};
  BattleFixture f({{"孙悟空", 30}});
  f.g.session.大关 = 2;
  for (int visit = 1; visit <= 9; ++visit) {
    f.set_up("八仙过海");
    EXPECT_EQ(f.b().八仙_visits, visit == 9 ? 1 : visit);
    f.b().波.current_screen = 1;
    刷怪(f.g);
    ASSERT_EQ(f.b().boss.size(), 1u);
    EXPECT_EQ(f.b().boss[0].name, order[visit - 1]) << "visit " << visit;
  }
  // Opening a save starts the immortals again from the first.
  start_save(f.g, false, 2);
  f.set_up("八仙过海");
  EXPECT_EQ(f.b().八仙_visits, 1);
  f.b().波.current_screen = 1;
  刷怪(f.g);
  ASSERT_EQ(f.b().boss.size(), 1u);
  EXPECT_EQ(f.b().boss[0].name, "魔铁拐李");
  // With a boss on board the river below is bottomless for the heroes (monsters stand at 200).
  f.frames(1);
  EXPECT_EQ(f.b().dbb, -1100);
  f.b().boss.clear();
  f.frames(1);
  EXPECT_EQ(f.b().dbb, 200);
}

TEST(WaveSpawner, ThePagodaClimbsFloorByFloor) {
  WaveFixture f("玲珑宝塔");
  auto& floors = f.b().波.waves_left;
  ASSERT_EQ(floors.size(), 24u);
  f.b().波.current_screen = 1;
  // An ordinary floor: three to six of each of its three kinds; the floor is marked fought.
  刷怪(f.g);
  EXPECT_EQ(floors.front(), 6);
  for (const char* kind : {"肥肥", "瘦瘦", "飞飞"}) {
    EXPECT_GE(f.monsters()[kind], 3) << kind;
    EXPECT_LE(f.monsters()[kind], 6) << kind;
  }
  EXPECT_EQ(f.b().ditu_names, std::vector<std::string>{"玲珑宝塔1"});
  // Cleared: the stair to the next floor and a placeholder that keeps the floor.
  std::erase_if(f.b().单位, [](const Unit& u) { return !u.hero(); });
  刷怪(f.g);
  int stairs = 0;
  for (const auto& p : f.b().pt) stairs += p.image == "玲珑台" && p.extra == -42;
  EXPECT_EQ(stairs, 7);
  const auto keeper = f.of_kind("空");
  ASSERT_EQ(keeper.size(), 1u);
  EXPECT_EQ(keeper[0]->height, 3000);
  EXPECT_TRUE(has_status(*keeper[0], "固定"));
  // Climbing above 1314 moves on to the next floor.
  f.unit(0).height = 1400;
  f.frames(1);
  EXPECT_EQ(floors.size(), 23u);
  EXPECT_TRUE(f.of_kind("空").empty());
  EXPECT_TRUE(f.b().pt.empty());

  // A speed run has the four boss floors only; the last boss leaves 0, its death -1.
  WaveFixture run("玲珑宝塔", Mode::SpeedRun);
  auto& boss_floors = run.b().波.waves_left;
  ASSERT_EQ(boss_floors, (std::vector<std::int64_t>{2, 3, 4, 5}));
  run.b().波.current_screen = 1;
  const char* bosses[] = {"土行孙", "雷震子", "哪吒", "托塔天王"};
  for (int i = 0; i < 4; ++i) {
    std::erase_if(run.b().单位, [](const Unit& u) { return !u.hero(); });
    run.b().boss.clear();
    刷怪(run.g);
    EXPECT_EQ(run.bosses().count(bosses[i]), 1u) << bosses[i];
    EXPECT_EQ(run.b().ditu_names, std::vector<std::string>{"玲珑宝塔2"});
    if (i < 3) {
      EXPECT_EQ(boss_floors.front(), 6);
      transfer(run.g, true, nullptr, false);
    }
  }
  EXPECT_EQ(boss_floors, std::vector<std::int64_t>{0});
  std::erase_if(run.b().单位, [](const Unit& u) { return !u.hero(); });
  刷怪(run.g);
  EXPECT_EQ(boss_floors, std::vector<std::int64_t>{-1}) << "the tower is finished";
  EXPECT_TRUE(run.monsters().empty());
}

TEST(WaveSpawner, TheSkyStageWakesItsBossHighUp) {
  WaveFixture f("九重天");
  EXPECT_EQ(f.b().pt.size(), 25u);
  f.frames(2);
  EXPECT_TRUE(f.b().boss.empty()) << "no spawn by the camera";
  造怪(f.g, 1, 300, 50000, 0, "鹰", 0, 1);
  f.unit(0).height = 8000;
  f.unit(0).vy = 0;
  f.frames(1);
  ASSERT_EQ(f.b().boss.size(), 1u);
  EXPECT_EQ(f.b().boss[0].name, "巫鹰");
  ASSERT_EQ(f.of_kind("巫鹰").size(), 1u);
  EXPECT_EQ(f.of_kind("巫鹰")[0]->height, 7840 + 7) << "made at 7840, rising 7 in its first frame";
  EXPECT_EQ(f.b().dbb, 7760);
  EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{0});
  EXPECT_EQ(f.b().波.current_screen, 1);
  // Every monster there was held for 120 frames.
  const auto eagles = f.of_kind("鹰");
  ASSERT_EQ(eagles.size(), 1u);
  bool held = false;
  for (const auto& st : eagles[0]->statuses) held = held || (st.name == "顿" && st.frames >= 119);
  EXPECT_TRUE(held);
}

TEST(WaveSpawner, TheRainbowTowerClimbsToItsBossAndBack) {
  for (const Mode mode : {Mode::Normal, Mode::Hard}) {
    WaveFixture f("彩虹楼", mode);
    f.b().zsj.x = 4 * W + 120;
    f.spawn(5, 1);
    // No monsters: a placeholder keeps the screen, and eleven platforms slide in.
    EXPECT_TRUE(f.monsters().empty());
    const int copies = mode == Mode::Hard ? 2 : 1;
    EXPECT_EQ(static_cast<int>(f.of_kind("空").size()), copies);
    std::vector<double> heights;
    for (const auto& p : f.b().pt) {
      if (p.image != "彩虹台") continue;
      heights.push_back(p.height);
      EXPECT_EQ(p.x, 4 * W + 120 + W + 300);
      EXPECT_EQ(p.extra, -64);
      EXPECT_EQ(p.dir, 0);
    }
    ASSERT_EQ(heights.size(), 11u * copies);
    EXPECT_EQ(heights.front(), 400);
    EXPECT_EQ(heights[10], 3000);
    // Climbing out at the top of screen 5 leads before the tower's master (the placeholder has
    // kept the screen).
    f.b().总结.field_clear = false;
    f.unit(0).height = 2500;
    f.frames(1);
    EXPECT_EQ(f.g.session.去, "彩虹楼前");
    f.b().boss.clear();
    f.spawn(1, 1);
    EXPECT_EQ(f.bosses()["朱子真"], copies) << "hard mode makes both";
    EXPECT_EQ(f.g.session.去, "彩虹楼") << "the key returns, so the tower counts as won";
  }
}

TEST(WaveSpawner, BossesThatDependOnTheParty) {
  {
    // The evil disciple comes only while the first hero is not under its spell.
    WaveFixture f("流沙河");
    add_status(f.unit(0), "中邪", 0);
    f.spawn(1, 1);
    EXPECT_TRUE(f.bosses().empty());
    remove_statuses(f.unit(0), "中邪");
    f.spawn(1, 1);
    EXPECT_EQ(f.bosses()["邪·沙僧"], 1);
  }
  for (const bool token : {false, true}) {
    // The underworld's bull valley: the fire child is three times as strong against the pig's
    // token, and breathes fire sooner.
    BattleFixture f({{"孙悟空", 30}});
    if (token) f.g.session.玩家[0].bag.push_back(marker_item("天蓬号令"));
    f.g.session.大关 = 1;
    f.set_up("牛魔谷");
    f.b().波.current_screen = 1;
    f.g.rng.reseed(3);
    刷怪(f.g);
    ASSERT_EQ(f.b().boss.size(), 1u);
    const Unit& child = f.b().单位.back();
    EXPECT_EQ(child.name, "红孩儿");
    EXPECT_NEAR(static_cast<double>(child.max_hp), (token ? 300000 : 100000) * 4.0 / 5, 300);
    EXPECT_EQ(test::frames_of(child, "喷火"), token ? 120 : 300);
  }
  {
    // The mirror boss lives ten times the first hero's life (then the underworld's 4/5).
    WaveFixture f("Harlowen");
    f.spawn(1, 1);
    ASSERT_EQ(f.of_kind("Brindlow").size(), 1u);
    EXPECT_NEAR(static_cast<double>(f.of_kind("Brindlow")[0]->max_hp),
                static_cast<double>(f.unit(0).max_hp) * 10 * 4 / 5, f.unit(0).max_hp / 50.0 + 2);
  }
}

}  // namespace
}  // namespace vk
