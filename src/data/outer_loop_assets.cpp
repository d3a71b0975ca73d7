// The pictures and tunes of the title, the world maps and the stage end, for the manifest.
#include "data/manifest.h"
#include "data/map_tables.h"
#include "data/startup_tables.h"

namespace vk::data {

void add_outer_loop_assets(ManifestBuilder& m) {
  for (int w = 0; w < kWorldCount; ++w) {
    m.image(world_picture_stem(w), 1344, 756, "scene:map" + std::to_string(w));
    const auto& list = k关图[static_cast<std::size_t>(w)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      // A stage picture is drawn over its world's background: until the forge paints a highlight
      // around the label, it is left clear so the map shows through.
      m.image(stage_picture_stem(w, static_cast<int>(i)), 1344, 756,
              "blank:map_stage:" + std::to_string(w) + ":" + std::to_string(i) + ":" +
                  std::to_string(list[i].x) + ":" + std::to_string(list[i].y));
    }
  }
  for (int w = 1; w <= 3; ++w) {
    m.image("结算" + std::to_string(w) + ".0", 1344, 756, "scene:defeat" + std::to_string(w));
  }
  // Hero selection: portraits with their plain armour, the locked silhouettes, the marker.
  for (const auto hero : k四人) {
    const std::string h(hero);
    m.image(h, 300, 300, "hero:" + h);
    m.image(h + "：白装", 300, 300, "hero_armour:" + h);
  }
  m.image("黑猪", 300, 300, "sprite:silhouette");
  m.image("黑沙", 300, 300, "sprite:silhouette");
  m.image("心仪", 240, 240, "sprite:marker");
  m.music("Skarvent.mp3", "music:title");
  m.music("败北.mp3", "music:defeat");
  for (int w = 0; w < 3; ++w) m.music(map_music_file(w), "music:map");
}

}  // namespace vk::data
