// What a kill is worth: the experience of each monster kind and the loot rule of the monsters
// that drop items.  Data only; the kill rewards read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vk::data {

// The experience a kill of `monster` gives before the mode multipliers; 0 for a kind the table
// does not name.
std::int64_t kill_experience(std::string_view monster);

// A whole-number stat drawn uniformly from lo..hi, ends included (lo == hi: a fixed value).
struct StatRange {
  std::int64_t lo = 0, hi = 0;
};

// The stat fields of an item in record order: bonus_hp, bonus_mp (tenths), bonus_attack,
// bonus_defense, bonus_crit, bonus_hp_regen, bonus_mp_regen.
enum LootStat { kHp, kMp, kAttack, kDefense, kCrit, kHpRegen, kMpRegen, kLootStats };

// The item one outcome of a roll makes.  An empty name is "nothing".
struct LootItem {
  static constexpr std::int64_t kCurrentWorld = -1;

  std::string_view name;
  std::int64_t type = 0;               // the item's `slot` code
  std::string_view owner;              // '' = any hero
  std::int64_t world = kCurrentWorld;  // -1: the world of the stage; otherwise this world
  std::array<StatRange, kLootStats> stats{};

  constexpr bool nothing() const { return name.empty(); }

  // Chained setters, so a row of the table reads like the rule it writes.
  constexpr LootItem set(LootStat s, std::int64_t lo, std::int64_t hi) const {
    LootItem c = *this;
    c.stats[s] = {lo, hi};
    return c;
  }
  constexpr LootItem hp(std::int64_t lo, std::int64_t hi = -1) const {
    return set(kHp, lo, hi < 0 ? lo : hi);
  }
  constexpr LootItem mp(std::int64_t lo, std::int64_t hi = -1) const {
    return set(kMp, lo, hi < 0 ? lo : hi);
  }
  constexpr LootItem atk(std::int64_t lo, std::int64_t hi = -1) const {
    return set(kAttack, lo, hi < 0 ? lo : hi);
  }
  constexpr LootItem def(std::int64_t lo, std::int64_t hi = -1) const {
    return set(kDefense, lo, hi < 0 ? lo : hi);
  }
  constexpr LootItem crit(std::int64_t lo, std::int64_t hi = -1) const {
    return set(kCrit, lo, hi < 0 ? lo : hi);
  }
  constexpr LootItem hp_regen(std::int64_t lo, std::int64_t hi = -1) const {
    return set(kHpRegen, lo, hi < 0 ? lo : hi);
  }
  constexpr LootItem mp_regen(std::int64_t lo, std::int64_t hi = -1) const {
    return set(kMpRegen, lo, hi < 0 ? lo : hi);
  }
  constexpr LootItem of_world(std::int64_t w) const {
    LootItem c = *this;
    c.world = w;
    return c;
  }
};

// One outcome of a roll with its weight: the chance is weight / (sum of the rule's weights).
struct LootOutcome {
  std::int64_t weight = 1;
  LootItem item;
};

// A condition in front of a rule's ordinary outcomes.
enum class LootGate {
  None,
  // The gated item on the first roll only, and only when no bag held one as the stage began;
  // every other roll takes the ordinary outcomes.
  FirstRollUnlessCarriedAtStart,
  // The gated item with chance 1 in `gate_chance` while no hero's bag holds one; otherwise the
  // ordinary outcomes.
  UnlessAnyBagHolds,
  // The gated item in the world with index 1; the ordinary outcomes in any other world.
  InUnderworld,
};

struct LootRule {
  std::string_view monster;
  std::string_view stage;  // '' = any stage; otherwise outside it the monster is ordinary
  std::span<const LootOutcome> outcomes;
  LootGate gate = LootGate::None;
  std::int64_t gate_chance = 1;
  LootItem gated;
};

// Every loot rule, in the order of the table.
std::span<const LootRule> loot_rules();

// The rule of `monster` on `stage`, or null for an ordinary monster there.
const LootRule* find_loot_rule(std::string_view monster, std::string_view stage);

// The food an ordinary monster may leave, one kind chosen with equal chance.
inline constexpr std::array<std::string_view, 3> kFoods = {"胡萝卜", "桃子", "蓝瓶"};
inline constexpr std::int64_t kFoodChance = 15;  // one kill in fifteen

}  // namespace vk::data
