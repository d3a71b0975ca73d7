// The SDL2 backend.  One class serves both the real window and the offscreen canvas, so the
// pictures a screenshot shows come from the very drawing code the player sees.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/platform.h"
#include "platform/sdl_internal.h"

namespace vk {

namespace {

using sdl::SurfacePtr;
using sdl::TexturePtr;

using FontPtr = sdl::Owned<TTF_Font, TTF_CloseFont>;
using ChunkPtr = sdl::Owned<Mix_Chunk, Mix_FreeChunk>;
using MusicPtr = sdl::Owned<Mix_Music, Mix_FreeMusic>;

constexpr const char* kFontFamily = "SimHei";
constexpr int kFontSizes[] = {40, 30, 20};
constexpr int kMixerChannels = 100;
constexpr int kMaxChannels = 1000;
constexpr int kIconSize = 128;
// Distinct strings drawn between two flushes of the text cache.  A screen shows a few hundred;
// floating numbers and timers keep adding new ones, so the cache is dropped when it grows past
// this rather than kept forever.
constexpr std::size_t kTextCacheLimit = 4096;
// The frame clock sleeps until this close to the tick, then spins the rest: SDL_Delay may
// oversleep by a millisecond or so.
constexpr auto kSpinMargin = std::chrono::milliseconds(2);

std::runtime_error sdl_failure(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

std::optional<Key> key_for(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  }
  // SDL numbers the digit row 1..9, 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  }
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Kp1) + (sc - SDL_SCANCODE_KP_1));
  }
  switch (sc) {
    case SDL_SCANCODE_0:
      return Key::Num0;
    case SDL_SCANCODE_KP_0:
      return Key::Kp0;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_KP_PERIOD:
      return Key::KpPeriod;
    case SDL_SCANCODE_KP_PLUS:
      return Key::KpPlus;
    case SDL_SCANCODE_KP_MINUS:
      return Key::KpMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
      return Key::KpMultiply;
    case SDL_SCANCODE_F11:
      return Key::F11;
    default:
      return std::nullopt;
  }
}

enum class Mode { Window, Offscreen };

class SdlPlatform final : public Platform {
 public:
  SdlPlatform(PlatformOptions o, Mode mode) : opts_(std::move(o)), mode_(mode) {
    opts_.width = std::max(opts_.width, 1);
    opts_.height = std::max(opts_.height, 1);
    try {
      open();
    } catch (...) {
      release();
      throw;
    }
    start_ = tick_base_ = Clock::now();
  }
  ~SdlPlatform() override { release(); }
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // --- pictures ----------------------------------------------------------------------------
  Image load_image(const std::string& file, int w, int h) override {
    require(file);
    w = std::max(w, 1);
    h = std::max(h, 1);
    std::string key = file;
    key += '\0';
    key += std::to_string(w) + "x" + std::to_string(h);
    if (auto it = picture_ids_.find(key); it != picture_ids_.end()) return image_of(it->second);
    Image img = store(read_scaled(file, w, h), file, w, h);
    picture_ids_.emplace(std::move(key), img.id);
    return img;
  }

  Image recolor(const Image& img, Rgb colour) override {
    if (!valid(img)) return img;
    const std::uint64_t key = std::uint64_t(img.id) << 24 | std::uint64_t(colour.r) << 16 |
                              std::uint64_t(colour.g) << 8 | colour.b;
    std::int32_t id = -1;
    if (auto it = recolours_.find(key); it != recolours_.end()) {
      id = it->second;
    } else {
      // Only the scaled source is needed, so it is read again rather than kept in memory for
      // every picture; callers keep the result.
      const Picture& p = pictures_[img.id];
      const std::string file = p.file;
      const int w = p.w, h = p.h;
      SurfacePtr s = read_scaled(file, w, h);
      sdl::paint_keeping_alpha(s.get(), colour.r, colour.g, colour.b);
      id = store(std::move(s), file, w, h).id;
      recolours_.emplace(key, id);
    }
    Image out = img;
    out.id = id;
    return out;
  }

