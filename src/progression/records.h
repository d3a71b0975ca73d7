// The lasting records of a save: items and heroes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

// One item of any kind: weapon, armour, token, pet...  The empty item `无` has an empty name
// and all numbers 0.
struct Item {
  std::string item_name;
  std::int64_t slot = 0;      // type code: 0 armour, 1 weapon, 2 accessory, 3 treasure, 4 wings,
                              // 5 prop, 6 fashion, 7 pet
  std::int64_t world = 0;     // 0 阳, 1 阴, 3 邪, other 天
  std::int64_t bonus_hp = 0;  // a pet's experience
  std::int64_t bonus_mp = 0;  // tenths of mana
  std::int64_t bonus_attack = 0;
  std::int64_t bonus_defense = 0;
  std::int64_t bonus_crit = 0;  // a pet's level
  std::int64_t bonus_hp_regen = 0;
  std::int64_t bonus_mp_regen = 0;
  std::string owner_hero;     // '' = any hero
  bool has_pet_name = false;  // pets carry a twelfth field
  std::string pet_given_name;

  bool empty() const { return item_name.empty(); }
  std::int64_t& pet_exp() { return bonus_hp; }
  std::int64_t& pet_level() { return bonus_crit; }
  friend bool operator==(const Item&, const Item&) = default;
};

inline constexpr int kEquipmentPositions = 7;
inline constexpr int kSkillKeys = 10;
inline constexpr int kTalents = 5;
inline constexpr int kBagLimit = 36;

// A hero's lasting state (`玩家` entries).  Life and mana never live here.
struct HeroRecord {
  std::int64_t level = 1;
  std::int64_t exp = 0;
  std::vector<Item> equipment = std::vector<Item>(kEquipmentPositions);
  std::vector<std::string> skills = std::vector<std::string>(kSkillKeys);
  std::string hero;
  std::int64_t souls = 0;
  std::vector<Item> bag;
  std::array<std::int64_t, kTalents> talents{};
  friend bool operator==(const HeroRecord&, const HeroRecord&) = default;
};

}  // namespace vk
