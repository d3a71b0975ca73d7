// The basic attack, its combo of follow-up blows, the melee reach and the 无双 gauge.
#include "battle/attacks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/blow_fixture.h"
#include "battle/damage.h"
#include "data/item_types.h"

namespace vk {
namespace {

using test::BlowFixture;
using test::frames_of;
using test::kAbsent;

// A target placed relative to the hero, who stands at x 500 and height 200. `dx` and `dh` are
// offsets from that point, and `facing` is 1 for right and 0 for left.
struct ReachCase {
  int facing;
  double dx, dh;
  bool hit;
};

TEST(MeleeReach, OneSwingStrikesExactlyTheUnitsInReach) {
  // The rows pair up around each limit. Facing right, offsets -20 to 110 are struck with both ends
  // included; facing left it is -100 to 30. The height limits are exclusive: 59.5 above still
  // counts and 60 does not, -89 below counts and -90 does not.
  const std::vector<ReachCase> cases = {
      {1, 110, 0, true},   {1, 111, 0, false},   {1, -20, 0, true},     {1, -21, 0, false},
      {1, 0, 59, true},    {1, 0, 60, false},    {1, 0, -89, true},     {1, 0, -90, false},
      {0, -100, 0, true},  {0, -101, 0, false},  {0, 30, 0, true},      {0, 31, 0, false},
      {0, 30, 59.5, true}, {0, -100, -89, true}, {0, -100, -90, false},
  };
  // All targets of one facing stand in the same battle, so a single swing decides them together.
  // Their life of 1000 outlasts the blow of 90, so nobody is removed and the stored indices stay
  // valid.
  for (int facing : {0, 1}) {
    BlowFixture f;
    f.unit(0).facing = facing;
    std::vector<std::pair<std::int64_t, bool>> targets;
    for (const auto& c : cases) {
      if (c.facing != facing) continue;
      targets.emplace_back(f.monster(500 + c.dx, 1000, "小猴", 200 + c.dh), c.hit);
    }
    const Reach r = 给范围(f.g, 0);
    // The reach is in stage coordinates, not offsets: 500 - 20 = 480 to 500 + 110 = 610 facing
    // right, and 500 - 100 = 400 to 500 + 30 = 530 facing left.
    EXPECT_EQ(r.left, facing == 1 ? 480 : 400);
    EXPECT_EQ(r.right, facing == 1 ? 610 : 530);
    攻击(f.g, 0);
    for (const auto& [i, hit] : targets) {
      const Unit& t = f.unit(static_cast<std::size_t>(i));
      EXPECT_EQ(t.hp, hit ? 1000 - 90 : 1000)
          << "facing " << facing << ", target at dx " << t.x - 500 << " dh " << t.height - 200;
    }
  }
}

TEST(MeleeReach, ATargetIsAUnitOfTheOtherSideNeverTheHeroOrItsOwnProxy) {
  BlowFixture f({{"孙悟空", 10}, {"唐三藏", 10}});
  const auto m = f.monster(560);
  const auto own_proxy = f.monster(560, 1000, "空");
  // A proxy carries its owner in `side`: -1 belongs to player 1 and -2 to player 2. That lets one
  // function refuse the attacker's own proxy and still accept the other player's.
  f.unit(own_proxy).side = -1;
  const auto other_proxy = f.monster(560, 1000, "空");
  f.unit(other_proxy).side = -2;
  // The second hero shares x 560 with the monster and both proxies, so distance cannot explain why
  // he is refused.
  f.unit(1).x = 560;
  const std::vector<std::pair<std::int64_t, bool>> cases = {
      {0, false}, {1, false}, {m, true}, {own_proxy, false}, {other_proxy, true}, {99, false}};
  // Index 99 lies past the end of the unit list and must be answered with false.
  for (const auto& [target, may] : cases) EXPECT_EQ(可攻(f.g, 0, target), may) << target;
  EXPECT_FALSE(可攻(f.g, m, 0)) << "a monster is no hero";
  EXPECT_TRUE(可攻(f.g, 1, own_proxy)) << "player 2 may strike player 1's proxy";
}

TEST(BasicAttack, AKillInTheSweepDoesNotSkipTheNextUnit) {
  BlowFixture f;
  f.monster(520, 50);
  f.monster(530, 90);
  f.monster(540, 1000);
  f.monster(700, 1000);  // out of reach
  攻击(f.g, 0);
  ASSERT_EQ(f.b().单位.size(), 3u);
  // Attack is 90, so the monsters with 50 and 90 life both die and the list closes up twice. Index
  // 1 then holds the one from x 540 with 1000 - 90 = 910. A walk that stepped on after a removal
  // would have missed a target.
  EXPECT_EQ(f.unit(1).hp, 910) << "the unit that moved into the killed one's place was struck";
  EXPECT_EQ(f.unit(2).hp, 1000);
  EXPECT_EQ(f.b().st.size(), 2u);
  // The gauge gains one for each blow that landed, killing blows included: three here.
  EXPECT_EQ(f.player().musou_gauge, 3);
}

TEST(BasicAttack, TheSwingLocksTheHeroStepsBackAndNudgesSurvivors) {
  for (const auto& [hero, lock] : std::vector<std::pair<const char*, std::int64_t>>{
           {"孙悟空", 30}, {"猪八戒", 40}, {"沙悟净", 30}, {"小白龙", 40}, {"唐三藏", 50}}) {
    BlowFixture f({{hero, 10}});
    const auto m = f.monster(560);
    // Starting at speed 1 shows that the push is added to the present speed, 1 + 4 = 5, and does
    // not replace it.
    f.unit(m).vx = 1;
    攻击(f.g, 0);
    const Unit& h = f.unit(0);
    EXPECT_EQ(f.player().attack_timer, 1) << hero;
    EXPECT_EQ(frames_of(h, "沉默"), lock) << hero;
    EXPECT_EQ(frames_of(h, "顿"), lock) << hero;
    EXPECT_EQ(h.vx, -4) << hero;
    if (std::string_view(hero) != "唐三藏") {
      EXPECT_EQ(f.unit(m).vx, 5) << hero << ": pushed 4 further along the facing";
      EXPECT_EQ(f.unit(m).hp, 100000 - h.attack) << hero;
    }
    // A second press, or one while stunned or unable to turn, starts nothing.
    const auto before = f.unit(m).hp;
    // Three separate guards are tried one at a time from here. First the running attack timer
    // refuses the press; then the timer is zeroed and the stun alone refuses it; last the statuses
    // are wiped and "不转向" alone does.
    攻击(f.g, 0);
    EXPECT_EQ(f.unit(m).hp, before) << hero;
    f.player().attack_timer = 0;
    攻击(f.g, 0);
    EXPECT_EQ(f.unit(m).hp, before) << hero << ": still stunned by the lock";
    f.unit(0).statuses.clear();
    add_status(f.unit(0), "不转向", 5);
    攻击(f.g, 0);
    EXPECT_EQ(f.unit(m).hp, before) << hero;
    // The refused press must leave the timer at 0 too, since a running timer would let follow-up
    // blows land without a swing.
    EXPECT_EQ(f.player().attack_timer, 0) << hero;
  }
  // Facing left, the hero steps back to the right and pushes to the left.
  BlowFixture f;
  f.unit(0).facing = 0;
  const auto m = f.monster(450);
  攻击(f.g, 0);
  EXPECT_EQ(f.unit(0).vx, 4);
  EXPECT_EQ(f.unit(m).vx, -4);
}

TEST(BasicAttack, TheMonkThrowsHisWaveAndStrikesOnlyWithFollowUps) {
  BlowFixture f({{"唐三藏", 10}});
  const auto m = f.monster(560);
  攻击(f.g, 0);
  EXPECT_EQ(f.unit(m).hp, 100000) << "no melee blow";
  // The monk's swing leaves two separate "顿" entries, the lock of 50 frames and a shorter one.
  // Entries of one name are not merged, and `frames_of` reports only the first.
  EXPECT_EQ(count_statuses(f.unit(0), "顿"), 2);
  EXPECT_EQ(f.unit(0).statuses.back().frames, 10);
  ASSERT_EQ(f.b().ufo.size(), 1u);
  const Effect& wave = f.b().ufo[0];
  EXPECT_EQ(wave.kind, "特魔法波");
  EXPECT_EQ(wave.height, 200);
  EXPECT_EQ(wave.x, 500);
  EXPECT_EQ(wave.dir, 1);
  EXPECT_EQ(wave.owner, 0);
  EXPECT_EQ(wave.life, 160);
  EXPECT_EQ(wave.speed, 4);
  // No frame runs between the two calls, so the wave has not moved and cannot be the cause of the
  // damage. The monk's attack is 120, a third of which is 40.
  连普攻(f.g, 0);
  EXPECT_EQ(f.unit(m).hp, 100000 - 120 / 3) << "the follow-up is a melee blow";
}

TEST(BasicAttack, ABowShootsArrowsAndTheStrongStrikeBlowsAGust) {
  for (const char* bow : {"枯叶弓", "逐日"}) {
    test::BlowFixture f({{"沙悟净", 10}}, true);
    // The bow is put in the hero's record after the battle was set up, so the swing has to look
    // the weapon up when it starts.
    f.record().equipment[data::kPosWeapon].item_name = bow;
    const auto m = f.monster(560);
    攻击(f.g, 0);
    EXPECT_EQ(f.unit(m).hp, 100000) << bow;
    ASSERT_EQ(f.b().ufo.size(), 1u) << bow;
    EXPECT_EQ(f.b().ufo[0].kind, "绿箭");
    EXPECT_EQ(f.b().ufo[0].life, 120);
    EXPECT_EQ(f.b().ufo[0].speed, 15);
    EXPECT_EQ(f.b().ufo[0].owner, 0);
    const auto& s = f.recorder->sounds;
    ASSERT_EQ(s.size(), 2u) << "the bow's twang and the swing";
    EXPECT_EQ(s[0], sound(f.g, "沙悟净普攻3"));
    // The swing has two possible sounds, so either is accepted; only the twang before it is fixed.
    EXPECT_TRUE(s[1] == sound(f.g, "沙悟净普攻1") || s[1] == sound(f.g, "沙悟净普攻2"));
    连普攻(f.g, 0);
    EXPECT_EQ(f.b().ufo.size(), 2u) << "every follow-up is another arrow";
    EXPECT_EQ(f.unit(m).hp, 100000);
  }

  test::BlowFixture f({{"沙悟净", 10}});
  f.record().equipment[data::kPosWeapon].item_name = "枯叶弓";
  add_status(f.unit(0), "强力击", 300);
  const std::int64_t a = f.unit(0).attack;
  // The plain reach ends at 610, so 640 is the last place struck and 641 the first one spared.
  const auto near = f.monster(640);  // the reach widened by 30
  const auto far = f.monster(641);
  // Its life equals the doubled blow, so reaching exactly zero has to kill. It is spawned last so
  // that its removal leaves the indices `near` and `far` unchanged.
  const auto weak = f.monster(460, 2 * a);
  攻击(f.g, 0);
  ASSERT_EQ(f.b().ufo.size(), 1u);
  const Effect& gust = f.b().ufo[0];
  EXPECT_EQ(gust.kind, "绿风");
  EXPECT_EQ(gust.height, 210);
  EXPECT_EQ(gust.x, 560);
  EXPECT_EQ(gust.life, 30);
  EXPECT_EQ(gust.speed, 0);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(near)).hp, 100000 - 2 * a);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(near)).vx, 18);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(far)).hp, 100000);
  EXPECT_EQ(f.b().单位.size(), 3u) << "the weak one died";
  (void)weak;
  // Follow-ups under "强力击" are melee blows of a third of the plain attack, reach + 20.
  const auto edge = f.monster(630);
  // The follow-up reaches 610 + 20 = 630, which is 10 less than the swing that opened the combo.
  const auto out = f.monster(631);
  连普攻(f.g, 0);
  EXPECT_EQ(f.b().ufo.size(), 1u) << "no arrow";
  EXPECT_EQ(f.unit(static_cast<std::size_t>(edge)).hp, 100000 - a / 3);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(edge)).vx, 18);
  EXPECT_EQ(f.unit(static_cast<std::size_t>(out)).hp, 100000);
}

