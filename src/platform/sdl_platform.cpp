// The SDL2 backend.  One class serves both the real window and the offscreen canvas, so the
// pictures a screenshot shows come from the very drawing code the player sees.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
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
using ControllerPtr = sdl::Owned<SDL_GameController, SDL_GameControllerClose>;

constexpr const char* kFontFamily = "SimHei";
constexpr int kFontSizes[] = {40, 30, 20};
constexpr int kMixerChannels = 100;
constexpr int kMaxChannels = 1000;
constexpr int kIconSize = 128;
// Rendered strings are kept until they hold this many bytes of pixels, then dropped together.
// A screen shows a few hundred; floating numbers and timers keep adding new ones.
constexpr std::int64_t kTextCacheBytes = 24 << 20;
// Lazy pictures are read when first drawn; the next few lazy ones (pictures of one sequence are
// registered together) are decoded ahead on the workers.
constexpr int kLazyReadAhead = 3;
// Translucent pictures of at least this many pixels are also kept as run-length pixels.
constexpr std::int64_t kRunsFrom = 200000;
// A stick counts as pushed past half way and as released back inside a third; triggers alike.
constexpr int kAxisPress = 16384;
constexpr int kAxisRelease = 10923;
constexpr int kPadSlots = 4;

std::runtime_error sdl_failure(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

std::optional<PadButton> pad_button_for(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

// The name of the GL driver behind a GL renderer ("llvmpipe (LLVM 15...)"), "" for other
// renderers.  SDL leaves the renderer's context current.
std::string gl_renderer_name(const char* driver) {
  if (!driver || std::strncmp(driver, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return "";
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// A window with the renderer the choice asks for.  The window starts hidden; the caller shows it.
struct RendererPick {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool software = false;
  std::string description;
};

RendererPick pick_renderer(const std::string& title, int w, int h, RendererChoice choice) {
  RendererPick pick;
  const auto open_window = [&] {
    pick.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (!pick.window) throw sdl_failure("cannot open the window");
  };
  std::string why;
  if (choice != RendererChoice::Software) {
    open_window();
    // No vsync: the game's own clock paces frames.
    pick.renderer =
        SDL_CreateRenderer(pick.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (pick.renderer) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(pick.renderer, &info);
      const std::string gl = gl_renderer_name(info.name);
      if (choice == RendererChoice::Auto && is_software_gl(gl)) {
        why = "the accelerated renderer is " + gl + ", a software GL";
        SDL_DestroyRenderer(pick.renderer);
        pick.renderer = nullptr;
      } else if (info.flags & SDL_RENDERER_SOFTWARE) {
        // SDL_RENDER_DRIVER named the software renderer.
        pick.software = true;
        pick.description = "software (asked for by SDL_RENDER_DRIVER)";
      } else {
        pick.description = std::string("gpu: ") + info.name + (gl.empty() ? "" : " on " + gl);
      }
    } else {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    if (!pick.renderer) {
      // A window that held a GL context is not reused for the software renderer's surface.
      SDL_DestroyWindow(pick.window);
      pick.window = nullptr;
    }
  }
  if (!pick.renderer) {
    // SDL's own blitter writes straight into the window's shared memory; letting it go through
    // a software GL again would undo the point.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    open_window();
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) {
        index = i;
      }
    }
    pick.renderer =
        SDL_CreateRenderer(pick.window, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!pick.renderer) {
      const std::runtime_error e = sdl_failure("cannot draw into the window");
      SDL_DestroyWindow(pick.window);
      pick.window = nullptr;
      throw e;
    }
    pick.software = true;
    pick.description = "software" + (why.empty() ? std::string() : " (" + why + ")");
  }
  return pick;
}

// Without a display SDL falls back to drawing nowhere; a player would see nothing and wait.
// Only a driver asked for by name (tests use "dummy") may be one of those.
bool drawing_nowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return driver && !(asked && *asked) &&
         (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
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
    const std::int32_t id = picture_for(file, std::max(w, 1), std::max(h, 1), false);
    Picture& p = pictures_[id];
    p.lazy = false;
    // Loaded outside a stage: it belongs to the whole run.
    if (!in_stage_) p.pinned = true;
    make_resident(id);
    return image_of(id);
  }

  Image load_image_lazy(const std::string& file, int w, int h) override {
    require(file);
    return image_of(picture_for(file, std::max(w, 1), std::max(h, 1), true));
  }

  void prefetch(const std::string& file, int w, int h) override {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const std::string key = cache_key(file, w, h);
    if (const auto it = picture_ids_.find(key); it != picture_ids_.end()) {
      Picture& p = pictures_[it->second];
      if (!p.resident && !p.pending) p.pending = queue().submit(path_of(file), w, h);
      return;
    }
    if (!prefetched_.contains(key)) {
      prefetched_.emplace(key, queue().submit(path_of(file), w, h));
      prefetch_order_.push_back({key, file, w, h});
    }
  }

  void settle_prefetched(double budget_ms) override {
    const auto start = Clock::now();
    const auto spent = [&] {
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    while (!prefetch_order_.empty() && spent() < budget_ms) {
      const Ahead next = prefetch_order_.front();
      const auto it = prefetched_.find(next.key);
      if (it == prefetched_.end()) {  // loaded meanwhile
        prefetch_order_.pop_front();
        continue;
      }
      if (!queue().done(it->second)) return;  // in order: wait for the oldest
      prefetch_order_.pop_front();
      // Becomes a picture without an owner yet: the load that asks for it decides whether it is
      // kept for the run.
      const std::int32_t id = picture_for(next.file, next.w, next.h, false);
      try {
        make_resident(id);
      } catch (const AssetUnreadable&) {
        // Reported by the load that asks for it.
      }
    }
  }

  Image recolor(const Image& img, Rgb colour) override {
    if (!valid(img)) return img;
    const std::uint64_t key = std::uint64_t(img.id) << 24 | std::uint64_t(colour.r) << 16 |
                              std::uint64_t(colour.g) << 8 | colour.b;
    std::int32_t id = -1;
    if (auto it = recolours_.find(key); it != recolours_.end()) {
      id = it->second;
    } else {
      // Made from the file again rather than from kept pixels: nothing is held twice.
      const Picture& src = pictures_[img.id];
      Picture p;
      p.file = src.file;
      p.w = src.w;
      p.h = src.h;
      p.recolour = sdl::Recolour{true, colour.r, colour.g, colour.b};
      id = add_picture(std::move(p));
      recolours_.emplace(key, id);
    }
    if (!in_stage_) pictures_[id].pinned = true;
    make_resident(id);
    Image out = img;
    out.id = id;
    return out;
  }

  void begin_stage_art() override { in_stage_ = true; }

  void end_stage_art() override {
    in_stage_ = false;
    for (auto& p : pictures_) {
      // Mirrored copies are remade cheaply from their picture; they would otherwise pile up
      // stage after stage.
      if (p.mirror) {
        resident_bytes_ -= p.mirror_bytes;
        p.mirror.reset();
        p.mirror_bytes = 0;
      }
      if (!p.pinned && p.resident) drop(p);
    }
  }

  ArtStats art_stats() const override {
    ArtStats s;
    s.pictures = static_cast<std::int64_t>(pictures_.size());
    for (const auto& p : pictures_) s.resident += p.resident;
    s.resident_bytes = resident_bytes_;
    return s;
  }

  void draw(const Image& img, double x, double y) override {
    if (!valid(img)) return;
    if (img.angle == 0) {
      // Whole pixels, so upright pictures are copied exactly rather than smeared by filtering.
      blit(img, SDL_FRect{float(std::floor(x)), float(std::floor(y)), float(img.w), float(img.h)},
           0);
      return;
    }
    // (x, y) is the corner of the turned bounds; the picture turns about their centre.
    const Rect bounds = rotated_bounds(img, img.angle, 0, 0);
    const double cx = x + bounds.w / 2, cy = y + bounds.h / 2;
    blit(img,
         SDL_FRect{float(cx - img.w / 2.0), float(cy - img.h / 2.0), float(img.w), float(img.h)},
         img.angle);
  }

  void draw_stretched(const Image& img, double x, double y, double w, double h) override {
    if (!valid(img) || !(w > 0) || !(h > 0)) return;
    blit(img, SDL_FRect{float(std::floor(x)), float(std::floor(y)), float(w), float(h)}, 0);
  }

  void draw_text(int size, std::string_view text, Rgb colour, double x, double y) override {
    put_text(size, 0, text, colour, x, y);
  }

  void draw_text_outline(int size, std::string_view text, Rgb colour, double x, double y) override {
    // A rim of a tenth of the size, at least 2 pixels: the outlined glyphs come out that much
    // bigger on every side.
    const int rim = std::max(2, size / 10);
    put_text(size, rim, text, colour, x - rim, y - rim);
  }

  void fill_rect(const Rect& r, Rgb colour, std::uint8_t alpha) override {
    fill(SDL_FRect{float(r.x), float(r.y), float(r.w), float(r.h)},
         SDL_Color{colour.r, colour.g, colour.b, alpha});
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
    TexturePtr tex = texture_of(s.get(), true);
    if (!tex) return {};
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_NONE);
    // One picture serves every snapshot, so opening screens again and again costs no memory.
    if (snapshot_id_ < 0) {
      Picture p;
      p.w = opts_.width;
      p.h = opts_.height;
      // Made from no file: held for the whole run, never given back with a stage's pictures.
      p.pinned = true;
      p.resident = true;
      p.opaque = true;
      p.part = SDL_Rect{0, 0, opts_.width, opts_.height};
      p.bytes = std::int64_t(opts_.width) * opts_.height * 4;
      resident_bytes_ += p.bytes;
      snapshot_id_ = add_picture(std::move(p));
    }
    Picture& p = pictures_[snapshot_id_];
    p.tex = std::move(tex);
    if (p.mirror) {
      resident_bytes_ -= p.mirror_bytes;
      p.mirror.reset();
      p.mirror_bytes = 0;
    }
    return image_of(snapshot_id_);
  }

  // --- frames ------------------------------------------------------------------------------
  void clear() override {
    dirty_ = true;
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
    } else if (direct_) {
      // Drawn straight into the window's own pixels, which keep the picture between frames.
      SDL_RenderPresent(renderer_);
    } else {
      // The canvas keeps its picture between frames (screens drawn over the last frame rely on
      // it), so it is also what a screenshot of this frame reads.
      SDL_SetRenderTarget(renderer_, nullptr);
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      if (ow != opts_.width || oh != opts_.height) {
        // Resized or full screen: the bars beside the picture.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
      }
      SDL_RenderCopy(renderer_, canvas_.get(), nullptr, nullptr);
      SDL_RenderPresent(renderer_);
      SDL_SetRenderTarget(renderer_, canvas_.get());
    }
    presented_ = true;
    dirty_ = false;
  }

  bool screenshot(const std::string& png_path) override {
    if (!presented_) return false;
    if (mode_ == Mode::Offscreen) return IMG_SavePNG(shown_surface_.get(), png_path.c_str()) == 0;
    // The window reads its canvas, which holds the presented frame until something is drawn.
    if (dirty_) return false;
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, opts_.width, opts_.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return false;
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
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

  // --- keyboard, pads and clock --------------------------------------------------------------
  void poll(FrameInput& out) override {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          out.close_requested = true;
          break;
        case SDL_WINDOWEVENT:
          // Resized or made full screen: the frame may have to be drawn elsewhere now.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) choose_target();
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          if (e.key.repeat) break;
          DeviceEvent d;
          d.kind = DeviceEvent::Kind::Keyboard;
          d.key = static_cast<PhysicalKey>(e.key.keysym.scancode);
          d.down = e.type == SDL_KEYDOWN;
          out.devices.push_back(d);
          break;
        }
        case SDL_CONTROLLERDEVICEADDED:
          attach_pad(e.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          detach_pad(e.cdevice.which, out);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
          if (const auto b = pad_button_for(e.cbutton.button)) {
            set_pad_button(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN, out);
          }
          break;
        case SDL_CONTROLLERAXISMOTION:
          pad_axis(e.caxis.which, e.caxis.axis, e.caxis.value, out);
          break;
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
    sleep_until(due);
  }

  double now_ms() const override {
    return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
  }

  void toggle_fullscreen() override {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  std::string renderer_description() const override { return description_; }

 private:
  using Clock = std::chrono::steady_clock;

  struct Picture {
    std::string file;  // the recipe: this file, scaled to w x h, maybe recoloured
    int w = 0, h = 0;
    sdl::Recolour recolour;
    bool lazy = false;    // read when first drawn
    bool pinned = false;  // loaded outside a stage: kept for the whole run
    bool resident = false;
    sdl::DecodeQueue::Ticket pending;  // being decoded ahead
    TexturePtr tex;                    // null for a solid picture that was never turned
    TexturePtr mirror;                 // software renderer: a mirrored copy for flipped draws
    SurfacePtr runs;                   // software, large and translucent: run-length pixels
    SDL_Rect part{};                   // where the texture sits inside the whole picture
    bool solid = false;
    SDL_Color colour{};
    bool opaque = false;
    std::int64_t bytes = 0, mirror_bytes = 0;
  };
  struct Text {
    TexturePtr tex;  // null for text that draws nothing
    int w = 0, h = 0;
  };

  static void sleep_until(Clock::time_point due) {
#if defined(__linux__)
    // steady_clock is CLOCK_MONOTONIC: one absolute sleep, immune to early wake-ups adding up.
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(due.time_since_epoch()).count();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(due);
#endif
  }

  void open() {
    if (TTF_Init() != 0) throw sdl_failure("cannot start the font renderer");
    ttf_ = true;
    // Decoding on worker threads must not be the first use of the PNG reader.
    IMG_Init(IMG_INIT_PNG);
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
      open_pads();
    } else {
      open_offscreen();
    }
    clear();
    if (mode_ == Mode::Window) {
      // The first present of a new window sets up its pixels on the display and costs as much as
      // a few frames: done now, black, it belongs to opening the window rather than stalling the
      // first frame of the loading emblem.  The game itself has shown nothing yet, so a
      // screenshot still waits for its first frame.
      present();
      presented_ = false;
    }
  }

  void init_subsystem(Uint32 flags, const char* what) {
    if (SDL_InitSubSystem(flags) != 0) throw sdl_failure(what);
    subsystems_ |= flags;
  }

  void open_window() {
    init_subsystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS, "cannot open the display");
    if (drawing_nowhere()) {
      throw std::runtime_error(
          "no display to open the window on (is DISPLAY set?); start the game from a desktop "
          "session, or run it with --headless");
    }
    RendererPick pick = pick_renderer(opts_.title, opts_.width, opts_.height, opts_.renderer);
    window_ = pick.window;
    renderer_ = pick.renderer;
    software_ = pick.software;
    description_ = pick.description;
    if (software_ && SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888) {
      opaque_format_ = SDL_PIXELFORMAT_RGB888;
    }
    // Resizing and fullscreen scale the whole picture and letterbox it.
    SDL_RenderSetLogicalSize(renderer_, opts_.width, opts_.height);
    canvas_ = make_target();
    SDL_SetRenderTarget(renderer_, canvas_.get());
    choose_target();
    // Letter keys are game keys: no input-method window.
    SDL_StopTextInput();
    set_icon();
    SDL_ShowWindow(window_);
  }

  TexturePtr make_target() {
    TexturePtr t(SDL_CreateTexture(renderer_, opaque_format_, SDL_TEXTUREACCESS_TARGET, opts_.width,
                                   opts_.height));
    if (!t) throw sdl_failure("cannot make the drawing canvas");
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
  }

  void set_icon() {
    const std::string& file = opts_.icon_file;
    if (file.empty()) return;
    require(file);
    SurfacePtr raw = sdl::load_argb(path_of(file));
    SurfacePtr icon = raw ? sdl::scale_smooth(raw.get(), kIconSize, kIconSize) : nullptr;
    if (!icon) throw AssetUnreadable(file, SDL_GetError());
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

  void open_pads() {
    // Pads are a bonus: without the subsystem the keyboard still plays.  Pads already plugged in
    // arrive as "added" events like those plugged in later.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    subsystems_ |= SDL_INIT_GAMECONTROLLER;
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
    software_ = true;
    description_ = "offscreen";
  }

  // Safe on a half-opened backend; the last backend to close shuts SDL down completely, so tests
  // can open and close backends in any order.
  void release() {
    decoder_.reset();  // workers hold surfaces: they go before SDL
    prefetched_.clear();
    texts_.clear();
    pictures_.clear();
    pads_.clear();
    canvas_.reset();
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

  // --- pads ----------------------------------------------------------------------------------
  struct Pad {
    ControllerPtr controller;
    SDL_JoystickID id = -1;
    std::array<bool, kPadButtonCount> held{};
  };

  void attach_pad(int device_index) {
    ControllerPtr c(SDL_GameControllerOpen(device_index));
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get()));
    if (pad_slot(id) >= 0) return;
    // The first free place: the first pad plugged in drives player 1, the next player 2, and a
    // pad plugged in again takes the place it left.
    for (int slot = 0; slot < kPadSlots; ++slot) {
      if (static_cast<std::size_t>(slot) >= pads_.size()) pads_.resize(slot + 1);
      if (!pads_[slot].controller) {
        pads_[slot].controller = std::move(c);
        pads_[slot].id = id;
        pads_[slot].held.fill(false);
        return;
      }
    }
  }

  void detach_pad(SDL_JoystickID id, FrameInput& out) {
    const int slot = pad_slot(id);
    if (slot < 0) return;
    // Whatever it held is let go, so no hero walks on by itself.
    for (int b = 0; b < kPadButtonCount; ++b) {
      if (pads_[slot].held[b]) set_pad_button(id, static_cast<PadButton>(b), false, out);
    }
    pads_[slot].controller.reset();
    pads_[slot].id = -1;
  }

  int pad_slot(SDL_JoystickID id) const {
    for (std::size_t i = 0; i < pads_.size(); ++i) {
      if (pads_[i].controller && pads_[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }

  void set_pad_button(SDL_JoystickID id, PadButton b, bool down, FrameInput& out) {
    const int slot = pad_slot(id);
    if (slot < 0) return;
    bool& held = pads_[slot].held[static_cast<int>(b)];
    if (held == down) return;
    held = down;
    DeviceEvent d;
    d.kind = DeviceEvent::Kind::Pad;
    d.pad = slot;
    d.button = b;
    d.down = down;
    out.devices.push_back(d);
  }

  void pad_axis(SDL_JoystickID id, Uint8 axis, int value, FrameInput& out) {
    const int slot = pad_slot(id);
    if (slot < 0) return;
    const auto& held = pads_[slot].held;
    // Past the press line the button goes down; back inside the release line it comes up.
    const auto level = [&](PadButton b, int v) {
      const bool was = held[static_cast<int>(b)];
      if (!was && v >= kAxisPress) set_pad_button(id, b, true, out);
      if (was && v < kAxisRelease) set_pad_button(id, b, false, out);
    };
    switch (axis) {
      case SDL_CONTROLLER_AXIS_LEFTX:
        level(PadButton::StickLeft, -value);
        level(PadButton::StickRight, value);
        break;
      case SDL_CONTROLLER_AXIS_LEFTY:
        level(PadButton::StickUp, -value);
        level(PadButton::StickDown, value);
        break;
      case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        level(PadButton::LeftTrigger, value);
        break;
      case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        level(PadButton::RightTrigger, value);
        break;
      default:
        break;
    }
  }

  // --- pictures ------------------------------------------------------------------------------
  std::string path_of(const std::string& file) const {
    return opts_.asset_dir.empty() ? file : opts_.asset_dir + "/" + file;
  }

  static std::string cache_key(const std::string& file, int w, int h) {
    std::string key = file;
    key += '\0';
    key += std::to_string(w) + "x" + std::to_string(h);
    return key;
  }

  sdl::DecodeQueue& queue() {
    if (!decoder_) {
      const unsigned cores = std::thread::hardware_concurrency();
      decoder_ = std::make_unique<sdl::DecodeQueue>(static_cast<int>(std::clamp(cores, 1u, 4u)));
    }
    return *decoder_;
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

  // The handle of `file` at w x h, made (without pixels) on first request.
  std::int32_t picture_for(const std::string& file, int w, int h, bool lazy) {
    std::string key = cache_key(file, w, h);
    if (auto it = picture_ids_.find(key); it != picture_ids_.end()) return it->second;
    Picture p;
    p.file = file;
    p.w = w;
    p.h = h;
    p.lazy = lazy;
    if (auto pre = prefetched_.find(key); pre != prefetched_.end()) {
      p.pending = std::move(pre->second);
      prefetched_.erase(pre);
    }
    const std::int32_t id = add_picture(std::move(p));
    picture_ids_.emplace(std::move(key), id);
    if (lazy) lazy_order_.push_back(id);
    return id;
  }

  std::int32_t add_picture(Picture p) {
    pictures_.push_back(std::move(p));
    return static_cast<std::int32_t>(pictures_.size() - 1);
  }

  // Reads the picture's pixels and hands them to the renderer, unless they are there already.
  void make_resident(std::int32_t id) {
    Picture& p = pictures_[id];
    if (p.resident) return;
    sdl::DecodedPicture d = p.pending ? queue().take(p.pending)
                                      : sdl::decode_picture(path_of(p.file), p.w, p.h, p.recolour);
    p.pending.reset();
    if (!d.error.empty()) throw AssetUnreadable(p.file, d.error);
    p.part = d.part;
    p.solid = d.solid;
    p.colour = d.colour;
    p.opaque = d.opaque;
    if (!d.solid) {
      p.bytes = std::int64_t(p.part.w) * p.part.h * 4;
      if (mode_ == Mode::Window && software_ && !p.opaque && p.bytes / 4 >= kRunsFrom) {
        // A large translucent picture drawn straight into the window skips its clear pixels and
        // copies its solid ones in runs, blending only the rest: it is kept as runs, and turned
        // into a texture only if some draw needs one (scaled, turned, mirrored).
        p.runs = std::move(d.pixels);
        SDL_SetSurfaceBlendMode(p.runs.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(p.runs.get(), 1);
      } else {
        p.tex = texture_of(d.pixels.get(), p.opaque);
        if (!p.tex) throw AssetUnreadable(p.file, SDL_GetError());
        texture_modes(p);
      }
    } else {
      p.bytes = 0;
    }
    p.resident = true;
    resident_bytes_ += p.bytes;
    if (p.lazy) read_ahead_after(id);
  }

  static void texture_modes(Picture& p) {
    // Opaque pictures are copied, not blended: the same pixels, far less work in software.
    SDL_SetTextureBlendMode(p.tex.get(), p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Smooth turning; upright copies land on whole pixels and stay exact.
    SDL_SetTextureScaleMode(p.tex.get(), SDL_ScaleModeLinear);
  }

  // The picture's texture, made from its runs the first time a draw needs one.
  SDL_Texture* texture(Picture& p) {
    if (!p.tex && p.runs) {
      p.tex.reset(SDL_CreateTextureFromSurface(renderer_, p.runs.get()));
      if (p.tex) texture_modes(p);
    }
    return p.tex.get();
  }

  void read_ahead_after(std::int32_t id) {
    const auto it = std::find(lazy_order_.begin(), lazy_order_.end(), id);
    if (it == lazy_order_.end()) return;
    // Only pictures of the same sequence (the same name but for its number) are read ahead: a
    // screen opened once says nothing about the next lazy picture.
    const auto sequence = [](const std::string& file) {
      std::string_view s = file;
      s = s.substr(0, s.rfind('.'));
      while (!s.empty() && s.back() >= '0' && s.back() <= '9') s.remove_suffix(1);
      return s;
    };
    const std::string_view mine = sequence(pictures_[id].file);
    int n = 0;
    for (auto next = it + 1; next != lazy_order_.end() && n < kLazyReadAhead; ++next, ++n) {
      Picture& q = pictures_[*next];
      if (sequence(q.file) != mine) break;
      if (!q.resident && !q.pending) q.pending = queue().submit(path_of(q.file), q.w, q.h);
    }
  }

  void drop(Picture& p) {
    resident_bytes_ -= p.bytes + p.mirror_bytes;
    p.tex.reset();
    p.mirror.reset();
    p.runs.reset();
    p.bytes = p.mirror_bytes = 0;
    p.resident = false;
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

  // A texture of the picture's pixels.  An opaque picture drawn by the software renderer takes
  // the window's own pixel layout when that differs from ours only by the unused alpha byte: its
  // copies are then plain row copies instead of a conversion of every pixel.
  TexturePtr texture_of(SDL_Surface* pixels, bool opaque) {
    if (opaque && opaque_format_ != SDL_PIXELFORMAT_ARGB8888) {
      TexturePtr t(SDL_CreateTexture(renderer_, opaque_format_, SDL_TEXTUREACCESS_STATIC, pixels->w,
                                     pixels->h));
      if (t && SDL_UpdateTexture(t.get(), nullptr, pixels->pixels, pixels->pitch) == 0) return t;
    }
    return TexturePtr(SDL_CreateTextureFromSurface(renderer_, pixels));
  }

  SDL_Texture* draw_target() const {
    return mode_ == Mode::Window && !direct_ ? canvas_.get() : nullptr;
  }

  // The software renderer draws straight into the window's pixels while the window shows the
  // picture at its own size: a canvas would only add a copy of the whole screen to every frame,
  // a large share of the work of a quiet screen.  Scaled (resized, full screen), it draws on the
  // canvas, which is then stretched into the window.  The window's pixels stay as drawn until
  // the next frame, as the canvas's do.
  void choose_target() {
    if (mode_ != Mode::Window || !software_ || !renderer_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Only a resize switches (decided as its event arrives, before the next frame is drawn), and
    // every screen draws all of its next frame; a screen drawn over the frozen battle reads it
    // back within the frame it opens in.
    direct_ = ow == opts_.width && oh == opts_.height;
    SDL_SetRenderTarget(renderer_, draw_target());
  }

  // A mirrored copy of the picture's texture, made once: SDL's software renderer mirrors a
  // picture pixel by pixel through temporary surfaces on every flipped draw.
  SDL_Texture* mirror_of(Picture& p) {
    if (!p.mirror) {
      Uint32 format = SDL_PIXELFORMAT_ARGB8888;
      SDL_Texture* tex = texture(p);
      if (!tex) return nullptr;
      SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
      TexturePtr m(
          SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, p.part.w, p.part.h));
      if (!m) return nullptr;
      SDL_SetRenderTarget(renderer_, m.get());
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      SDL_RenderCopyEx(renderer_, tex, nullptr, nullptr, 0, nullptr, SDL_FLIP_HORIZONTAL);
      SDL_SetTextureBlendMode(tex, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderTarget(renderer_, draw_target());
      SDL_SetTextureBlendMode(m.get(), p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(m.get(), SDL_ScaleModeLinear);
      p.mirror = std::move(m);
      p.mirror_bytes = std::int64_t(p.part.w) * p.part.h * 4;
      resident_bytes_ += p.mirror_bytes;
    }
    return p.mirror.get();
  }

  void fill(const SDL_FRect& r, SDL_Color c) {
    if (c.a == 0 || !(r.w > 0) || !(r.h > 0)) return;
    dirty_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
  }

  // Draws the picture so that the whole of it would cover `whole`, turned by `angle` degrees
  // anticlockwise about the centre of `whole`.
  void blit(const Image& img, const SDL_FRect& whole, double angle) {
    make_resident(img.id);
    Picture& p = pictures_[img.id];
    dirty_ = true;
    const float sx = whole.w / float(p.w), sy = whole.h / float(p.h);
    // The trimmed part's place; a mirrored picture has its margins swapped.
    const int px = img.flipped ? p.w - p.part.x - p.part.w : p.part.x;
    const SDL_FRect dst{whole.x + float(px) * sx, whole.y + float(p.part.y) * sy,
                        float(p.part.w) * sx, float(p.part.h) * sy};
    if (p.solid && angle == 0) {
      fill(dst, p.colour);
      return;
    }
    if (p.solid) {
      if (p.colour.a == 0) return;
      if (!p.tex) {
        SurfacePtr one(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!one) return;
        *static_cast<Uint32*>(one->pixels) = Uint32(p.colour.a) << 24 | Uint32(p.colour.r) << 16 |
                                             Uint32(p.colour.g) << 8 | p.colour.b;
        p.tex.reset(SDL_CreateTextureFromSurface(renderer_, one.get()));
        if (!p.tex) return;
        SDL_SetTextureBlendMode(p.tex.get(), SDL_BLENDMODE_BLEND);
      }
    }
    const SDL_RendererFlip flip = img.flipped ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (p.runs && direct_ && angle == 0 && !img.flipped && dst.w == float(p.part.w) &&
        dst.h == float(p.part.h)) {
      SDL_RenderFlush(renderer_);
      if (SDL_Surface* win = SDL_GetWindowSurface(window_)) {
        // Placed as the renderer places a copy: whole pixels, cut toward zero.
        SDL_Rect at{int(dst.x), int(dst.y), p.part.w, p.part.h};
        SDL_SetClipRect(win, nullptr);
        SDL_BlitSurface(p.runs.get(), nullptr, win, &at);
        return;
      }
    }
    if (angle == 0) {
      if (img.flipped && software_) {
        if (SDL_Texture* m = mirror_of(p)) {
          SDL_RenderCopyF(renderer_, m, nullptr, &dst);
          return;
        }
      }
      SDL_RenderCopyExF(renderer_, texture(p), nullptr, &dst, 0, nullptr, flip);
      return;
    }
    // Our angles turn anticlockwise, SDL's clockwise; SDL turns about a point given from the
    // corner of what it draws.
    const SDL_FPoint centre{whole.x + whole.w / 2 - dst.x, whole.y + whole.h / 2 - dst.y};
    SDL_RenderCopyExF(renderer_, texture(p), nullptr, &dst, -angle, &centre, flip);
  }

  void put_text(int size, int rim, std::string_view text, Rgb colour, double x, double y) {
    if (text.empty()) return;
    dirty_ = true;
    // The key is built in a buffer kept between calls: drawing text already in the cache, as
    // nearly every call does, allocates nothing.
    std::string& key = text_key_;
    key.assign(8, '\0');
    const std::int32_t s32 = size;
    std::memcpy(key.data(), &s32, 4);
    key[4] = char(colour.r), key[5] = char(colour.g), key[6] = char(colour.b), key[7] = char(rim);
    key.append(text);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
      if (text_bytes_ >= kTextCacheBytes) {
        texts_.clear();
        text_bytes_ = 0;
      }
      it = texts_.emplace(key, render_text(size, rim, text, colour)).first;
      text_bytes_ += std::int64_t(it->second.w) * it->second.h * 4 + std::int64_t(key.size());
    }
    const Text& t = it->second;
    if (!t.tex) return;
    const SDL_FRect dst{float(std::floor(x)), float(std::floor(y)), float(t.w), float(t.h)};
    SDL_RenderCopyF(renderer_, t.tex.get(), nullptr, &dst);
  }

  TTF_Font* font(int size, int rim = 0) {
    size = std::clamp(size, 4, 400);
    auto it = fonts_.find(size * 64 + rim);
    if (it == fonts_.end()) {
      FontPtr f(TTF_OpenFontIndex(face_.file.c_str(), size, face_.index));
      if (!f) return nullptr;
      if (rim > 0) TTF_SetFontOutline(f.get(), rim);
      it = fonts_.emplace(size * 64 + rim, std::move(f)).first;
    }
    return it->second.get();
  }

  Text render_text(int size, int rim, std::string_view text, Rgb colour) {
    Text t;
    TTF_Font* f = font(size, std::clamp(rim, 0, 63));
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
  bool dirty_ = false;     // drawn into since the last present
  bool software_ = false;  // SDL's software renderer draws
  bool direct_ = false;    // software, unscaled: drawn straight into the window's pixels
  Uint32 opaque_format_ = SDL_PIXELFORMAT_ARGB8888;  // of opaque pictures and the canvas
  bool in_stage_ = false;
  std::string description_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  TexturePtr canvas_;          // window: everything is drawn here
  SurfacePtr canvas_surface_;  // offscreen: everything is drawn here
  SurfacePtr shown_surface_;   // offscreen: the canvas as last presented
  sdl::FontFace face_;
  std::map<int, FontPtr> fonts_;
  std::unique_ptr<sdl::DecodeQueue> decoder_;
  std::vector<Picture> pictures_;                              // index = Image::id
  std::int32_t snapshot_id_ = -1;                              // the picture `snapshot` fills
  std::unordered_map<std::string, std::int32_t> picture_ids_;  // file, size -> id
  std::unordered_map<std::string, sdl::DecodeQueue::Ticket> prefetched_;  // not yet loaded
  struct Ahead {
    std::string key, file;
    int w = 0, h = 0;
  };
  std::deque<Ahead> prefetch_order_;                           // prefetches in the order asked
  std::vector<std::int32_t> lazy_order_;                       // lazy pictures, as registered
  std::unordered_map<std::uint64_t, std::int32_t> recolours_;  // id, colour -> id
  std::int64_t resident_bytes_ = 0;
  std::unordered_map<std::string, Text> texts_;  // size, colour, text -> texture
  std::int64_t text_bytes_ = 0;
  std::string text_key_;  // draw_text's key buffer
  std::unordered_map<std::string, bool> exists_;
  std::unordered_map<std::string, SoundId> sound_ids_;
  std::vector<ChunkPtr> chunks_;  // index = SoundId; null when silent
  std::unordered_map<std::string, MusicPtr> tunes_;
  std::vector<Pad> pads_;  // index = the pad's place (0 drives player 1)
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

std::string probe_renderer(RendererChoice choice) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "none (no display)";
  std::string out;
  if (drawing_nowhere()) {
    out = "none (no display)";
  } else {
    try {
      RendererPick pick = pick_renderer("Vornakel", 64, 64, choice);
      out = pick.description;
      SDL_DestroyRenderer(pick.renderer);
      SDL_DestroyWindow(pick.window);
    } catch (const std::runtime_error& e) {
      out = std::string("none (") + e.what() + ")";
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  return out;
}

}  // namespace vk
