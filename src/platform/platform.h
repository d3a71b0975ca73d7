// The platform layer: the window, pictures, text, sound, keyboard and frame clock.
// Only the files in this folder include SDL or fontconfig; the game talks to this interface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A rectangle in screen pixels; x, y is the top-left corner.
struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
};

// A picture as the game holds it: a handle into the backend's store plus how to draw it.
// Flipping and rotation are drawing attributes, so mirrored and turned copies cost nothing.
struct Image {
  std::int32_t id = -1;  // -1: no picture
  std::int32_t w = 0;    // size as stored (already scaled at load)
  std::int32_t h = 0;
  bool flipped = false;  // mirrored left to right
  double angle = 0;      // degrees, anticlockwise, about the centre
  explicit operator bool() const { return id >= 0; }
};

// Every key the game listens to.  The names are those of input scripts.
// clang-format off
enum class Key : std::uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Up, Down, Left, Right,
  Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9,
  KpPeriod, KpPlus, KpMinus, KpMultiply,
  F11,
  Count
};
// clang-format on
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// The keys of skill positions 0..9 of each player, read by the battle's controls and by the
// gamepads that press them.
inline constexpr std::array<Key, 10> kSkillKeys1 = {Key::Y, Key::U, Key::I, Key::O, Key::L,
                                                    Key::P, Key::N, Key::M, Key::B, Key::G};
inline constexpr std::array<Key, 10> kSkillKeys2 = {
    Key::Kp3, Key::Kp4,      Key::Kp5,    Key::Kp6,        Key::Kp8,
    Key::Kp9, Key::KpPeriod, Key::KpPlus, Key::KpMultiply, Key::KpMinus};

// Script name of a key ("a", "space", "kp_period"...), and back.  Unknown names give false.
std::string_view key_name(Key k);
bool key_from_name(std::string_view name, Key& out);

struct KeyEvent {
  Key key;
  bool down;  // true: pressed, false: released
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// A key of the keyboard by its place on the board, named as on a US layout, whatever the game
// makes of it.  The value is the USB usage id of the key (what SDL calls a scancode).
using PhysicalKey = std::uint16_t;
// Names of physical keys: the names of the game's keys ("a", "kp_plus", "f11") plus the other keys
// a player may bind ("return", "lshift", "f5", "comma"...).  Unknown names and codes give false /
// "".
std::string_view physical_key_name(PhysicalKey k);
bool physical_key_from_name(std::string_view name, PhysicalKey& out);
// Every physical key that has a name, in a stable order.
const std::vector<PhysicalKey>& named_physical_keys();

// The buttons of a game pad, by place (a south face button is "A" on many pads, "cross" on
// others).  The sticks and triggers are turned into buttons too: a stick pushed far enough one
// way holds that way's button, a trigger pressed far enough holds its button.
enum class PadButton : std::uint8_t {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,  // the sticks pressed in
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  StickLeft,
  StickRight,
  StickUp,
  StickDown,  // the left stick pushed
  Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);
std::string_view pad_button_name(PadButton b);

// What one device did: a physical key, or a button of pad `pad` (0 is the first pad connected).
struct DeviceEvent {
  enum class Kind : std::uint8_t { Keyboard, Pad };
  Kind kind = Kind::Keyboard;
  PhysicalKey key = 0;                  // Keyboard
  PadButton button = PadButton::South;  // Pad
  int pad = 0;                          // Pad
  bool down = true;
};

// What the keyboard and pads did since the last frame.
struct FrameInput {
  std::vector<KeyEvent> events;      // the game's keys, in order of arrival
  std::vector<DeviceEvent> devices;  // raw key and pad events, for the game's bindings to turn
                                     // into `events`
  bool close_requested = false;      // the window's close button
};

// A missing picture, sound or tune: the game stops and names it.
struct AssetMissing : std::runtime_error {
  std::string file;
  explicit AssetMissing(std::string f)
      : std::runtime_error("missing asset " + f), file(std::move(f)) {}
};

// A picture, sound or tune that exists but cannot be decoded.
struct AssetUnreadable : std::runtime_error {
  std::string file;
  AssetUnreadable(std::string f, const std::string& why)
      : std::runtime_error("unreadable asset " + f + ": " + why), file(std::move(f)) {}
};

// No CJK font on the system.
struct FontMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using SoundId = std::int32_t;

class Platform {
 public:
  virtual ~Platform() = default;

  // --- pictures ---------------------------------------------------------------
  // Loads `file` (a name inside the asset directory) and scales it smoothly to w x h.
  virtual Image load_image(const std::string& file, int w, int h) = 0;
  // A copy in which every pixel takes `colour` and keeps its own alpha.
  virtual Image recolor(const Image& img, Rgb colour) = 0;
  // Draws with the top-left of the picture's bounds at (x, y).  For a turned picture the bounds
  // are those `rotated_bounds` gives.
  virtual void draw(const Image& img, double x, double y) = 0;
  // Draws stretched to w x h (bar fills).
  virtual void draw_stretched(const Image& img, double x, double y, double w, double h) = 0;
  // Text in one of the game's three sizes (40, 30, 20), top-left at (x, y).
  virtual void draw_text(int size, std::string_view text, Rgb colour, double x, double y) = 0;
  // Plain filled rectangle; alpha 255 is opaque.
  virtual void fill_rect(const Rect& r, Rgb colour, std::uint8_t alpha) = 0;
  // A rim of `colour` round `text` as draw_text would draw it at (x, y): drawn first, it keeps
  // the text legible on any picture.  Nothing where nothing is drawn.
  virtual void draw_text_outline(int size, std::string_view text, Rgb colour, double x, double y) {
    (void)size, (void)text, (void)colour, (void)x, (void)y;
  }
  // The canvas as drawn so far, as a picture: a screen opened over a frozen picture draws it
  // first every frame.  Each call replaces the previous snapshot.  A backend that draws nothing
  // gives no picture.
  virtual Image snapshot() { return {}; }

