// Fixed numbers of the heroes: base values per level, talents, the level curve's caps, the
// basic attack's timing, and the names of the plain and costume sprites.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vk::data {

// Base values grow linearly with the level; mana stops growing at level kManaLevelCap.
struct HeroBase {
  std::string_view hero;
  std::int64_t life, attack, mana, defence;  // per level
};
extern const std::array<HeroBase, 5> kHeroBase;  // in the order of `四人`
inline constexpr std::int64_t kManaLevelCap = 30;
inline constexpr std::int64_t kBaseCrit = 0;
inline constexpr std::int64_t kBaseHpRegen = 1;
inline constexpr std::int64_t kBaseMpRegen = 100;

// Talents in order: "热血", "魔泉", "狂暴", "光之永恒", "月之辉煌".  At level t >= 1 a talent
// gives first + step x (t - 1) to its field.
enum class TalentField { MaxLife, MaxMana, Crit, HpRegen, MpRegen };
struct Talent {
  std::string_view name;
  TalentField field;
  std::int64_t first, step;
};
extern const std::array<Talent, 5> kTalents;
inline constexpr std::int64_t kTalentMax = 20;

// The level caps: the ordinary one, and the higher one while any hero of the save carries
// "万寿之桃".
inline constexpr std::int64_t kLevelCap = 100;
inline constexpr std::int64_t kPeachLevelCap = 150;
inline constexpr std::string_view kPeachItem = "万寿之桃";

// Souls a hero may hold; more is lowered to this whenever a stage is set up.
inline constexpr std::int64_t kSoulsCap = 100000000;

// The basic attack: the lock ("沉默" and "顿") and the attack window, in frames.
struct AttackTiming {
  std::int64_t lock, window;
};
extern const std::array<AttackTiming, 5> kAttackTiming;

// Plain layers drawn when the armour or weapon position is empty: hero + "：白装" / "：白武".
extern const std::array<std::string_view, 5> kPlainArmour;
extern const std::array<std::string_view, 5> kPlainWeapon;

// The evil costume worn while "邪气" lasts: armour, weapon, and the bow of "沙悟净".
struct EvilCostume {
  std::string_view armour, weapon, bow;
};
extern const std::array<EvilCostume, 5> kEvilCostume;

// Fashion items that dress a hero up in place of its body and armour.
enum class CostumeWings { Keep, None, Streamer, Bones };
struct FashionCostume {
  std::string_view hero, fashion, body, armour;
  std::string_view armour_musou;  // armour while the wearer's 无双 mode runs; "" = same
  CostumeWings wings = CostumeWings::Keep;
  bool banners = false;  // two "齐天旗" behind the hero
};
extern const std::array<FashionCostume, 10> kFashionCostumes;

// Hero index in `四人`, or -1.
int hero_index(std::string_view hero);

}  // namespace vk::data
