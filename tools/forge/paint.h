// The painters: one function per family of the manifest's categories, each in its own file.
// A category reads "family:argument" ("ui:太极", "numeral:红", "sound:hit") or a bare family
// ("effect", "sprite").  Families the forge does not know get a default by kind and size, so
// entries added to the manifest later are always forged.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "data/manifest.h"
#include "kit.h"

namespace vk::forge {

using data::AssetEntry;

// Makes the bytes of one file.  `arg` is the category after the first ':' (may be empty).
using Painter = Bytes (*)(const AssetEntry& e, std::string_view arg);

struct Family {
  std::string_view prefix;  // the category up to the first ':'
  Painter painter;
  int version;  // bump when this family's output changes, so old files are forged again
};

// The family that forges `e`.
const Family& family_for(const AssetEntry& e);
// The generator signature recorded with a forged file: when it changes, the file is forged again.
std::string signature(const AssetEntry& e);
// The file's bytes.
Bytes forge_entry(const AssetEntry& e);

// Pictures (paint_*.cpp).
Bytes paint_ui(const AssetEntry& e, std::string_view stem);
Bytes paint_numeral(const AssetEntry& e, std::string_view colour_word);
Bytes paint_fade(const AssetEntry& e, std::string_view step);
Bytes paint_reset(const AssetEntry& e, std::string_view step);
Bytes paint_scene(const AssetEntry& e, std::string_view arg);
Bytes paint_hero(const AssetEntry& e, std::string_view hero);
Bytes paint_hero_armour(const AssetEntry& e, std::string_view hero);
Bytes paint_hero_weapon(const AssetEntry& e, std::string_view hero);
Bytes paint_item(const AssetEntry& e, std::string_view id);
Bytes paint_skill_icon(const AssetEntry& e, std::string_view row);
Bytes paint_effect(const AssetEntry& e, std::string_view arg);
Bytes paint_sprite(const AssetEntry& e, std::string_view arg);
Bytes paint_plate(const AssetEntry& e, std::string_view hero);
Bytes paint_blank(const AssetEntry& e, std::string_view arg);
Bytes paint_icon(const AssetEntry& e, std::string_view arg);
// Sounds and music (sound.cpp, music.cpp).
Bytes make_sound(const AssetEntry& e, std::string_view role);
Bytes make_music(const AssetEntry& e, std::string_view mood);

// The title, hero-select and main-menu backgrounds (paint_scenes.cpp).
void paint_title_scene(Canvas& c, std::string_view stem);
// A world map's stage overlay; `arg` is "map_stage:<world>:<position>:<label x>:<label y>".
void paint_map_overlay(Canvas& c, std::string_view arg);

// The window icon as PNG files for desktop menus, DIR/vornakel-SIZE.png in each of the sizes
// below; 0 on success, 1 (after a message on `err`) when a file cannot be written.
inline constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};
int write_desktop_icons(const std::filesystem::path& dir, std::ostream& err);

// The index of hero `name` in the hero table, or -1.
int hero_index(std::string_view name);
// The element colour of hero row `row` (0..4: fire, water, earth, wood, thunder; others: gold).
Colour hero_colour(int row);

}  // namespace vk::forge
