// Monster drawing: size, mirroring, the hit pose and red flash, the rows of the ordinary kinds,
// the linked deaths and the strikes that run while a monster is drawn.
#include "effects/monster_drawing.h"

#include <gtest/gtest.h>

#include "battle/units.h"
#include "stages/monster_fixture.h"

namespace vk {
namespace {

using test::DrawCall;
using test::frames_of;
using test::kToughLife;
using test::MonsterFixture;

// A battle drawing onto a recording backend, the view at the stage's start.
struct DrawFixture : MonsterFixture {
  // The second argument switches on the recorder that the tests read their draw calls from.
  DrawFixture() : MonsterFixture({{"孙悟空", 10}}, true) {}
  // Looks up calls by the exact picture name; a red copy is recorded under "#recolor" and is not
  // found here.
  std::vector<DrawCall> drawn(const std::string& name) const {
    return recorder->draws_of(name + ".png");
  }
  // Draws monster `m` at the drawing position (300, 400) on frame `t`.
  void draw(std::int64_t m, std::int64_t t = 1) {
    b().shijian = t;
    // Earlier calls are dropped first, so every count in a test belongs to the latest drawing
    // alone.
    recorder->forget();
    draw_monster(g, m, 300, 400);
  }
};

// Turning a picture changes its bounding box and so its corner. Expected corners come from the
// same rotation, which leaves the tests to check the anchor and the angle.
Rect turned_at(const Game& g, std::string_view name, double degrees, double x, double y) {
  return 转动(sprite(g, name), degrees, x, y).rect;
}

// The same monster is drawn twice, at size 2 facing left and at size 1 facing right, so the shift
// of 30 and 60 is seen to go away with the size.
TEST(MonsterDrawing, ABodyIsDrawnAtItsSizeMirroredWhenFacingLeftAndNeverShimmers) {
  DrawFixture f;
  const auto m = f.place("大猩猩", 900, 200, 0, 2);
  f.draw(m);
  auto d = f.drawn("大猩猩");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x, 300 - 30);
  EXPECT_EQ(d[0].y, 400 - 60);
  EXPECT_TRUE(d[0].flipped);
  f.unit(m).facing = 1;
  f.unit(m).size = 1;
  f.draw(m);
  d = f.drawn("大猩猩");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x, 300);
  EXPECT_EQ(d[0].y, 400);
  EXPECT_FALSE(d[0].flipped);
  EXPECT_EQ(f.g.fb.shake_amp, 0) << "the frame's jitter amplitude is given back";
}

TEST(MonsterDrawing, AStruckMonsterShakesTurnsBackAndFlashesRedFromACopyMadeOnDemand) {
  DrawFixture f;
  const auto m = f.place("狮子", 900, 200, 1);
  add_status(f.unit(m), "受击", 9);  // 9 // 2 = 4: four pixels to the right
  add_status(f.unit(m), "变红", 0);
  f.draw(m);
  auto d = f.drawn("狮子");
  ASSERT_EQ(d.size(), 1u) << "no red while the flash has no frames left";
  // Facing right, the hit pose is anchored 30 to the left and 20 up, with the 4 pixels of shaking
  // on top; facing left, further down, the 30 is absent.
  Rect r = turned_at(f.g, "狮子", 30, 300 + 4 - 30, 400 - 20);
  EXPECT_EQ(d[0].x, r.x);
  EXPECT_EQ(d[0].y, r.y);
  EXPECT_EQ(d[0].angle, 30);
  // With the flash on, the red copy is made the first time it is drawn.
  ASSERT_FALSE(f.g.assets.红皮.contains("狮子"));
  // The old entries must go first, or the 9 and the new 7 would both be on the monster.
  f.unit(m).statuses.clear();
  add_status(f.unit(m), "受击", 7);  // 7 // 2 = 3, odd: three pixels to the left
  add_status(f.unit(m), "变红", 5);
  f.unit(m).facing = 0;
  f.draw(m);
  EXPECT_TRUE(f.g.assets.红皮.contains("狮子"));
  d = f.recorder->draws_of("狮子.png#recolor");
  ASSERT_EQ(d.size(), 1u);
  r = turned_at(f.g, "狮子", 30, 300 - 3, 400 - 20);
  EXPECT_EQ(d[0].x, r.x);
  EXPECT_TRUE(d[0].flipped);
  // The red copy replaces the plain body; it is not laid over it.
  EXPECT_TRUE(f.drawn("狮子").empty());
}

