// The effect pass over `ufo` and the strikes every effect family shares.
#include "effects/effects.h"

#include <gtest/gtest.h>

#include "battle/blow_fixture.h"
#include "battle/damage.h"

namespace vk {
namespace {

using test::BlowFixture;
using test::frames_of;

// A pass with no kind steps at all: every kind is "unknown".
const EffectSteps kNoSteps;

// The draws of the sprite `name` since the recorder last forgot, in order.
std::vector<test::DrawCall> draws_of(const BlowFixture& f, std::string_view name) {
  // An unknown sprite name gives an empty list, the same answer as a sprite that was not drawn. A
  // misspelt name would therefore pass a check that expects zero draws.
  const Image* img = find_sprite(f.g, name);
  std::vector<test::DrawCall> calls;
  for (const auto& d : f.recorder->draws) {
    if (img && d.id == img->id) calls.push_back(d);
  }
  return calls;
}

// Number of times the sprite `name` was drawn since the recorder last forgot.
int drawn(const BlowFixture& f, std::string_view name) {
  return static_cast<int>(draws_of(f, name).size());
}

// The pass ages an entry before drawing it and removes it when its life reaches 0. Life 4 is drawn
// at 3, 2 and 1 and goes on the fourth pass undrawn; life 1 is never seen. 9999 does not count
// down, so that entry is drawn on all 12 passes and stays.
TEST(EffectPass, AnEntryIsDrawnOnOneFrameFewerThanItsLife) {
  for (const auto& [life, frames] :
       std::vector<std::pair<std::int64_t, int>>{{1, 0}, {2, 1}, {4, 3}, {9999, 12}}) {
    BlowFixture f({{"孙悟空", 1}}, true);
    add_effect(f.g, 300, 400, "狮子飞刀", 1, -1, life, 2);
    // Forgetting the draws made so far leaves only those of the passes below in the count.
    f.recorder->forget();
    for (int i = 0; i < 12; ++i) effect_pass(f.g, kNoSteps);
    EXPECT_EQ(drawn(f, "狮子飞刀"), frames) << "life " << life;
    EXPECT_EQ(f.b().ufo.size(), life == 9999 ? 1u : 0u) << "life " << life;
  }
}

TEST(EffectPass, UnknownKindsAgeMoveAndAreDrawnWhereTheyStood) {
  BlowFixture f({{"孙悟空", 1}}, true);
  // The camera holds its height first and its x second. Both differ from 0 so that a draw which
  // ignored the camera would land in the wrong place.
  f.b().zsj = Camera{40, 100};
  // The three entries differ only in direction and speed: one flies right, one left and one stands
  // still. The arguments run height, x, kind, direction, owner, life, speed.
  add_effect(f.g, 300, 400, "狮子飞刀", 1, -1, 50, 5);
  add_effect(f.g, 300, 400, "狮子飞刀", 0, -1, 50, 5);
  add_effect(f.g, 300, 400, "狮子飞刀", 0, -1, 50, 0);
  f.recorder->forget();
  effect_pass(f.g, kNoSteps);
  ASSERT_EQ(f.b().ufo.size(), 3u);
  EXPECT_EQ(f.b().ufo[0].x, 405);
  EXPECT_EQ(f.b().ufo[1].x, 395);
  EXPECT_EQ(f.b().ufo[2].x, 400);
  for (const auto& e : f.b().ufo) EXPECT_EQ(e.life, 49);
  const auto calls = draws_of(f, "狮子飞刀");
  ASSERT_EQ(calls.size(), 3u);
  // Screen position 400 - 100 - 60 = 240 and 756 - 300 + 40 = 496, before the move; moving
  // entries shimmer by one pixel at most, a still one not at all.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(calls[i].x, 240, 1);
    EXPECT_NEAR(calls[i].y, 496, 1);
  }
  EXPECT_EQ(calls[2].x, 240);
  EXPECT_EQ(calls[2].y, 496);
  EXPECT_FALSE(calls[0].flipped);
  EXPECT_TRUE(calls[1].flipped) << "dir 0 is drawn mirrored";
}

TEST(EffectPass, OnlyAMovingEntryDrawsShimmerNumbers) {
  BlowFixture f;
  add_effect(f.g, 300, 400, "狮子飞刀", 1, -1, 50, 0);
  auto before = f.g.rng.draws();
  effect_pass(f.g, kNoSteps);
  EXPECT_EQ(f.g.rng.draws(), before);
  // Any speed other than 0 counts as moving, however small. The still entry must take nothing from
  // the game's generator, since an extra draw would shift every later random result.
  f.b().ufo[0].speed = 0.0001;
  before = f.g.rng.draws();
  effect_pass(f.g, kNoSteps);
  EXPECT_EQ(f.g.rng.draws(), before + 2);
  EXPECT_EQ(f.g.fb.shake_amp, 0) << "the amplitude is set back";
}

// dh and dx are offsets from the camera, not field positions.
struct CullCase {
  double dh, dx;
  bool stays;
};

// The limits themselves still stay: 1512 (twice 756) below the camera, 2268 (three times 756)
// above it and 7020 to either side. One unit further is culled.
TEST(EffectPass, EntriesFarFromTheViewAreCulledWhateverTheirLife) {
  const std::vector<CullCase> cases = {
      {-1512, 0, true}, {-1513, 0, false}, {2268, 0, true},  {2269, 0, false},
      {0, 7020, true},  {0, 7021, false},  {0, -7020, true}, {0, -7021, false},
  };
  for (const auto& c : cases) {
    BlowFixture f;
    // With the camera away from the origin, a cull measured from 0 would fail. The case -1513 puts
    // the entry at height 100 - 1513 = -1413.
    f.b().zsj = Camera{100, 2000};
    // Life 9999 does not run down, so a missing entry can only have been culled.
    add_effect(f.g, 100 + c.dh, 2000 + c.dx, "河船", 1, -1, 9999, 0);
    effect_pass(f.g, kNoSteps);
    EXPECT_EQ(f.b().ufo.size(), c.stays ? 1u : 0u) << c.dh << ", " << c.dx;
    if (c.stays) {
      EXPECT_EQ(f.b().ufo[0].life, 9999) << "never ages";
    }
  }
}

struct CorpseCase {
  const char* what;
  const char* kind;
  std::int64_t owner;
  bool corpses_on;
  bool leaves;
};

TEST(EffectPass, ExpiringTreasurePicturesTumbleOnAsCorpses) {
  const std::vector<CorpseCase> cases = {
      {"a small treasure picture", "绿箭", -100, true, true},
      {"the corpse setting off", "绿箭", -100, false, false},
      {"a picture larger than 180", "特水魔爆二段", -100, true, false},
      {"an ordinary effect", "狮子飞刀", -1, true, false},
      {"the spiral arrow", "螺旋箭头", 0, true, true},
  };
  for (const auto& c : cases) {
    BlowFixture f;
    f.g.settings.尸体 = c.corpses_on;
    // Life 1 runs out in the first pass. Speed 3 would have carried the entry to x 397, so the
    // corpse found at 400 shows that expiry comes before the move.
    add_effect(f.g, 300, 400, c.kind, 0, c.owner, 1, 3);
    effect_pass(f.g, kNoSteps);
    EXPECT_TRUE(f.b().ufo.empty()) << c.what;
    ASSERT_EQ(f.b().st.size(), c.leaves ? 1u : 0u) << c.what;
    if (!c.leaves) continue;
    const Corpse& k = f.b().st[0];
    EXPECT_EQ(k.name, c.kind);
    EXPECT_EQ(k.height, 300);
    EXPECT_EQ(k.x, 400) << "it never moved";
    EXPECT_EQ(k.facing, 1) << "tumbling on in its direction of travel";
    EXPECT_EQ(k.turn_timer, 25);
    EXPECT_EQ(k.size, 1);
    // The throw is random within these ranges. vx is positive although the entry travelled left,
    // so the direction has to come from facing.
    EXPECT_GE(k.vy, 4);
    EXPECT_LE(k.vy, 12);
    EXPECT_GE(k.vx, 5);
    EXPECT_LE(k.vx, 8);
  }
}

// The first candle goes out in pass one while the second still has life 2, and the heroes live.
// The second reaches 0 in pass three, and then both heroes drop to 0 life together.
TEST(EffectPass, OnlyTheLastCandleBurningOutEndsTheHeroes) {
  BlowFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  add_effect(f.g, 300, 400, "烛火", 1, -1, 1, 0);
  add_effect(f.g, 300, 400, "烛火", 1, -1, 3, 0);
  effect_pass(f.g, kNoSteps);
  EXPECT_GT(f.unit(0).hp, 0);
  EXPECT_GT(f.unit(1).hp, 0);
  effect_pass(f.g, kNoSteps);
  effect_pass(f.g, kNoSteps);
  EXPECT_EQ(f.unit(0).hp, 0);
  EXPECT_EQ(f.unit(1).hp, 0);
}

// Steps of made-up kinds for the rules of the walk.
StepEnd spawner(Game& g, std::size_t l, EffectVisit&) {
  // The extras serve as a done mark: without it the entry would add a child on every pass. The
  // mark is set before the append, and the entry is looked up by index each time, so no reference
  // is held while the list grows.
  if (g.battle.ufo[l].extras.empty()) {
    g.battle.ufo[l].extras.push_back(std::int64_t{1});
    add_effect(g, 300, 400, "狮子飞刀", 1, -1, 2, 1);
  }
  return StepEnd::Draw;
}
// After the erase, index l already holds the next entry. Removed tells the walk to visit l again
// instead of stepping on.
StepEnd vanisher(Game& g, std::size_t l, EffectVisit&) {
  g.battle.ufo.erase(g.battle.ufo.begin() + static_cast<std::ptrdiff_t>(l));
  return StepEnd::Removed;
}
StepEnd self_drawer(Game&, std::size_t, EffectVisit&) {
  return StepEnd::SkipDraw;
}
StepEnd stopper(Game&, std::size_t, EffectVisit&) {
  return StepEnd::EndPass;
}
// Only the visit is changed, so the entry keeps its own kind and place, and the new name, flag and
// offset last for this one drawing.
StepEnd renamer(Game&, std::size_t, EffectVisit& v) {
  v.drawn = "墓碑";
  v.flag = 0;
  v.sy += 50;
  return StepEnd::Draw;
}
// counter() has no other way to report, so the count lives outside the tests and has to be set to
// 0 before use.
int post_draws = 0;
void counter(Game&, std::size_t, const EffectVisit&) {
  ++post_draws;
}

TEST(EffectPass, EntriesAppendedOrRemovedDuringTheWalk) {
  EffectSteps steps;
  steps.step.emplace("生", spawner);
  steps.step.emplace("灭", vanisher);
  steps.step.emplace("自画", self_drawer);
  steps.step.emplace("停", stopper);
  steps.step.emplace("改", renamer);
  steps.after.emplace("狮子飞刀", counter);
  {
    // A child appended during the walk is aged, moved and drawn in the same pass.
    BlowFixture f({{"孙悟空", 1}}, true);
    // The child starts with life 2 at x 400. The same pass brings it to life 1 and x 401 and draws
    // it; the next takes it to 0, so it goes without a drawing or a post-draw call.
    add_effect(f.g, 300, 400, "生", 1, -1, 50, 0);
    f.recorder->forget();
    post_draws = 0;
    effect_pass(f.g, steps);
    ASSERT_EQ(f.b().ufo.size(), 2u);
    EXPECT_EQ(f.b().ufo[1].life, 1);
    EXPECT_EQ(f.b().ufo[1].x, 401);
    EXPECT_EQ(drawn(f, "狮子飞刀"), 1);
    EXPECT_EQ(post_draws, 1) << "the post-draw step follows the drawing";
    effect_pass(f.g, steps);
    EXPECT_EQ(f.b().ufo.size(), 1u) << "made with life 2: drawn on one frame";
    EXPECT_EQ(post_draws, 1);
  }
  {
    // An entry that removes itself is not drawn, and the next one is not skipped.
    BlowFixture f({{"孙悟空", 1}}, true);
    // Two vanishing entries in a row are the hard case: if the walk moved on after the first
    // removal, the second would survive and four entries would remain instead of three.
    add_effect(f.g, 300, 400, "灭", 1, -1, 50, 0);
    add_effect(f.g, 300, 400, "灭", 1, -1, 50, 0);
    add_effect(f.g, 300, 400, "狮子飞刀", 1, -1, 50, 0);
    add_effect(f.g, 300, 400, "自画", 1, -1, 50, 0);
    add_effect(f.g, 300, 400, "改", 1, -1, 50, 0);
    f.recorder->forget();
    effect_pass(f.g, steps);
    ASSERT_EQ(f.b().ufo.size(), 3u);
    EXPECT_EQ(f.b().ufo[0].life, 49);
    EXPECT_EQ(f.b().ufo[1].life, 49) << "a step that draws itself is still aged";
    EXPECT_EQ(drawn(f, "狮子飞刀"), 1);
    EXPECT_EQ(drawn(f, "自画"), 0);
    const auto renamed = draws_of(f, "墓碑");
    ASSERT_EQ(renamed.size(), 1u) << "a step may change the drawn name, flag and place";
    EXPECT_TRUE(renamed[0].flipped);
    EXPECT_EQ(renamed[0].y, 756 - 300 + 50);
  }
  {
    // A step may end the pass: what follows is left for the next frame.
    BlowFixture f;
    // The stopper stands first, so the entry behind it is not even aged and keeps life 50.
    add_effect(f.g, 300, 400, "停", 1, -1, 50, 0);
    add_effect(f.g, 300, 400, "狮子飞刀", 1, -1, 50, 0);
    effect_pass(f.g, steps);
    EXPECT_EQ(f.b().ufo[1].life, 50);
  }
}

TEST(EffectPass, PetsFollowTheirOwnRulesAndTreasuresResetTheirCoolDowns) {
  BlowFixture f;
  Effect& pet = add_effect(f.g, 300, 400, "宠物", 1, 0, 5, 3);
  // The reference is used before the next add_effect, because appending to the list may leave it
  // dangling.
  pet.statuses.push_back(Status{"冷却", 100, {}, 0});
  add_effect(f.g, 300, 400, "紫金铃铛", 1, -100, 9999, 0);
  f.b().shijian = 79;
  effect_pass(f.g, kNoSteps);
  EXPECT_EQ(f.b().ufo[0].life, 5) << "pets do not age";
  EXPECT_EQ(f.b().ufo[0].x, 400) << "nor move";
  EXPECT_EQ(f.b().ufo[0].statuses.size(), 1u);
  // Frame 79 left the cool-down alone, and 80 is the first multiple of 80 the test reaches. The
  // bell clears the statuses of the pet, which is a different entry.
  f.b().shijian = 80;
  effect_pass(f.g, kNoSteps);
  EXPECT_TRUE(f.b().ufo[0].statuses.empty()) << "the bell rings on multiples of 80";
}

TEST(EffectPass, FixedAdjustmentsOfAFewKinds) {
  BlowFixture f({{"孙悟空", 1}}, true);
  f.b().zsj = Camera{0, 100};
  add_effect(f.g, 500, 400, "掉天刺", 1, -1, 50, 0);
  // x 5000 lies far beyond the view, so the entry is pulled back to the right edge at 100 + 1344 =
  // 1444. Speed 0 in all three entries keeps shimmer out of the exact checks.
  add_effect(f.g, 300, 5000, "特水幻影", 1, -1, 50, 0);
  add_effect(f.g, 300, 400, "特冰龙波", 1, -1, 50, 0);
  f.recorder->forget();
  effect_pass(f.g, kNoSteps);
  EXPECT_EQ(f.b().ufo[0].height, 493) << "falls 7 a frame";
  EXPECT_EQ(f.b().ufo[1].x, 100 + 1344) << "held within the view";
  const auto wave = draws_of(f, "特冰龙波");
  ASSERT_EQ(wave.size(), 1u);
  EXPECT_EQ(wave[0].y, 756 - 300 + 50);
}

// The stone starts 240 above the given height, at 440 for 200, and ends 5 below it at 195.
TEST(Tombstone, ItFallsOntoTheSpotAndStaysForItsFrames) {
  BlowFixture f;
  造墓(f.g, 200, 300);
  ASSERT_EQ(f.b().ufo.size(), 1u);
  const Effect& e = f.b().ufo[0];
  EXPECT_EQ(e.height, 440);
  EXPECT_EQ(e.x, 300);
  EXPECT_EQ(e.kind, "墓碑");
  EXPECT_EQ(e.dir, 1);
  EXPECT_EQ(e.owner, -1);
  EXPECT_EQ(e.life, 150);
  EXPECT_EQ(e.speed, 0.01);
  ASSERT_EQ(e.extras.size(), 1u);
  EXPECT_EQ(extra_number(e.extras[0]), 10);
  // This form of the pass runs the game's own steps, which the fall needs. 100 passes at speed
  // 0.01 also move x by 1 in total, and 49 more leave life 1, so the next pass removes the stone.
  for (int i = 0; i < 100; ++i) effect_pass(f.g);
  EXPECT_NEAR(f.b().ufo[0].height, 440 - 245, 0.01);
  EXPECT_NEAR(f.b().ufo[0].x, 301, 1e-9) << "its tiny speed only makes it shimmer";
  for (int i = 0; i < 49; ++i) effect_pass(f.g);
  EXPECT_EQ(f.b().ufo.size(), 1u);
  effect_pass(f.g);
  EXPECT_TRUE(f.b().ufo.empty());
}

// 贰 decides whether the second hero is considered: with 0 the answer is unit 0 even at x 900,
// where unit 1 would be nearer. At 550 both are 50 away and unit 1 wins; at 549 the distances are
// 49 and 51, so unit 0 does.
TEST(Aiming, TwoHeroesEquallyFarAimAtUnitOne) {
  struct Case {
    int er;
    double x;
    std::int64_t hero;
  };
  // Heroes at 500 and 600.
  const std::vector<Case> cases = {
      {1, 550, 1}, {1, 549, 0}, {1, 551, 1}, {1, 100, 0}, {1, 900, 1}, {0, 900, 0},
  };
  BlowFixture f({{"孙悟空", 1}, {"唐三藏", 1}});
  for (const auto& c : cases) {
    f.b().贰 = c.er;
    EXPECT_EQ(nearest_hero(f.g, c.x), c.hero) << c.er << " " << c.x;
  }
}

// The hero stands at height 200 and x 500, so the entry at 530 is 30 away: a reach of 31 finds him
// and 30 does not. Height works alike, with 60 away needing a reach of 61.
TEST(Aiming, TheBoxTestIsStrictAndWantsAHero) {
  BlowFixture f;
  const auto m = f.monster(560);
  Effect e;
  e.height = 200;
  e.x = 530;
  EXPECT_TRUE(hero_in_box(f.g, 0, e, 60, 31));
  EXPECT_FALSE(hero_in_box(f.g, 0, e, 60, 30));
  e.height = 260;
  EXPECT_FALSE(hero_in_box(f.g, 0, e, 60, 100));
  // With two sideways reaches, each belongs to one side. The entry is 30 to the right of the hero,
  // which falls on the side that reaches 100.
  EXPECT_TRUE(hero_in_box(f.g, 0, e, 61, 0, 100)) << "an uneven window";
  EXPECT_FALSE(hero_in_box(f.g, m, e, 200, 200)) << "not a hero";
  // Index 7 is past the last unit and must answer false, so callers may pass an index without
  // checking it first.
  EXPECT_FALSE(hero_in_box(f.g, 7, e, 200, 200));
}

TEST(StrikeHero, APlaceholderStrikesAndGoes) {
  BlowFixture f;
  const auto m = f.monster(700);
  const auto units = f.b().单位.size();
  // With no attacker named, a temporary unit deals the blow and is removed before the call
  // returns, so unit indexes held by the caller stay valid. Strength 50 costs this hero 40 life.
  strike_hero(f.g, 0, 50, 0);
  EXPECT_EQ(f.b().单位.size(), units) << "the placeholder is gone";
  EXPECT_EQ(f.unit(0).hp, f.unit(0).max_hp - 40);
  EXPECT_EQ(f.unit(0).vx, -4) << "aimed left";
  EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(m)), "顿"), test::kAbsent);

  // A named attacker pauses after its blow; the placeholder still comes and goes.
  f.unit(0).statuses.clear();
  // The monster faces right while the blow is aimed left with 0, which shows that a named
  // attacker's facing overrides the direction argument.
  f.unit(static_cast<std::size_t>(m)).facing = 1;
  strike_hero(f.g, 0, 50, 0, m);
  EXPECT_EQ(f.b().单位.size(), units);
  EXPECT_EQ(f.unit(0).vx, 4) << "pushed the way the named attacker faces";
  EXPECT_EQ(frames_of(f.unit(static_cast<std::size_t>(m)), "顿"), 30);

  // Not aimed: the knock-back goes either way, at random.
  bool left = false, right = false;
  // Each round starts with full life and no statuses, since forty blows of 40 would otherwise add
  // up to 1600. With even odds, forty pushes to one side alone would be all but impossible.
  for (int i = 0; i < 40; ++i) {
    f.unit(0).statuses.clear();
    f.unit(0).hp = f.unit(0).max_hp;
    strike_hero(f.g, 0, 50);
    (f.unit(0).vx < 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right);
  EXPECT_EQ(f.b().单位.size(), units);
}

