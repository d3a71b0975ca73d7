// The pictures and tunes of battles, for the manifest: every stage's tiles, backdrop and music,
// the scenery of the places a battle moves on to, and the HUD's hero portraits.
#include "data/manifest.h"
#include "data/stage_layout.h"
#include "data/stage_table.h"
#include "data/startup_tables.h"

namespace vk::data {

void add_battle_assets(ManifestBuilder& m) {
  const auto s = [](std::string_view v) { return std::string(v); };
  for (const auto& r : kStages) {
    m.music(s(r.music), "music:stage");
    if (r.image_file.empty()) {
      for (int k = 1; k <= r.images; ++k) {
        m.image(s(r.name) + std::to_string(k), 1344, 756, "scene:stage");
      }
    } else if (r.image_file != "空.png") {
      const std::string file = s(r.image_file);
      m.image(file.substr(0, file.size() - 4), r.image_w, r.image_h, "scene:stage");
    }
    if (r.backdrop != "空" && r.backdrop != "zjm") {
      m.image(s(r.backdrop), 1344 + r.backdrop_margin, 756 + r.backdrop_margin, "scene:backdrop");
    }
  }
  // "速通结束" shows the blank picture as its single tile, at the window's size.
  m.image("空", 1344, 756, "blank");
  for (const auto& t : kTransfers) {
    for (int k = 1; k <= t.tiles; ++k) {
      m.image(s(t.tile_stem) + std::to_string(k), 1344, 756, "scene:stage");
    }
    m.image(s(t.backdrop), 1344, 756, "scene:backdrop");
    if (!t.music.empty()) m.music(s(t.music), "music:stage");
  }
  // The places behind the hidden doors.
  for (const auto& d : kDoorDestinations) {
    for (int k = 1; k <= d.tiles; ++k) {
      m.image(s(d.tile_stem) + std::to_string(k), 1344, 756, "scene:stage");
    }
    m.image(s(d.backdrop), 1344, 756, "scene:backdrop");
    if (!d.music.empty()) m.music(s(d.music), "music:stage");
  }
  // The pagoda's boss floors, and the way down that the rainbow tower's lamps open.
  m.image("玲珑宝塔2", 1344, 756, "scene:stage");
  m.image("东天入口", 1344, 756, "scene:stage");
  for (const auto hero : k四人) {
    m.image(s(hero), 300, 300, "hero:" + s(hero));
    m.image(s(hero) + "：白装", 300, 300, "hero_armour:" + s(hero));
  }
}

}  // namespace vk::data
