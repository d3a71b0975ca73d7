// The SDL backends, checked through the pixels of their screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <tuple>

#include "platform/platform.h"
#include "platform/sdl_internal.h"
#include "platform/virtual_pad.h"

namespace vk {
namespace {

namespace fs = std::filesystem;

constexpr Rgba kRed{250, 50, 50, 255};
constexpr Rgba kGreen{50, 250, 50, 255};
constexpr Rgba kBlue{50, 50, 250, 255};
constexpr Rgb kBlack{0, 0, 0};

// A grid whose left part (x < split) is `left` and the rest `right`.
PixelGrid halves(int w, int h, int split, Rgba left, Rgba right) {
  PixelGrid g(w, h, right);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < split; ++x) g.set(x, y, left);
  }
  return g;
}

// Bounding box of the pixels brighter than black inside [x0, x1) x [y0, y1).
struct Box {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, lit = 0;
};
Box lit_box(const PixelGrid& g, int x0, int y0, int x1, int y1) {
  Box b;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgba c = g.at(x, y);
      if (c.r + c.g + c.b < 200) continue;
      ++b.lit;
      b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
    }
  }
  return b;
}

class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Window tests run on SDL's invisible display and silent audio unless told otherwise.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("vk_platform_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Nearest-neighbour friendly sources: whole blocks of one colour.
    ASSERT_TRUE(write_png(file("halves.png"), halves(10, 10, 5, kRed, kBlue)));
    ASSERT_TRUE(write_png(file("wide.png"), halves(100, 50, 50, kRed, kGreen)));
    PixelGrid alpha(30, 10, Rgba{0, 0, 0, 0});
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 10; ++x) alpha.set(x, y, Rgba{10, 200, 10, 255});
      for (int x = 10; x < 20; ++x) alpha.set(x, y, Rgba{10, 200, 10, 128});
    }
    ASSERT_TRUE(write_png(file("alpha.png"), alpha));
    ASSERT_TRUE(write_png(file("qzvm.ico"), halves(16, 16, 8, kRed, kBlue)));
    std::ofstream(file("hit.wav")) << "not really a sound";
    std::ofstream(file("tune.mp3")) << "not really a tune";
    options_.asset_dir = dir_.string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const std::string& name) const { return (dir_ / name).string(); }

  // Presents what `p` drew and reads it back.
  PixelGrid shot(Platform& p) {
    p.present();
    const std::string path = file("shot.png");
    EXPECT_TRUE(p.screenshot(path));
    auto grid = read_png(path);
    EXPECT_TRUE(grid.has_value());
    return grid.value_or(PixelGrid{});
  }

  fs::path dir_;
  PlatformOptions options_;
};

TEST_F(SdlPlatformTest, LoadedPictureIsScaledToTheAskedSizeAndShared) {
  auto p = make_offscreen_platform(options_);
  const Image img = p->load_image("halves.png", 40, 20);
  EXPECT_EQ(img.w, 40);
  EXPECT_EQ(img.h, 20);
  // Loading again (stages reload their pictures) gives the same picture, not a new one.
  EXPECT_EQ(p->load_image("halves.png", 40, 20).id, img.id);
  EXPECT_NE(p->load_image("halves.png", 20, 20).id, img.id);

  p->clear();
  p->draw(img, 100, 100);
  const PixelGrid g = shot(*p);
  ASSERT_EQ(g.w, 1344);
  ASSERT_EQ(g.h, 756);
  EXPECT_EQ(g.at(102, 110).rgb(), kRed.rgb());
  EXPECT_EQ(g.at(137, 110).rgb(), kBlue.rgb());
  EXPECT_EQ(g.at(137, 119).rgb(), kBlue.rgb());
  // Nothing outside 40 x 20.
  EXPECT_EQ(g.at(141, 110).rgb(), kBlack);
  EXPECT_EQ(g.at(110, 121).rgb(), kBlack);
  EXPECT_EQ(g.at(99, 110).rgb(), kBlack);
}

