// Pets in battle: the spawner, the pet's choice of target, each line fighting with its moves,
// and the gourd catching weakened pets.  The heroes stand still and the effect pass runs alone,
// one pass a frame, after the hero upkeep that refreshes and spawns pets.
#include <gtest/gtest.h>

#include <set>

#include "battle/blow_fixture.h"
#include "battle/effect_seams.h"
#include "battle/pets/common.h"
#include "data/item_names.h"
#include "data/item_types.h"
#include "effects/effects.h"
#include "progression/items.h"

namespace vk {
namespace {

using test::BlowFixture;

struct PetRun {
  BlowFixture f;
  std::set<std::string> kinds_seen;  // effect kinds that appeared

  explicit PetRun(std::vector<BlowFixture::Hero> heroes = {{"孙悟空", 10}})
      : f(std::move(heroes)) {}

  void give(std::size_t player, const std::string& kind, std::int64_t level = 1) {
    Item pet = make_pet(kind, 0, "阿福");
    pet.pet_level() = level;
    f.record(player).equipment[data::kPosPet] = pet;
  }
  void frames(int from, int to) {
    for (int t = from; t <= to; ++t) {
      f.b().shijian = t;
      for (std::size_t l = 0; l < f.b().单位.size(); ++l) {
        if (f.b().单位[l].hero()) pet_upkeep(f.g, static_cast<std::int64_t>(l));
      }
      effect_pass(f.g);
      for (const auto& e : f.b().ufo) kinds_seen.insert(e.kind);
    }
  }
  std::vector<const Effect*> pets() const {
    std::vector<const Effect*> out;
    for (const auto& e : f.game->battle.ufo) {
      if (e.kind == "宠物") out.push_back(&e);
    }
    return out;
  }
};

TEST(Pets, SpawnerKeepsOneEntryPerHeroAndPetAndDropsStaleOnes) {
  PetRun r({{"孙悟空", 10}, {"唐三藏", 10}});
  r.f.unit(1).side = 2;
  r.f.b().贰 = 1;
  r.give(0, "龟布");
  r.give(1, "龟布");
  r.frames(1, 60);
  // The same kind on two heroes: two entries, each with its own hero.
  ASSERT_EQ(r.pets().size(), 2u);
  EXPECT_NE(r.pets()[0]->owner, r.pets()[1]->owner);
  // A hero who takes the pet off loses its entry at once.
  r.f.record(1).equipment[data::kPosPet] = Item{};
  r.frames(61, 61);
  ASSERT_EQ(r.pets().size(), 1u);
  EXPECT_EQ(r.pets()[0]->owner, 0);
  // A pet culled far from the camera is back at its hero within 20 frames.
  r.f.b().ufo.clear();
  r.frames(62, 81);
  ASSERT_EQ(r.pets().size(), 1u);
  EXPECT_NEAR(r.pets()[0]->x, r.f.unit(0).x, 30);
}

TEST(Pets, WithNoEnemyThePetRestsBesideItsHeroAndNeverStrikesIt) {
  PetRun r;
  r.give(0, "白虎战神", 300);
  const std::int64_t hp = r.f.unit(0).hp;
  r.frames(1, 400);
  ASSERT_EQ(r.pets().size(), 1u);
  EXPECT_LE(std::abs(r.pets()[0]->x - r.f.unit(0).x), 120);
  EXPECT_EQ(r.f.unit(0).hp, hp);
  // Nothing aimed was made without a target.
  for (const auto& k : r.kinds_seen) EXPECT_EQ(k, "宠物") << k;
}

TEST(Pets, EveryFormFightsWithItsLine) {
  struct Case {
    const char* kind;
    std::vector<const char*> makes;  // effect kinds that must appear
  };
  const std::vector<Case> cases = {
      {"龟布", {}},
      {"墨玄龟", {}},
      {"玄武将军", {}},
      {"玄武大帝", {"玄武雨"}},
      {"虎丸", {}},
      {"白灵虎", {"咬1"}},
      {"白虎将军", {"咬1"}},
      {"白虎战神", {"咬1", "火1"}},
      {"雀蛋", {}},
      {"炎皇雀", {"朱雀火"}},
      {"朱雀将军", {"朱雀火"}},
      {"朱雀女皇", {"火岩1"}},
      {"龙仔", {}},
      {"绿英龙", {}},
      {"青龙将军", {"青龙电1"}},
      {"青龙妖圣", {"青龙电1", "青龙分身"}},
      {"雪球", {"水珠"}},
      {"雪马", {"水珠"}},
      {"寒野", {"小冰刺"}},
      {"极寒天马", {"雪花"}},
      {"火丸", {}},
      {"灵猴", {"灵猴乱锤"}},
      {"火猿", {"火猿乱锤"}},
      {"烈焰金刚", {"金刚钻"}},
      {"白骨", {}},
      {"骷童", {"白骨头"}},
      {"骷娘", {"白骨头"}},
      {"幻迷骷娘", {"白骨头"}},
      {"鲨鱼", {}},
      {"鲨童", {"灵鲨刀"}},
      {"鲨灵儿", {"灵鲨刀"}},
      {"灵鲨女皇", {"坠灵鲨刀"}},
  };
  ASSERT_EQ(cases.size(), data::k宠物.size());
  for (const auto& c : cases) {
    PetRun r;
    r.give(0, c.kind, 100);
    const std::int64_t m = r.f.monster(700, 1000000000);
    r.frames(1, 600);
    EXPECT_LT(r.f.unit(static_cast<std::size_t>(m)).hp, 1000000000) << c.kind << " never struck";
    for (const char* k : c.makes) EXPECT_TRUE(r.kinds_seen.count(k)) << c.kind << " made no " << k;
    EXPECT_EQ(r.f.unit(0).hp, r.f.unit(0).max_hp) << c.kind;
  }
}

TEST(Pets, SnowballOnlyThrowsWaterAndBoonsReachTheHero) {
  PetRun snow;
  snow.give(0, "雪球");
  snow.f.monster(700, 1000000000);
  snow.frames(1, 600);
  for (const auto& k : snow.kinds_seen) EXPECT_TRUE(k == "宠物" || k == "水珠") << k;

  PetRun turtle;
  turtle.give(0, "玄武将军", 150);
  turtle.f.monster(700, 1000000000);
  turtle.frames(1, 60);
  EXPECT_TRUE(has_status(turtle.f.unit(0), "同心"));
  EXPECT_TRUE(has_status(turtle.f.unit(0), "水疗"));
}

TEST(Pets, AnEvolvedPetKeepsItsEntryWhereItStands) {
  PetRun r;
  r.give(0, "龟布", 74);
  r.frames(1, 30);
  ASSERT_EQ(r.pets().size(), 1u);
  const double x = r.pets()[0]->x;
  r.f.record(0).equipment[data::kPosPet].item_name = "墨玄龟";
  r.frames(31, 31);
  ASSERT_EQ(r.pets().size(), 1u);
  EXPECT_EQ(pet_name(*r.pets()[0]), "墨玄龟");
  EXPECT_NEAR(r.pets()[0]->x, x, 10);
}

TEST(Pets, TheGourdCatchesEveryWeakenedPetInItsBoxInOneFrame) {
  BlowFixture f;
  f.g.session.大关 = 2;
  // Two weakened pets side by side (the second takes the first's place when it is caught), a
  // healthy one, a weakened monster that is no pet, and the bone demon about to rise.
  const auto a = f.monster(1000, 100, "火丸");
  f.monster(1010, 100, "雪球");
  f.monster(1020, 100000, "鲨鱼");
  f.monster(1005, 10, "小猴");
  const auto bone = f.monster(1015, 100, "白骨精·壹");
  add_status(f.unit(static_cast<std::size_t>(bone)), "重生", 100);
  for (auto i = a; i < static_cast<std::int64_t>(f.b().单位.size()); ++i) {
    f.unit(static_cast<std::size_t>(i)).hp = f.unit(static_cast<std::size_t>(i)).max_hp / 4;
  }
  f.unit(static_cast<std::size_t>(a + 2)).hp = f.unit(static_cast<std::size_t>(a + 2)).max_hp;
  add_effect(f.g, 200, 1000, "宣花葫芦吸", 1, 0, 60, 0, {Extra{std::int64_t{0}}});
  f.b().shijian = 5;
  effect_pass(f.g);

  std::vector<std::string> left;
  for (const auto& u : f.b().单位) {
    if (!u.hero()) left.push_back(u.name);
  }
  EXPECT_EQ(left, (std::vector<std::string>{"鲨鱼", "小猴"}));
  std::vector<std::string> dropped;
  for (const auto& d : f.b().dlw) {
    EXPECT_EQ(d.item.slot, data::kTypePet);
    EXPECT_EQ(d.item.bonus_crit, 1);
    EXPECT_EQ(d.item.world, 2);
    EXPECT_FALSE(d.item.pet_given_name.empty());
    EXPECT_EQ(d.height, 290);
    dropped.push_back(d.item.item_name);
  }
  EXPECT_EQ(dropped, (std::vector<std::string>{"火丸", "雪球", "白骨"}));
  ASSERT_FALSE(f.b().ufo.empty());
  EXPECT_EQ(f.b().ufo[0].kind, "宣花葫芦");
}

}  // namespace
}  // namespace vk
