// Casting from the ten skill keys.  The key of position i casts the skill the hero record holds
// at position i, looked up by (hero, that skill's place in the hero's row) in the skill book;
// each hero's file fills its ten rows.
#pragma once

#include <array>
#include <cstdint>

#include "data/skill_costs.h"

namespace vk {

struct Game;

// What one press of a skill key did.
struct Outcome {
  enum class Kind {
    Pass,     // this action does not apply: the press goes on to the next rule
    Nothing,  // the press is used up and nothing happened
    Cast,     // a cast: `cost` is paid, the icon hops and the thunder shadow swaps in
  };
  Kind kind = Kind::Pass;
  std::int64_t cost = 0;
};
// The cost of the skill's own row (with a bow, its bow cost).
inline constexpr std::int64_t kRowCost = -1;
inline Outcome passed() {
  return {Outcome::Kind::Pass, 0};
}
inline Outcome nothing() {
  return {Outcome::Kind::Nothing, 0};
}
inline Outcome cast_paying(std::int64_t cost = kRowCost) {
  return {Outcome::Kind::Cast, cost};
}

// An action of a skill of hero unit `l`, with the skill's mana row.
using SkillAction = Outcome (*)(Game& g, std::int64_t l, const data::SkillMana& mana);
using SkillCondition = bool (*)(Game& g, std::int64_t l);

// One skill: its actions are tried in this order.
struct SkillRow {
  SkillAction second_press = nullptr;  // first of all, allowed while stunned
  SkillAction free_action = nullptr;   // before the mana threshold, needing no mana
  SkillAction cast = nullptr;          // with the threshold met and the conditions held
  bool needs_ready_swing = false;      // the player's `attack_timer` must be 0
  SkillCondition needs = nullptr;      // any other condition of the cast
};

// The skills of the five heroes by (hero in `k四人`, skill in the hero's row of `k技名`).
struct SkillBook {
  std::array<std::array<SkillRow, 10>, 5> rows{};
};
const SkillBook& skill_book();

// `放技能` with an explicit book (tests give their own).
void 放技能(Game& g, std::int64_t l, int slot, const SkillBook& book);

// The thunder shadow's jump-in, run after every cast of a skill other than "雷影" while the hero
// holds "雷影": it turns into "真雷影", the shadows stop and, unless "备雷" is held, the hero
// trades places with the last of its shadows.
void shadow_jump_in(Game& g, std::int64_t l);

}  // namespace vk