TEST_F(SdlPlatformTest, FlippedPictureIsMirrored) {
  auto p = make_offscreen_platform(options_);
  Image img = p->load_image("wide.png", 100, 50);
  p->clear();
  p->draw(img, 0, 0);
  img.flipped = true;
  p->draw(img, 200, 0);
  const PixelGrid g = shot(*p);
  EXPECT_EQ(g.at(10, 25).rgb(), kRed.rgb());
  EXPECT_EQ(g.at(90, 25).rgb(), kGreen.rgb());
  EXPECT_EQ(g.at(210, 25).rgb(), kGreen.rgb());
  EXPECT_EQ(g.at(290, 25).rgb(), kRed.rgb());
}

// A 100 x 50 picture, red on the left and green on the right, turned by `angle` degrees
// anticlockwise (after mirroring, when flipped) about the centre of its turned bounds.
struct TurnCase {
  double angle;
  bool flipped;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << c.angle << (c.flipped ? " degrees, flipped" : " degrees");
}

class TurnTest : public SdlPlatformTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, PictureTurnsAnticlockwiseInsideItsBounds) {
  const TurnCase c = GetParam();
  auto p = make_offscreen_platform(options_);
  Image img = p->load_image("wide.png", 100, 50);
  img.angle = c.angle;
  img.flipped = c.flipped;
  const double cx = 400, cy = 300;
  const Rect b = rotated_bounds(img, img.angle, cx, cy);
  if (std::fmod(std::fabs(c.angle), 180) == 90) {
    EXPECT_NEAR(b.w, 50, 1e-9);
    EXPECT_NEAR(b.h, 100, 1e-9);
  }

