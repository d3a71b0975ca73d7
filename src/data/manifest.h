// The one list of every file the game can ask for: the forge makes exactly these, the loader
// reads them by the same names, and a test checks that the two agree.
#pragma once

#include <string>
#include <vector>

namespace vk::data {

enum class AssetKind { Image, Sound, Music, Icon };

struct AssetEntry {
  std::string file;  // file name inside the asset directory ("太极.png")
  AssetKind kind = AssetKind::Image;
  int w = 0, h = 0;      // the largest size the game scales this picture to
  std::string category;  // what the picture or sound shows, for the forge (see manifest.cpp)
  std::string name;      // the name the game knows it by (usually the file stem)
};

// Collects entries; a file added twice keeps one entry with the larger size.
class ManifestBuilder {
 public:
  void image(const std::string& stem, int w, int h, const std::string& category);
  void image_file(const std::string& file, int w, int h, const std::string& category,
                  const std::string& name);
  void sound(const std::string& stem, const std::string& category);
  void music(const std::string& file, const std::string& category);
  void icon(const std::string& file, int size);
  std::vector<AssetEntry> take();

 private:
  void add(AssetEntry e);
  std::vector<AssetEntry> entries_;
};

// Contributions, one per family of tables.  Each later family adds its own function here.
void add_startup_assets(ManifestBuilder& m);
// The title, world maps and stage end (outer_loop_assets.cpp).
void add_outer_loop_assets(ManifestBuilder& m);
// Stages, their scenery and music, and the battle HUD (battle_assets.cpp).
void add_battle_assets(ManifestBuilder& m);

// Every file, sorted by file name.
std::vector<AssetEntry> asset_manifest();

}  // namespace vk::data
