/*
 * Turns the bag and soul options of a battle run into items in the heroes' bags.
 * check_bag_options() parses each value just to raise errors early, and fill_battle_bags() parses
 * the same values again to build the real items. Both go through parse_bag_item(), so they accept
 * the same text.
 */
#include "progression/bag_options.h"

#include <array>

#include "app/game.h"
#include "app/numbers.h"
#include "battle/quick_battle.h"
#include "data/hero_tables.h"
#include "data/item_catalogue.h"
#include "data/item_types.h"
#include "progression/items.h"
#include "progression/names.h"

namespace vk {

namespace {

// The order is that of the numbers in the option text: the i-th number after the name is written
// to the i-th member here.
constexpr std::array<std::int64_t Item::*, 7> kNumbers = {
    &Item::bonus_hp,   &Item::bonus_mp,       &Item::bonus_attack,  &Item::bonus_defense,
    &Item::bonus_crit, &Item::bonus_hp_regen, &Item::bonus_mp_regen};

}  // namespace

Item parse_bag_item(const std::string& value, const std::string& option) {
  const std::string_view v = value;
  const auto colon = v.find(':');
  // Without a colon the count is npos, so the whole value is the name.
  const std::string_view name = v.substr(0, colon);
  const data::ItemFacts* facts = data::find_item(name);
  if (!facts) {
    throw BattleOptionError{option + ": no item named '" + std::string(name) + "'"};
  }
  Item it = table_item(*facts);
  if (is_pet(it)) {
    it.has_pet_name = true;
    it.pet_level() = 1;
  }
  if (it.item_name == data::k通天之靴) it.bonus_hp = data::kSpeedRunTimerStart;
  if (colon == std::string_view::npos) return it;
  std::string_view rest = v.substr(colon + 1);
  // Numbers replace the table's values from the left, and those not given stay. NAME:100:20 sets
  // bonus_hp to 100 and bonus_mp to 20 and leaves the other five; an eighth number throws.
  for (std::size_t i = 0;; ++i) {
    const auto next = rest.find(':');
    const std::string_view part = rest.substr(0, next);
    std::int64_t n = 0;
    if (i >= kNumbers.size() || !parse_number(part, n)) {
      throw BattleOptionError{option +
                              " wants ITEM[:LIFE:MANA:ATTACK:DEFENCE:CRIT:HPREGEN:MPREGEN] "
                              "with whole numbers, got '" +
                              value + "'"};
    }
    it.*kNumbers[i] = n;
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  return it;
}

void check_bag_options(const Options& o, std::size_t heroes) {
  // Every mode but the normal one puts its marker into each bag first.
  const std::size_t room = static_cast<std::size_t>(kBagLimit) - (o.mode == "normal" ? 0 : 1);
  for (const auto* list : {&o.bag, &o.bag2}) {
    const std::string option = list == &o.bag ? "--bag" : "--bag2";
    if (list->size() > room) {
      throw BattleOptionError{option + ": the bag has room for " + std::to_string(room) +
                              " items in this mode"};
    }
    // The item is thrown away; the call is made for the exception a bad value raises.
    for (const auto& v : *list) parse_bag_item(v, option);
  }
  if (!o.bag2.empty() && heroes < 2) {
    throw BattleOptionError{"--bag2 fills player 2's bag: give --hero twice"};
  }
}

void fill_battle_bags(Game& g) {
  const Options& o = g.opts;
  auto& players = g.session.玩家;
  for (std::size_t p = 0; p < players.size() && p < 2; ++p) {
    HeroRecord& r = players[p];
    for (const auto& v : p == 0 ? o.bag : o.bag2) {
      Item it = parse_bag_item(v, p == 0 ? "--bag" : "--bag2");
      // The name is picked here and not in the parser, because it needs the running game.
      if (is_pet(it)) it.pet_given_name = 取name(g, 2);
      r.bag.push_back(std::move(it));
    }
    if (o.souls) r.souls = *o.souls;
  }
}

}  // namespace vk