  p->clear();
  p->draw(img, b.x, b.y);
  const PixelGrid g = shot(*p);
  // The middle of the picture's right half, turned about the centre (screen y grows down).
  const double rad = c.angle * 3.14159265358979 / 180;
  const int dx = static_cast<int>(std::lround(25 * std::cos(rad)));
  const int dy = static_cast<int>(std::lround(-25 * std::sin(rad)));
  const Rgba right = c.flipped ? kRed : kGreen, left = c.flipped ? kGreen : kRed;
  EXPECT_EQ(g.at(cx + dx, cy + dy).rgb(), right.rgb());
  EXPECT_EQ(g.at(cx - dx, cy - dy).rgb(), left.rgb());
  // Nothing is drawn outside the bounds.
  const int x0 = std::floor(b.x) - 2, x1 = std::ceil(b.x + b.w) + 2;
  const int y0 = std::floor(b.y) - 2, y1 = std::ceil(b.y + b.h) + 2;
  EXPECT_EQ(lit_box(g, 0, 0, 1344, 756).x0, lit_box(g, x0, y0, x1, y1).x0);
  EXPECT_EQ(lit_box(g, 0, 0, 1344, 756).lit, lit_box(g, x0, y0, x1, y1).lit);
  // ... and the bounds are filled to their edges along the axes through the centre.
  if (std::fmod(std::fabs(c.angle), 90) == 0) {
    EXPECT_NE(g.at(cx, b.y + 1).rgb(), kBlack);
    EXPECT_NE(g.at(cx, b.y + b.h - 2).rgb(), kBlack);
    EXPECT_NE(g.at(b.x + 1, cy).rgb(), kBlack);
    EXPECT_NE(g.at(b.x + b.w - 2, cy).rgb(), kBlack);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnTest,
                         ::testing::Values(TurnCase{90, false}, TurnCase{-90, false},
                                           TurnCase{270, false}, TurnCase{90, true},
                                           TurnCase{180, false}, TurnCase{45, false},
                                           TurnCase{-30, true}));

TEST_F(SdlPlatformTest, RecolourKeepsEveryPixelsAlpha) {
  auto p = make_offscreen_platform(options_);
  const Image img = p->load_image("alpha.png", 30, 10);
  const Image red = p->recolor(img, Rgb{250, 0, 0});
  EXPECT_NE(red.id, img.id);
  EXPECT_EQ(red.w, 30);
  EXPECT_EQ(p->recolor(img, Rgb{250, 0, 0}).id, red.id);

  p->clear();
  p->fill_rect(Rect{0, 0, 100, 100}, Rgb{250, 250, 250}, 255);
  p->draw(red, 10, 10);
  p->draw(img, 10, 50);
  const PixelGrid g = shot(*p);
  EXPECT_EQ(g.at(15, 15).rgb(), (Rgb{250, 0, 0}));  // opaque: the new colour
  const Rgb half = g.at(25, 15).rgb();              // half alpha: half over the white
  EXPECT_NEAR(half.r, 250, 2);
  EXPECT_NEAR(half.g, 124, 3);
  EXPECT_NEAR(half.b, 124, 3);
  EXPECT_EQ(g.at(35, 15).rgb(), (Rgb{250, 250, 250}));  // transparent stays transparent
  EXPECT_EQ(g.at(15, 55).rgb(), (Rgb{10, 200, 10}));    // the original is untouched
}

// The art marks an opaque picture by one pixel at alpha 254 so that its file keeps alpha: such a
// picture is still drawn as a plain copy (that pixel made fully opaque, less than a colour step
// from blending it), while a pixel that really lets the background through keeps it blended.
TEST_F(SdlPlatformTest, NearlyOpaquePicturesAreCopiedAndTranslucentOnesBlended) {
  for (const int alpha : {255, 254, 200}) {
    PixelGrid pic(20, 10, Rgba{10, 200, 10, 255});
    pic.set(19, 9, Rgba{100, 100, 100, static_cast<std::uint8_t>(alpha)});
    const std::string path = file("back" + std::to_string(alpha) + ".png");
    ASSERT_TRUE(write_png(path, pic));
    const sdl::DecodedPicture d = sdl::decode_picture(path, 20, 10);
    ASSERT_TRUE(d.error.empty()) << d.error;
    EXPECT_EQ(d.opaque, alpha >= 254) << alpha;
    const auto* px = static_cast<const std::uint32_t*>(d.pixels->pixels);
    const std::uint32_t corner = px[9 * (d.pixels->pitch / 4) + 19];
    EXPECT_EQ(corner >> 24, alpha >= 254 ? 0xFFu : std::uint32_t(alpha)) << alpha;
    EXPECT_EQ(corner & 0xFFFFFFu, 0x646464u) << alpha;
  }
}

TEST_F(SdlPlatformTest, TranslucentRectangleBlends) {
  auto p = make_offscreen_platform(options_);
  p->clear();
  p->fill_rect(Rect{0, 0, 50, 50}, Rgb{200, 100, 0}, 255);
  p->fill_rect(Rect{0, 0, 50, 50}, Rgb{0, 0, 200}, 128);
  const Rgb c = shot(*p).at(25, 25).rgb();
  EXPECT_NEAR(c.r, 100, 2);
  EXPECT_NEAR(c.g, 50, 2);
  EXPECT_NEAR(c.b, 100, 2);
}

TEST_F(SdlPlatformTest, MissingFilesThrowNamingTheFile) {
  auto p = make_offscreen_platform(options_);
  const auto missing = [](auto&& call, const std::string& name) {
    try {
      call();
      ADD_FAILURE() << name << " did not throw";
    } catch (const AssetMissing& e) {
      EXPECT_EQ(e.file, name);
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos);
    }
  };
  missing([&] { p->load_image("无此图.png", 10, 10); }, "无此图.png");
  missing([&] { p->load_sound("nope.wav"); }, "nope.wav");
  missing([&] { p->play_music("nope.mp3"); }, "nope.mp3");
  // Present files pass, even when offscreen never decodes them.
  EXPECT_NO_THROW(p->play_sound(p->load_sound("hit.wav")));
  EXPECT_NO_THROW(p->play_music("tune.mp3"));
  const std::vector<std::string> asked = {"无此图.png", "nope.wav", "nope.mp3", "hit.wav",
                                          "tune.mp3"};
  EXPECT_EQ(p->requested_files(), asked);

