/*
 * Turns three items into one by walking a recipe table in order, so an earlier recipe wins over a
 * later one that would also match. A refinement first looks up the recipe, then decides whether
 * living-world items forbid it, and only then builds the result's name, type, world, owner and
 * numbers. The inputs are only read and nothing is kept between calls, so taking the three items
 * out of the furnace is left to the caller.
 */
#include "progression/furnace.h"

#include <algorithm>
#include <array>
#include <limits>

#include "data/item_types.h"
#include "data/screen_texts.h"

namespace vk {

namespace {

using data::Recipe;
using data::RecipeFields;
using data::RecipeMatch;

// The seven numbers of an item, from life to mana regeneration.
constexpr std::array<std::int64_t Item::*, 7> kFields = {
    &Item::bonus_hp,   &Item::bonus_mp,       &Item::bonus_attack,  &Item::bonus_defense,
    &Item::bonus_crit, &Item::bonus_hp_regen, &Item::bonus_mp_regen};

// Crafted items can hold very large numbers; a result saturates rather than wrapping.
std::int64_t saturate(__int128 v) {
  // The clamp happens while the value is still 128 bits wide; narrowing first would already have
  // lost the high bits.
  constexpr auto hi = std::numeric_limits<std::int64_t>::max();
  constexpr auto lo = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::clamp<__int128>(v, lo, hi));
}

// Floor division by 3, as the rules divide.
__int128 floor_third(__int128 v) {
  __int128 q = v / 3;
  // C++ division truncates toward zero: -7 / 3 gives -2 with remainder -1, so one more is taken
  // off to reach -3, while 7 stays at 2.
  if (v % 3 != 0 && v < 0) --q;
  return q;
}

std::size_t count_named(const std::vector<Item>& three, std::string_view name) {
  return static_cast<std::size_t>(std::count_if(
      three.begin(), three.end(), [&](const Item& it) { return it.item_name == name; }));
}

bool matches(const Recipe& r, const std::vector<Item>& three) {
  switch (r.match) {
    case RecipeMatch::Each:
      for (std::size_t i = 0; i < 3; ++i) {
        // Order in the furnace is irrelevant. With three different names, finding each one leaves
        // no place for a foreign item.
        if (count_named(three, r.names[i]) == 0) return false;
      }
      return true;
    case RecipeMatch::AllThree:
      return count_named(three, r.names[0]) == three.size();
    case RecipeMatch::RingOfThoughts: {
      // Exactly one item bears the first name; the other two come from the next three names and
      // may both be the same one.
      if (count_named(three, r.names[0]) != 1) return false;
      for (const Item& it : three) {
        if (it.item_name == r.names[0]) continue;
        if (it.item_name != r.names[1] && it.item_name != r.names[2] &&
            it.item_name != r.names[3]) {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

void make_fields(const Recipe& r, const std::vector<Item>& three, Item& out) {
  switch (r.fields) {
    case RecipeFields::Average:
    case RecipeFields::Sum:
      for (const auto f : kFields) {
        // Three 64-bit values cannot overflow this total, so only the final result needs
        // saturating.
        __int128 total = 0;
        for (const Item& it : three) total += it.*f;
        out.*f = saturate(r.fields == RecipeFields::Sum ? total : floor_third(total));
      }
      break;
    case RecipeFields::ScaledFirst: {
      // Scales the item named first in the recipe, whichever place it occupies.
      const auto it = std::find_if(three.begin(), three.end(),
                                   [&](const Item& i) { return i.item_name == r.names[0]; });
      for (const auto f : kFields) {
        out.*f = it == three.end() ? 0 : saturate(static_cast<__int128>((*it).*f) * r.factor);
      }
      break;
    }
    case RecipeFields::Zero:
      break;
    case RecipeFields::Fixed:
      for (std::size_t i = 0; i < kFields.size(); ++i) out.*kFields[i] = r.fixed[i];
      break;
    case RecipeFields::Feast:
      // Both regeneration fields stay untouched here, and crit comes straight from the recipe
      // without the factor.
      out.bonus_hp = data::k花宴.life * r.factor;
      out.bonus_mp = data::k花宴.mana * r.factor;
      out.bonus_attack = data::k花宴.attack * r.factor;
      out.bonus_defense = data::k花宴.defence * r.factor;
      out.bonus_crit = r.crit;
      break;
  }
}

}  // namespace

const Recipe* find_recipe(const std::vector<Item>& three, int world) {
  // Matching relies on this count, since it indexes and compares as if three items are present.
  if (three.size() != static_cast<std::size_t>(data::kFurnacePlaces)) return nullptr;
  for (const Recipe& r : data::kRecipes) {
    if (r.underworld_only && world != data::kUnderworld) continue;
    if (matches(r, three)) return &r;
  }
  return nullptr;
}

RefineResult refine(const std::vector<Item>& three, int world) {
  RefineResult out;
  const Recipe* r = find_recipe(three, world);
  const bool mortal =
      std::any_of(three.begin(), three.end(), [](const Item& it) { return it.world == 0; });
  // Tested before the missing recipe, so a living-world item reports mortal even when nothing
  // matches; both flags false means simply no recipe.
  if (mortal && !(r && r->mortal_ok)) {
    out.mortal = true;
    return out;
  }
  if (!r) return out;
  out.success = true;
  out.item.item_name = std::string(r->result);
  out.item.slot = r->type;
  out.item.world = three.front().world;
  out.item.owner_hero = std::string(r->owner);
  make_fields(*r, three, out.item);
  out.bonus_loot = r->bonus_loot;
  return out;
}

}  // namespace vk
