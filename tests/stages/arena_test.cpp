#include "stages/arena.h"

#include <gtest/gtest.h>

#include "battle/blow_fixture.h"
#include "battle/damage.h"
#include "battle/units.h"

namespace vk {
namespace {

using test::BattleFixture;

constexpr std::int64_t kPlayer1Proxy = 2;
constexpr std::int64_t kPlayer2Proxy = 3;

// Two heroes in the ring, past the opening protection, standing still on the floor.
struct Duel : BattleFixture {
  Duel() : BattleFixture({{"孙悟空", 10}, {"唐三藏", 10}}, "竞技场") {
    frames(kArenaOpeningFrames + 1);
    for (std::size_t i = 0; i < 2; ++i) {
      Unit& h = unit(i);
      h.vx = h.vy = 0;
      h.crit = 0;
      h.statuses.clear();
    }
  }
};

TEST(Arena, SetUpGivesFivefoldLifeAProxyPerHeroAndTheRingAcross) {
  BattleFixture plain({{"孙悟空", 10}, {"唐三藏", 10}}, "花果山");
  BattleFixture f({{"孙悟空", 10}, {"唐三藏", 10}}, "竞技场");
  ASSERT_EQ(f.b().单位.size(), 4u);
  EXPECT_EQ(f.b().波.waves_left, std::vector<std::int64_t>{1});
  EXPECT_EQ(f.unit(1).x, 1344) << "player 2 stands across the ring";
  for (std::size_t i = 0; i < 2; ++i) {
    const Unit& h = f.unit(i);
    EXPECT_EQ(h.max_hp, plain.unit(i).max_hp * 5);
    EXPECT_EQ(h.hp, h.max_hp);
    EXPECT_EQ(test::frames_of(h, "负魔"), kArenaOpeningFrames);
    EXPECT_EQ(test::frames_of(h, "连击保护"), kArenaOpeningFrames);
    const Unit& p = f.unit(2 + i);
    EXPECT_EQ(p.name, "空");
    EXPECT_EQ(p.side, -h.side);
    EXPECT_EQ(p.hp, h.hp);
    EXPECT_EQ(p.max_hp, h.max_hp);
    EXPECT_EQ(p.statuses.size(), h.statuses.size()) << "a copy of its hero's statuses";
    EXPECT_EQ(p.vx, 0) << "a proxy starts still: the first frame knocks nobody";
    EXPECT_EQ(p.vy, 0);
  }

  // Alone in the ring nobody stands in for anybody.
  BattleFixture solo({{"孙悟空", 10}}, "竞技场");
  EXPECT_EQ(solo.b().单位.size(), 1u);
  EXPECT_EQ(solo.unit(0).max_hp, plain.unit(0).max_hp * 5);
}

TEST(Arena, EachHeroStrikesTheOtherThroughItsProxy) {
  Duel f;
  const std::int64_t life2 = f.unit(1).hp;
  // Player 1's blow lands on player 2's proxy; player 2's hero loses the life.
  EXPECT_FALSE(被打(f.g, kPlayer2Proxy, 0, 1000));
  EXPECT_EQ(f.unit(1).hp, life2 - 1000);
  EXPECT_EQ(f.unit(kPlayer2Proxy).hp, f.unit(1).hp);
  // Nobody strikes their own proxy, nor a hero directly.
  const std::int64_t life1 = f.unit(0).hp;
  被打(f.g, kPlayer1Proxy, 0, 1000);
  被打(f.g, 1, 0, 1000);
  EXPECT_EQ(f.unit(0).hp, life1);
  EXPECT_EQ(f.unit(1).hp, life2 - 1000);
  // The stagger the proxy took reaches its hero on the next frame, with a juggle mark.
  f.frames(1);
  EXPECT_TRUE(has_status(f.unit(1), "顿"));
  EXPECT_EQ(count_statuses(f.unit(1), "被揍"), 1);
}

TEST(Arena, AFallenHeroTakesTheProxiesAlongAndTheSurvivorCanLeave) {
  Duel f;
  // A proxy whose stored life lags behind its hero's never dies of a blow: the blow is its hero's.
  f.unit(kPlayer2Proxy).hp = 10;
  EXPECT_FALSE(被打(f.g, kPlayer2Proxy, 0, 500));
  ASSERT_EQ(f.b().单位.size(), 4u);
  EXPECT_GT(f.unit(1).hp, 0);
  EXPECT_EQ(f.unit(kPlayer2Proxy).hp, f.unit(1).hp);

  // A killing blow: the proxy stands (at 1) and its hero falls in the unit pass.
  EXPECT_FALSE(被打(f.g, kPlayer2Proxy, 0, f.unit(1).hp + 100));
  EXPECT_EQ(f.unit(kPlayer2Proxy).hp, 1);
  EXPECT_LE(f.unit(1).hp, 0);
  f.frames(1);
  ASSERT_EQ(f.b().单位.size(), 1u) << "the fallen hero and both proxies are gone";
  EXPECT_EQ(f.unit(0).side, 1);
  EXPECT_TRUE(f.b().st.empty()) << "proxies leave no corpse";

  // The field is clear: the survivor walks right and the exit opens.
  f.hold(Key::D);
  for (int i = 0; i < 600 && !f.b().exit_shown; ++i) f.frames(1);
  EXPECT_TRUE(f.b().exit_shown);
}

struct KnockCase {
  const char* what;
  bool firm;  // the proxy holds "霸体"
  double proxy_vx, proxy_vy;
  double hero_vx, hero_vy;  // afterwards
};

TEST(Arena, KnocksOnAProxyMoveItsHeroUnlessItStandsFirm) {
  const std::vector<KnockCase> cases = {
      {"a sideways knock", false, 7, 0, 7, 0},
      {"an upward knock", false, 0, 6, 0, 6},
      {"a downward push passes nothing", false, 0, -6, 0, 0},
      {"a knock equal to the hero's own speed changes nothing", false, 0, 0, 0, 0},
      {"霸体 passes none", true, 7, 6, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Duel f;
    Unit& p = f.unit(kPlayer2Proxy);
    if (c.firm) add_status(p, "霸体", 100);
    p.vx = c.proxy_vx;
    p.vy = c.proxy_vy;
    EXPECT_FALSE(arena_proxy_step(f.g, kPlayer2Proxy));
    EXPECT_EQ(f.unit(1).vx, c.hero_vx);
    EXPECT_EQ(f.unit(1).vy, c.hero_vy);
    EXPECT_EQ(f.unit(kPlayer2Proxy).vx, 0);
    EXPECT_EQ(f.unit(kPlayer2Proxy).vy, 0);
  }
}

TEST(Arena, AProxyFollowsTheHeroOfItsSideWhereverItStands) {
  Duel f;
  // Player 2's hero first in the list: each proxy still follows its own hero.
  std::swap(f.b().单位[0], f.b().单位[1]);
  f.unit(0).x = 900;
  f.unit(1).x = 300;
  f.unit(0).hp = 777;
  EXPECT_EQ(proxy_hero(f.g, f.unit(kPlayer2Proxy)), 0);
  arena_proxy_step(f.g, kPlayer1Proxy);
  arena_proxy_step(f.g, kPlayer2Proxy);
  EXPECT_EQ(f.unit(kPlayer1Proxy).x, 300);
  EXPECT_EQ(f.unit(kPlayer2Proxy).x, 900);
  EXPECT_EQ(f.unit(kPlayer2Proxy).hp, 777);
  // A blow on player 2's proxy is player 2's, not that of whoever stands at index 1.
  const std::int64_t p1 = f.unit(1).hp;
  被打(f.g, kPlayer2Proxy, 1, 100);
  EXPECT_EQ(f.unit(0).hp, 677);
  EXPECT_EQ(f.unit(1).hp, p1);
}

}  // namespace
}  // namespace vk