  std::ofstream(file("broken.png")) << "not a picture";
  EXPECT_THROW(p->load_image("broken.png", 10, 10), AssetUnreadable);
}

TEST_F(SdlPlatformTest, TextDrawsChineseGlyphs) {
  auto p = make_offscreen_platform(options_);
  p->clear();
  // "一" is one flat stroke; a face without Chinese would draw a tall empty box instead.
  p->draw_text(40, "一", Rgb{250, 250, 250}, 100, 100);
  p->draw_text(40, "孙悟空", Rgb{250, 250, 250}, 100, 200);
  p->draw_text(20, "\xff\xfe\xc3 broken \xe4\xb8", Rgb{250, 250, 250}, 100, 300);
  p->draw_text(30, "", Rgb{250, 250, 250}, 100, 400);
  const PixelGrid g = shot(*p);

  const Box one = lit_box(g, 90, 90, 200, 160);
  ASSERT_GT(one.lit, 0);
  EXPECT_GT(one.x1 - one.x0, 25);
  EXPECT_LT(one.y1 - one.y0, 8);

  const Box name = lit_box(g, 90, 190, 300, 260);
  EXPECT_GT(name.lit, 200);
  EXPECT_GT(name.x1 - name.x0, 100);  // three glyphs about 40 px each
  EXPECT_GT(name.y1 - name.y0, 25);

  EXPECT_GT(lit_box(g, 90, 290, 400, 330).lit, 0);  // the valid part still shows
}

TEST_F(SdlPlatformTest, SameTextInTwoColoursKeepsBoth) {
  auto p = make_offscreen_platform(options_);
  p->clear();
  for (int frame = 0; frame < 2; ++frame) {  // the second round comes from the cache
    p->draw_text(40, "一", Rgb{250, 0, 0}, 100, 100);
    p->draw_text(40, "一", Rgb{0, 250, 0}, 300, 100);
    p->draw_text(20, "一", Rgb{0, 250, 0}, 500, 100);
  }
  const PixelGrid g = shot(*p);
  const auto brightest = [&](int x0) {
    Rgb best;
    for (int y = 100; y < 150; ++y) {
      for (int x = x0; x < x0 + 50; ++x) {
        const Rgb c = g.at(x, y).rgb();
        if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
      }
    }
    return best;
  };
  EXPECT_EQ(brightest(100), (Rgb{250, 0, 0}));
  EXPECT_EQ(brightest(300), (Rgb{0, 250, 0}));
  EXPECT_LT(lit_box(g, 490, 90, 560, 150).x1 - lit_box(g, 490, 90, 560, 150).x0,
            lit_box(g, 290, 90, 360, 150).x1 - lit_box(g, 290, 90, 360, 150).x0);
}

TEST_F(SdlPlatformTest, NoChineseFontIsOneClearError) {
  // A fontconfig setup that knows no fonts at all.
  const std::string conf = file("fonts.conf");
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << dir_.string()
                      << "</cachedir></fontconfig>\n";
  const char* old = std::getenv("FONTCONFIG_FILE");
  const std::string saved = old ? old : "";
  ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  try {
    make_offscreen_platform(options_);
    ADD_FAILURE() << "no error";
  } catch (const FontMissing& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("fonts-wqy-microhei"), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
  }
  if (old) {
    ::setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    ::unsetenv("FONTCONFIG_FILE");
  }
  EXPECT_NO_THROW(make_offscreen_platform(options_));
}

