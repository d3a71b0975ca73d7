// The forged pictures where the game relies on their pixels: the hero layers stack on one
// frame, worn items land on the body, the interface pictures have their slots and grooves at
// the spots the game draws into, the numerals carry their colours, and the stage tiles put the
// ground where units stand.  Reads the build's forged asset folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "data/item_catalogue.h"
#include "data/item_types.h"
#include "data/stage_table.h"
#include "data/startup_tables.h"
#include "platform/platform.h"
#include "support/test_game.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

class ForgedArt : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(test::asset_dir()) / "太极.png")) {
      GTEST_SKIP() << "no forged assets in " << test::asset_dir();
    }
  }
  static PixelGrid load(const std::string& stem) {
    const auto grid = read_png((fs::path(test::asset_dir()) / (stem + ".png")).string());
    EXPECT_TRUE(grid.has_value()) << stem;
    return grid.value_or(PixelGrid{});
  }
  // Any pixel at least half opaque within radius r of (x, y), in 120-unit frame coordinates.
  static bool opaque_near(const PixelGrid& g, double x, double y, double r) {
    const double k = g.w / 120.0;
    for (int dy = static_cast<int>(-r * k); dy <= r * k; ++dy) {
      for (int dx = static_cast<int>(-r * k); dx <= r * k; ++dx) {
        if (g.at(static_cast<int>(x * k) + dx, static_cast<int>(y * k) + dy).a >= 128) return true;
      }
    }
    return false;
  }
};

constexpr double kHandX = 87, kHandY = 75;  // the front hand of the shared hero frame

TEST_F(ForgedArt, HeroLayersShareOneFrame) {
  for (const auto hero : data::k四人) {
    const std::string h(hero);
    const PixelGrid body = load(h), outfit = load(h + "：白装"), weapon = load(h + "：白武");
    // Feet on the bottom edge, head in the upper half.
    bool feet = false;
    for (int x = 0; x < body.w; ++x) feet = feet || body.at(x, body.h * 96 / 100).a >= 128;
    EXPECT_TRUE(feet) << h;
    EXPECT_TRUE(opaque_near(body, 63, 35, 3)) << h;
    // The outfit covers the chest; the weapon is in the hand.
    EXPECT_TRUE(opaque_near(outfit, 61, 68, 2)) << h;
    EXPECT_TRUE(opaque_near(weapon, kHandX, kHandY, 6)) << h;
  }
}

TEST_F(ForgedArt, WornItemsLandOnTheBody) {
  for (const auto& f : data::k物品) {
    if (f.name.empty()) continue;
    const std::string name(f.name);
    if (f.type == data::kTypeWeapon) {
      EXPECT_TRUE(opaque_near(load(name), kHandX, kHandY, 8)) << name << " is not in the hand";
    } else if (f.type == data::kTypeArmour) {
      EXPECT_TRUE(opaque_near(load(name), 61, 68, 2)) << name << " does not cover the chest";
    } else if (f.type == data::kTypeWings && name != "真的滑稽") {
      // Behind the shoulders: something left of the body at shoulder height.
      EXPECT_TRUE(opaque_near(load(name), 30, 40, 12)) << name;
    }
  }
}

