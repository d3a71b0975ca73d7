// The stage props and scripted effects: lamps, the spiral arrow, spikes, pearls, fire vents,
// thorn nests and the judge's candle clock, each through the real effect pass.
#include <gtest/gtest.h>

#include "battle/blow_fixture.h"
#include "effects/effects.h"
#include "stages/spawning.h"
#include "stages/stage_setup.h"

namespace vk {
namespace {

using test::BattleFixture;

constexpr double W = 1344;

// A party of one strong hero on `stage` of `world`, no waves, view at the start.
struct PropFixture : BattleFixture {
  PropFixture(const std::string& stage, int world, bool recording = false)
      : BattleFixture({{"孙悟空", 100}}, "花果山", recording) {
    g.session.大关 = world;
    set_up(stage);
    b().spawn_waves = false;
    b().zsj = Camera{0, 0};
  }
  // Puts the hero at (x, height), still and unhurt, and runs one effect pass on frame `frame`.
  void pass_with_hero_at(double x, double height, std::int64_t frame) {
    Unit& h = unit(0);
    h.x = x;
    h.height = height;
    h.vx = h.vy = 0;
    h.statuses.clear();
    b().shijian = frame;
    effect_pass(g);
  }
  int count(std::string_view kind) {
    int n = 0;
    for (const auto& e : b().ufo) n += e.kind == kind;
    return n;
  }
  const Effect* first(std::string_view kind) {
    for (const auto& e : b().ufo) {
      if (e.kind == kind) return &e;
    }
    return nullptr;
  }
  int drawn(std::string_view name) {
    const Image* img = find_sprite(g, name);
    int n = 0;
    for (const auto& d : recorder->draws) n += img && d.id == img->id;
    return n;
  }
};

TEST(StageProps, ALampTogglesAfterTwentyTouchesAndBouncesTheHero) {
  PropFixture f("彩虹楼", 2);
  int passes = 0;
  while (f.b().ufo[0].kind == "灭灯" && passes < 100) {
    f.pass_with_hero_at(40, 200, 1);
    ++passes;
  }
  // The counter climbs by 2 and falls by 1 each frame the hero stands there: 20 after 19.
  EXPECT_EQ(passes, 19);
  EXPECT_EQ(f.b().ufo[0].kind, "亮灯");
  EXPECT_EQ(f.unit(0).vx, 4) << "away from the lamp";
  EXPECT_EQ(f.unit(0).vy, 4);
  EXPECT_EQ(extra_number(f.b().ufo[0].extras[0]), 0);
  // It toggles back on the next twenty; a hero out of reach (60 away) leaves it be.
  for (int i = 0; i < 19; ++i) f.pass_with_hero_at(40, 200, 1);
  EXPECT_EQ(f.b().ufo[0].kind, "灭灯");
  for (int i = 0; i < 40; ++i) f.pass_with_hero_at(90, 200, 1);
  EXPECT_EQ(f.b().ufo[0].kind, "灭灯");
  // Away from the lamp the counter runs down.
  for (int i = 0; i < 10; ++i) f.pass_with_hero_at(40, 200, 1);
  for (int i = 0; i < 20; ++i) f.pass_with_hero_at(400, 200, 1);
  EXPECT_EQ(extra_number(f.b().ufo[0].extras[0]), 0);
}

TEST(StageProps, TheLampsSecretOpensTheWayDown) {
  for (const bool right_pattern : {true, false}) {
    PropFixture f("彩虹楼", 2);
    造怪(f.g, 2, 700, 300000, 0, "狗妖", 0, 1);
    // Unlit, lit, unlit, lit, unlit — and the last one about to be lit (or, wrongly, the
    // fourth one left unlit).
    const char* kinds[] = {"灭灯", "亮灯", "灭灯", right_pattern ? "亮灯" : "灭灯", "灭灯"};
    for (int i = 0; i < 5; ++i) f.b().ufo[static_cast<std::size_t>(i)].kind = kinds[i];
    f.b().zsj = Camera{0, 5 * W};
    for (int i = 0; i < 19; ++i) f.pass_with_hero_at(5 * W + 40, 200, 1);
    EXPECT_EQ(f.b().ufo[5].kind, "亮灯");
    int vanished = 0;
    for (const auto& u : f.b().单位) {
      if (u.hero()) continue;
      vanished += u.name == "空" && has_status(u, "固定");
    }
    EXPECT_EQ(vanished, right_pattern ? 2 : 0);
    EXPECT_EQ(f.b().dbb, right_pattern ? -1100 : 200);
    const std::vector<std::string> tower = {"彩虹楼1", "彩虹楼2", "彩虹楼3", "彩虹楼4", "彩虹楼5"};
    EXPECT_EQ(f.b().ditu_names, right_pattern ? std::vector<std::string>(5, "东天入口") : tower);
  }
}

TEST(StageProps, TheSpiralArrowTurnsTheDoorEveryThirtyFrames) {
  PropFixture f("螺旋地狱", 1, true);
  const char* places[] = {"卞城", "泰山", "都市", "平等", "五官", "卞城"};
  f.pass_with_hero_at(1300, 200, 29);
  EXPECT_EQ(f.b().隐藏[0].destination, "五官");
  for (int k = 1; k <= 6; ++k) {
    f.pass_with_hero_at(1300, 200, 30 * k);
    EXPECT_EQ(f.b().隐藏[0].destination, places[k - 1]) << "beat " << k;
    EXPECT_EQ(extra_number(f.first("螺旋箭头")->extras[0]), k % 5);
  }
  // The arrow draws itself, turned, and is not drawn a second time by the pass.
  f.recorder->forget();
  f.pass_with_hero_at(1300, 200, 31);
  EXPECT_EQ(f.drawn("螺旋箭头"), 1);
  ASSERT_FALSE(f.recorder->draws.empty());
  // Touching it stings: a blow of the least damage, with its knock-back.
  const std::int64_t before = f.unit(0).hp;
  f.pass_with_hero_at(761 + 20, 210, 31);
  EXPECT_EQ(f.unit(0).hp, before - 1);
  EXPECT_NE(f.unit(0).vx, 0);
}

TEST(StageProps, TheArrowsRareTurnSendsTheDoorToHarlowenAndStays) {
  // Every pass is a beat frame, so the rare turn must not be overwritten by the beat.
  PropFixture f("螺旋地狱", 1);
  bool rare = false;
  for (int k = 1; k < 5000 && !rare; ++k) {
    f.unit(0).hp = f.unit(0).max_hp;
    f.pass_with_hero_at(761, 200, 30 * k);
    rare = f.b().隐藏[0].destination == "Harlowen";
  }
  ASSERT_TRUE(rare);
  ASSERT_NE(f.first("螺旋箭头"), nullptr);
  EXPECT_EQ(f.first("螺旋箭头")->life, 0);
  f.pass_with_hero_at(1300, 200, 30 * 5001);
  EXPECT_EQ(f.first("螺旋箭头"), nullptr) << "the arrow is gone";
  EXPECT_EQ(f.b().隐藏[0].destination, "Harlowen");
}

TEST(StageProps, ACeilingSpikeDropsOnAHeroBelowAndGrowsBack) {
  PropFixture f("花果山", 0, true);
  add_effect(f.g, 846, 1000, "天刺", 1, -1, 9999, 0, {std::int64_t{1}, std::int64_t{180}});
  // Not on a tenth frame, and not 90 or more away: nothing drops.
  f.pass_with_hero_at(1000, 200, 11);
  f.pass_with_hero_at(1090, 200, 20);
  EXPECT_EQ(f.count("掉天刺"), 0);
  f.pass_with_hero_at(1089, 200, 30);
  ASSERT_EQ(f.count("掉天刺"), 1);
  const Effect* drop = f.first("掉天刺");
  EXPECT_EQ(drop->x, 1000);
  EXPECT_EQ(drop->height, 846 - 7) << "it falls 7 on the frame it is made";
  EXPECT_EQ(drop->life, 239);
  EXPECT_EQ(extra_number(f.first("天刺")->extras[0]), 0);
  // Disarmed: not drawn and cannot drop, until it has grown back 180 frames later.
  f.recorder->forget();
  for (int i = 1; i < 180; ++i) f.pass_with_hero_at(1000, 200, 40);
  EXPECT_EQ(f.drawn("天刺"), 0);
  EXPECT_EQ(f.count("掉天刺"), 0) << "the dropped spike hit the hero or fell away";
  f.pass_with_hero_at(2000, 200, 41);
  EXPECT_EQ(f.drawn("天刺"), 1);
  EXPECT_EQ(extra_number(f.first("天刺")->extras[0]), 1);
}

TEST(StageProps, SpikesStrikeWithTheirOwnDamage) {
  struct Case {
    std::string kind;
    double height;
    std::int64_t damage;
  };
  for (const Case& c : std::vector<Case>{{"地刺", 200, 60},
                                         {"冰地刺", 200, 2000},
                                         {"掉天刺", 215, 60},
                                         {"掉冰天刺", 215, 3000}}) {
    PropFixture f("花果山", 0);
    f.unit(0).defense = 0;
    add_effect(f.g, c.height, 500, c.kind, 1, -1, c.kind.starts_with("掉") ? 240 : 9999, 0);
    const std::int64_t before = f.unit(0).hp;
    const bool floor = !c.kind.starts_with("掉");
    // Floor spikes strike on every fifteenth frame only.
    if (floor) {
      f.pass_with_hero_at(510, 200, 16);
      EXPECT_EQ(f.unit(0).hp, before) << c.kind;
    }
    f.pass_with_hero_at(510, 200, 30);
    EXPECT_EQ(f.unit(0).hp, before - c.damage) << c.kind;
    // A dropping spike is gone with its blow; a floor spike stays.
    EXPECT_EQ(f.count(c.kind), floor ? 1 : 0) << c.kind;
  }
}

TEST(StageProps, APearlBouncesTheHeroAndSometimesDrops) {
  int drops = 0;
  PropFixture f("望乡台", 1);
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    f.g.rng.reseed(seed);
    f.set_up("望乡台");
    f.b().zsj = Camera{0, W};
    f.pass_with_hero_at(W + 280, 650, 1);
    EXPECT_EQ(f.count("避水珠"), 5) << "the touched pearl is gone";
    EXPECT_EQ(f.unit(0).vx, 4);
    EXPECT_EQ(f.unit(0).vy, 4);
    if (f.b().dlw.empty()) continue;
    ++drops;
    ASSERT_EQ(f.b().dlw.size(), 1u);
    const Loot& d = f.b().dlw[0];
    EXPECT_EQ(d.item.item_name, "避水珠");
    EXPECT_EQ(d.item.slot, 5);
    EXPECT_EQ(d.height, 680 + 90);
    EXPECT_EQ(d.x, W + 270);
    EXPECT_EQ(d.pickup_delay, 30);
  }
  // One time in five.
  EXPECT_GT(drops, 2);
  EXPECT_LT(drops, 18);
}

TEST(StageProps, VentsAndNestsFireOnTheirBeat) {
  PropFixture f("花果山", 0);
  add_effect(f.g, 200, 600, "火喷", 1, -1, 9999, 0);
  add_effect(f.g, 756, 900, "刺巢", 1, -1, 9999, 0);
  f.pass_with_hero_at(100, 200, 239);
  EXPECT_EQ(f.b().ufo.size(), 2u);
  f.pass_with_hero_at(100, 200, 240);
  ASSERT_EQ(f.count("冒火"), 1);
  const Effect* fire = f.first("冒火");
  EXPECT_EQ(fire->x, 600);
  EXPECT_EQ(fire->life, 49);
  ASSERT_EQ(fire->extras.size(), 1u);
  ASSERT_EQ(f.count("木刺"), 3);
  std::vector<std::pair<int, double>> thorns;
  for (const auto& e : f.b().ufo) {
    if (e.kind != "木刺") continue;
    thorns.emplace_back(e.dir, e.speed);
    EXPECT_EQ(e.life, 119);
  }
  EXPECT_EQ(thorns, (std::vector<std::pair<int, double>>{{1, 0}, {1, 9}, {0, 9}}));
}

TEST(StageProps, TheCandleClockEndsTheHeroesOnlyWhileTheJudgeLives) {
  for (const bool judge : {true, false}) {
    test::BlowFixture f({{"孙悟空", 30}, {"唐三藏", 30}});
    if (judge) 造boss(f.g, {}, 4 * W, 150000, 0, "判官", 0, 1);
    add_effect(f.g, 700, 4 * W + 380, "烛火", 1, -1, 2, 0);
    add_effect(f.g, 710, 4 * W + 570, "烛火", 1, -1, 4, 0);
    f.b().zsj = Camera{0, 4 * W};
    for (int i = 0; i < 5; ++i) effect_pass(f.g);
    EXPECT_EQ(f.unit(0).hp == 0, judge) << (judge ? "the judge lives" : "the judge is gone");
    EXPECT_EQ(f.unit(1).hp == 0, judge);
    EXPECT_TRUE(f.b().ufo.empty());
  }
}

}  // namespace
}  // namespace vk