TEST_F(SdlPlatformTest, ScreenshotShowsTheLastPresentedFrame) {
  auto p = make_offscreen_platform(options_);
  EXPECT_FALSE(p->screenshot(file("none.png")));  // nothing presented yet
  p->clear();
  p->fill_rect(Rect{0, 0, 10, 10}, Rgb{250, 50, 50}, 255);
  p->present();
  p->fill_rect(Rect{0, 0, 10, 10}, Rgb{50, 50, 250}, 255);  // next frame, not presented
  ASSERT_TRUE(p->screenshot(file("a.png")));
  EXPECT_EQ(read_png(file("a.png"))->at(5, 5).rgb(), kRed.rgb());
  // The canvas keeps its picture across frames: what is not redrawn stays.
  p->fill_rect(Rect{20, 0, 10, 10}, Rgb{50, 250, 50}, 255);
  const PixelGrid g = shot(*p);
  EXPECT_EQ(g.at(5, 5).rgb(), kBlue.rgb());
  EXPECT_EQ(g.at(25, 5).rgb(), kGreen.rgb());
  EXPECT_FALSE(p->screenshot((dir_ / "no_such_dir" / "x.png").string()));
}

// The window draws through the very same code: the same frame gives the same pixels.
TEST_F(SdlPlatformTest, WindowDrawsWhatOffscreenDraws) {
  const auto frame = [](Platform& p) {
    Image img = p.load_image("wide.png", 100, 50);
    p.clear();
    p.draw(img, 10, 10);
    img.angle = 90;
    img.flipped = true;
    p.draw(img, 300, 10);
    p.draw_stretched(img, 500, 10, 200, 20);
    p.draw_text(30, "西游", Rgb{250, 250, 150}, 10, 200);
    p.fill_rect(Rect{0, 300, 300, 100}, Rgb{0, 0, 250}, 100);
    // Opaque and translucent pictures, mirrored, and the frame so far read back and drawn again.
    Image plain = p.load_image("wide.png", 100, 50);
    plain.flipped = true;
    p.draw(plain, 800, 10);
    Image glass = p.load_image("alpha.png", 60, 20);
    p.draw(glass, 10, 300);
    glass.flipped = true;
    p.draw(glass, 100, 300);
    p.draw_stretched(p.snapshot(), 700, 300, 336, 189);
  };
  auto off = make_offscreen_platform(options_);
  frame(*off);
  const PixelGrid expected = shot(*off);
  off.reset();

  // Two backends may live at once; closing one leaves the other working.
  auto other = make_offscreen_platform(options_);
  auto win = make_sdl_platform(options_);
  other.reset();
  EXPECT_TRUE(win->draws_pixels());
  frame(*win);
  FrameInput in;
  win->poll(in);
  EXPECT_FALSE(in.close_requested);
  EXPECT_TRUE(in.events.empty());
  win->set_channels(0);
  win->play_sound(win->load_sound("hit.wav"));  // undecodable: silent, not fatal
  win->play_music("tune.mp3");
  win->set_music_volume(0.5);
  const PixelGrid got = shot(*win);
  ASSERT_EQ(got.w, expected.w);
  ASSERT_EQ(got.h, expected.h);
  // The colours shown; a window has no alpha of its own to show.
  int differing = 0;
  for (std::size_t i = 0; i < got.px.size(); ++i) {
    differing += got.px[i].rgb() != expected.px[i].rgb();
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(win->requested_files().front(), "qzvm.ico");

  win.reset();
  EXPECT_NO_THROW(make_offscreen_platform(options_));  // SDL restarts after a full shutdown
}

// A large translucent picture goes into the window by its own road (run-length pixels, clear
// ones skipped): it shows what the renderer's blend shows, give or take a step of rounding, and
// a mirrored draw of it, which needs a texture after all, shows the same too.
TEST_F(SdlPlatformTest, LargeTranslucentPicturesShowInTheWindowAsOffscreen) {
  PixelGrid glass(640, 400, Rgba{0, 0, 0, 0});
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Clear, solid and every alpha between, in bands and a ramp.
      const int band = (x / 80) % 4;
      const std::uint8_t a = band == 0 ? 0 : band == 1 ? 255 : std::uint8_t((x * 7 + y * 3) % 256);
      glass.set(x, y, Rgba{std::uint8_t(x % 256), std::uint8_t(y % 256), 120, a});
    }
  }
  ASSERT_TRUE(write_png(file("glass.png"), glass));
  const auto frame = [](Platform& p, double x, double y) {
    p.clear();
    p.draw(p.load_image("wide.png", 1344, 756), 0, 0);
    Image glass = p.load_image("glass.png", 640, 400);
    p.draw(glass, x, y);
    // Mirrored, it needs a texture after all, made from the runs.
    glass.flipped = true;
    p.draw(glass, x + 500, y + 300);
  };
  for (const auto& [x, y] : {std::pair{100.0, 50.0}, {-30.6, 400.4}, {900.2, -20.0}}) {
    auto off = make_offscreen_platform(options_);
    frame(*off, x, y);
    const PixelGrid expected = shot(*off);
    off.reset();
    auto win = make_sdl_platform(options_);
    frame(*win, x, y);
    const PixelGrid got = shot(*win);
    win.reset();
    ASSERT_EQ(got.px.size(), expected.px.size());
    int worst = 0, differing = 0;
    for (std::size_t i = 0; i < got.px.size(); ++i) {
      const int d = std::max({std::abs(got.px[i].r - expected.px[i].r),
                              std::abs(got.px[i].g - expected.px[i].g),
                              std::abs(got.px[i].b - expected.px[i].b)});
      worst = std::max(worst, d);
      differing += d > 0;
    }
    EXPECT_LE(worst, 2) << "at " << x << ", " << y << ": " << differing << " pixels differ";
  }
}

