// The effects heroes make, kind by kind: how each moves and whom it strikes for how much.  The
// owner is a level-10 "孙悟空" (attack 90, no critical chance) standing far away; the effect pass
// runs alone, one pass a frame, so the targets stand exactly where they were put.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "battle/blow_fixture.h"
#include "effects/effects.h"

namespace vk {
namespace {

using test::BlowFixture;
using test::frames_of;
using Blows = std::vector<std::pair<int, std::int64_t>>;

// One row of the table below. A row names just what differs from the defaults, and the designators
// must follow the order of the fields here, so a new field has to be placed where the existing
// rows still read in order.
struct KindCase {
  const char* kind;
  int dir = 1;
  std::int64_t life = 100;
  double speed = 0;
  // Per-entry state that a kind keeps from pass to pass: a number for some, the name of a spell
  // for others. The stored type matters, so rows write 0.0 or std::int64_t{0} on purpose.
  std::vector<Extra> extras = {};
  double height = 200, x = 1000;
  bool target = false;  // a monster at (th, tx)
  double th = 200, tx = 1000;
  int passes = 1;
  Blows blows = {};  // (pass, life the target lost)
  // True when no entry of the kind may be left after the last pass; dh and dx are then not looked
  // at.
  bool gone = false;
  double dh = 0, dx = 0;  // how far the entry moved, when not gone
  // The speeds the target must have at the end. Unset means not checked, which differs from
  // demanding 0.
  std::optional<double> tvx = std::nullopt, tvy = std::nullopt;
  std::int64_t poison = 0;  // the "中毒" strength the target got
  const char* kind_after = nullptr;
  // 3000 is 2000 pixels from the effect's usual x, so the owner does not get in the way; the rows
  // at 1210 bring it close to let it catch what it threw.
  double ox = 3000;  // the owner's x
};

// Runs the effect pass by itself and logs what the target loses. The log grows over successive
// calls of passes(), so a test can run a few frames, look, and go on; it must then continue the
// pass numbers itself.
struct EffectRun {
  BlowFixture f;
  // Index of the watched monster in the unit list; -1 means nobody is watched and no blow is
  // logged.
  std::int64_t target = -1;
  Blows blows;

  explicit EffectRun(double owner_x) { f.unit(0).x = owner_x; }