TEST(BasicAttack, StrongAndDragonSwordSwingsReachFurtherAndHitHarder) {
  {
    BlowFixture f({{"沙悟净", 10}});  // a melee weapon
    add_status(f.unit(0), "强力击", 300);
    const std::int64_t a = f.unit(0).attack;
    // With a melee weapon "强力击" also widens the reach behind the hero by 20: 480 - 20 = 460 is
    // struck and 459 is not.
    const auto in = f.monster(460);
    const auto out = f.monster(459);
    攻击(f.g, 0);
    EXPECT_EQ(f.unit(static_cast<std::size_t>(in)).hp, 100000 - 2 * a);
    EXPECT_EQ(f.unit(static_cast<std::size_t>(in)).vx, 18) << "thrown, not nudged";
    EXPECT_EQ(f.unit(static_cast<std::size_t>(out)).hp, 100000);
  }
  {
    BlowFixture f({{"小白龙", 10}});
    add_status(f.unit(0), "龙形剑", 480);
    const std::int64_t a = f.unit(0).attack;
    // "龙形剑" stretches the front limit from 610 to 640. The monster at 480 stands on the ordinary
    // rear limit and takes the same raised damage.
    const auto in = f.monster(640);
    const auto out = f.monster(641);
    const auto behind = f.monster(480);
    攻击(f.g, 0);
    EXPECT_EQ(f.unit(static_cast<std::size_t>(in)).hp, 100000 - a * 3 / 2);
    EXPECT_EQ(f.unit(static_cast<std::size_t>(behind)).hp, 100000 - a * 3 / 2);
    EXPECT_EQ(f.unit(static_cast<std::size_t>(out)).hp, 100000);
    EXPECT_EQ(count_statuses(f.unit(0), "顿"), 2);
    // Life is restored so that the next check measures the follow-up alone.
    f.unit(static_cast<std::size_t>(in)).hp = 100000;
    连普攻(f.g, 0);
    // Here the third is taken from the raised blow, unlike under "强力击", where it comes from the
    // plain attack. The divisions are whole-number and run left to right: an attack of 101 gives
    // 151, then 50.
    EXPECT_EQ(f.unit(static_cast<std::size_t>(in)).hp, 100000 - a * 3 / 2 / 3);
  }
}