TEST_F(SdlPlatformTest, WindowNeedsItsIcon) {
  fs::remove(file("qzvm.ico"));
  try {
    make_sdl_platform(options_);
    ADD_FAILURE() << "no error";
  } catch (const AssetMissing& e) {
    EXPECT_EQ(e.file, "qzvm.ico");
  }
  EXPECT_NO_THROW(make_offscreen_platform(options_));  // the failed window left SDL usable
}

// Pictures are held trimmed of their clear margins, a one-colour picture as a filled rectangle
// and a mirrored copy for flipped draws; none of it may show.
TEST_F(SdlPlatformTest, TrimmedAndSolidPicturesDrawAsTheirFiles) {
  // 40 x 30, clear but for a 10 x 6 red block at (12, 8).
  PixelGrid margins(40, 30, Rgba{0, 0, 0, 0});
  for (int y = 8; y < 14; ++y) {
    for (int x = 12; x < 22; ++x) margins.set(x, y, kRed);
  }
  ASSERT_TRUE(write_png(file("margins.png"), margins));
  ASSERT_TRUE(write_png(file("fade.png"), PixelGrid(20, 20, Rgba{0, 0, 0, 128})));
  auto p = make_offscreen_platform(options_);
  Image img = p->load_image("margins.png", 40, 30);
  const Image fade = p->load_image("fade.png", 20, 20);
  EXPECT_EQ(img.w, 40) << "the handle keeps the whole picture's size";
  EXPECT_EQ(p->art_stats().resident_bytes, 12 * 8 * 4) << "the block and a clear rim only";

  p->clear();
  p->fill_rect(Rect{0, 400, 100, 100}, Rgb{250, 250, 250}, 255);
  p->draw(img, 100, 100);
  img.flipped = true;
  p->draw(img, 300, 100);
  img.flipped = false;
  p->draw_stretched(img, 500, 100, 80, 60);
  img.angle = 90;
  const Rect turned = rotated_bounds(img, 90, 700, 200);
  p->draw(img, turned.x, turned.y);
  p->draw(fade, 10, 410);
  const PixelGrid g = shot(*p);
  const auto red_box = [&](int x0, int y0, int x1, int y1) { return lit_box(g, x0, y0, x1, y1); };
  const Box plain = red_box(90, 90, 160, 150);
  EXPECT_EQ(plain.x0, 112);
  EXPECT_EQ(plain.x1, 121);
  EXPECT_EQ(plain.y0, 108);
  EXPECT_EQ(plain.y1, 113);
  const Box mirrored = red_box(290, 90, 360, 150);
  EXPECT_EQ(mirrored.x0, 300 + 40 - 22);
  EXPECT_EQ(mirrored.x1, 300 + 40 - 12 - 1);
  EXPECT_EQ(mirrored.y0, 108);
  const Box stretched = red_box(490, 90, 600, 180);
  EXPECT_NEAR(stretched.x0, 524, 1);
  EXPECT_NEAR(stretched.x1, 543, 1);
  EXPECT_NEAR(stretched.y0, 116, 1);
  EXPECT_NEAR(stretched.y1, 127, 1);
  // Turned a quarter anticlockwise about the middle: the block's centre (17, 11), 3 left of and
  // 4 above the middle, ends 4 left and 3 below it.
  const Box t = red_box(650, 150, 750, 250);
  EXPECT_NEAR((t.x0 + t.x1) / 2.0, 700 - 4, 1.5);
  EXPECT_NEAR((t.y0 + t.y1) / 2.0, 200 + 3, 1.5);
  EXPECT_NEAR(t.x1 - t.x0, 5, 1.5);
  EXPECT_NEAR(t.y1 - t.y0, 9, 1.5);
  // The half-clear black picture darkens white by half, over exactly its 20 x 20.
  EXPECT_NEAR(g.at(15, 415).r, 125, 3);
  EXPECT_EQ(g.at(31, 415).r, 250);
  EXPECT_EQ(g.at(15, 431).r, 250);
}

