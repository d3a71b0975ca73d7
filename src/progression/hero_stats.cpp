#include "progression/hero_stats.h"

#include <algorithm>

#include "app/game.h"
#include "battle/arith.h"
#include "data/hero_tables.h"
#include "data/item_types.h"
#include "progression/items.h"

namespace vk {

namespace {

// The largest fighting value a record gives, either way.  Items of a save or of the command line
// can carry any number; held here, a skill's blow of several times the attack, and the
// multipliers after it, stay far inside 64 bits (a hero at the level cap in the best items has
// stats in the millions).
constexpr std::int64_t kStatCeiling = 1'000'000'000'000'000;

}  // namespace

HeroRecord new_hero(std::string_view hero, std::int64_t level) {
  HeroRecord r;
  r.level = level;
  r.hero = std::string(hero);
  return r;
}

std::int64_t 需经(std::int64_t level) {
  return 16 * level * (level + 1);
}

std::int64_t level_cap(const Game& g) {
  return any_bag_holds(g, data::kPeachItem) ? data::kPeachLevelCap : data::kLevelCap;
}

HeroStats derive_stats(const HeroRecord& r, bool no_damage_mode) {
  HeroStats s;
  const int h = data::hero_index(r.hero);
  if (h >= 0) {
    const auto& base = data::kHeroBase[static_cast<std::size_t>(h)];
    const std::int64_t lv = r.level;
    const std::int64_t mana_level = std::min(lv, data::kManaLevelCap);
    s.hp = base.life * lv;
    s.attack = base.attack * lv;
    s.mp = base.mana * mana_level;
    s.defense = base.defence * lv;
  }
  s.crit = data::kBaseCrit;
  s.hp_regen = data::kBaseHpRegen;
  s.mp_regen = data::kBaseMpRegen;
  // Every position before the pet's; a pet adds nothing wherever it sits.  The sums hold at the
  // top of the range: a save may carry items of any size, and a stat must never turn negative.
  for (std::size_t p = 0; p < r.equipment.size() && p < data::kPosPet; ++p) {
    const Item& it = r.equipment[p];
    if (is_pet(it)) continue;
    s.hp = sat_add(s.hp, it.bonus_hp);
    s.mp = sat_add(s.mp, fdiv(it.bonus_mp, 10));
    s.attack = sat_add(s.attack, it.bonus_attack);
    s.defense = sat_add(s.defense, it.bonus_defense);
    s.crit = sat_add(s.crit, it.bonus_crit);
    s.hp_regen = sat_add(s.hp_regen, it.bonus_hp_regen);
    s.mp_regen = sat_add(s.mp_regen, it.bonus_mp_regen);
  }
  for (std::size_t t = 0; t < data::kTalents.size() && t < r.talents.size(); ++t) {
    const std::int64_t level = r.talents[t];
    if (level < 1) continue;
    const auto& talent = data::kTalents[t];
    const std::int64_t bonus = talent.first + talent.step * (level - 1);
    switch (talent.field) {
      case data::TalentField::MaxLife:
        s.hp = sat_add(s.hp, bonus);
        break;
      case data::TalentField::MaxMana:
        s.mp = sat_add(s.mp, bonus);
        break;
      case data::TalentField::Crit:
        s.crit = sat_add(s.crit, bonus);
        break;
      case data::TalentField::HpRegen:
        s.hp_regen = sat_add(s.hp_regen, bonus);
        break;
      case data::TalentField::MpRegen:
        s.mp_regen = sat_add(s.mp_regen, bonus);
        break;
    }
  }
  if (no_damage_mode) {
    s.hp = 1;
    s.mp = sat_mul(s.mp, 2);
  }
  for (std::int64_t* v : {&s.hp, &s.mp, &s.attack, &s.defense, &s.crit, &s.hp_regen, &s.mp_regen}) {
    *v = std::clamp(*v, -kStatCeiling, kStatCeiling);
  }
  return s;
}

Unit 升级(Game& g, int player) {
  const HeroRecord& r = g.session.玩家.at(static_cast<std::size_t>(player));
  const HeroStats s = derive_stats(r, g.session.无伤模式);
  Unit u;
  u.height = 230;
  u.x = 20 + 30 * player;
  u.side = player + 1;
  u.hp = u.max_hp = s.hp;
  u.mp = u.max_mp = s.mp;
  u.attack = s.attack;
  u.name = r.hero;
  u.defense = s.defense;
  u.facing = 1;
  u.vx = 0;
  u.vy = 5;
  u.crit = s.crit;
  u.hp_regen = s.hp_regen;
  u.mp_regen = s.mp_regen;
  return u;
}

void 换装(Game& g, int player, std::int64_t l) {
  const HeroRecord& r = g.session.玩家.at(static_cast<std::size_t>(player));
  const HeroStats s = derive_stats(r, g.session.无伤模式);
  Unit& u = g.battle.单位.at(static_cast<std::size_t>(l));
  u.attack = s.attack;
  u.defense = s.defense;
  u.crit = s.crit;
  u.max_hp = s.hp;
  u.max_mp = s.mp;
  u.hp_regen = s.hp_regen;
  u.mp_regen = s.mp_regen;
}

std::int64_t gain_levels(Game& g, int player, std::int64_t l) {
  HeroRecord& r = g.session.玩家.at(static_cast<std::size_t>(player));
  // The cap of the battle is the one that applied when its stage began.
  const std::int64_t cap = g.battle.peach_cap ? data::kPeachLevelCap : data::kLevelCap;
  std::int64_t gained = 0;
  bool refill = false;
  while (r.exp >= 需经(r.level)) {
    refill = true;
    if (r.level < cap) {
      r.exp -= 需经(r.level);
      ++r.level;
      ++gained;
    } else {
      // Every threshold past the cap only spends experience and refills the same way, so they
      // are all spent at once: a huge experience must not take one pass per threshold.
      r.exp %= 需经(r.level);
    }
  }
  // Every threshold crossed refills the unit to the stats of the level reached.
  if (refill && l >= 0 && l < static_cast<std::int64_t>(g.battle.单位.size())) {
    const HeroStats s = derive_stats(r, g.session.无伤模式);
    Unit& u = g.battle.单位[static_cast<std::size_t>(l)];
    u.hp = u.max_hp = s.hp;
    u.mp = u.max_mp = s.mp;
    u.attack = s.attack;
    u.defense = s.defense;
    u.crit = s.crit;
    u.hp_regen = s.hp_regen;
  }
  return gained;
}

}  // namespace vk