// The combo: after a press at frame `press`, the blows land on these frames.
struct ComboCase {
  const char* hero;
  int press;
  std::vector<std::int64_t> blows;
};

TEST(Combo, FollowUpsLandOnTheBeatOfFifteenWhileTheWindowLasts) {
  // The beat follows the battle's frame count, not the press: pressing at 14 brings a follow-up
  // one frame later, at 15. The window is separate from the stun as well: "猪八戒" is locked for 40
  // frames, yet his blow at 60 comes 45 frames after the press. The monk's lists lack the press
  // frame because his swing only throws the wave.
  const std::vector<ComboCase> cases = {
      {"孙悟空", 14, {14, 15, 30}},     {"孙悟空", 15, {15, 30}},
      {"小白龙", 14, {14, 15, 30, 45}}, {"小白龙", 15, {15, 30, 45}},
      {"猪八戒", 15, {15, 30, 45, 60}}, {"唐三藏", 14, {15, 30, 45, 60}},
      {"唐三藏", 15, {30, 45, 60}},
  };
  for (const auto& c : cases) {
    BlowFixture f({{c.hero, 10}});
    // A still target behind the hero: the swing reaches it and the monk's wave flies away.
    const auto m = f.monster(485, 1000000);
    add_status(f.unit(m), "固定", 0);
    add_status(f.unit(m), "顿", 9999);
    std::vector<std::int64_t> landed;
    std::int64_t hp = f.unit(m).hp;
    while (f.b().shijian < 100) {
      // The counter goes up inside the frame, so the key is pressed while it still shows one less
      // than the wanted frame.
      if (f.b().shijian + 1 == c.press) f.press(Key::J);
      f.frames(1);
      // `press` both queues the press and holds the key; undoing both makes it a tap of a single
      // frame.
      f.g.input.presses.clear();
      f.hold(Key::J, false);
      // Blows are seen as a change of life across a frame, so a frame is listed once however many
      // blows land in it.
      if (f.unit(m).hp != hp) landed.push_back(f.b().shijian);
      hp = f.unit(m).hp;
    }
    EXPECT_EQ(landed, c.blows) << c.hero << " pressing at frame " << c.press;
    EXPECT_EQ(f.player().attack_timer, 0) << c.hero;
  }
}

