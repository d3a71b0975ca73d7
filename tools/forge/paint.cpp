// Which painter forges which entry, and the signature that tells when a file is out of date.
#include "paint.h"

#include <array>

#include "data/startup_tables.h"

namespace vk::forge {

namespace {

using data::AssetKind;

// Bump when a shared helper (palette, text, encoding) changes the look of every file.
constexpr int kForgeVersion = 3;

struct FamilyRow {
  Family family;
  AssetKind kind;
};

const std::array<FamilyRow, 16> kFamilies = {{
    {{"ui", paint_ui, 3}, AssetKind::Image},
    {{"numeral", paint_numeral, 3}, AssetKind::Image},
    {{"fade", paint_fade, 3}, AssetKind::Image},
    {{"reset", paint_reset, 3}, AssetKind::Image},
    {{"scene", paint_scene, 3}, AssetKind::Image},
    {{"hero", paint_hero, 3}, AssetKind::Image},
    {{"hero_armour", paint_hero_armour, 3}, AssetKind::Image},
    {{"hero_weapon", paint_hero_weapon, 3}, AssetKind::Image},
    {{"item", paint_item, 3}, AssetKind::Image},
    {{"skill_icon", paint_skill_icon, 3}, AssetKind::Image},
    {{"effect", paint_effect, 3}, AssetKind::Image},
    {{"sprite", paint_sprite, 4}, AssetKind::Image},
    {{"plate", paint_plate, 3}, AssetKind::Image},
    {{"blank", paint_blank, 4}, AssetKind::Image},
    {{"sound", make_sound, 2}, AssetKind::Sound},
    {{"music", make_music, 2}, AssetKind::Music},
}};

// Defaults for categories the forge does not know (or that do not fit the file's kind).
const Family kDefaultPicture{"sprite", paint_sprite, 4};
const Family kDefaultScene{"scene", paint_scene, 3};
const Family kDefaultSound{"sound", make_sound, 2};
const Family kDefaultMusic{"music", make_music, 2};
const Family kIcon{"icon", paint_icon, 1};

std::string_view prefix_of(std::string_view category) {
  return category.substr(0, category.find(':'));
}

// The part after the first ':'; for a category the forge does not know, the whole category,
// so that the default painter still varies with it.
std::string_view arg_of(const AssetEntry& e, const Family& f) {
  const std::string_view cat = e.category;
  const auto colon = cat.find(':');
  if (prefix_of(cat) != f.prefix) return cat;
  return colon == std::string_view::npos ? std::string_view{} : cat.substr(colon + 1);
}

}  // namespace

const Family& family_for(const AssetEntry& e) {
  if (e.kind == AssetKind::Icon) return kIcon;
  const auto prefix = prefix_of(e.category);
  for (const auto& row : kFamilies) {
    if (row.family.prefix == prefix && row.kind == e.kind) return row.family;
  }
  switch (e.kind) {
    case AssetKind::Sound:
      return kDefaultSound;
    case AssetKind::Music:
      return kDefaultMusic;
    default:
      // Large pictures are backdrops and screens; everything else is a sprite.
      return e.w >= 600 && e.h >= 300 ? kDefaultScene : kDefaultPicture;
  }
}

std::string signature(const AssetEntry& e) {
  const Family& f = family_for(e);
  return "forge" + std::to_string(kForgeVersion) + "/" + std::string(f.prefix) +
         std::to_string(f.version) + "/" + std::to_string(static_cast<int>(e.kind)) + "/" +
         std::to_string(e.w) + "x" + std::to_string(e.h) + "/" + e.category;
}

Bytes forge_entry(const AssetEntry& e) {
  const Family& f = family_for(e);
  return f.painter(e, arg_of(e, f));
}

int hero_index(std::string_view name) {
  for (std::size_t i = 0; i < data::k四人.size(); ++i) {
    if (data::k四人[i] == name) return static_cast<int>(i);
  }
  return -1;
}

Colour hero_colour(int row) {
  switch (row) {
    case 0:
      return rgb255(222, 92, 40);  // fire
    case 1:
      return rgb255(52, 120, 206);  // water
    case 2:
      return rgb255(168, 122, 56);  // earth
    case 3:
      return rgb255(64, 150, 72);  // wood
    case 4:
      return rgb255(134, 84, 200);  // thunder
    default:
      return palette::kGold;
  }
}

}  // namespace vk::forge
