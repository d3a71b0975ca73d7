// Forged pictures that must stay readable where the game draws them: the HUD portrait's head in
// the panel's medallion, and the world maps' stage rings inside the maps' frames.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/map_tables.h"
#include "data/startup_tables.h"
#include "platform/platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

class LegibleArt : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(test::asset_dir()) / "属性.png")) {
      GTEST_SKIP() << "no forged assets in " << test::asset_dir();
    }
  }
  static PixelGrid load(const std::string& file) {
    const auto grid = read_png((fs::path(test::asset_dir()) / file).string());
    EXPECT_TRUE(grid.has_value()) << file;
    return grid.value_or(PixelGrid{});
  }
};

TEST_F(LegibleArt, ThePortraitsHeadSitsInThePanelsMedallion) {
  // The HUD draws the panel at (-12, -5) and the 300-pixel hero picture at (-70, 0).
  const PixelGrid panel = load("属性.png");
  // The medallion: the panel's dark blue disc.
  int x0 = panel.w, y0 = panel.h, x1 = -1, y1 = -1;
  for (int y = 0; y < panel.h; ++y) {
    for (int x = 0; x < panel.w; ++x) {
      const Rgba c = panel.at(x, y);
      if (c.a > 200 && c.b > c.r + 25 && c.r < 90) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
  }
  ASSERT_GT(x1, x0) << "no medallion on the panel";
  const double cx = (x0 + x1) / 2.0 - 12, cy = (y0 + y1) / 2.0 - 5, r = (x1 - x0) / 2.0;
  for (const auto hero : data::k四人) {
    const PixelGrid body = load(std::string(hero) + ".png");
    ASSERT_EQ(body.w, 300);
    // The picture's pixel under the medallion's centre, and the top of the head above it.
    const int px = static_cast<int>(cx + 70), py = static_cast<int>(cy);
    EXPECT_GE(body.at(px, py).a, 200) << hero << ": no head under the medallion";
    int top = py;
    while (top > 0 && body.at(px, top - 1).a >= 128) --top;
    EXPECT_GE(top, cy - r - 30) << hero << ": the head reaches far above the medallion";
  }
}

TEST_F(LegibleArt, StageRingsStayInsideTheMapFrames) {
  for (int world = 0; world < data::kWorldCount; ++world) {
    const auto& list = data::k关图[static_cast<std::size_t>(world)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& st = list[i];
      // Only a stage labelled near an edge can reach the frame.
      if (st.x > 150 && st.x < 1344 - 250 && st.y > 150 && st.y < 756 - 150) continue;
      const std::string file = data::stage_picture_stem(world, static_cast<int>(i)) + ".png";
      const PixelGrid g = load(file);
      // The frame is about 12 pixels wide; nothing of the overlay may reach into it.
      int touching = 0;
      for (int y = 0; y < g.h; ++y) {
        const bool band = y < 10 || y >= g.h - 10;
        for (int x = 0; x < g.w; x += band ? 1 : g.w - 10) {
          for (int k = 0; k < (band ? 1 : 10); ++k) touching += g.at(x + k, y).a > 60;
        }
      }
      EXPECT_EQ(touching, 0) << file << " (" << st.name << ")";
    }
  }
}

}  // namespace
}  // namespace vk
