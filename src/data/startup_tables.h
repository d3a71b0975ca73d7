// Fixed tables of the start-up: the heroes, their skills, the sprite slices and the sounds.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace vk::data {

// A picture name with the size it is scaled to.
struct SizedName {
  std::string_view name;
  int w;
  int h;
};

// The five heroes in order; a hero's position here is its skill row and hero code.
extern const std::array<std::string_view, 5> k四人;
// Ten skills per hero, in the order the skill screen sells them.
extern const std::array<std::array<std::string_view, 10>, 5> k技名;
// Row 5 of the skill names: further icons, including the learn markers "学" and "学习".
extern const std::vector<std::string_view> k技名附加;
// Effect sprites of the dragon hero and of the monk (loaded under "特" + name).
extern const std::vector<SizedName> k白龙技;
extern const std::vector<SizedName> k唐技;

extern const std::vector<std::string_view> kSlice1Small;  // 120 x 120
extern const std::vector<std::string_view> kSlice2Large;  // 180 x 180
extern const std::vector<SizedName> kSlice3;              // each its own square size
extern const std::vector<SizedName> kSlice5Effects;       // "特" + name, own w x h
extern const std::vector<SizedName> kSlice5Other;         // own name, own w x h
extern const std::vector<std::string_view> kSkillSounds;  // name + ".wav"

// Pictures loaded once at start, by file name (stem without ".png").
struct FixedImage {
  std::string_view stem;
  int w;
  int h;
};
extern const std::vector<FixedImage> kFixedImages;
// Sounds loaded at start (stems of ".wav" files).
extern const std::vector<std::string_view> kFixedSounds;

// Numerals: colour words and how many digits each has (blue has only 0 and 1).
struct NumeralColour {
  std::string_view word;
  int digits;
};
extern const std::array<NumeralColour, 4> kNumeralColours;
inline constexpr int kNumeralSize = 48;

// Name plates: prefix and size per hero, all drawn from "字" + hero.
struct NamePlate {
  std::string_view prefix;
  int size;
};
extern const std::array<NamePlate, 4> kNamePlates;
inline constexpr int kUnknownPlateSize = 210;  // "？？？"

inline constexpr int kFadeFrames = 11;            // "渐变0" .. "渐变10"
inline constexpr int kResetCountdownFrames = 17;  // "Pellimo   重置1" .. 17
inline constexpr std::string_view kResetCountdownStem = "Pellimo   重置";
inline constexpr int kIconSize = 128;
inline constexpr std::string_view kIconFile = "qzvm.ico";

}  // namespace vk::data