TEST_F(ForgedArt, InterfaceSlotsAndGroovesLieWhereTheGameDraws) {
  const Rgba groove{58, 44, 40, 255};
  // Player panel: life, mana and experience fills at (139, 50 + 25 row), 150 by 13.
  // The groove fills each fill's box exactly: its corners are groove, 3 pixels outside is not.
  const auto box_is_groove = [&](const PixelGrid& g, int x, int y, int w, int h,
                                 const std::string& what) {
    for (const int px : {x, x + w / 2, x + w - 1}) {
      EXPECT_EQ(g.at(px, y), groove) << what << " top at x " << px;
      EXPECT_EQ(g.at(px, y + h - 1), groove) << what << " bottom at x " << px;
      EXPECT_NE(g.at(px, y - 3), groove) << what << " reaches above its box at x " << px;
      EXPECT_NE(g.at(px, y + h + 2), groove) << what << " reaches below its box at x " << px;
    }
    EXPECT_NE(g.at(x - 3, y + h / 2), groove) << what << " reaches left of its box";
    EXPECT_NE(g.at(x + w + 2, y + h / 2), groove) << what << " reaches right of its box";
  };
  const PixelGrid panel = load("属性");
  for (int row = 0; row < 3; ++row) {
    box_is_groove(panel, 139, 50 + 25 * row, 150, 13, "panel bar " + std::to_string(row));
  }
  // Skill bar: the gauge at (57, 64) 495 by 8, ten round slots 48 pixels apart.
  const PixelGrid bar = load("功能栏");
  box_is_groove(bar, 57, 64, 495, 8, "gauge");
  for (int p = 0; p < 10; ++p) {
    const Rgba centre = bar.at(78 + 48 * p + 22, 29);
    EXPECT_EQ(centre, bar.at(78 + 22, 29)) << "slot " << p;
    EXPECT_EQ(centre.a, 255);
  }
  // Boss bar: the fill at (10, 9), 462 by 13.
  const PixelGrid boss = load("boss血条");
  box_is_groove(boss, 10, 9, 462, 13, "boss fill");
  // Bag: 38 cells at (698 + 63 col, 134 + 63 row) on screen, the picture at (168, 94); the
  // middle of every cell is its slot, and the slots are apart.
  const PixelGrid bag = load("背包界面主");
  const Rgba slot = bag.at(698 - 168 + 60, 134 - 94 + 70);
  for (int n = 0; n < 36; ++n) {
    const int x = 698 - 168 + 63 * (n % 6) + 60, y = 134 - 94 + 63 * (n / 6) + 70;
    EXPECT_EQ(bag.at(x, y), slot) << "cell " << n;
  }
  EXPECT_NE(bag.at(698 - 168 + 60 + 31, 134 - 94 + 70), slot) << "cells run together";
}

TEST_F(ForgedArt, SettingsEntriesSitOnTheirRows) {
  // Entries are written at (617, 160 + 41 i) over the frame drawn at (432, 78): each row is a
  // dark band under the white text, with the paper showing between the rows.
  const PixelGrid frame = load("设置界面");
  for (int i = 0; i < 11; ++i) {
    const Rgba c = frame.at(617 - 432 + 40, 160 + 41 * i - 78 + 15);
    EXPECT_LT(c.r + c.g + c.b, 3 * 140) << "entry " << i;
  }
  const Rgba gap = frame.at(617 - 432 + 40, 160 - 78 + 41 - 4);
  EXPECT_GT(gap.r + gap.g + gap.b, 3 * 180);
}

TEST_F(ForgedArt, NumeralsReadInTheirColours) {
  struct Case {
    std::string_view word;
    Rgba colour;
    int digits;
  };
  const Case cases[] = {{"红", {250, 50, 50}, 10},
                        {"紫", {250, 150, 250}, 10},
                        {"绿", {150, 250, 150}, 10},
                        {"蓝", {150, 150, 250}, 2}};
  for (const auto& c : cases) {
    for (int d = 0; d < c.digits; ++d) {
      const PixelGrid g = load(std::string(c.word) + std::to_string(d));
      int coloured = 0, ink = 0;
      for (const Rgba& p : g.px) {
        if (p.a < 200) continue;
        const int dist =
            std::abs(p.r - c.colour.r) + std::abs(p.g - c.colour.g) + std::abs(p.b - c.colour.b);
        if (dist < 40) ++coloured;
        if (p.r + p.g + p.b < 150) ++ink;
      }
      // Enough of the colour to read, and a dark outline to read it against any ground.
      EXPECT_GT(coloured, 48 * 48 / 20) << c.word << d;
      EXPECT_GT(ink, 48 * 48 / 40) << c.word << d;
    }
  }
}

TEST_F(ForgedArt, StageTilesPutTheGroundWhereUnitsStand) {
  // A unit at height h has its feet at screen y 876 - h with the camera level.
  for (const auto& r : data::kStages) {
    if (!r.image_file.empty() || r.images < 1) continue;
    const PixelGrid tile = load(std::string(r.name) + "1");
    if (r.floor_line == 200) {
      EXPECT_EQ(tile.at(672, 676 + 20).a, 255) << r.name << ": no ground under the feet";
      if (r.backdrop != "空") {
        EXPECT_LT(tile.at(672, 300).a, 255) << r.name << ": the sky hides the backdrop";
      }
    } else if (r.floor_line > 200) {
      EXPECT_EQ(tile.at(672, 876 - r.floor_line + 10).a, 255) << r.name << ": no bridge";
    } else {
      EXPECT_EQ(tile.at(672, 745).a, 255) << r.name << ": no water";
    }
  }
}

}  // namespace
}  // namespace vk