  // --- frames ---------------------------------------------------------------------
  virtual void clear() = 0;
  virtual void present() = 0;
  // Writes the picture of the last presented frame as PNG; false when there are no pixels.
  virtual bool screenshot(const std::string& png_path) = 0;
  virtual bool draws_pixels() const = 0;

  // --- sound ---------------------------------------------------------------------------
  virtual SoundId load_sound(const std::string& file) = 0;
  virtual void play_sound(SoundId id) = 0;
  virtual void set_channels(int n) = 0;                  // 0 silences every effect
  virtual void play_music(const std::string& file) = 0;  // loops until replaced
  virtual void set_music_volume(double v) = 0;           // 0..1

  // --- art residency -------------------------------------------------------------------
  // Starts decoding a picture on a worker thread, so that a later load_image of the same file
  // and size only has to hand the pixels to the renderer.  Does nothing where nothing is drawn.
  virtual void prefetch(const std::string& file, int w, int h) { (void)file, (void)w, (void)h; }
  // Hands pictures decoded ahead to the renderer, oldest first, for at most `budget_ms`: called
  // in frames with time to spare, it spreads that work over them instead of the frame that
  // loads the pictures.
  virtual void settle_prefetched(double budget_ms) { (void)budget_ms; }
  // Like load_image, but the pixels are read only when the picture is first drawn (for big
  // pictures few sessions ever show).  The file must exist now.
  virtual Image load_image_lazy(const std::string& file, int w, int h) {
    return load_image(file, w, h);
  }
  // The pictures of one stage: everything loaded, recoloured or first drawn between these two
  // calls that was not loaded before gives its pixels back at the end.  Handles stay valid: a
  // picture drawn again later is read again.
  virtual void begin_stage_art() {}
  virtual void end_stage_art() {}
  struct ArtStats {
    std::int64_t pictures = 0;        // handles given out
    std::int64_t resident = 0;        // pictures whose pixels are held
    std::int64_t resident_bytes = 0;  // bytes of those pixels
  };
  virtual ArtStats art_stats() const { return {}; }

  // --- keyboard and clock ----------------------------------------------------------------
  virtual void poll(FrameInput& out) = 0;
  // Waits for the next tick of the 60 Hz clock (no wait in headless runs).  It sleeps until the
  // tick; it never spins.
  virtual void wait_tick() = 0;
  // Milliseconds since the platform was opened (for the --stats figures).
  virtual double now_ms() const = 0;
  // Full screen on or off (F11); nothing where there is no window.
  virtual void toggle_fullscreen() {}
  // Which renderer draws ("software: ..." / "gpu: ..."), for --version and --stats.
  virtual std::string renderer_description() const { return "none"; }

  // Every file asked for so far, in order (pictures, sounds, tunes); lets tests check that
  // the forge makes everything the game can ask for.
  const std::vector<std::string>& requested_files() const { return requested_; }

 protected:
  std::vector<std::string> requested_;
};

// The bounds of `img` turned by `degrees` about its centre: the size grows to hold the corners.
Rect rotated_bounds(const Image& img, double degrees, double centre_x, double centre_y);

// How the window draws.  Auto takes the GPU renderer where the GPU is real, and SDL's software
// renderer where the accelerated one turns out to be a software GL (slower than SDL's own).
enum class RendererChoice { Auto, Gpu, Software };
bool renderer_choice_from_name(std::string_view name, RendererChoice& out);

struct PlatformOptions {
  std::string asset_dir;  // where pictures, sounds and tunes are found by name
  std::string title = "Vornakelv3.2.4";
  std::string icon_file = "qzvm.ico";
  int width = 1344, height = 756;
  RendererChoice renderer = RendererChoice::Auto;
};

// Which renderer a window would get, without keeping one open: "none (...)" without a display.
std::string probe_renderer(RendererChoice choice);
// Whether a GL renderer string names a software rasteriser (llvmpipe, softpipe, swrast...).
bool is_software_gl(std::string_view gl_renderer);

// A real window with sound and keyboard.
std::unique_ptr<Platform> make_sdl_platform(const PlatformOptions& o);
// No window, no sound device: real pixels drawn offscreen, for screenshots.
std::unique_ptr<Platform> make_offscreen_platform(const PlatformOptions& o);
// Draws nothing and plays nothing, but checks that every file exists and knows every size.
std::unique_ptr<Platform> make_null_platform(const PlatformOptions& o);

// --- PNG pixels -------------------------------------------------------------------------
// Reading and writing PNG files for code that does not include SDL: for checking screenshots
// and for making small test pictures.

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  Rgb rgb() const { return {r, g, b}; }
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct PixelGrid {
  int w = 0, h = 0;
  std::vector<Rgba> px;  // row after row, top row first

  PixelGrid() = default;
  PixelGrid(int width, int height, Rgba fill = {});
  Rgba at(int x, int y) const;          // transparent black outside the grid
  void set(int x, int y, Rgba colour);  // ignored outside the grid
  int distinct_colours() const;
};

// Nothing when the file is missing or not a picture SDL_image reads.
std::optional<PixelGrid> read_png(const std::string& path);
// False when the file cannot be written.
bool write_png(const std::string& path, const PixelGrid& grid);

}  // namespace vk
