// Sample save data shared by the save tests.
#pragma once

#include <string>
#include <vector>

#include "app/rng.h"
#include "data/startup_tables.h"
#include "save/cipher.h"
#include "save/save_file.h"

namespace vk::test {

inline Item sample_item(const std::string& name, std::int64_t slot, std::int64_t seed) {
  Item it;
  it.item_name = name;
  it.slot = slot;
  it.world = seed % 4;
  it.bonus_hp = 1000 + seed;
  it.bonus_mp = 25 * seed;
  it.bonus_attack = 7 * seed;
  it.bonus_defense = seed;
  it.bonus_crit = seed % 20;
  it.bonus_hp_regen = seed % 3;
  it.bonus_mp_regen = seed % 5;
  return it;
}

inline Item sample_pet(const std::string& kind, const std::string& given, std::int64_t level) {
  Item it;
  it.item_name = kind;
  it.slot = 7;
  it.world = 1;
  it.bonus_hp = 12345;  // its experience
  it.bonus_crit = level;
  it.has_pet_name = true;
  it.pet_given_name = given;
  return it;
}

// A hero with a bit of everything: every equipment type, a pet, an owner-bound weapon, skills
// of its own row and talents.  `variant` varies the numbers.
inline HeroRecord sample_hero(int hero_index, int variant, bool empty_bag) {
  HeroRecord h;
  h.hero = std::string(data::k四人[static_cast<std::size_t>(hero_index)]);
  h.level = 1 + variant * 7 % 99;
  h.exp = 3528403203LL + variant;  // beyond 32 bits
  h.souls = 99999999 - variant;
  h.equipment = {sample_item("天煞冥甲", 0, variant),
                 sample_item("殁雷枪", 1, variant + 1),
                 Item{},
                 sample_item("金刚琢", 3, variant + 3),
                 sample_item("转轮之翼", 4, variant + 4),
                 sample_item("上善若火", 6, variant + 5),
                 sample_pet("火猿", "欧阳子衿", 40)};
  h.equipment[1].owner_hero = "小白龙";
  if (!empty_bag) {
    h.bag = {sample_item("通天令", 5, 0), sample_item("卷帘战袍", 0, variant),
             sample_pet("雪球", "王一", 3), sample_item("家传手镯", 2, variant + 2)};
  }
  const auto& row = data::k技名[static_cast<std::size_t>(hero_index)];
  h.skills = {std::string(row[0]), "", std::string(row[3]), "", "", std::string(row[9]), "", "", "",
              std::string(row[1])};
  h.talents = {variant % 21, 20, 0, 3, 1};
  return h;
}

inline std::vector<SaveSlot> ten_slots() {
  std::vector<SaveSlot> slots;
  for (int s = 0; s < kMaxSlots; ++s) {
    SaveSlot slot;
    slot.heroes.push_back(sample_hero(s % 5, s, s % 3 == 0));
    if (s % 2 == 1) slot.heroes.push_back(sample_hero((s + 2) % 5, s + 10, false));
    slot.progress = {s % 11, 2 + s % 10, 2 + s, 0, 0};
    slots.push_back(std::move(slot));
  }
  return slots;
}

// A key whose selected row is the first ten alphabet characters.
inline DigitMap sample_map() {
  return make_digit_map(cipher_alphabet().substr(0, 10));
}

}  // namespace vk::test
