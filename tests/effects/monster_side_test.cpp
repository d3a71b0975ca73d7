// The effect families of the monster side: how each kind moves, the box it strikes in, and the
// shared steps of every family.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/effects.h"
#include "effects/monster_side/families.h"
#include "stages/monster_fixture.h"

namespace vk {
namespace {

using test::frames_of;
using test::kAbsent;
using test::kToughLife;
using test::MonsterFixture;

// The hero, far from the effects unless a test puts it somewhere.
Unit& hero(MonsterFixture& f) {
  return f.unit(0);
}

// How each kind moves on top of the pass's straight movement: where it is after some passes.
TEST(MonsterSideKinds, MotionTable) {
  struct Row {
    const char* kind;
    int dir;
    std::int64_t life;
    double speed;
    std::vector<Extra> extras;
    int passes;
    double dh, dx;  // where it is then, from where it was made
    int dir_after;
    const char* kind_after;
  };
  const std::vector<Row> rows = {
      {"狮子飞刀", 1, 60, 10, {}, 3, 0, 30, 1, "狮子飞刀"},
      {"飞虾", 0, 120, 4, {}, 3, 0, -12, 0, "飞虾"},
      {"天箭", 0, 180, 15, {}, 2, 0, -30, 0, "天箭"},
      // The seeds arc: vy 8 drops by 0.5 before each rise.
      {"花丸", 1, 90, 4, {8.0}, 3, 7.5 + 7 + 6.5, 12, 1, "花丸"},
      // Ballistic: speed grows by ax after the move, vy by ay before the rise.
      {"紫球", 0, 300, 0, {0.0, -0.125, 0.125}, 4, -0.125 * 10, -0.125 * 6, 0, "紫球"},
      {"蛇丸", 1, 300, 0, {0.0, 0.25, 0.5}, 2, 0.25 + 0.5, 0.5, 1, "蛇丸"},
      // The guard's blade comes back once its life is 59.
      {"守卫弯刀", 1, 61, 15, {}, 3, 0, 15, 0, "守卫弯刀"},
      // Falling: 7 a frame by the pass for the bomb's load, 15 for thorns.
      {"落弹", 1, 120, 0, {}, 3, -21, 0, 1, "落弹"},
      {"木刺", 0, 120, 9, {}, 2, -30, -18, 0, "木刺"},
      // A vent's flame rises, its rise dropping by 2.4 first; then it flares 30 further left.
      {"冒火", 1, 50, 0, {24.0}, 3, 21.6 + 19.2 + 16.8, 0, 1, "冒火"},
      {"冒火", 1, 2, 0, {0.0}, 1, 0, -30, 1, "火柱"},
      // The hand and the bolt stay where they were made.
      {"牛手", 1, 90, 0, {}, 5, 0, 0, 1, "牛手"},
      {"紫电", 0, 25, 0, {}, 5, 0, 0, 0, "紫电"},
  };
  MonsterFixture f;
  for (const Row& r : rows) {
    f.b().ufo.clear();
    Effect& e = add_effect(f.g, 1200, 3000, r.kind, r.dir, -1, r.life, r.speed);
    e.extras = r.extras;
    for (int i = 0; i < r.passes; ++i) effect_pass(f.g);
    ASSERT_EQ(f.b().ufo.size(), 1u) << r.kind;
    const Effect& a = f.b().ufo[0];
    EXPECT_NEAR(a.height - 1200, r.dh, 1e-9) << r.kind;
    EXPECT_NEAR(a.x - 3000, r.dx, 1e-9) << r.kind;
    EXPECT_EQ(a.dir, r.dir_after) << r.kind;
    EXPECT_EQ(a.kind, r.kind_after) << r.kind;
  }
}

// The box each kind strikes in, probed just inside and just outside each edge, its damage, and
// whether the blow knocks the hero along the entry's dir and spends the entry.
TEST(MonsterSideKinds, HitBoxTable) {
  struct Row {
    const char* kind;
    double fall;  // how far it falls before it tests, within the same pass
    double below, above, dx;
    std::int64_t damage;
    bool aimed, spent;
    std::vector<Extra> extras;
  };
  const std::vector<Row> rows = {
      {"狮子飞刀", 0, 60, 60, 60, 40, true, true, {}},
      {"飞虾", 0, 60, 60, 60, 50, true, true, {}},
      {"龟波", 0, 60, 60, 60, 80, true, true, {}},
      {"紫头骨", 0, 60, 60, 60, 300, true, true, {}},
      {"蛇毒", 0, 60, 60, 60, 300, true, true, {}},
      {"羊妖枪", 0, 60, 60, 60, 4984, true, true, {}},
      {"天箭", 0, 60, 60, 60, 2510, true, true, {}},
      {"守卫弯刀", 0, 60, 60, 60, 400, true, true, {}},
      {"大根火柴", 0, 60, 60, 60, 240, true, true, {}},
      {"花丸", 0, 60, 60, 60, 400, true, true, {0.5}},
      {"蛇丸", 0, 60, 60, 60, 30000, true, true, {0.0, 0.0, 0.0}},
      {"紫球", 0, 60, 60, 60, 30000, true, true, {0.0, 0.0, 0.0}},
      {"落弹", 7, 30, 30, 30, 1200, false, true, {}},
      {"木刺", 15, 30, 30, 30, 8000, true, true, {}},
      {"牛手", 0, 60, 60, 60, 3000, false, false, {}},
  };
  struct Probe {
    double dh, dx;
    bool in;
  };
  MonsterFixture f;
  f.b().shijian = 30;  // on every kind's period
  for (const Row& r : rows) {
    const std::vector<Probe> probes = {
        {r.above - 1, 0, true}, {r.above, 0, false}, {-(r.below - 1), 0, true},
        {-r.below, 0, false},   {0, r.dx - 1, true}, {0, r.dx, false},
        {0, -(r.dx - 1), true}, {0, -r.dx, false},
    };
    for (const Probe& p : probes) {
      Unit& h = hero(f);
      h.statuses.clear();
      h.hp = kToughLife;
      h.vx = h.vy = 0;
      h.height = 300 + p.dh;
      h.x = 1000 + p.dx;
      f.b().ufo.clear();
      Effect& e = add_effect(f.g, 300 + r.fall, 1000, r.kind, 0, -1, 100, 0);
      e.extras = r.extras;
      effect_pass(f.g);
      const std::int64_t lost = kToughLife - hero(f).hp;
      EXPECT_EQ(lost, p.in ? r.damage : 0) << r.kind << " at " << p.dh << ", " << p.dx;
      if (!p.in) continue;
      if (r.aimed) {
        EXPECT_EQ(hero(f).vx, -4) << r.kind << ": knocked along dir 0";
      }
      ASSERT_EQ(f.b().ufo.size(), 1u);
      EXPECT_EQ(f.b().ufo[0].life, r.spent ? 0 : 99) << r.kind;
    }
  }
}

TEST(StraightProjectiles, TheChosenHeroPastTheEndOfTheListEndsThePass) {
  MonsterFixture f;
  f.b().单位.clear();
  add_effect(f.g, 300, 1000, "天箭", 1, -1, 100, 15);
  add_effect(f.g, 300, 1000, "狮子飞刀", 1, -1, 100, 10);
  effect_pass(f.g);
  EXPECT_EQ(f.b().ufo[0].x, 1015) << "it moved before its step";
  EXPECT_EQ(f.b().ufo[1].x, 1000) << "the pass ended before the next entry";
}

TEST(StraightProjectiles, AMatchTestsOnlyEveryFifteenthFrame) {
  MonsterFixture f;
  hero(f).height = 300;
  hero(f).x = 1000;
  add_effect(f.g, 300, 1000, "大根火柴", 1, -1, 100, 0);
  for (std::int64_t t = 31; t < 45; ++t) {
    f.b().shijian = t;
    effect_pass(f.g);
  }
  EXPECT_EQ(hero(f).hp, kToughLife) << "a hero can cross it unharmed between tests";
  f.b().shijian = 45;
  effect_pass(f.g);
  EXPECT_EQ(hero(f).hp, kToughLife - 240);
}

TEST(Hazards, TheBullHandHoldsAHeroOnlyWhenItIsNotAlreadyStruck) {
  MonsterFixture f;
  hero(f).height = 200;
  hero(f).x = 1000;
  hero(f).vx = 5;
  hero(f).vy = 5;
  add_effect(f.g, 200, 1000, "牛手", 1, 1, 90, 0);
  f.b().shijian = 2;
  effect_pass(f.g);
  EXPECT_EQ(hero(f).hp, kToughLife - 3000);
  for (const char* s : {"顿", "受击", "霸体"}) EXPECT_GE(frames_of(hero(f), s), 10) << s;
  EXPECT_EQ(hero(f).vx, 0) << "held: the super armour keeps the blow from pushing it";
  EXPECT_EQ(hero(f).vy, 0);
  // While "受击" lasts the hand does nothing, even to a hero that is no longer invulnerable.
  remove_statuses(hero(f), "无敌");
  f.b().shijian = 4;
  effect_pass(f.g);
  EXPECT_EQ(hero(f).hp, kToughLife - 3000);
  // On odd frames it never tests.
  remove_statuses(hero(f), "受击");
  f.b().shijian = 5;
  effect_pass(f.g);
  EXPECT_EQ(hero(f).hp, kToughLife - 3000);
  f.b().shijian = 6;
  effect_pass(f.g);
  EXPECT_EQ(hero(f).hp, kToughLife - 6000);
}

TEST(Marks, AVentFlameFlaresIntoAPillarThatBurnsOnce) {
  struct Probe {
    double dh, dx;  // from the pillar, which stands 30 left of the flame
    bool in;
  };
  const std::vector<Probe> probes = {
      {-89, 0, true}, {-90, 0, false}, {129, 0, true}, {130, 0, false},
      {0, -59, true}, {0, -60, false}, {0, 89, true},  {0, 90, false},
  };
  MonsterFixture f;
  for (const Probe& p : probes) {
    Unit& h = hero(f);
    h.statuses.clear();
    h.hp = kToughLife;
    h.height = 200 + p.dh;
    h.x = 970 + p.dx;
    f.b().ufo.clear();
    add_effect(f.g, 200, 1000, "冒火", 1, -1, 2, 0, {0.0});
    effect_pass(f.g);
    EXPECT_EQ(kToughLife - hero(f).hp, p.in ? 500 : 0) << p.dh << ", " << p.dx;
    // The pillar burns for 30 frames and strikes no more.
    remove_statuses(hero(f), "无敌");
    for (int i = 0; i < 5; ++i) effect_pass(f.g);
    EXPECT_EQ(kToughLife - hero(f).hp, p.in ? 500 : 0);
    ASSERT_EQ(f.b().ufo.size(), 1u);
    EXPECT_EQ(f.b().ufo[0].life, 25);
  }
  // In the western king's hall the fire burns harder.
  MonsterFixture w;
  w.g.session.去 = "西天王殿";
  hero(w).height = 200;
  hero(w).x = 970;
  add_effect(w.g, 200, 1000, "冒火", 1, -1, 2, 0, {0.0});
  effect_pass(w.g);
  EXPECT_EQ(kToughLife - hero(w).hp, 9000);
}

TEST(Pictures, PicturesAreDrawnWhereTheirRowsSay) {
  MonsterFixture f({{"孙悟空", 10}}, true);
  f.b().zsj = Camera{0, 0};
  add_effect(f.g, 300, 1000, "紫电", 1, -1, 25, 0);
  add_effect(f.g, 300, 1000, "火柱", 1, -1, 25, 0);
  add_effect(f.g, 300, 1000, "牛手", 1, -1, 25, 0);
  f.recorder->forget();
  effect_pass(f.g);
  const double sx = 1000 - 60, sy = 756 - 300;
  for (const auto& [file, dx, dy] : std::vector<std::tuple<std::string, double, double>>{
           {"紫电.png", 0, -60}, {"火柱.png", 0, -70}, {"牛手.png", -30, -30}}) {
    const auto d = f.recorder->draws_of(file);
    ASSERT_EQ(d.size(), 1u) << file;
    EXPECT_EQ(d[0].x, sx + dx) << file;
    EXPECT_EQ(d[0].y, sy + dy) << file;
  }
}

// Families whose kinds only bosses make, through rows a test registers the way a boss does.
constexpr StraightRow kPlainBolt{.damage = 7};
constexpr SpikeRow kMiddleSpike{.damage = 250, .widen = 30, .draw_dx = -30, .draw_dy = -30};
constexpr ChainRow kChain{
    .decay = 2.4, .reset = 21.6, .period = 5, .box = box(60, 60), .blow = {.damage = 150}};
constexpr ChainRow kLeapingChain{.decay = 120, .reset = 120, .period = 0, .box = {}, .blow = {}};

EffectSteps boss_like_steps() {
  EffectSteps s;
  s.step.emplace("丢棍", staff<15>);
  s.step.emplace("中骨刺", spike<kMiddleSpike>);
  s.step.emplace("锁链", chain<kChain>);
  s.step.emplace("多闻电", chain<kLeapingChain>);
  s.step.emplace("光球", straight<kPlainBolt>);
  return s;
}

TEST(Staffs, AThrownStaffSpinsComesBackAndStrikesEveryOtherFrame) {
  MonsterFixture f({{"孙悟空", 10}}, true);
  const EffectSteps steps = boss_like_steps();
  add_effect(f.g, 300, 3000, "丢棍", 1, 1, 64, 15);
  f.recorder->forget();
  for (std::int64_t t = 1; t <= 4; ++t) {
    f.b().shijian = t;
    effect_pass(f.g, steps);
  }
  std::vector<bool> mirrored;
  for (const auto& d : f.recorder->draws_of("丢棍.png")) {
    // Drawn 30 further left than where it stood before each move (and shimmering by 1).
    EXPECT_NEAR(d.x, 3000 + 15.0 * static_cast<double>(mirrored.size()) - 60 - 30, 1);
    mirrored.push_back(d.flipped);
  }
  EXPECT_EQ(mirrored, (std::vector<bool>{false, true, false, true})) << "it spins";
  f.b().shijian = 5;
  effect_pass(f.g, steps);
  EXPECT_EQ(f.b().ufo[0].dir, 0) << "it turns back at life 59";
  EXPECT_EQ(f.b().ufo[0].x, 3000 + 15 * 5);
  // It strikes within 90, on even frames only, and is never spent.
  hero(f).height = 300 + 89;
  hero(f).x = 3075 - 15 - 89;
  f.b().shijian = 7;
  effect_pass(f.g, steps);
  EXPECT_EQ(hero(f).hp, kToughLife);
  f.b().shijian = 8;
  hero(f).x -= 15;
  effect_pass(f.g, steps);
  EXPECT_EQ(hero(f).hp, kToughLife - 15);
  EXPECT_EQ(hero(f).vx, -4) << "aimed along its way back";
  EXPECT_GT(f.b().ufo[0].life, 0);
}

TEST(BoneSpikes, ASpikeRisesAndStrikesOnlyTheFirstHeroOverIt) {
  MonsterFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  const EffectSteps steps = boss_like_steps();
  add_effect(f.g, 100, 1000, "中骨刺", 1, -1, 40, 0.01, {8.0});
  for (std::int64_t t = 1; t <= 16; ++t) {
    f.b().shijian = t;
    effect_pass(f.g, steps);
  }
  EXPECT_NEAR(f.b().ufo[0].height, 160, 1e-9) << "it rose 60 over 16 frames";
  // Both heroes inside the widened span [x - 60, x + 60]: only the first in the list is struck.
  for (std::size_t i = 0; i < 2; ++i) {
    f.unit(i).height = 200;
    f.unit(i).x = f.b().ufo[0].x + (i == 0 ? 59 : -59);
  }
  f.b().shijian = 30;
  effect_pass(f.g, steps);
  EXPECT_EQ(f.unit(0).hp, kToughLife - 250);
  EXPECT_EQ(f.unit(1).hp, kToughLife);
  // Outside the span nobody is struck; a list of heroes only ends the walk at its end.
  f.unit(0).x = f.b().ufo[0].x + 61;
  remove_statuses(f.unit(0), "无敌");
  f.unit(1).x = f.b().ufo[0].x - 61;
  f.b().shijian = 45;
  effect_pass(f.g, steps);
  EXPECT_EQ(f.unit(0).hp, kToughLife - 250);
  EXPECT_EQ(f.unit(1).hp, kToughLife);
}

TEST(ChainWaves, LinksSlideStopAndLayTheNextSharingTheFirstLinksLife) {
  MonsterFixture f;
  const EffectSteps steps = boss_like_steps();
  add_effect(f.g, 1200, 3000, "锁链", 1, -1, 100, 21.6, {2.0, 1.0});
  for (std::int64_t t = 1; t <= 40; ++t) {
    f.b().shijian = t;
    effect_pass(f.g, steps);
  }
  ASSERT_EQ(f.b().ufo.size(), 3u) << "two links follow the first";
  // 21.6 + 19.2 + ... + 2.4 = 108: every link slides the same way, and floating residue of the
  // decay adds no extra step.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(f.b().ufo[i].x, 3000 + 108.0 * static_cast<double>(i + 1), 1e-6) << i;
    EXPECT_EQ(f.b().ufo[i].speed, 0);
    // Each link is laid with the life its layer has left, then ages once more in the same pass.
    EXPECT_EQ(f.b().ufo[i].life, 60 - static_cast<std::int64_t>(i));
  }
  // A kind whose decay equals its reset lays a link every frame, 120 further each.
  MonsterFixture g;
  add_effect(g.g, 1200, 3000, "多闻电", 1, -1, 40, 120, {5.0, 1.0});
  for (int i = 0; i < 3; ++i) effect_pass(g.g, steps);
  ASSERT_EQ(g.b().ufo.size(), 3u);
  EXPECT_EQ(g.b().ufo[2].x, 3360);
}

TEST(ChainWaves, EveryLinkOverAHeroStrikesOnThePeriod) {
  MonsterFixture f;
  const EffectSteps steps = boss_like_steps();
  hero(f).height = 300;
  hero(f).x = 1000;
  add_effect(f.g, 300, 1000, "锁链", 1, -1, 100, 0, {0.0, 0.0});
  f.b().shijian = 4;
  effect_pass(f.g, steps);
  EXPECT_EQ(hero(f).hp, kToughLife);
  f.b().shijian = 5;
  effect_pass(f.g, steps);
  EXPECT_EQ(hero(f).hp, kToughLife - 150);
}

TEST(Owners, AnOwnerStrikesOnlyWhileItsIndexHoldsTheExpectedMonster) {
  MonsterFixture f;
  const auto bull = f.place("牛魔王·贰", 900);
  Effect e;
  e.owner = bull;
  EXPECT_EQ(owner_as_attacker(f.g, e, "牛魔王·贰"), bull);
  EXPECT_EQ(owner_as_attacker(f.g, e, "鲨魔王"), -1) << "another kind took the index";
  e.owner = 0;
  EXPECT_EQ(owner_as_attacker(f.g, e, "孙悟空"), -1) << "a hero is never a monster's owner";
  e.owner = 7;
  EXPECT_EQ(owner_as_attacker(f.g, e, "牛魔王·贰"), -1) << "past the end of the list";
}

TEST(Pulls, AHeroIsYankedTowardThePoint) {
  Unit h;
  h.x = 100;
  h.height = 300;
  pull_toward(h, 200, 110);
  EXPECT_DOUBLE_EQ(h.vx, 2);  // √(0.4 × 10)
  EXPECT_DOUBLE_EQ(h.vy, -10);
  pull_toward(h, 300, 0, 3);
  EXPECT_DOUBLE_EQ(h.vx, -3 * std::sqrt(40.0));
  EXPECT_DOUBLE_EQ(h.vy, 0);
}

}  // namespace
}  // namespace vk