TEST(MonsterDrawing, ButtingTiltsHiddenIsNothingAndSomeAreDrawnWithTheBackground) {
  DrawFixture f;
  const auto m = f.place("妖猴", 900, 200, 0);
  add_status(f.unit(m), "顶你", 10);
  f.draw(m);
  auto d = f.drawn("妖猴");
  ASSERT_EQ(d.size(), 1u);
  const Rect r = turned_at(f.g, "妖猴", -30, 300 - 30, 400 - 20);
  EXPECT_EQ(d[0].x, r.x);
  EXPECT_EQ(d[0].angle, -30);
  add_status(f.unit(m), "隐身", 10);
  f.draw(m);
  EXPECT_TRUE(f.drawn("妖猴").empty());
  // A hidden monster still makes one draw call, with the empty picture.
  EXPECT_EQ(f.drawn("空").size(), 1u);
  for (const char* kind : {"鬼门", "蝙蝠石像", "转轮王·叁", "傀儡"}) {
    const auto k = f.place(kind, 900);
    f.draw(k, 7);
    EXPECT_TRUE(f.recorder->draws.empty()) << kind;
  }
}

TEST(MonsterDrawing, ThePuppetHopsBetweenItsHideoutsEvery120Frames) {
  DrawFixture f;
  const auto m = f.place("傀儡", 900, 200, 0, 1);
  f.draw(m, 119);
  EXPECT_EQ(f.unit(m).x, 900);
  // The hop happens inside the drawing call, so drawing changes the unit's position here.
  f.draw(m, 120);
  EXPECT_NE(f.unit(m).x, 900);
  EXPECT_EQ(frames_of(f.unit(m), "不"), 120);
  const double x = f.unit(m).x;
  // Frame 240 is due for a hop again, but drawing alone does not run down the pause, so the puppet
  // stays.
  f.draw(m, 240);
  EXPECT_EQ(f.unit(m).x, x) << "not while it still has its pause";
  bool spot = false;
  // The hideout is not fixed in advance, so any of the five pairs of x and height will do.
  for (const auto& [sx, sh] : std::vector<std::pair<double, double>>{
           {6048, 300}, {6828, 205}, {6288, 230}, {6503, 240}, {6378, 440}}) {
    spot = spot || (f.unit(m).x == sx && f.unit(m).height == sh);
  }
  EXPECT_TRUE(spot);
}

