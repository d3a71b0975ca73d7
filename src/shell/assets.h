// The sprite, sound, numeral, name-plate and fade dictionaries, and the loading of the art.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

namespace vk {

struct Game;

// Hash for string keys that also accepts string_view, so lookups never allocate.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

struct Assets {
  NameMap<Image> 皮肤;    // sprites by name
  NameMap<SoundId> 音效;  // sounds by name
  NameMap<Image> fixed;   // the fixed pictures of the start, by file stem ("背景", "属性")
  // Numerals by colour ("红", "紫", "绿", "蓝") and digit; blue has only 0 and 1.
  std::array<std::array<Image, 10>, 4> 数值图{};
  NameMap<Image> 字图;  // name plates: "小"+hero, "小小"+hero, "中"+hero, "大"+hero, "？？？"
  std::vector<Image> 渐变;  // fade frames, 0 darkest .. 10 most transparent
  NameMap<Image> 红皮;      // red-flash copies of sprites, made on first use
  double load_ms = 0;       // time spent loading art and sound
};

// `图`: loads name + ".png" scaled to a size x size square.
Image 图(Game& g, std::string_view name, int size);
// Loads name + ".png" at w x h.
Image load_picture(Game& g, std::string_view name, int w, int h);
// `反`: the picture mirrored left to right.
Image 反(const Image& img);
// `转动`: the picture turned by `degrees` (anticlockwise) and its bounds, centred where the
// unturned picture's centre was when its top-left is at (x, y).
struct Turned {
  Image image;
  Rect rect;
};
Turned 转动(const Image& img, double degrees, double x = 0, double y = 0);
// `换色`: a copy in which every pixel takes `colour` and keeps its alpha.
Image 换色(Game& g, const Image& img, Rgb colour);

// A sprite by name; a missing name is a programming error reported with the name.
const Image& sprite(const Game& g, std::string_view name);
const Image* find_sprite(const Game& g, std::string_view name);
const Image& fixed_image(const Game& g, std::string_view stem);
// The numeral picture of a colour word and a digit character; null when the colour has no such
// digit (blue has only 0 and 1).
const Image* numeral(const Game& g, std::string_view colour_word, char digit);
SoundId sound(const Game& g, std::string_view name);
void play(Game& g, std::string_view sound_name);

// The pictures a stage loads (its scenery, the red flashes of its monsters...) are given back
// when the party leaves it, so ten stages played hold no more than one.  Their handles stay
// good: a picture drawn again later is read again.
class StageArt {
 public:
  explicit StageArt(Game& g);
  ~StageArt();
  StageArt(const StageArt&) = delete;
  StageArt& operator=(const StageArt&) = delete;

 private:
  Game& g_;
};

// Start-up: decoding of the start-up art begins on worker threads, in the order it is loaded.
void prefetch_startup_art(Game& g);

// Start-up steps 3 and 6: fixed pictures, sounds and numerals; fades and name plates.
void load_fixed_assets(Game& g);
void load_fades_and_plates(Game& g);
// `加载`: one sixth of the sprite set (slice 1..6).
void 加载(Game& g, int slice);

}  // namespace vk