  // Runs the passes from..to, both ends included; passes(15, 15) is a single frame.
  void passes(int from, int to) {
    for (int pass = from; pass <= to; ++pass) {
      // Life is compared around a whole pass, so two hits in the same pass show up as one entry
      // with their sum, and a pass without loss leaves no entry.
      const std::int64_t before = target >= 0 ? f.unit(static_cast<std::size_t>(target)).hp : 0;
      // The pass number is the battle's frame counter. It has to be set before the pass, because
      // strikes that fall on a beat are timed by it.
      f.b().shijian = pass;
      effect_pass(f.g);
      if (target >= 0) {
        // The unit is looked up again by its index instead of through a reference held across the
        // pass, which may change the lists.
        const std::int64_t after = f.unit(static_cast<std::size_t>(target)).hp;
        if (after != before) blows.emplace_back(pass, before - after);
      }
    }
  }
};

// Table test: every row gets its own battle. Expected losses scale with the owner's attack of 90,
// so 45 is half, 270 three times and 900 ten times of it; 22 is what remains of a quarter, 22.5,
// as a whole number.
TEST(HeroEffects, EachKindMovesAndStrikesByItsRule) {
  // Straight flight is speed times passes: 12 x 9 = 108, or -13 x 9 = -117 when dir is 0. Where an
  // extra holds a rising speed, it drops by 0.5 before each move: from 10, two passes give 9.5 + 9
  // = 18.5, and a pillar's 9.5 + 9 + ... + 0.5 gives its 95. The seal that homes gains 0.2 + 0.4 +
  // ... + 4.0 = 42 in 20 passes, which leaves 58 of its 100 pixels, and strikes at pass 21.
  const std::vector<KindCase> cases = {
      // Bolts end on their first hit.
      {.kind = "特魔法波",
       .life = 160,
       .speed = 4,
       .target = true,
       .tx = 1020,
       .passes = 2,
       .blows = {{1, 90}},
       .gone = true,
       .tvy = 4},
      {.kind = "旋风",
       .life = 240,
       .speed = 8,
       .target = true,
       .tx = 1020,
       .passes = 2,
       .blows = {{1, 90}},
       .gone = true},
      {.kind = "绿箭",
       .dir = 0,
       .life = 120,
       .speed = 15,
       .target = true,
       .tx = 960,
       .passes = 2,
       .blows = {{1, 90}},
       .gone = true,
       .tvy = 3},
      {.kind = "垂箭",
       .life = 20,
       .height = 300,
       .target = true,
       .tx = 1010,
       .passes = 3,
       .blows = {{2, 30}},
       .gone = true,
       .tvy = 3},
      {.kind = "木魔舞箭",
       .life = 150,
       .height = 230,
       .target = true,
       .tx = 1010,
       .passes = 4,
       .blows = {{1, 90}, {2, 90}, {3, 90}},
       .gone = true,
       .tvy = 2},
      {.kind = "土刺", .life = 150, .extras = {0.0, 1.0, 1.0}, .passes = 3, .dh = 6, .dx = 3},
      {.kind = "土刺",
       .life = 150,
       .extras = {0.0, 0.0, 0.0},
       .target = true,
       .tx = 1010,
       .passes = 2,
       .blows = {{1, 90}},
       .gone = true,
       .tvx = 3,
       .tvy = 3},
      {.kind = "伞颗粒",
       .life = 150,
       .speed = 5,
       .height = 300,
       .target = true,
       .tx = 1030,
       .passes = 6,
       .blows = {{5, 45}},
       .gone = true,
       .poison = 45},
      {.kind = "葫芦条",
       .life = 90,
       .speed = 6,
       .target = true,
       .tx = 1050,
       .passes = 9,
       .blows = {{5, 30}},
       .gone = true},
      {.kind = "五毒波",
       .life = 150,
       .extras = {0.0, 0.0, 0.0},
       .target = true,
       .tx = 1010,
       .passes = 9,
       .blows = {{5, 180}},
       .gone = true},
      // Blades strike on their beat and fly on.
      {.kind = "特剑龙",
       .life = 300,
       .speed = 12,
       .target = true,
       .tx = 1050,
       .passes = 9,
       .blows = {{3, 22}, {6, 22}},
       .dx = 108,
       .tvx = 13,
       .tvy = 2},
      {.kind = "特雷刃",
       .life = 240,
       .speed = 9,
       .target = true,
       .th = 300,
       .tx = 1030,
       .passes = 6,
       .blows = {{3, 30}},
       .dx = 54,
       .tvx = 10,
       .tvy = 2},
      {.kind = "青云飞剑",
       .life = 150,
       .speed = 14,
       .target = true,
       .tx = 1100,
       .passes = 12,
       .blows = {{3, 45}, {6, 45}, {9, 45}},
       .dx = 168,
       .tvx = 14,
       .tvy = 2},
      {.kind = "斩龙剑",
       .dir = 0,
       .life = 150,
       .speed = 13,
       .target = true,
       .tx = 950,
       .passes = 9,
       .blows = {{3, 18}, {6, 18}},
       .dx = -117,
       .tvx = -14,
       .tvy = 2},
      {.kind = "特冰龙波",
       .life = 240,
       .speed = 6,
       .target = true,
       .tx = 1010,
       .passes = 10,
       .blows = {{5, 15}},
       .dx = 60,
       .tvx = -7.5},
      {.kind = "特圣光球",
       .life = 480,
       .target = true,
       .tx = 1050,
       .passes = 10,
       .blows = {{5, 15}, {10, 15}},
       .tvx = 7.5},
      {.kind = "巨石石",
       .life = 180,
       .speed = 20,
       .extras = {6.0},
       .height = 230,
       .target = true,
       .tx = 1150,
       .passes = 10,
       .blows = {{5, 270}, {10, 270}},
       .dh = 32.5,
       .dx = 200,
       .tvx = 6},
      {.kind = "飞铲",
       .life = 600,
       .speed = 7,
       .extras = {std::int64_t{120}},
       .target = true,
       .tx = 1100,
       .passes = 10,
       .blows = {{10, 67}},
       .dx = 70,
       .tvx = 6},
      // Its thrower cannot catch it in the frames after it turned (here at pass 20), only later.
      {.kind = "飞铲",
       .life = 600,
       .speed = 7,
       .extras = {std::int64_t{120}},
       .passes = 29,
       .dx = 203,
       .ox = 1210},
      {.kind = "飞铲",
       .life = 600,
       .speed = 7,
       .extras = {std::int64_t{120}},
       .passes = 30,
       .gone = true,
       .ox = 1210},
      {.kind = "血海魔童踢",
       .life = 150,
       .speed = 0.5,
       .extras = {std::int64_t{0}},
       .target = true,
       .tx = 1500,
       .passes = 10,
       .blows = {{10, 18}},
       .dh = 30,
       .dx = 464.5,
       .tvy = 2},
      // Blasts strike at their moment.
      {.kind = "特水魔爆二段假",
       .life = 20,
       .height = 620,
       .target = true,
       .tx = 1100,
       .passes = 19,
       .blows = {{19, 900}},
       .tvx = 7,
       .kind_after = "特水魔爆二段"},
      {.kind = "特巨石破1",
       .life = 20,
       .height = 260,
       .target = true,
       .tx = 1100,
       .passes = 58,
       .blows = {{1, 90}, {20, 90}, {39, 90}},
       .gone = true,
       .tvx = 2},
      {.kind = "特落雷",
       .dir = 0,
       .life = 30,
       .target = true,
       .th = 300,
       .tx = 1150,
       .passes = 30,
       .blows = {{10, 180}},
       .gone = true},
      {.kind = "特电闪雷鸣",
       .life = 150,
       .target = true,
       .th = 500,
       .tx = 1380,
       .passes = 30,
       .blows = {{15, 135}, {30, 135}}},
      // Pillars rise 95 and strike on their beat.
      {.kind = "木桩",
       .life = 40,
       .speed = 0.001,
       .extras = {10.0},
       .height = 100,
       .target = true,
       .tx = 1050,
       .passes = 20,
       .blows = {{5, 45}, {10, 45}, {15, 45}, {20, 45}},
       .dh = 95,
       .dx = 0.02,
       .tvy = 2},
      {.kind = "特玄冰阵",
       .life = 40,
       .speed = 0.001,
       .extras = {10.0},
       .height = 100,
       .target = true,
       .tx = 1050,
       .passes = 20,
       .blows = {{9, 72}, {18, 72}},
       .dh = 95,
       .dx = 0.02,
       .tvy = 2},
      // Homing: steers 0.2 a frame and strikes within 60; with nothing to home on, straight on.
      {.kind = "佛印",
       .life = 640,
       .extras = {0.0, 0.0},
       .target = true,
       .tx = 1100,
       .passes = 22,
       .blows = {{21, 135}},
       .gone = true},
      {.kind = "佛印", .life = 640, .extras = {1.0, 2.0}, .passes = 5, .dh = 5, .dx = 10},
      // Shadows and phantoms repeat a spell.
      {.kind = "猴影儿",
       .life = 21,
       .extras = {std::string("辟地斩")},
       .target = true,
       .tx = 1100,
       .passes = 21,
       .blows = {{20, 180}},
       .gone = true,
       .tvx = 12},
      {.kind = "猴影儿",
       .life = 29,
       .extras = {std::string("烈焰风暴")},
       .target = true,
       .tx = 900,
       .passes = 20,
       .blows = {{10, 135}, {20, 135}},
       .tvx = -5},
      {.kind = "特水幻影",
       .life = 60,
       .extras = {std::string("九环圣经")},
       .target = true,
       .tx = 1100,
       .passes = 10,
       .blows = {{5, 60}, {10, 60}},
       .tvx = 5,
       .tvy = 2},
      {.kind = "特雷影儿", .life = 999, .speed = 1, .passes = 3, .dx = 6},
      {.kind = "特雷影儿", .life = 999, .height = 2000, .passes = 1, .dh = -1064},
      // The hoop drags monsters at any height toward itself.
      {.kind = "特紧箍咒",
       .life = 120,
       .target = true,
       .th = 100,
       .tx = 1200,
       .passes = 1,
       .dh = 1,
       .tvx = -5.9,
       .tvy = 5},
      {.kind = "碎石",
       .life = 120,
       .speed = 5,
       .extras = {10.0},
       .passes = 2,
       .dh = 18.5,
       .dx = 10},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, with its passes, since several kinds appear in more than
    // one row.
    SCOPED_TRACE(std::string(c.kind) + " over " + std::to_string(c.passes) + " passes");
    EffectRun r(c.ox);
    // A life of 1000000 outlasts the blows of any row, so the target's index stays good to the
    // end.
    if (c.target) r.target = r.f.monster(c.tx, 1000000, "鬼门", c.th);
    // The height comes before the x in this call. Owner 0 is the hero. The returned reference is
    // used just to fill in the extras before the first pass; after that the entry may have moved
    // within the list or left it, so it is searched for again below.
    Effect& e = add_effect(r.f.g, c.height, c.x, c.kind, c.dir, 0, c.life, c.speed);
    e.extras = c.extras;
    r.passes(1, c.passes);
    // The whole log is compared, so a blow too many, one pass early or of the wrong strength fails
    // the row.
    EXPECT_EQ(r.blows, c.blows);
    auto& ufo = r.f.b().ufo;
    // Finds the entry by kind, because its place in the list is not fixed. A kind that changes its
    // name on the way must still be found: under kind_after, or, for the three-stage rock, under
    // any name with the same beginning. That rock strikes at 1, 20 and 39, and is gone by pass 58.
    const auto it = std::find_if(ufo.begin(), ufo.end(), [&](const Effect& x) {
      return x.kind == c.kind || (c.kind_after && x.kind == c.kind_after) ||
             (std::string_view(c.kind).starts_with("特巨石破") && x.kind.starts_with("特巨石破"));
    });
    EXPECT_EQ(it == ufo.end(), c.gone);
    if (it != ufo.end()) {
      // The tolerance absorbs the rounding of sums such as twenty steps of 0.001.
      EXPECT_NEAR(it->height - c.height, c.dh, 1e-6);
      EXPECT_NEAR(it->x - c.x, c.dx, 1e-6);
      // The search also accepts the old name, so the change of kind needs this check of its own.
      if (c.kind_after) {
        EXPECT_EQ(it->kind, c.kind_after);
      }
    }
    if (r.target >= 0) {
      const Unit& t = r.f.unit(static_cast<std::size_t>(r.target));
      if (c.tvx) {
        EXPECT_NEAR(t.vx, *c.tvx, 1e-9);
      }
      if (c.tvy) {
        EXPECT_NEAR(t.vy, *c.tvy, 1e-9);
      }
      // A missing status counts as strength 0, so rows that say nothing of poison also demand that
      // none was given.
      const int k = find_status(t, "中毒");
      EXPECT_EQ(k >= 0 ? t.statuses[static_cast<std::size_t>(k)].whole(0) : 0, c.poison);
    }
  }
}

// The removal has to come before any strike. Both entries sit right on the monster, so a kind that
// struck first and checked its owner afterwards would cost it life.
TEST(HeroEffects, AnEffectWhoseOwnerIsGoneRemovesItself) {
  for (const char* kind :
       {"特魔法波", "旋风",       "绿箭",           "土刺",      "五毒波",   "绿箭疗",
        "绿箭疗回", "特剑龙",     "特雷刃",         "青云飞剑",  "特冰龙波", "巨石石",
        "飞铲",     "血海魔童踢", "特水魔爆二段假", "特巨石破1", "特落雷",   "特电闪雷鸣",
        "木桩",     "特玄冰阵",   "佛印",           "麻痹",      "金刚",     "圣佛",
        "特水幻影", "猴影儿",     "特雷影儿",       "特紧箍咒",  "石墙",     "裂空"}) {
    // A new battle for each kind keeps one kind's leftovers from failing the next.
    BlowFixture f;
    const auto m = f.monster(1000, 1000);
    // Owned by a unit that is no hero, and by an index past the end of the list.
    add_effect(f.g, 200, 1000, kind, 1, m, 100, 1, {Extra{0.0}, Extra{0.0}, Extra{0.0}});
    // A bad index must be caught by a range check before the unit is read; index 9 would otherwise
    // reach outside the list.
    add_effect(f.g, 200, 1000, kind, 1, 9, 100, 1, {Extra{0.0}, Extra{0.0}, Extra{0.0}});
    // 30 is a multiple of 2, 3, 5, 6, 10 and 15, so strikes on those beats would be due in this
    // very pass.
    f.b().shijian = 30;
    effect_pass(f.g);
    EXPECT_TRUE(f.b().ufo.empty()) << kind;
    // The monster's full 1000 shows that neither entry struck on its way out.
    EXPECT_EQ(f.unit(static_cast<std::size_t>(m)).hp, 1000) << kind;
  }
}

// Follows one arrow through both of its halves: out to the monster, then back under another kind
// to the hero, who gains the same 45 that the monster lost.
TEST(HeroEffects, AHealingArrowTurnsBackOnAHitAndHealsItsOwnerOnArrival) {
  EffectRun r(900);
  r.target = r.f.monster(1030, 1000000, "鬼门");
  // Well below full life, so the 45 healed cannot be cut short by the maximum.
  r.f.unit(0).hp = 100;
  add_effect(r.f.g, 200, 1000, "绿箭疗", 1, 0, 120, 12);
  r.passes(1, 1);
  EXPECT_EQ(r.blows, (Blows{{1, 45}}));
  ASSERT_EQ(r.f.b().ufo.size(), 1u);
  // This reference is good until the next call of passes(), which may rebuild the list; its checks
  // are therefore done first.
  const Effect& back = r.f.b().ufo[0];
  EXPECT_EQ(back.kind, "绿箭疗回");
  EXPECT_EQ(back.life, 9999);
  EXPECT_EQ(back.dir, 0);
  EXPECT_EQ(back.speed, 0);
  // 112 pixels from its owner, it speeds up by 0.6 a frame and arrives within 60 at pass 15.
  r.passes(2, 14);
  // The 13 passes from 2 to 14 cover 0.6 x (1 + 2 + ... + 13) = 54.6 of the 112 pixels. That
  // leaves 57.4, just within 60, and the healing follows in the next pass.
  ASSERT_EQ(r.f.b().ufo.size(), 1u);
  EXPECT_EQ(r.f.unit(0).hp, 100);
  r.passes(15, 15);
  EXPECT_TRUE(r.f.b().ufo.empty());
  EXPECT_EQ(r.f.unit(0).hp, 145);
  // The healing is also shown as the newest floating number, green and without a sign.
  EXPECT_EQ(r.f.b().数值.back().text, "45");
  EXPECT_EQ(r.f.b().数值.back().colour, "绿");
}

// The dart stings, waits, then picks a monster other than the one it stung last. With two monsters
// it has to alternate between them.
TEST(HeroEffects, TheParalysisDartStingsOneMonsterThenLooksForAnother) {
  EffectRun r(3000);
  const auto first = r.f.monster(1030, 1000000, "鬼门");
  const auto second = r.f.monster(1200, 1000000, "鬼门");
  // With 10 in the third extra the first sting comes at pass 10, though the first monster is just
  // 30 pixels away from the start.
  add_effect(r.f.g, 200, 1000, "麻痹", 1, 0, 120, 3,
             {Extra{0.0}, Extra{std::int64_t{-1}}, Extra{std::int64_t{10}}});
  r.passes(1, 9);
  EXPECT_FALSE(has_status(r.f.unit(static_cast<std::size_t>(first)), "中毒")) << "it waits";
  r.passes(10, 10);
  const Unit& a = r.f.unit(static_cast<std::size_t>(first));
  ASSERT_TRUE(has_status(a, "中毒"));
  EXPECT_EQ(a.statuses[static_cast<std::size_t>(find_status(a, "中毒"))].whole(0), 45);
  EXPECT_EQ(frames_of(a, "中毒"), 360);
  EXPECT_EQ(frames_of(a, "顿"), 90);
  EXPECT_EQ(a.hp, 1000000) << "the sting itself does no harm";
  EXPECT_EQ(a.vy, 2);
  const Effect& dart = r.f.b().ufo[0];
  // Speed 3 halves to 1.5 and is kept as 1.
  EXPECT_EQ(dart.speed, 1) << "halved and rounded down";
  // Index i is stored as -i - 2, so index 1 becomes -3. The shift by 2 keeps -1 free, the value
  // the extra starts with, and even index 0 gives -2.
  EXPECT_EQ(extra_number(dart.extras[1]), -first - 2) << "remembers whom it stung";
  // After its wait it turns to the other monster, and from there back: never the same twice.
  std::vector<std::int64_t> stung = {first};
  // Stops at the third sting, or at pass 119, while the dart's life of 120 has not yet run out.
  for (int pass = 11; pass <= 119 && stung.size() < 3; ++pass) {
    // The number of poison entries is compared, not their presence: the first monster is still
    // poisoned when it is stung again, so has_status would not notice the second sting.
    const int a1 = count_statuses(r.f.unit(static_cast<std::size_t>(first)), "中毒");
    const int b1 = count_statuses(r.f.unit(static_cast<std::size_t>(second)), "中毒");
    r.passes(pass, pass);
    if (count_statuses(r.f.unit(static_cast<std::size_t>(first)), "中毒") > a1) {
      stung.push_back(first);
    }
    if (count_statuses(r.f.unit(static_cast<std::size_t>(second)), "中毒") > b1) {
      stung.push_back(second);
    }
  }
  EXPECT_EQ(stung, (std::vector<std::int64_t>{first, second, first}));
}

// Takes the guardian through its phases in order: approach, spin, punches, flight. The phases are
// read from its fourth extra, which is 0 at first, -1 when a spin has begun and 240 when the spin
// is over.
TEST(HeroEffects, TheGuardianWalksPunchesAndSpins) {
  EffectRun r(3000);
  const auto m = r.f.monster(1300, 1000000, "鬼门");
  r.target = m;
  add_effect(r.f.g, 200, 1000, "金刚", 1, 0, 900, 0,
             {Extra{std::int64_t{0}}, Extra{std::int64_t{0}}, Extra{std::int64_t{0}},
              Extra{std::int64_t{0}}});
  // It walks up (speeding up 0.2 a frame to 5) until within 120, and there starts a spin.
  int pass = 0;
  // The length of the walk is not fixed here, so passes run until the extra turns negative. The
  // limit of 300 keeps a guardian that never arrives from hanging the test.
  while (pass < 300 && extra_number(r.f.b().ufo[0].extras[3]) >= 0) {
    ++pass;
    r.passes(pass, pass);
  }
  const Effect& g = r.f.b().ufo[0];
  EXPECT_LT(pass, 300);
  // Distance is the sum of both axes. The 5 of slack is one step at top speed, since it may move
  // once more in the pass that starts the spin.
  EXPECT_LE(std::abs(g.x - 1300) + std::abs(g.height - 200), 120 + 5);
  EXPECT_EQ(extra_number(g.extras[3]), -1);
  // The spin: 60 frames of full blows every 10th frame, then 240 frames before the next.
  const std::size_t before = r.blows.size();
  // Sixty frames hold six beats. Asking for at least three leaves room for beats on which the
  // monster is out of reach.
  r.passes(pass + 1, pass + 60);
  for (std::size_t k = before; k < r.blows.size(); ++k) EXPECT_EQ(r.blows[k].second, 90);
  EXPECT_GE(r.blows.size() - before, 3u);
  EXPECT_EQ(extra_number(r.f.b().ufo[0].extras[3]), 240);
  // Then punches of 4 x attack while it stays close.
  r.f.unit(static_cast<std::size_t>(m)).x = r.f.b().ufo[0].x + 60;
  const std::size_t spun = r.blows.size();
  // These 100 passes end well inside the 240 frames before the next spin, so no spinning blow of
  // 90 can mix with the punches of 360.
  r.passes(pass + 61, pass + 160);
  ASSERT_GT(r.blows.size(), spun);
  for (std::size_t k = spun; k < r.blows.size(); ++k) EXPECT_EQ(r.blows[k].second, 360);
  // In its last 10 frames it flies off.
  Effect& now = r.f.b().ufo[0];
  // Life 11 falls to 10 and then 9 in the two passes below, so both belong to the last ten frames
  // and together lift it by 140.
  now.life = 11;
  const double h = now.height;
  r.passes(pass + 161, pass + 162);
  EXPECT_EQ(r.f.b().ufo[0].height, h + 140);
}

// The hero is first placed 100 pixels away and healed, then moved to 181 and passed over, which
// pins the edge of the healing range from outside.
TEST(HeroEffects, TheBuddhaHealsTheNearHeroAndThrowsThreeSeals) {
  EffectRun r(1100);
  r.f.unit(0).hp = 100;
  add_effect(r.f.g, 320, 1000, "圣佛", 1, 0, 810, 0);
  // Twenty passes bring exactly one healing of a fortieth of the maximum life, in whole numbers.
  r.passes(1, 20);
  EXPECT_EQ(r.f.unit(0).hp, 100 + r.f.unit(0).max_hp / 40) << "within 180 on both axes";
  r.f.unit(0).x = 1181;
  r.passes(21, 40);
  EXPECT_EQ(r.f.unit(0).hp, 100 + r.f.unit(0).max_hp / 40) << "181 away: no healing";
  // No monster stands in this battle, so the seals have nothing to strike and are still in the
  // list when they are counted.
  r.passes(41, 240);
  int seals = 0;
  for (const auto& e : r.f.b().ufo) seals += e.kind == "佛印" ? 1 : 0;
  EXPECT_EQ(seals, 3);
}

// The phantom's first extra names the spell it repeats. Three separate battles look at a healing,
// at pairs of pillars and at its own movement.
TEST(HeroEffects, TheWaterPhantomHealsRaisesIcePillarsAndSpeedsUp) {
  {
    EffectRun r(1100);
    r.f.unit(0).hp = 100;
    add_effect(r.f.g, 200, 1000, "特水幻影", 1, 0, 50, 0, {Extra{std::string("天降甘露")}});
    r.passes(1, 19);
    EXPECT_EQ(r.f.unit(0).hp, 100);
    // Life starts at 50 and drops by one a pass, so it reads 30 after pass 20 and not before.
    r.passes(20, 20);
    EXPECT_EQ(r.f.unit(0).hp, 100 + r.f.unit(0).max_hp / 5) << "when its life reads 30";
  }
  {
    EffectRun r(3000);
    add_effect(r.f.g, 200, 1000, "特水幻影", 1, 0, 90, 0, {Extra{std::string("玄冰阵")}});
    r.passes(1, 1);  // life 89: a pair 80 out
    std::vector<double> xs;
    for (const auto& e : r.f.b().ufo) {
      if (e.kind == "特玄冰阵") xs.push_back(e.x);
    }
    ASSERT_EQ(xs.size(), 2u);
    // The pillar ahead is added before the one behind. The tolerance allows for their slight
    // sideways creep.
    EXPECT_NEAR(xs[0], 1080, 0.1);
    EXPECT_NEAR(xs[1], 920, 0.1);
    r.passes(2, 31);  // life 59: the next pair 160 out
    int pillars = 0;
    for (const auto& e : r.f.b().ufo) {
      if (e.kind != "特玄冰阵") continue;
      ++pillars;
      // By now the first pair may have crept a little from 80, while the second is new at 160; a
      // pillar anywhere else fails.
      EXPECT_TRUE(std::abs(e.x - 1000) < 81 || std::abs(std::abs(e.x - 1000) - 160) < 1);
    }
    EXPECT_EQ(pillars, 4) << "and the next pair 160 out";
  }
  {
    EffectRun r(3000);
    add_effect(r.f.g, 200, 1000, "特水幻影", 1, 0, 480, 1, {Extra{std::string()}});
    r.passes(1, 3);
    // Each pass moves first and then adds 0.5 to the speed: steps of 1, 1.5 and 2 leave the speed
    // at 2.5.
    EXPECT_EQ(r.f.b().ufo[0].speed, 2.5);
    EXPECT_EQ(r.f.b().ufo[0].x, 1000 + 1 + 1.5 + 2);
  }
}

// Three battles: a standing wall pushing a monster, two walls running into each other, and two
// walls going the same way.
TEST(HeroEffects, WallsPushAndTwoMeetingHeadOnBlowUpOnce) {
  {
    EffectRun r(3000);
    const auto m = r.f.monster(1040, 1000000, "鬼门");
    add_effect(r.f.g, 210, 1000, "石墙", 1, 0, 600, 0);
    r.passes(3, 3);
    EXPECT_EQ(r.f.unit(static_cast<std::size_t>(m)).vy, -1);
    EXPECT_EQ(r.f.unit(static_cast<std::size_t>(m)).vx, 5) << "pushed away from the wall";
  }
  {
    EffectRun r(3000);
    r.target = r.f.monster(1100, 1000000, "鬼门");
    add_effect(r.f.g, 210, 1000, "石墙", 1, 0, 600, 0.1);
    add_effect(r.f.g, 210, 1200, "石墙", 0, 0, 600, 0.1);
    int pass = 0;
    // The pass on which they meet is found by running until the first blow, with 200 as the limit,
    // and then used in the check.
    while (pass < 200 && r.blows.empty()) {
      ++pass;
      r.passes(pass, pass);
    }
    // One entry of 14 x 90 = 1260. If each wall set off its own blast, the same pass would show
    // 2520.
    EXPECT_EQ(r.blows, (Blows{{pass, 14 * 90}}));
    int walls = 0, debris = 0, blasts = 0;
    for (const auto& e : r.f.b().ufo) {
      // A spent wall may stay in the list with no life left until the next pass, so living walls
      // are counted here and the list itself is checked one pass later.
      walls += e.kind == "石墙" && e.life > 0 ? 1 : 0;
      debris += e.kind == "碎石" ? 1 : 0;
      blasts += e.kind == "土魔爆" ? 1 : 0;
    }
    EXPECT_EQ(walls, 0);
    // The number of pieces varies from run to run, hence a range.
    EXPECT_GE(debris, 8);
    EXPECT_LE(debris, 10);
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(r.f.b().地震, 20);
    r.passes(pass + 1, pass + 1);
    for (const auto& e : r.f.b().ufo) EXPECT_NE(e.kind, "石墙");
  }
  {
    EffectRun r(3000);
    add_effect(r.f.g, 210, 1000, "石墙", 1, 0, 600, 0.1);
    add_effect(r.f.g, 210, 1030, "石墙", 1, 0, 600, 0.1);
    r.passes(1, 30);
    int walls = 0;
    for (const auto& e : r.f.b().ufo) walls += e.kind == "石墙" ? 1 : 0;
    EXPECT_EQ(walls, 2) << "walls moving the same way never collide";
    // Given 600, the life reads 2 after 30 passes, where a plain countdown would read 570.
    EXPECT_EQ(r.f.b().ufo[0].life, 2) << "a moving wall does not age";
  }
}

// The brush itself is not what cuts: it leaves rifts behind, and those strike later on their own
// beat.
TEST(HeroEffects, TheBrushLeavesRiftsThatCutByTheVictimsOwnLife) {
  EffectRun r(3000);
  r.target = r.f.monster(1010, 1000000, "鬼门");
  add_effect(r.f.g, 230, 1000, "毛笔", 1, 0, 180, 0);
  r.passes(1, 2);
  int rifts = 0;
  for (const auto& e : r.f.b().ufo) {
    if (e.kind != "裂空") continue;
    ++rifts;
    // 230 - 30 = 200, the monster's height.
    EXPECT_EQ(e.height, 200);
    EXPECT_EQ(e.owner, 0);
  }
  EXPECT_EQ(rifts, 1) << "one every 2nd frame, 30 lower and 60 behind";
  r.passes(3, 10);
  ASSERT_FALSE(r.blows.empty());
  // The loss is a 500th of the victim's life, 2000 here, and does not come from the attack of 90.
  // Only the first cut is pinned, as more rifts follow.
  EXPECT_EQ(r.blows.front(), (std::pair<int, std::int64_t>{10, 1000000 / 500}));
  EXPECT_TRUE(has_status(r.f.unit(0), "毛笔")) << "its owner's cuts skip the multipliers";
  EXPECT_TRUE(has_status(r.f.unit(static_cast<std::size_t>(r.target)), "无敌"));
}

// In the brush's trial a rift cuts heroes, but a hero's own brush never kills its user: the
// trial's own brush (owner -1) may.
TEST(HeroEffects, InTheBrushesTrialARiftCutsHeroesButNeverKillsItsUser) {
  // The rows with little life matter most: with owner 0 a hero at 2 drops to 1 and a hero at 1
  // stays there, while owner -1 takes the last point.
  struct Case {
    std::int64_t owner;
    std::int64_t life;  // the hero's life before the cut (0: full)
    std::int64_t left;  // after it (-1: less than before)
  };
  for (const Case c :
       {Case{0, 0, -1}, Case{-1, 0, -1}, Case{0, 1, 1}, Case{0, 2, 1}, Case{-1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "owner " << c.owner << ", life " << c.life);
    // The hero stands at 1000, right on the rift.
    EffectRun r(1000);
    // This must be set before the pass, as it is what makes rifts cut heroes.
    r.f.g.session.去 = "Pellimo试炼";
    if (c.life > 0) r.f.unit(0).hp = c.life;
    const std::int64_t life = r.f.unit(0).hp;
    add_effect(r.f.g, 200, 1000, "裂空", 1, c.owner, 40, 0);
    r.passes(5, 5);
    if (c.left < 0) {
      EXPECT_LT(r.f.unit(0).hp, life);
    } else {
      // Life may fall below zero on a deadly cut, so anything under 0 is read as 0.
      EXPECT_EQ(std::max<std::int64_t>(r.f.unit(0).hp, 0), c.left);
    }
  }
}

// Needs two heroes, so it builds its own fixture and repeats the loop of EffectRun.
TEST(HeroEffects, TheFlowerBasketFeedsEveryHero) {
  BlowFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  for (std::size_t i = 0; i < 2; ++i) {
    // Low life and no mana leave room for both gains to show in full.
    f.unit(i).hp = 100;
    f.unit(i).mp = 0;
  }
  // Owner -100 is no unit at all, yet this kind must keep working, unlike those that vanish with
  // their owner.
  add_effect(f.g, 200, 1000, "地魁花篮", 1, -100, 540, 0);
  for (int pass = 1; pass <= 30; ++pass) {
    f.b().shijian = pass;
    effect_pass(f.g);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(f.unit(i).hp, 110);
    EXPECT_EQ(f.unit(i).mp, f.unit(i).max_mp / 100);
  }
}

}  // namespace
}  // namespace vk
