// The null backend: no window, no pixels, no sound.  It still insists that every file the game
// asks for exists, so headless runs catch a missing asset exactly as a real run would.  Tests
// derive from it to watch what is drawn or to steer the keyboard.
#pragma once

#include <chrono>
#include <string>
#include <unordered_map>

#include "platform/platform.h"

namespace vk {

class NullPlatform : public Platform {
 public:
  explicit NullPlatform(PlatformOptions o);

  Image load_image(const std::string& file, int w, int h) override;
  Image recolor(const Image& img, Rgb) override;
  void draw(const Image&, double, double) override {}
  void draw_stretched(const Image&, double, double, double, double) override {}
  void draw_text(int, std::string_view, Rgb, double, double) override {}
  void fill_rect(const Rect&, Rgb, std::uint8_t) override {}
  void clear() override {}
  void present() override {}
  bool screenshot(const std::string&) override { return false; }
  bool draws_pixels() const override { return false; }

  SoundId load_sound(const std::string& file) override;
  void play_sound(SoundId) override {}
  void set_channels(int) override {}
  void play_music(const std::string& file) override { require(file); }
  void set_music_volume(double) override {}

  void poll(FrameInput&) override {}
  void wait_tick() override {}
  double now_ms() const override;

 private:
  using Clock = std::chrono::steady_clock;

  // Existence is checked once per file name; the game asks for some files many times.
  void require(const std::string& file);

  PlatformOptions opts_;
  Clock::time_point start_;
  std::int32_t next_id_ = 0;
  SoundId next_sound_ = 0;
  std::unordered_map<std::string, bool> known_;
};

}  // namespace vk