TEST_F(SdlPlatformTest, AStagesPicturesAreGivenBackAndReadAgainWhenDrawn) {
  auto p = make_offscreen_platform(options_);
  const Image kept = p->load_image("halves.png", 40, 20);  // loaded before any stage
  const auto held = [&] { return p->art_stats().resident_bytes; };
  const std::int64_t before = held();

  p->begin_stage_art();
  Image wide = p->load_image("wide.png", 100, 50);
  const Image red = p->recolor(kept, Rgb{250, 0, 0});
  const Image lazy = p->load_image_lazy("alpha.png", 30, 10);
  const std::int64_t loaded = held();
  EXPECT_GT(loaded, before);
  p->draw(lazy, 0, 0);
  EXPECT_GT(held(), loaded) << "a lazy picture is read when first drawn";
  Image flipped = kept;
  flipped.flipped = true;
  p->draw(flipped, 0, 0);
  p->end_stage_art();
  EXPECT_EQ(held(), before) << "only what was loaded before the stage stays";
  EXPECT_EQ(p->art_stats().pictures, 4);

  // Handles stay good: drawn again, the pictures come back as they were.
  p->clear();
  p->draw(wide, 0, 0);
  p->draw(red, 200, 0);
  const PixelGrid g = shot(*p);
  EXPECT_EQ(g.at(10, 25).rgb(), kRed.rgb());
  EXPECT_EQ(g.at(90, 25).rgb(), kGreen.rgb());
  EXPECT_EQ(g.at(230, 10).rgb(), (Rgb{250, 0, 0}));
  EXPECT_GT(held(), before);
  // A picture read ahead is the same picture.
  p->prefetch("halves.png", 20, 20);
  const Image ahead = p->load_image("halves.png", 20, 20);
  p->clear();
  p->draw(ahead, 0, 0);
  const PixelGrid h = shot(*p);
  EXPECT_EQ(h.at(2, 10).rgb(), kRed.rgb());
  EXPECT_EQ(h.at(17, 10).rgb(), kBlue.rgb());
}

