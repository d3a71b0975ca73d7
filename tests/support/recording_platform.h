// A null backend that remembers what was drawn and played, for tests of drawing rules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/null_platform.h"
#include "support/test_game.h"

namespace vk::test {

// w and h are the size drawn at: the picture's own for draw, the requested one for draw_stretched.
struct DrawCall {
  std::int32_t id;
  double x, y, w, h;
  bool flipped;
  double angle;
};

struct TextCall {
  int size;
  // A copy, because the view passed to draw_text need not outlive the call.
  std::string text;
  Rgb colour;
  double x, y;
};

// Drawing and sound calls are logged here and not passed on to NullPlatform; load_image and
// recolor do go through it, so that the id it gives can be tied to a file name. The logs pile up
// across frames until forget is called.
class RecordingPlatform final : public NullPlatform {
 public:
  using NullPlatform::NullPlatform;
  Image load_image(const std::string& f, int w, int h) override {
    Image img = NullPlatform::load_image(f, w, h);
    // Ids index the table, so it grows to reach a new one: id 5 in a table of three makes six
    // entries, the gaps left empty.
    if (files.size() <= static_cast<std::size_t>(img.id)) files.resize(img.id + 1);
    files[img.id] = f;
    return img;
  }
  Image recolor(const Image& img, Rgb c) override {
    Image out = NullPlatform::recolor(img, c);
    if (files.size() <= static_cast<std::size_t>(out.id)) files.resize(out.id + 1);
    // The suffix keeps tinted copies apart from their source, so draws_of with the plain file name
    // leaves them out.
    files[out.id] = img.id >= 0 && static_cast<std::size_t>(img.id) < files.size()
                        ? files[img.id] + "#recolor"
                        : "#recolor";
    return out;
  }
  void draw(const Image& img, double x, double y) override {
    draws.push_back({img.id, x, y, double(img.w), double(img.h), img.flipped, img.angle});
  }
  void draw_stretched(const Image& img, double x, double y, double w, double h) override {
    draws.push_back({img.id, x, y, w, h, img.flipped, img.angle});
  }
  void draw_text(int size, std::string_view t, Rgb c, double x, double y) override {
    texts.push_back({size, std::string(t), c, x, y});
  }
  void draw_text_outline(int size, std::string_view t, Rgb c, double x, double y) override {
    outlines.push_back({size, std::string(t), c, x, y});
  }
  void fill_rect(const Rect& r, Rgb, std::uint8_t alpha) override {
    // A fully transparent rectangle would show nothing, so it is not logged.
    if (alpha > 0) fills.push_back(r);
  }
  void present() override { ++presents; }
  void play_sound(SoundId id) override { sounds.push_back(id); }
  void set_channels(int n) override { channels = n; }
  void play_music(const std::string& f) override { music = f; }
  void set_music_volume(double v) override { music_volume = v; }
  double now_ms() const override { return 0; }

  // The file a picture id was loaded from ("" when unknown).
  std::string file_of(std::int32_t id) const {
    return id >= 0 && static_cast<std::size_t>(id) < files.size() ? files[id] : "";
  }
  // Draw calls of pictures loaded from `file`.
  std::vector<DrawCall> draws_of(const std::string& file) const {
    std::vector<DrawCall> out;
    for (const auto& d : draws) {
      if (file_of(d.id) == file) out.push_back(d);
    }
    return out;
  }
  // Clears the four drawing logs but keeps files, since pictures loaded earlier can still be drawn
  // and need their names; sounds and the present count also carry on.
  void forget() {
    draws.clear();
    texts.clear();
    outlines.clear();
    fills.clear();
  }

  std::vector<DrawCall> draws;
  std::vector<TextCall> texts;
  std::vector<TextCall> outlines;  // rims drawn round texts
  std::vector<Rect> fills;         // filled rectangles (plates behind texts)
  std::vector<SoundId> sounds;
  std::vector<std::string> files;
  int presents = 0;
  int channels = 100;
  std::string music;
  double music_volume = 1;
};

// A fresh game drawing onto a recording backend, for tests of what screens show and play.
struct RecordingGame {
  // Declared before game, so it is destroyed after it and g.plat stays valid for the game's whole
  // life.
  std::unique_ptr<RecordingPlatform> rec;
  std::unique_ptr<Game> game = std::make_unique<Game>();
  Game& g = *game;
  RecordingGame() {
    PlatformOptions o;
    o.asset_dir = asset_dir();
    rec = std::make_unique<RecordingPlatform>(o);
    g.plat = rec.get();
  }
};

}  // namespace vk::test
