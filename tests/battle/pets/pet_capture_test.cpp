// The gourd's capture followed through a whole battle and beyond: the weakened pet is caught,
// drops as loot with its given name, is picked up, waits for a clear field to be deployed,
// fights at its hero's side, keeps through a save and a load, and can be released again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/rng.h"
#include "battle/blow_fixture.h"
#include "battle/pets/common.h"
#include "data/item_types.h"
#include "progression/bag_screen.h"
#include "progression/items.h"
#include "save/save_file.h"
#include "save/save_samples.h"

namespace vk {
namespace {

using test::BlowFixture;

struct CaptureRun : BlowFixture {
  CaptureRun() {
    Item gourd;
    gourd.item_name = "宣花葫芦";
    gourd.slot = data::kTypeTreasure;
    record().equipment[data::kPosTreasure] = gourd;
    frames(300);  // the gourd settles behind its hero
  }

  const TreasureState& gourd() { return player().treasure; }
  void tap(Key k) {
    press(k);
    frames(1);
    g.input.presses.clear();
    hold(k, false);
  }
  int units_named(std::string_view name) const {
    return static_cast<int>(
        std::ranges::count_if(game->battle.单位, [&](const Unit& u) { return u.name == name; }));
  }
  bool pet_entry_of(std::string_view kind) const {
    return std::ranges::any_of(
        game->battle.ufo, [&](const Effect& e) { return e.kind == "宠物" && pet_name(e) == kind; });
  }
};

TEST(PetCapture, ACaughtPetGoesFromTheFieldToTheBagIntoBattleThroughASaveAndFree) {
  CaptureRun r;
  r.g.session.大关 = 1;
  // Two weakened turtles inside the gourd's box (which reaches 40 ahead of the gourd on the
  // side its hero stands), one healthy beside them, a weakened monkey that is no pet.
  const double gx = r.gourd().x;
  for (const double dx : {10.0, 20.0, 30.0}) r.monster(gx + dx, 100, "龟布");
  r.monster(gx + 15, 100, "小猴");
  for (auto& u : r.b().单位) {
    if (!u.hero()) u.hp = 25;
  }
  r.b().单位.at(3).hp = 100;  // the healthy turtle

  // The key: the gourd drinks the weakened turtles in its first pull, and only them.
  r.tap(Key::H);
  r.frames(10);
  EXPECT_EQ(r.units_named("龟布"), 1);
  EXPECT_EQ(r.units_named("小猴"), 1);
  ASSERT_EQ(r.b().dlw.size(), 2u);
  std::vector<std::string> names;
  for (const Loot& d : r.b().dlw) {
    EXPECT_EQ(d.item.item_name, "龟布");
    EXPECT_EQ(d.item.slot, data::kTypePet);
    EXPECT_EQ(d.item.bonus_crit, 1) << "level 1";
    EXPECT_EQ(d.item.world, 1);
    EXPECT_FALSE(d.item.pet_given_name.empty());
    names.push_back(d.item.pet_given_name);
  }

  // The drops come down and the hero walks over to take them; each keeps its given name.
  r.frames(60);
  r.unit(0).x = r.b().dlw.front().x;
  r.frames(40);
  ASSERT_TRUE(r.b().dlw.empty()) << "the drops were picked up";
  std::vector<std::string> bagged;
  for (const Item& it : r.record().bag) {
    if (is_pet(it)) bagged.push_back(it.pet_given_name);
  }
  EXPECT_EQ(bagged, names);
  const auto cell = static_cast<std::size_t>(
      std::ranges::find_if(r.record().bag, [](const Item& it) { return is_pet(it); }) -
      r.record().bag.begin());

  // Deployed only once no monster is left on the field.
  EXPECT_EQ(equip_from_bag(r.g, 0, 0, cell), EquipResult::PetInBattle);
  EXPECT_TRUE(r.record().equipment[data::kPosPet].empty());
  std::erase_if(r.b().单位, [](const Unit& u) { return !u.hero(); });
  EXPECT_EQ(equip_from_bag(r.g, 0, 0, cell), EquipResult::Deployed);
  const Item deployed = r.record().equipment[data::kPosPet];
  EXPECT_EQ(deployed.pet_given_name, names.front());
  r.frames(21);
  EXPECT_TRUE(r.pet_entry_of("龟布")) << "the deployed pet follows its hero";

  // Saved and loaded back, the pet keeps its kind, level, world and given name.
  const DigitMap map = test::sample_map();
  Rng rng(5);
  SaveSlot slot;
  slot.heroes = r.g.session.玩家;
  const SaveReadResult back = 取(存({slot}, map, rng), map);
  EXPECT_FALSE(back.must_keep()) << (back.problems.empty() ? "" : back.problems.front());
  ASSERT_EQ(back.slots.size(), 1u);
  const Item& loaded = back.slots[0].heroes[0].equipment[data::kPosPet];
  EXPECT_EQ(loaded, r.record().equipment[data::kPosPet]);
  EXPECT_EQ(loaded.item_name, "龟布");
  EXPECT_EQ(loaded.pet_given_name, deployed.pet_given_name);
  r.g.session.玩家 = back.slots[0].heroes;

  // Released: taken off into the bag, then a double press on it drops it by its hero.
  BagScreen s(r.g);
  s.key(r.g, Key::R);
  const auto& bag = r.record().bag;
  const auto at = std::ranges::find_if(
      bag, [&](const Item& it) { return it.pet_given_name == deployed.pet_given_name; });
  ASSERT_NE(at, bag.end());
  for (auto k = at - bag.begin(); k > 0; --k) s.key(r.g, Key::D);
  const auto before = bag.size();
  s.key(r.g, Key::J);
  s.key(r.g, Key::J);
  EXPECT_EQ(bag.size(), before - 1);
  ASSERT_FALSE(r.b().dlw.empty());
  EXPECT_EQ(r.b().dlw.back().item.pet_given_name, deployed.pet_given_name);
}

}  // namespace
}  // namespace vk