TEST_F(SdlPlatformTest, TextRimsSurroundTheText) {
  auto p = make_offscreen_platform(options_);
  p->clear();
  p->fill_rect(Rect{0, 0, 400, 200}, Rgb{250, 250, 250}, 255);
  p->draw_text_outline(40, "一", Rgb{20, 20, 20}, 100, 100);
  p->draw_text(40, "一", Rgb{250, 250, 150}, 100, 100);
  const PixelGrid g = shot(*p);
  // The stroke of "一" in its colour, with dark pixels just above and below it.
  int dark_above = 0, stroke = 0;
  for (int x = 105; x < 135; ++x) {
    for (int y = 100; y < 150; ++y) {
      if (g.at(x, y).rgb() == (Rgb{250, 250, 150})) {
        ++stroke;
        dark_above += g.at(x, y - 2).r < 120;
        break;
      }
    }
  }
  EXPECT_GT(stroke, 20);
  EXPECT_GT(dark_above, 15) << "a dark rim lies just above the stroke, on the white";
}

// Pads through SDL's virtual joysticks: plugged in and out while the window runs.
TEST_F(SdlPlatformTest, PadsTakePlacesInPlugOrderAndLetGoWhenPulledOut) {
  // SDL passes pads on to the focused window only; the invisible display never has the focus.
  ::setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  auto win = make_sdl_platform(options_);
  auto first = VirtualPad::plug_in();
  auto second = VirtualPad::plug_in();
  ASSERT_TRUE(first && second);
  const auto poll = [&] {
    FrameInput in;
    win->poll(in);
    std::vector<std::tuple<int, PadButton, bool>> got;
    for (const auto& d : in.devices) {
      if (d.kind == DeviceEvent::Kind::Pad) got.emplace_back(d.pad, d.button, d.down);
    }
    return got;
  };
  using Got = std::vector<std::tuple<int, PadButton, bool>>;
  EXPECT_EQ(poll(), Got{}) << "plugging in presses nothing";
  first->set(PadButton::South, true);
  second->set(PadButton::StickRight, true);
  second->set(PadButton::RightTrigger, true);
  // Pads are read one after the other in SDL's order; each pad's own events keep theirs.
  Got both = poll();
  std::stable_sort(both.begin(), both.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  EXPECT_EQ(both, (Got{{0, PadButton::South, true},
                       {1, PadButton::StickRight, true},
                       {1, PadButton::RightTrigger, true}}));
  second->set(PadButton::StickRight, true);  // no change, no event
  first->set(PadButton::South, false);
  EXPECT_EQ(poll(), (Got{{0, PadButton::South, false}}));
  // Pulled out while held: what it held is let go.
  second.reset();
  EXPECT_EQ(poll(), (Got{{1, PadButton::StickRight, false}, {1, PadButton::RightTrigger, false}}));
  // A pad plugged in takes the free place: it plays player 2.
  auto third = VirtualPad::plug_in();
  ASSERT_TRUE(third);
  poll();
  third->set(PadButton::North, true);
  EXPECT_EQ(poll(), (Got{{1, PadButton::North, true}}));
}

TEST(KeyNames, RoundTrip) {
  for (int i = 0; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    Key back = Key::Count;
    ASSERT_TRUE(key_from_name(key_name(k), back)) << key_name(k);
    EXPECT_EQ(back, k);
  }
  Key k = Key::A;
  EXPECT_FALSE(key_from_name("escape", k));
  EXPECT_FALSE(key_from_name("", k));
  EXPECT_EQ(k, Key::A);
}

TEST(PixelGrid, WritesAndReadsBack) {
  const std::string path =
      (fs::temp_directory_path() / ("vk_grid_" + std::to_string(::getpid()) + ".png")).string();
  PixelGrid g(3, 2, Rgba{1, 2, 3, 255});
  g.set(2, 1, Rgba{200, 100, 50, 60});
  g.set(5, 5, Rgba{});  // outside: ignored
  ASSERT_TRUE(write_png(path, g));
  const auto back = read_png(path);
  fs::remove(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 3);
  EXPECT_EQ(back->h, 2);
  EXPECT_EQ(back->px, g.px);
  EXPECT_EQ(back->distinct_colours(), 2);
  EXPECT_EQ(back->at(3, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_FALSE(read_png(path));
}

}  // namespace
}  // namespace vk