// A made-up monster-side kind that strikes the nearest hero in its box every frame.
StepEnd striker(Game& g, std::size_t l, EffectVisit&) {
  // The entry is copied, so its fields stay usable after the strike whatever that does to the
  // lists.
  const Effect e = g.battle.ufo[l];
  const std::int64_t h = nearest_hero(g, e.x);
  if (hero_in_box(g, h, e, 60, 60)) strike_hero(g, h, 100000, e.dir);
  return StepEnd::Draw;
}

// A dead hero is marked with a status and stays in the unit list, so indexes do not shift under
// the walk and the second entry is still aged in the same pass.
TEST(StrikeHero, AHitThatKillsAHeroDoesNotStopThePass) {
  BlowFixture f;
  EffectSteps steps;
  steps.step.emplace("打", striker);
  add_effect(f.g, 200, 500, "打", 1, -1, 50, 0);
  add_effect(f.g, 300, 400, "狮子飞刀", 1, -1, 50, 0);
  effect_pass(f.g, steps);
  EXPECT_TRUE(has_status(f.unit(0), "死死死"));
  EXPECT_EQ(f.b().单位.size(), 1u);
  ASSERT_EQ(f.b().ufo.size(), 2u);
  EXPECT_EQ(f.b().ufo[1].life, 49);
}

