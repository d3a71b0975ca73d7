// Items and equipment: the empty item, type codes and positions, the item ids of the save file,
// equipping, selling, and looking for items in the heroes' bags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_catalogue.h"
#include "data/item_types.h"
#include "progression/records.h"

namespace vk {

struct Game;

// The equipment position an item of type `slot` goes to: the code itself for 0..4, the code - 1
// for fashion (6) and pets (7); -1 for props (5) and unknown codes.
int equipment_position(std::int64_t slot);
// The word shown after "类型" for a type code ("" for an unknown code).
std::string_view type_word(std::int64_t slot);
inline bool is_pet(const Item& item) {
  return item.slot == data::kTypePet;
}
// A bow: a weapon whose name ends in "弓", or "逐日".
inline bool is_bow(std::string_view weapon) {
  return weapon.ends_with("弓") || weapon == "逐日";
}

// The id a save file stores: the position of the first entry of the name in `掉落`, 0 for a
// name outside the table.
std::int64_t item_id(std::string_view name);
// The name at an id, "" past the table.
std::string_view item_name_of(std::int64_t id);
// The name the bag tooltip shows.
std::string_view display_name(std::string_view name);

// An item as the item table lists it: its name, type, world and wearer, no numbers.
Item table_item(const data::ItemFacts& facts);
// A prop (type 5) of world 3, as the mode markers are made.
Item marker_item(std::string_view name);
// A fresh pet of `kind`: experience 0, level 1.
Item make_pet(std::string_view kind, std::int64_t world, std::string given_name);

// Sale value in souls: 5 x the sum of the seven stat fields.
std::int64_t sale_value(const Item& item);

// Whether a hero may take one more item into its bag.
inline bool bag_has_room(const HeroRecord& r) {
  return static_cast<int>(r.bag.size()) < kBagLimit;
}

// Whether any hero of the save carries an item of that name in its bag.
bool any_bag_holds(const Game& g, std::string_view name);
// Takes the first item of that name out of the first bag that holds it; false when none does.
bool use_up_from_bags(Game& g, std::string_view name);

// Equipping the bag item at `bag_index` of player `player`, whose hero is unit `l` (-1 when the
// hero is not on the field).  Shows the tip the rules give and derives the stats again.
enum class EquipResult { NotEquippable, WrongHero, PetInBattle, Deployed, Equipped };
EquipResult equip_from_bag(Game& g, int player, std::int64_t l, std::size_t bag_index);

}  // namespace vk