  void draw(const Image& img, double x, double y) override {
    if (!valid(img)) return;
    SDL_Texture* tex = pictures_[img.id].tex.get();
    const SDL_RendererFlip flip = img.flipped ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (img.angle == 0) {
      // Whole pixels, so upright pictures are copied exactly rather than smeared by filtering.
      const SDL_FRect dst{float(std::floor(x)), float(std::floor(y)), float(img.w), float(img.h)};
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, flip);
      return;
    }
    // (x, y) is the corner of the turned bounds; the picture turns about their centre.
    const Rect bounds = rotated_bounds(img, img.angle, 0, 0);
    const double cx = x + bounds.w / 2, cy = y + bounds.h / 2;
    const SDL_FRect dst{float(cx - img.w / 2.0), float(cy - img.h / 2.0), float(img.w),
                        float(img.h)};
    // Our angles turn anticlockwise, SDL's clockwise.
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -img.angle, nullptr, flip);
  }

  void draw_stretched(const Image& img, double x, double y, double w, double h) override {
    if (!valid(img) || !(w > 0) || !(h > 0)) return;
    const SDL_FRect dst{float(std::floor(x)), float(std::floor(y)), float(w), float(h)};
    SDL_RenderCopyExF(renderer_, pictures_[img.id].tex.get(), nullptr, &dst, 0, nullptr,
                      img.flipped ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }

  void draw_text(int size, std::string_view text, Rgb colour, double x, double y) override {
    if (text.empty()) return;
    // The key is built in a buffer kept between calls: drawing text already in the cache, as
    // nearly every call does, allocates nothing.
    std::string& key = text_key_;
    key.assign(7, '\0');
    const std::int32_t s32 = size;
    std::memcpy(key.data(), &s32, 4);
    key[4] = char(colour.r), key[5] = char(colour.g), key[6] = char(colour.b);
    key.append(text);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
      if (texts_.size() >= kTextCacheLimit) texts_.clear();
      it = texts_.emplace(key, render_text(size, text, colour)).first;
    }
    const Text& t = it->second;
    if (!t.tex) return;
    const SDL_FRect dst{float(std::floor(x)), float(std::floor(y)), float(t.w), float(t.h)};
    SDL_RenderCopyF(renderer_, t.tex.get(), nullptr, &dst);
  }

  void fill_rect(const Rect& r, Rgb colour, std::uint8_t alpha) override {
    if (alpha == 0 || !(r.w > 0) || !(r.h > 0)) return;
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, alpha);
    const SDL_FRect rect{float(r.x), float(r.y), float(r.w), float(r.h)};
    SDL_RenderFillRectF(renderer_, &rect);
  }

  Image snapshot() override {
    if (!renderer_) return {};
    SDL_RenderFlush(renderer_);
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, opts_.width, opts_.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) != 0) {
      return {};
    }
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!tex) return {};
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_NONE);
    // One picture serves every snapshot, so opening screens again and again costs no memory.
    if (snapshot_id_ < 0) {
      pictures_.push_back(Picture{std::move(tex), std::string(), opts_.width, opts_.height});
      snapshot_id_ = static_cast<std::int32_t>(pictures_.size() - 1);
    } else {
      pictures_[snapshot_id_].tex = std::move(tex);
    }
    return image_of(snapshot_id_);
  }

  // --- frames ------------------------------------------------------------------------------
  void clear() override {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  void present() override {
    if (mode_ == Mode::Offscreen) {
      SDL_RenderFlush(renderer_);
      SDL_LockSurface(canvas_surface_.get());
      std::memcpy(shown_surface_->pixels, canvas_surface_->pixels,
                  std::size_t(canvas_surface_->pitch) * canvas_surface_->h);
      SDL_UnlockSurface(canvas_surface_.get());
    } else {
      // The canvas keeps its picture between frames (screens drawn over the last frame rely on
      // it); a copy keeps the presented frame for screenshots.
      SDL_SetRenderTarget(renderer_, shown_.get());
      SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      SDL_SetRenderTarget(renderer_, canvas_.get());
    }
    presented_ = true;
  }

  bool screenshot(const std::string& png_path) override {
    if (!presented_) return false;
    if (mode_ == Mode::Offscreen) return IMG_SavePNG(shown_surface_.get(), png_path.c_str()) == 0;
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, opts_.width, opts_.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return false;
    SDL_SetRenderTarget(renderer_, shown_.get());
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_SetRenderTarget(renderer_, canvas_.get());
    return read == 0 && IMG_SavePNG(s.get(), png_path.c_str()) == 0;
  }

  bool draws_pixels() const override { return true; }

  // --- sound -------------------------------------------------------------------------------
  SoundId load_sound(const std::string& file) override {
    require(file);
    if (auto it = sound_ids_.find(file); it != sound_ids_.end()) return it->second;
    const auto id = static_cast<SoundId>(chunks_.size());
    // A file the mixer cannot decode stays silent, like everything else when there is no sound
    // device: sound is never worth stopping the game for.
    chunks_.emplace_back(audio_ ? Mix_LoadWAV(path_of(file).c_str()) : nullptr);
    sound_ids_.emplace(file, id);
    return id;
  }

  void play_sound(SoundId id) override {
    if (!audio_ || id < 0 || std::size_t(id) >= chunks_.size() || !chunks_[id]) return;
    Mix_PlayChannel(-1, chunks_[id].get(), 0);  // no free channel: the sound is skipped
  }

  void set_channels(int n) override {
    if (audio_) Mix_AllocateChannels(std::clamp(n, 0, kMaxChannels));
  }

  void play_music(const std::string& file) override {
    require(file);
    if (!audio_) return;
    auto it = tunes_.find(file);
    if (it == tunes_.end()) {
      it = tunes_.emplace(file, MusicPtr(Mix_LoadMUS(path_of(file).c_str()))).first;
    }
    // An undecodable tune replaces the old one with silence rather than leaving it playing.
    if (!it->second || Mix_PlayMusic(it->second.get(), -1) != 0) Mix_HaltMusic();
  }

  void set_music_volume(double v) override {
    if (!audio_) return;
    v = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    Mix_VolumeMusic(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
  }

  // --- keyboard and clock ------------------------------------------------------------------
  void poll(FrameInput& out) override {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          out.close_requested = true;
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          if (e.key.repeat) break;
          const auto key = key_for(e.key.keysym.scancode);
          if (!key) break;
          const bool down = e.type == SDL_KEYDOWN;
          if (down && *key == Key::F11) toggle_fullscreen();
          out.events.push_back(KeyEvent{*key, down});
          break;
        }
        default:
          break;
      }
    }
  }

  void wait_tick() override {
    if (mode_ == Mode::Offscreen) return;
    using namespace std::chrono;
    ++ticks_;
    // Ticks are counted from a base so that 1/60 s never accumulates rounding.
    const auto due =
        tick_base_ + duration_cast<Clock::duration>(nanoseconds(ticks_ * 1'000'000'000 / 60));
    const auto now = Clock::now();
    if (now > due + nanoseconds(1'000'000'000 / 60)) {
      // More than a frame late (a slow load, a dragged window): start counting afresh instead of
      // racing through frames to catch up.
      tick_base_ = now;
      ticks_ = 0;
      return;
    }
    for (auto left = due - Clock::now(); left > Clock::duration::zero();
         left = due - Clock::now()) {
      if (left > kSpinMargin) {
        SDL_Delay(static_cast<Uint32>(duration_cast<milliseconds>(left - kSpinMargin).count()));
      }
    }
  }

  double now_ms() const override {
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  }

 private:
  using Clock = std::chrono::steady_clock;

  struct Picture {
    TexturePtr tex;
    std::string file;  // read again for recoloured copies
    int w = 0, h = 0;
  };
  struct Text {
    TexturePtr tex;  // null for text that draws nothing
    int w = 0, h = 0;
  };

  void open() {
    if (TTF_Init() != 0) throw sdl_failure("cannot start the font renderer");
    ttf_ = true;
    face_ = sdl::find_cjk_face(kFontFamily);
    for (const int size : kFontSizes) {
      if (!font(size)) {
        throw FontMissing("cannot open the font " + face_.file + " (" + SDL_GetError() +
                          "): install the Debian package fonts-wqy-microhei");
      }
    }
    if (mode_ == Mode::Window) {
      open_window();
      open_audio();
    } else {
      open_offscreen();
    }
    clear();
  }

  void init_subsystem(Uint32 flags, const char* what) {
    if (SDL_InitSubSystem(flags) != 0) throw sdl_failure(what);
    subsystems_ |= flags;
  }

  void open_window() {
    init_subsystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS, "cannot open the display");
    // Without a display SDL falls back to drawing nowhere; a player would see nothing and wait.
    // Only a driver asked for by name (tests use "dummy") may be one of those.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && !(asked && *asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
      throw std::runtime_error(
          "no display to open the window on (is DISPLAY set?); start the game from a desktop "
          "session, or run it with --headless");
    }
    window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               opts_.width, opts_.height, SDL_WINDOW_RESIZABLE);
    if (!window_) throw sdl_failure("cannot open the window");
    // No vsync: the game's own clock paces frames.
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) throw sdl_failure("cannot draw into the window");
    // Resizing and fullscreen scale the whole picture and letterbox it.
    SDL_RenderSetLogicalSize(renderer_, opts_.width, opts_.height);
    canvas_ = make_target();
    shown_ = make_target();
    SDL_SetRenderTarget(renderer_, canvas_.get());
    // Letter keys are game keys: no input-method window.
    SDL_StopTextInput();
    set_icon();
  }

  TexturePtr make_target() {
    TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   opts_.width, opts_.height));
    if (!t) throw sdl_failure("cannot make the drawing canvas");
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
  }

  void set_icon() {
    const std::string& file = opts_.icon_file;
    if (file.empty()) return;
    require(file);
    SurfacePtr icon = read_scaled(file, kIconSize, kIconSize);
    SDL_SetWindowIcon(window_, icon.get());
  }

  void open_audio() {
    // No sound device is no reason to stop: the game plays on silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystems_ |= SDL_INIT_AUDIO;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
    audio_ = true;
    Mix_AllocateChannels(kMixerChannels);
  }

  void open_offscreen() {
    // The timer subsystem starts no device and, unlike the event subsystem, does not take over
    // Ctrl-C; it only marks SDL as in use by this backend.
    init_subsystem(SDL_INIT_TIMER, "cannot start SDL");
    canvas_surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, opts_.width, opts_.height, 32, SDL_PIXELFORMAT_ARGB8888));
    shown_surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, opts_.width, opts_.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas_surface_ || !shown_surface_) throw sdl_failure("cannot make the drawing canvas");
    renderer_ = SDL_CreateSoftwareRenderer(canvas_surface_.get());
    if (!renderer_) throw sdl_failure("cannot draw offscreen");
  }

  // Safe on a half-opened backend; the last backend to close shuts SDL down completely, so tests
  // can open and close backends in any order.
  void release() {
    texts_.clear();
    pictures_.clear();
    canvas_.reset();
    shown_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    canvas_surface_.reset();
    shown_surface_.reset();
    fonts_.clear();
    if (ttf_) TTF_Quit();
    ttf_ = false;
    if (audio_) {
      Mix_HaltMusic();
      Mix_HaltChannel(-1);
    }
    chunks_.clear();
    tunes_.clear();
    if (audio_) Mix_CloseAudio();
    audio_ = false;
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
    subsystems_ = 0;
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
      Mix_Quit();
      IMG_Quit();
      SDL_Quit();
    }
  }

  void toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  std::string path_of(const std::string& file) const {
    return opts_.asset_dir.empty() ? file : opts_.asset_dir + "/" + file;
  }

  // Every file the game asks for is recorded, and a missing one stops it with its own name
  // (checked here, before SDL could report it in words of its own).
  void require(const std::string& file) {
    requested_.push_back(file);
    auto [it, fresh] = exists_.try_emplace(file, false);
    if (fresh) {
      std::error_code ec;
      it->second = std::filesystem::is_regular_file(path_of(file), ec);
    }
    if (!it->second) throw AssetMissing(file);
  }

  SurfacePtr read_scaled(const std::string& file, int w, int h) {
    SurfacePtr raw = sdl::load_argb(path_of(file));
    if (!raw) throw AssetUnreadable(file, SDL_GetError());
    SurfacePtr scaled = sdl::scale_smooth(raw.get(), w, h);
    if (!scaled) throw AssetUnreadable(file, SDL_GetError());
    return scaled;
  }

  Image store(SurfacePtr s, const std::string& file, int w, int h) {
    TexturePtr tex(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!tex) throw AssetUnreadable(file, SDL_GetError());
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    // Smooth turning; upright copies land on whole pixels and stay exact.
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    pictures_.push_back(Picture{std::move(tex), file, w, h});
    return image_of(static_cast<std::int32_t>(pictures_.size() - 1));
  }

  Image image_of(std::int32_t id) const {
    Image img;
    img.id = id;
    img.w = pictures_[id].w;
    img.h = pictures_[id].h;
    return img;
  }

  bool valid(const Image& img) const {
    return img.id >= 0 && std::size_t(img.id) < pictures_.size() && img.w > 0 && img.h > 0;
  }

  TTF_Font* font(int size) {
    size = std::clamp(size, 4, 400);
    auto it = fonts_.find(size);
    if (it == fonts_.end()) {
      FontPtr f(TTF_OpenFontIndex(face_.file.c_str(), size, face_.index));
      if (!f) return nullptr;
      it = fonts_.emplace(size, std::move(f)).first;
    }
    return it->second.get();
  }

  Text render_text(int size, std::string_view text, Rgb colour) {
    Text t;
    TTF_Font* f = font(size);
    if (!f) return t;
    const std::string utf8 = sdl::valid_utf8(text);
    SurfacePtr s(
        TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255}));
    if (!s) return t;
    t.tex.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (!t.tex) return t;
    SDL_SetTextureBlendMode(t.tex.get(), SDL_BLENDMODE_BLEND);
    t.w = s->w;
    t.h = s->h;
    return t;
  }

  PlatformOptions opts_;
  Mode mode_;
  Uint32 subsystems_ = 0;  // SDL subsystems this backend started
  bool ttf_ = false;
  bool audio_ = false;  // a sound device is open
  bool fullscreen_ = false;
  bool presented_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TexturePtr canvas_;          // window: everything is drawn here
  TexturePtr shown_;           // window: the canvas as last presented
  SurfacePtr canvas_surface_;  // offscreen: everything is drawn here
  SurfacePtr shown_surface_;   // offscreen: the canvas as last presented
  sdl::FontFace face_;
  std::map<int, FontPtr> fonts_;
  std::vector<Picture> pictures_;                              // index = Image::id
  std::int32_t snapshot_id_ = -1;                              // the picture `snapshot` fills
  std::unordered_map<std::string, std::int32_t> picture_ids_;  // file, size -> id
  std::unordered_map<std::uint64_t, std::int32_t> recolours_;  // id, colour -> id
  std::unordered_map<std::string, Text> texts_;                // size, colour, text -> texture
  std::string text_key_;                                       // draw_text's key buffer
  std::unordered_map<std::string, bool> exists_;
  std::unordered_map<std::string, SoundId> sound_ids_;
  std::vector<ChunkPtr> chunks_;  // index = SoundId; null when silent
  std::unordered_map<std::string, MusicPtr> tunes_;
  Clock::time_point start_, tick_base_;
  std::int64_t ticks_ = 0;
};

}  // namespace

std::unique_ptr<Platform> make_sdl_platform(const PlatformOptions& o) {
  return std::make_unique<SdlPlatform>(o, Mode::Window);
}

std::unique_ptr<Platform> make_offscreen_platform(const PlatformOptions& o) {
  return std::make_unique<SdlPlatform>(o, Mode::Offscreen);
}

}  // namespace vk