// Killing unit 1 moves the monster from 510 into its place, and the sweep must look at index 1
// again or miss it. The same happens at index 3 with the last monster. Height 261 is 61 off the
// box and is spared, while 141 is 59 off and is struck.
TEST(SweepHit, AKillAtIndexIGoesOnWithTheUnitNowAtI) {
  BlowFixture f;
  // Index: 1 killed, 2 (moves to 1) struck, 3 out of the box, 4 killed, 5 struck.
  f.monster(500, 10);
  f.monster(510, 100);
  f.monster(520, 100, "小猴", 261);
  f.monster(530, 10);
  f.monster(540, 100, "小猴", 141);
  SweepBox box;
  box.span = {500, 540};
  box.height = 200;
  std::vector<std::string> knocked;
  int before_blows = 0;
  // The first callback runs before each blow, the fatal ones included, hence 4. The second runs
  // after the blow for survivors only, hence 2, with an index that already allows for earlier
  // kills.
  const int hits = sweep_hit(
      f.g, 0, box, 10, [&](std::int64_t) { ++before_blows; },
      [&](std::int64_t i) {
        Unit& u = f.unit(static_cast<std::size_t>(i));
        u.vy = 3;
        knocked.push_back(std::to_string(u.x));
      });
  EXPECT_EQ(hits, 4);
  EXPECT_EQ(before_blows, 4);
  ASSERT_EQ(f.b().单位.size(), 4u);
  EXPECT_EQ(f.unit(1).hp, 90);
  EXPECT_EQ(f.unit(2).hp, 100) << "above the box";
  EXPECT_EQ(f.unit(3).hp, 90);
  EXPECT_EQ(knocked.size(), 2u) << "only survivors are knocked back";
  EXPECT_EQ(f.unit(1).vy, 3);
  EXPECT_EQ(f.unit(2).vy, 0);
}

