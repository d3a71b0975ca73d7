// The save file "qzvmjm.txt": every save slot in one text, numbers through the digit cipher and
// structure through single separator characters.
//
//   file     = header, slots joined by "芬", trailer
//   header   = "犇犇伍駝墨獵翼喰"            trailer = "犇犇？陆柒淼犇"
//   slot     = heroes joined by "駝", "壹", progress numbers joined by "駝"
//   hero     = level 獁 exp 獁 equipment 獁 skills 獁 hero code 獁 souls 獁 bag 獁 talents
//   items    = item records joined by "尤"; skills and talents are joined by "尤" too
//   item     = id 蒂 nine numbers 蒂 owner code [蒂 pet name, each character and 11 fillers]
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "progression/records.h"
#include "save/cipher.h"

namespace vk {

class Rng;

inline constexpr int kMaxSlots = 10;
inline constexpr int kMaxHeroesPerSlot = 2;

// `save_slot`: the heroes of a save and its progress [frontier 0, 1, 2, 0, 0].
struct SaveSlot {
  std::vector<HeroRecord> heroes;
  std::vector<std::int64_t> progress{0, 0, 0, 0, 0};
  friend bool operator==(const SaveSlot&, const SaveSlot&) = default;
};

// What the reader made of a file.
struct SaveReadResult {
  std::vector<SaveSlot> slots;
  // Something in the file could not be read and is not in `slots`: a slot whose own fields (a
  // hero, a level, experience, souls, talents, progress) do not all decode, a hero past the
  // second, an item, slots past ten, text after the end, or an end that was cut off.
  bool damaged = false;
  // Values that read back out of range were brought into range, or names the game cannot use
  // were cleared (a skill that is not the hero's own, a pet name that cannot be read).
  bool repaired = false;
  // Most numbers and hero codes do not decode with this key: the file was written with another
  // one.  Nothing is loaded, and the file must not be replaced while this key is in use.
  bool key_mismatch = false;
  bool ids = false;  // "柒", or an item stored by id (else items are stored by name, as older
                     // files did)
  bool marker_陆 = false;
  std::vector<std::string> problems;  // what was wrong, for messages and tests

  // The file holds something the next write would not: it must be kept aside before it.
  bool must_keep() const { return damaged || repaired || key_mismatch; }
};

// `取`: reads a whole file.  Never throws, whatever the text.  Blanks and a byte-order mark
// around the text are ignored; every mark of the header and trailer is optional.
SaveReadResult 取(std::string_view file_text, const DigitMap& map);

// `存`: the text of a whole file, with fresh filler characters.
std::string 存(const std::vector<SaveSlot>& slots, const DigitMap& map, Rng& rng);

// Brings a slot into range: 1 or 2 heroes of known kinds, levels within the cap, souls and
// talents within their bounds, items of the table, skills of the hero's own row, progress of
// five numbers within the worlds.  Returns what was changed (empty when nothing).
std::vector<std::string> repair_slot(SaveSlot& slot);

// Whether a hero, or any of a list of heroes, carries an item of that name in its bag.
bool carries(const HeroRecord& hero, std::string_view item_name);
bool heroes_carry(const std::vector<HeroRecord>& heroes, std::string_view item_name);

}  // namespace vk