TEST(MonsterDrawing, TheOrdinaryRowsPlacePoseAndArmTheirKinds) {
  DrawFixture f;
  // dx and dy are measured from the drawing position (300, 400). The first two rows differ just in
  // the frame, which picks the picture.
  struct Row {
    const char* kind;
    const char* status;  // "" for none
    std::int64_t frame;
    const char* sprite;
    double dx, dy;
  };
  const Row rows[] = {
      {"水蛭", "", 20, "水蛭2", 0, 0},       {"水蛭", "", 21, "水蛭", 0, 0},
      {"蟹将", "", 1, "蟹将", 0, 45},        {"牛头头", "", 1, "牛头头", -20, -20},
      {"马面面", "", 1, "马面面", -20, -20}, {"牛妖", "牛妖准备", 1, "牛妖准备", 0, 0},
      {"牛妖", "", 1, "牛妖", 0, 0},
  };
  for (const Row& r : rows) {
    const auto m = f.place(r.kind, 900, 200, 1);
    if (*r.status) add_status(f.unit(m), r.status, 10);
    f.draw(m, r.frame);
    const auto d = f.drawn(r.sprite);
    ASSERT_EQ(d.size(), 1u) << r.kind << " " << r.sprite;
    EXPECT_EQ(d[0].x, 300 + r.dx) << r.kind;
    EXPECT_EQ(d[0].y, 400 + r.dy) << r.kind;
    remove_unit(f.g, m);
  }
  // Weapons are held unless thrown; the potions are carried until they fly.  Overlays shimmer.
  struct Held {
    const char* kind;
    const char* overlay;
    const char* away;
  };
  for (const Held& h : {Held{"狮子", "狮子刀", "丢刀"}, Held{"转轮亲卫", "守卫弯刀", "丢刀"},
                        Held{"巫鹰", "巫鹰刀", "军体拳"}, Held{"真傀儡", "药瓶群", "药瓶飞"}}) {
    const auto m = f.place(h.kind, 900, 200, 1);
    f.draw(m);
    const auto d = f.drawn(h.overlay);
    ASSERT_EQ(d.size(), 1u) << h.kind;
    // One pixel of tolerance for the shimmer.
    EXPECT_NEAR(d[0].x, 300, 1) << h.kind;
    EXPECT_NEAR(d[0].y, 400, 1) << h.kind;
    add_status(f.unit(m), h.away, 10);
    f.draw(m, 2);
    EXPECT_TRUE(f.drawn(h.overlay).empty()) << h.kind;
    remove_unit(f.g, m);
  }
}

// Two things run side by side while the flurry is drawn: a blow picture is added on each frame,
// and the strike comes on the beat alone.
TEST(MonsterDrawing, AFlurryStrikesOnItsBeatAndThrowsItsBlowsEveryFrame) {
  DrawFixture f;
  f.unit(0).x = 500;
  const auto m = f.place("巫鹰", 700, 200, 0);  // reach widened 120 in front: 480 to 730
  add_status(f.unit(m), "军体拳", 60);
  f.draw(m, 4);
  EXPECT_EQ(f.unit(0).hp, kToughLife) << "not on the beat";
  ASSERT_EQ(f.b().ufo.size(), 1u);
  const Effect& e = f.b().ufo[0];
  EXPECT_EQ(e.kind, "巫鹰刀");
  EXPECT_EQ(e.owner, m);
  EXPECT_EQ(e.life, 4);
  // Facing left, the blow appears 90 ahead, around 610, scattered by up to 30 either way.
  EXPECT_GE(e.x, 700 - 90 - 30);
  EXPECT_LE(e.x, 700 - 90 + 30);
  EXPECT_GE(e.height, 200 + 60 - 30);
  EXPECT_LE(e.height, 200 + 60 + 30);
  f.draw(m, 5);
  EXPECT_EQ(f.unit(0).hp, kToughLife - 1700);
  EXPECT_EQ(frames_of(f.unit(m), "顿"), 20);
  EXPECT_EQ(f.b().ufo.size(), 2u);
  // Out of its reach nothing is struck.
  remove_statuses(f.unit(0), "无敌");
  // 470 is just outside the reach that starts at 480, and frame 10 is on the beat, so the distance
  // alone decides.
  f.unit(0).x = 470;
  f.draw(m, 10);
  EXPECT_EQ(f.unit(0).hp, kToughLife - 1700);
  // The centipede: every 7 frames, reach widened 160, for 20000.
  const auto c = f.place("蜈蚣精", 700, 200, 0);
  add_status(f.unit(c), "军体拳", 60);
  // The wider reach starts at 700 - 100 - 160 = 440, so 441 is barely inside; frame 14 is the
  // second beat of 7.
  f.unit(0).x = 441;
  f.draw(c, 14);
  EXPECT_EQ(f.unit(0).hp, kToughLife - 1700 - 20000);
  EXPECT_EQ(f.b().ufo.back().kind, "蜈蚣刺");
}