// The wave has 100 to cover at 4 a frame, so it meets its monster within 25 frames, and the arrow
// starts right on its own. Their lives of 160 and 120 would last far longer, so ending in under 30
// frames means the hits ended them.
TEST(BasicAttackBolts, TheWaveEndsOnItsFirstHitAndTheArrowLiftsSurvivors) {
  BlowFixture f({{"唐三藏", 10}});
  const auto m = f.monster(600, 1000);
  const auto far = f.monster(900, 1000);
  add_effect(f.g, 200, 500, "特魔法波", 1, 0, 160, 4);
  add_effect(f.g, 200, 900, "绿箭", 0, 0, 120, 15);
  int frames = 0;
  // The cap keeps a bolt that never ends from hanging the test.
  while (!f.b().ufo.empty() && frames < 100) {
    effect_pass(f.g);
    ++frames;
  }
  EXPECT_EQ(f.unit(static_cast<std::size_t>(m)).hp, 1000 - 120) << "struck once";
  EXPECT_EQ(f.unit(static_cast<std::size_t>(far)).hp, 1000 - 120);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(far)).vy, 3) << "the arrow lifts";
  EXPECT_EQ(f.unit(static_cast<std::size_t>(m)).vy, 4) << "the wave only hops it";
  EXPECT_LT(frames, 30) << "both ended early";

  // A bolt whose owner is no longer a hero is gone.
  add_effect(f.g, 200, 500, "特魔法波", 1, m, 160, 4);
  // The wave's owner is a monster and the arrow's owner index is past the last unit. Both bolts
  // must go, and the index has to be checked before the unit is read.
  add_effect(f.g, 200, 500, "绿箭", 1, 7, 160, 4);
  effect_pass(f.g);
  EXPECT_TRUE(f.b().ufo.empty());
}

}  // namespace
}  // namespace vk