TEST(Musou, AFullGaugeWaitsForTheKeyAndRunsDownInTwentyFrameSteps) {
  BlowFixture f;
  f.player().musou_gauge = 30;
  // A full gauge does not drain by itself; the steps begin only once the mode is switched on.
  f.frames(200);
  EXPECT_EQ(f.player().musou_gauge, 30);
  EXPECT_EQ(f.player().musou_active, 0);
  f.press(Key::Space);
  f.frames(1);
  f.g.input.presses.clear();
  EXPECT_EQ(f.player().musou_active, 1);
  const auto m = f.monster(560, 1000000);
  攻击(f.g, 0);
  // The mode raises the blow by a fifth: 90 * 12 / 10 = 108.
  EXPECT_EQ(f.unit(static_cast<std::size_t>(m)).hp, 1000000 - 90 * 12 / 10);
  EXPECT_EQ(f.player().musou_gauge, 30) << "blows in 无双 mode do not refill it";
  // Any 600 consecutive frames contain exactly 30 multiples of 20, so a gauge of 30 reaches 0
  // whatever frame the count starts on.
  f.frames(600);
  EXPECT_EQ(f.player().musou_active, 0);
  EXPECT_EQ(f.player().musou_gauge, 0);
}

}  // namespace
}  // namespace vk
