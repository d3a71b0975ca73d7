/*
 * Looks items up in fixed tables, builds and prices them, and moves them between a hero's bag and
 * its equipment positions. The lookups are plain scans that stop at the first match and give a
 * neutral answer on a miss, so no caller has to handle a failure. Equipping makes all its checks
 * before it touches the record, so a refusal leaves bag and equipment as they were.
 */
#include "progression/items.h"

#include "app/game.h"
#include "battle/arith.h"
#include "data/item_names.h"
#include "data/item_types.h"
#include "progression/hero_stats.h"

namespace vk {

int equipment_position(std::int64_t slot) {
  for (const auto& t : data::kItemTypes) {
    if (t.code == slot) return t.position;
  }
  return -1;
}

std::string_view type_word(std::int64_t slot) {
  for (const auto& t : data::kItemTypes) {
    if (t.code == slot) return t.shown;
  }
  return {};
}

std::int64_t item_id(std::string_view name) {
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < data::k掉落.size(); ++i) {
    if (data::k掉落[i] == name) return static_cast<std::int64_t>(i);
  }
  // 0 is also the id of the table's first entry, so the result alone does not tell an unknown name
  // from that entry.
  return 0;
}

std::string_view item_name_of(std::int64_t id) {
  if (id < 0 || id >= static_cast<std::int64_t>(data::k掉落.size())) return {};
  return data::k掉落[static_cast<std::size_t>(id)];
}

std::string_view display_name(std::string_view name) {
  for (const auto& d : data::kDisplayNames) {
    if (d.item == name) return d.shown;
  }
  // A name without an entry is shown as it is. The view then still points at the caller's text,
  // which must outlive it.
  return name;
}

Item table_item(const data::ItemFacts& facts) {
  Item it;
  it.item_name = std::string(facts.name);
  it.slot = facts.type;
  it.world = facts.world;
  it.owner_hero = std::string(facts.owner);
  return it;
}

Item marker_item(std::string_view name) {
  Item it;
  it.item_name = std::string(name);
  it.slot = data::kTypeProp;
  it.world = 3;
  if (name == data::k通天之靴) it.bonus_hp = data::kSpeedRunTimerStart;
  return it;
}

Item make_pet(std::string_view kind, std::int64_t world, std::string given_name) {
  Item it;
  it.item_name = std::string(kind);
  it.slot = data::kTypePet;
  it.world = world;
  // The level is kept in the crit field, so a fresh pet already counts 1 in sale_value and sells
  // for 5.
  it.pet_level() = 1;
  it.has_pet_name = true;
  it.pet_given_name = std::move(given_name);
  return it;
}

std::int64_t sale_value(const Item& item) {
  // Crafted numbers of any size: the price holds at the end of the range instead of wrapping.
  std::int64_t sum = 0;
  // For a pet the hp and crit fields hold experience and level: 200 experience at level 3 gives 5
  // x 203 = 1015.
  for (const std::int64_t v : {item.bonus_hp, item.bonus_mp, item.bonus_attack, item.bonus_defense,
                               item.bonus_crit, item.bonus_hp_regen, item.bonus_mp_regen}) {
    sum = sat_add(sum, v);
  }
  return sat_mul(5, sum);
}

bool any_bag_holds(const Game& g, std::string_view name) {
  for (const auto& r : g.session.玩家) {
    for (const auto& it : r.bag) {
      if (it.item_name == name) return true;
    }
  }
  return false;
}

bool use_up_from_bags(Game& g, std::string_view name) {
  for (auto& r : g.session.玩家) {
    for (auto it = r.bag.begin(); it != r.bag.end(); ++it) {
      if (it->item_name == name) {
        // The erase invalidates the iterator, so the search has to end here.
        r.bag.erase(it);
        return true;
      }
    }
  }
  return false;
}

EquipResult equip_from_bag(Game& g, int player, std::int64_t l, std::size_t bag_index) {
  HeroRecord& r = g.session.玩家.at(static_cast<std::size_t>(player));
  if (bag_index >= r.bag.size()) return EquipResult::NotEquippable;
  // This must be a copy: the bag entry is erased before the item is put in its place.
  const Item item = r.bag[bag_index];
  const int pos = equipment_position(item.slot);
  if (pos < 0) return EquipResult::NotEquippable;
  if (!item.owner_hero.empty() && item.owner_hero != r.hero) {
    show_tip(g, "角色不符", 40);
    return EquipResult::WrongHero;
  }
  EquipResult result = EquipResult::Equipped;
  if (is_pet(item)) {
    bool monsters = false;
    // A single unit of side 0 on the field is enough to keep the pet in the bag.
    for (const auto& u : g.battle.单位) monsters = monsters || u.side == 0;
    if (monsters) {
      show_tip(g, "脱战方可出战", 40);
      return EquipResult::PetInBattle;
    }
    show_tip(g, "出战成功", 40);
    result = EquipResult::Deployed;
  } else {
    show_tip(g, "装备成功", 40);
  }
  Item& place = r.equipment.at(static_cast<std::size_t>(pos));
  // Taking the item out before the worn one goes in keeps the bag within its limit: a full bag
  // goes from 36 to 35 and back to 36. The worn item lands at the end, so later bag positions
  // shift.
  r.bag.erase(r.bag.begin() + static_cast<std::ptrdiff_t>(bag_index));
  if (!place.empty()) r.bag.push_back(place);
  place = item;
  if (l >= 0) 换装(g, player, l);
  return result;
}

}  // namespace vk
