// What the named sprites are: monsters and bosses with the world they fight in, the hero
// costume parts, stage props, platforms and traps.  A sprite name not listed here is an effect
// or a missile.  The forge draws each kind its own way from this table.
#pragma once

#include <string_view>
#include <vector>

namespace vk::data {

enum class SpriteRole {
  Monster,      // an ordinary monster
  Boss,         // a boss or a boss phase (drawn larger and more ornate)
  EvilDouble,   // the evil doubles of the heroes, also worn as the evil costume's armour
  HeroWeapon,   // a weapon held on the hero frame (the evil costume's weapons)
  CostumeBody,  // a body layer of a fashion costume (hero frame)
  CostumeHead,  // an armour layer of a fashion costume: head and garment (hero frame)
  CostumeProp,  // a costume's extra picture drawn behind or above the hero
  Prop,         // a stage object: gates, boats, lamps, tombs, candles, wheels
  Platform,     // a platform a unit can stand on
  Trap,         // spikes, thorn nests, fire jets
};

struct SpriteFacts {
  std::string_view name;
  SpriteRole role;
  int world;  // 0 earth, 1 underworld, 2 heaven, 3 the evil and final foes
};

extern const std::vector<SpriteFacts> k精灵;

// The row of `name`, or null for effects and missiles.
const SpriteFacts* find_sprite(std::string_view name);

}  // namespace vk::data
