#include "battle/rewards.h"

#include <cmath>
#include <string>

#include "app/game.h"
#include "battle/arith.h"
#include "battle/units.h"
#include "battle/view.h"
#include "data/item_types.h"
#include "progression/hero_stats.h"
#include "progression/items.h"
#include "progression/pet_growth.h"

namespace vk {

namespace {

constexpr std::string_view kLucky = "好运来";
constexpr double kDeadlyDepth = -1000;  // below it a unit is gone for good
constexpr double kDeckHeight = 200;     // the boats' decks and the usual floor line

// One pick among weighted outcomes: the chance of each is its weight over the sum.
const data::LootItem* pick(Game& g, std::span<const data::LootOutcome> outcomes) {
  std::int64_t total = 0;
  for (const auto& o : outcomes) total += o.weight;
  if (total <= 0) return nullptr;
  std::int64_t r = g.randint(1, total);
  for (const auto& o : outcomes) {
    r -= o.weight;
    if (r <= 0) return &o.item;
  }
  return nullptr;
}

std::int64_t draw(Game& g, const data::StatRange& s) {
  return s.lo < s.hi ? g.randint(s.lo, s.hi) : s.lo;
}

// The item an outcome makes, each stat drawn on its own in record order.
Item make_item(Game& g, const data::LootItem& li) {
  Item it;
  it.item_name = std::string(li.name);
  it.slot = li.type;
  it.world = li.world == data::LootItem::kCurrentWorld ? g.session.大关 : li.world;
  it.bonus_hp = draw(g, li.stats[data::kHp]);
  it.bonus_mp = draw(g, li.stats[data::kMp]);
  it.bonus_attack = draw(g, li.stats[data::kAttack]);
  it.bonus_defense = draw(g, li.stats[data::kDefense]);
  it.bonus_crit = draw(g, li.stats[data::kCrit]);
  it.bonus_hp_regen = draw(g, li.stats[data::kHpRegen]);
  it.bonus_mp_regen = draw(g, li.stats[data::kMpRegen]);
  it.owner_hero = std::string(li.owner);
  return it;
}

// Whose death pays nothing: an arena proxy stands in for a hero, and the sand monk's doll is the
// hero's own making.
bool pays_nothing(const Unit& dead) {
  return dead.side < 0 || dead.name == "毒娃娃";
}

// The payout of a kill, in order: experience (and the pet's), soul orbs, loot or food, levels.
void pay_out(Game& g, const Unit& dead, std::int64_t killer) {
  Battle& b = g.battle;
  const Unit* k = unit_at(g, killer);
  if (!k || killer < 0 || !k->hero() || pays_nothing(dead)) return;
  const int player = player_of(*k);
  if (static_cast<std::size_t>(player) >= g.session.玩家.size()) return;
  HeroRecord& r = g.session.玩家[static_cast<std::size_t>(player)];

  const std::int64_t exp = kill_experience(g, dead.name);
  r.exp = sat_add(r.exp, exp);
  feed_pet(r, exp);

  const std::int64_t n = g.randint(3, 10);
  const std::int64_t souls = std::max<std::int64_t>(1, exp / n);
  const std::int64_t orbs = g.session.无伤模式 || g.session.噩梦模式 ? 5 * n : n;
  for (std::int64_t i = 0; i < orbs; ++i) {
    Orb o;
    const Jitter j = 抖xy(g, 20);
    o.height = dead.height + j.y;
    o.x = dead.x + 60 + j.x;
    o.souls = souls;
    o.player = player;
    o.delay = g.randint(30, 60);
    o.kind = static_cast<int>(g.randint(1, 12));
    b.jyq.push_back(o);
  }

  if (const data::LootRule* rule = data::find_loot_rule(dead.name, g.session.去)) {
    const std::int64_t rolls = loot_rolls(g, *k);
    for (std::int64_t i = 0; i < rolls; ++i) {
      if (auto it = roll_loot(g, *rule, i)) {
        const double h = dead.height + 90 + static_cast<double>(g.randint(-10, 10));
        const double x = dead.x + static_cast<double>(g.randint(-10, 10));
        drop_item(g, h, x, std::move(*it));
      }
    }
  } else if (g.randint(1, data::kFoodChance) == 1) {
    // An ordinary monster rolls for food once, whatever the mode.
    const auto kind = data::kFoods[static_cast<std::size_t>(g.randint(0, 2))];
    drop_food(g, dead.height + 90, dead.x, kind);
  }

  gain_levels(g, player, killer);
}

// Food heals on the spot, and only what is missing: at full life (or mana) it stays.
bool eat(Game& g, Unit& hero, std::string_view food) {
  if (food == "蓝瓶") {
    if (hero.mp >= hero.max_mp) return false;
    hero.mp = sat_add(hero.mp, 100);
    加数值(g, hero.height, hero.x, "蓝", "100");
    return true;
  }
  const std::int64_t heal = food == "桃子" ? 200 : 100;
  if (hero.hp >= hero.max_hp) return false;
  hero.hp = sat_add(hero.hp, heal);
  加数值(g, hero.height, hero.x, "绿", std::to_string(heal));
  return true;
}

// An item goes into the bag while it has room, and its icon flies to the bag button.
bool take(Game& g, const Unit& hero, Loot& d) {
  HeroRecord& r = record_of(g, hero);
  if (!bag_has_room(r)) {
    // Nothing vanishes: the item waits on the ground, and the player is told once.
    if (!d.full_bag_told) {
      show_tip(g, "背包已满", 40);
      d.full_bag_told = true;
    }
    return false;
  }
  PickupIcon icon;
  icon.y = view_y(g, d.height) + 65;  // where the drop was drawn, in the icon's own offsets
  icon.x = view_x(g, d.x) + 60;
  icon.name = d.item.item_name;
  const auto speed = [](double from, double to) {
    const double v = std::sqrt(0.2 * std::fabs(to - from));
    return to >= from ? v : -v;
  };
  icon.vy = speed(icon.y, kBagButtonY);
  icon.vx = speed(icon.x, kBagButtonX);
  g.battle.捡.push_back(std::move(icon));
  r.bag.push_back(std::move(d.item));
  return true;
}

}  // namespace

std::int64_t kill_experience(const Game& g, std::string_view monster) {
  std::int64_t exp = data::kill_experience(monster);
  if (g.session.无伤模式) exp = sat_mul(exp, 2);
  if (g.session.噩梦模式) exp = sat_mul(exp, 10);
  return exp;
}

std::int64_t loot_rolls(const Game& g, const Unit& killer) {
  const Session& s = g.session;
  std::int64_t n = 1;
  if (s.极难模式) n = 8;
  if (s.无伤模式 || s.噩梦模式) n = 12;
  if (s.速通模式) n = 35;
  if (worn(g, killer, data::kPosAccessory) == kLucky) n *= 2;
  return n;
}

std::optional<Item> roll_loot(Game& g, const data::LootRule& rule, std::int64_t roll) {
  const data::LootItem* chosen = nullptr;
  switch (rule.gate) {
    case data::LootGate::None:
      chosen = pick(g, rule.outcomes);
      break;
    case data::LootGate::FirstRollUnlessCarriedAtStart:
      chosen = roll == 0 && !g.battle.peach_cap ? &rule.gated : pick(g, rule.outcomes);
      break;
    case data::LootGate::UnlessAnyBagHolds: {
      const bool chance = rule.gate_chance <= 1 || g.randint(1, rule.gate_chance) == 1;
      chosen = chance && !any_bag_holds(g, rule.gated.name) ? &rule.gated : pick(g, rule.outcomes);
      break;
    }
    case data::LootGate::InUnderworld:
      chosen = g.session.大关 == 1 ? &rule.gated : pick(g, rule.outcomes);
      break;
  }
  if (!chosen || chosen->nothing()) return std::nullopt;
  return make_item(g, *chosen);
}

void drop_item(Game& g, double height, double x, Item item) {
  Loot d;
  d.height = height;
  d.x = x;
  d.item = std::move(item);
  d.pickup_delay = kPickupDelay;
  g.battle.dlw.push_back(std::move(d));
}

void drop_food(Game& g, double height, double x, std::string_view food) {
  Loot d;
  d.height = height;
  d.x = x;
  d.item.item_name = std::string(food);
  d.food = true;
  d.pickup_delay = kPickupDelay;
  g.battle.dlw.push_back(std::move(d));
}

void settle_loot(Game& g, Loot& d) {
  const Battle& b = g.battle;
  double floor = static_cast<double>(b.dbb);
  // Where the floor line lies in the deep (the river and the sea of the boat stages), anything
  // reaching it is lost: loot comes to rest at the height of the boat's deck instead, so a hero
  // on the boat can take it as the boat passes.
  if (floor < kDeadlyDepth) floor = kDeckHeight;
  // Loot below its floor (dropped in the river, or left behind when the floor line rose) is set
  // onto it, as a unit would be.
  if (d.height < floor) d.height = floor;
  if (d.height > floor) {
    const double fall = std::max(2.0, floor_div(d.height - floor, 15));
    d.height = std::max(floor, d.height - fall);
  }
}

void kill_unit(Game& g, std::int64_t target, std::int64_t killer) {
  const Unit* u = unit_at(g, target);
  if (!u || target < 0) return;
  // The corpse tumbles away; the wheel king's body is drawn with the backdrop and leaves none.
  if (u->name != "转轮王·叁") leave_corpse(g, *u);
  // The payout changes the killer and the battle lists, never the unit list itself.
  pay_out(g, *u, killer);
  remove_unit(g, target);
}

void pick_up_loot(Game& g, std::int64_t l) {
  Unit* hero = unit_at(g, l);
  if (!hero || l < 0 || !hero->hero()) return;
  if (static_cast<std::size_t>(player_of(*hero)) >= g.session.玩家.size()) return;
  auto& dlw = g.battle.dlw;
  for (auto& d : dlw) --d.pickup_delay;
  for (std::size_t i = 0; i < dlw.size();) {
    Loot& d = dlw[i];
    const bool near = jdz(d.height - hero->height) <= 60 && jdz(d.x - hero->x) <= 30;
    if (d.pickup_delay < 0 && near &&
        (d.food ? eat(g, *hero, d.item.item_name) : take(g, *hero, d))) {
      dlw.erase(dlw.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace vk
