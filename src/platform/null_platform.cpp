/*
 * Hands out picture and sound ids from counters without decoding anything, once the file is known
 * to exist; a picture's size is simply the one the caller asked for.
 */
#include "platform/null_platform.h"

#include <filesystem>

namespace vk {

NullPlatform::NullPlatform(PlatformOptions o) : opts_(std::move(o)), start_(Clock::now()) {}

Image NullPlatform::load_image(const std::string& file, int w, int h) {
  require(file);
  Image img;
  img.id = next_id_++;
  img.w = w;
  img.h = h;
  return img;
}

Image NullPlatform::recolor(const Image& img, Rgb) {
  Image out = img;
  out.id = next_id_++;
  return out;
}

SoundId NullPlatform::load_sound(const std::string& file) {
  require(file);
  return next_sound_++;
}

double NullPlatform::now_ms() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

void NullPlatform::require(const std::string& file) {
  // Recorded before the check, so a missing file is listed too.
  requested_.push_back(file);
  auto [it, fresh] = known_.try_emplace(file, false);
  // A negative answer is kept as well, so repeated requests throw without another look.
  if (fresh) it->second = std::filesystem::is_regular_file(opts_.asset_dir + "/" + file);
  if (!it->second) throw AssetMissing(file);
}

std::unique_ptr<Platform> make_null_platform(const PlatformOptions& o) {
  return std::make_unique<NullPlatform>(o);
}

}  // namespace vk