// The check for a missing partner runs on multiples of 300, so a bound monster can outlive its
// partner by up to 299 frames.
TEST(MonsterDrawing, BoundKindsDieWithoutAReward) {
  MonsterFixture f;
  const auto shark = f.place("鲨鱼", 1200, 600, 0, 1, 1000000);
  const auto king = f.place("鲨魔王", 1300, 200, 0, 2, 40000);
  f.place("真傀儡", 1100, 200, 0, 2, 3000000);
  f.b().shijian = 0;
  f.frames(300);
  EXPECT_GT(f.unit(shark).hp, 0) << "its king lives";
  // Hero, shark and king are left.
  EXPECT_EQ(f.b().单位.size(), 3u) << "the puppet body without its puppet died at frame 300";
  // The king was placed after the shark, so taking it out does not shift the shark's index.
  remove_unit(f.g, king);
  const auto exp = f.record().exp;
  const auto souls = f.record().souls;
  f.frames(299);
  ASSERT_EQ(f.b().单位.size(), 2u) << "it outlives its king until the next multiple of 300";
  f.frames(1);
  EXPECT_EQ(f.b().单位.size(), 1u);
  // Experience and souls are compared with the values noted before the death, so it must pay
  // nothing.
  EXPECT_EQ(f.record().exp, exp);
  EXPECT_EQ(f.record().souls, souls);
}

TEST(MonsterDrawing, BossBodiesTheDrawingKnows) {
  DrawFixture f;
  const auto bull = f.place("牛魔王·贰", 900, 200, 1, 2);
  add_status(f.unit(bull), "牛魔在准备", 10);
  f.draw(bull);
  EXPECT_EQ(f.drawn("牛魔准备").size(), 1u);
  EXPECT_TRUE(f.drawn("牛魔王·贰").empty());
  const auto heart = f.place("牛魔王·叁", 900);
  f.draw(heart);
  EXPECT_TRUE(f.recorder->draws.empty()) << "its body is the giant of the background";
  const auto ape = f.place("袁洪", 900, 200, 1, 2);
  add_status(f.unit(ape), "滚动", 10);
  f.draw(ape, 2);
  const auto d = f.drawn("滚动袁洪");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].angle, -30);
}

// The box is open at its edges: 299 across and 239 up are hit, 300 and 240 are not.
TEST(MonsterDrawing, FrontHeroesAreBothChosenBeforeEitherIsStruck) {
  MonsterFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  ASSERT_EQ(f.b().贰, 1);
  const auto m = f.place("巨灵神", 800, 200, 0, 4);
  f.unit(0).x = 800 - 299;
  f.unit(1).x = 800 + 299;
  f.unit(1).height = 200 + 239;
  EXPECT_EQ(hit_front_heroes(f.g, m, 60, 240, 300, 1500), 2) << "both inside the box";
  EXPECT_EQ(f.unit(0).hp, kToughLife - 1500);
  EXPECT_EQ(f.unit(1).hp, kToughLife - 1500);
  // Clears what the first strike left on both heroes; otherwise the 0 below could come from that
  // and not from the edges.
  for (std::size_t i = 0; i < 2; ++i) remove_statuses(f.unit(i), "无敌");
  f.unit(1).height = 200 + 240;
  f.unit(0).x = 800 - 300;
  EXPECT_EQ(hit_front_heroes(f.g, m, 60, 240, 300, 1500), 0) << "the box's edges are outside";
  // Without a second player only unit 0 counts, even when unit 1 is a hero-side unit.
  f.b().贰 = 0;
  f.unit(0).x = 800;
  f.unit(1).height = 200;
  EXPECT_EQ(hit_front_heroes(f.g, m, 60, 240, 300, 1500), 1);
  // Unit 1 is back inside the box, yet still shows just the first loss of 1500.
  EXPECT_EQ(f.unit(1).hp, kToughLife - 1500);
}

}  // namespace
}  // namespace vk
