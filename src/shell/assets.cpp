#include "shell/assets.h"

#include <algorithm>
#include <stdexcept>

#include "app/game.h"
#include "data/item_names.h"
#include "data/startup_tables.h"

namespace vk {

namespace {

std::string png(std::string_view name) {
  return std::string(name) + ".png";
}

int colour_index(std::string_view word) {
  for (std::size_t i = 0; i < data::kNumeralColours.size(); ++i) {
    if (data::kNumeralColours[i].word == word) return static_cast<int>(i);
  }
  return -1;
}

// Loading is timed so --stats can report it.
struct LoadTimer {
  Game& g;
  double start;
  explicit LoadTimer(Game& game) : g(game), start(game.p().now_ms()) {}
  ~LoadTimer() { g.assets.load_ms += g.p().now_ms() - start; }
};

void put_sprite(Game& g, std::string_view key, const Image& img) {
  g.assets.皮肤.insert_or_assign(std::string(key), img);
}

}  // namespace

Image load_picture(Game& g, std::string_view name, int w, int h) {
  return g.p().load_image(png(name), w, h);
}

Image 图(Game& g, std::string_view name, int size) {
  return load_picture(g, name, size, size);
}

Image 反(const Image& img) {
  Image out = img;
  out.flipped = !out.flipped;
  return out;
}

Turned 转动(const Image& img, double degrees, double x, double y) {
  Turned t;
  t.image = img;
  t.image.angle = img.angle + degrees;
  t.rect = rotated_bounds(img, t.image.angle, x + img.w / 2.0, y + img.h / 2.0);
  return t;
}

Image 换色(Game& g, const Image& img, Rgb colour) {
  return g.p().recolor(img, colour);
}

const Image* find_sprite(const Game& g, std::string_view name) {
  const auto it = g.assets.皮肤.find(name);
  return it == g.assets.皮肤.end() ? nullptr : &it->second;
}

const Image& sprite(const Game& g, std::string_view name) {
  if (const Image* img = find_sprite(g, name)) return *img;
  throw std::logic_error("no sprite named " + std::string(name));
}

const Image& fixed_image(const Game& g, std::string_view stem) {
  const auto it = g.assets.fixed.find(stem);
  if (it == g.assets.fixed.end()) throw std::logic_error("no fixed picture " + std::string(stem));
  return it->second;
}

const Image* numeral(const Game& g, std::string_view colour_word, char digit) {
  const int c = colour_index(colour_word);
  if (c < 0 || digit < '0' || digit > '9') return nullptr;
  const int d = digit - '0';
  if (d >= data::kNumeralColours[static_cast<std::size_t>(c)].digits) return nullptr;
  const Image& img = g.assets.数值图[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)];
  return img ? &img : nullptr;
}

SoundId sound(const Game& g, std::string_view name) {
  const auto it = g.assets.音效.find(name);
  if (it == g.assets.音效.end()) throw std::logic_error("no sound named " + std::string(name));
  return it->second;
}

void play(Game& g, std::string_view sound_name) {
  g.p().play_sound(sound(g, sound_name));
}

void load_fixed_assets(Game& g) {
  LoadTimer timer(g);
  for (const auto& f : data::kFixedImages) {
    g.assets.fixed.insert_or_assign(std::string(f.stem), load_picture(g, f.stem, f.w, f.h));
  }
  // The boss bar frame is also drawn through the sprite dictionary.
  put_sprite(g, "boss血条", fixed_image(g, "boss血条"));
  for (const auto s : data::kFixedSounds) {
    g.assets.音效.insert_or_assign(std::string(s), g.p().load_sound(std::string(s) + ".wav"));
  }
  for (std::size_t c = 0; c < data::kNumeralColours.size(); ++c) {
    const auto& colour = data::kNumeralColours[c];
    for (int d = 0; d < colour.digits; ++d) {
      const std::string key = std::string(colour.word) + std::to_string(d);
      g.assets.数值图[c][static_cast<std::size_t>(d)] = 图(g, key, data::kNumeralSize);
    }
  }
  for (int i = 1; i <= data::kResetCountdownFrames; ++i) {
    const std::string key = std::string(data::kResetCountdownStem) + std::to_string(i);
    put_sprite(g, key, load_picture(g, key, 1344, 756));
  }
}

void load_fades_and_plates(Game& g) {
  LoadTimer timer(g);
  g.assets.渐变.clear();
  for (int i = 0; i < data::kFadeFrames; ++i) {
    g.assets.渐变.push_back(load_picture(g, "渐变" + std::to_string(i), 1344, 756));
  }
  for (const auto hero : data::k四人) {
    for (const auto& plate : data::kNamePlates) {
      g.assets.字图.insert_or_assign(std::string(plate.prefix) + std::string(hero),
                                     图(g, "字" + std::string(hero), plate.size));
    }
  }
  g.assets.字图.insert_or_assign("？？？", 图(g, "？？？", data::kUnknownPlateSize));
}

void 加载(Game& g, int slice) {
  LoadTimer timer(g);
  const auto load_square = [&](std::string_view name, int size) {
    put_sprite(g, name, 图(g, name, size));
  };
  const auto load_sized = [&](std::string_view key, std::string_view file, int w, int h) {
    put_sprite(g, key, load_picture(g, file, w, h));
  };
  switch (slice) {
    case 1:
      for (const auto n : data::kSlice1Small) load_square(n, kF);
      break;
    case 2:
      for (const auto n : data::kSlice2Large) load_square(n, 180);
      break;
    case 3:
      for (const auto& r : data::kSlice3) load_square(r.name, r.w);
      break;
    case 4:
      for (const auto n : data::k掉落) {
        if (!n.empty()) load_square(n, kF);
      }
      for (const auto& row : data::k技名) {
        for (const auto n : row) load_square(n, 45);
      }
      for (const auto n : data::k技名附加) load_square(n, 45);
      break;
    case 5: {
      // Slice 1 appends the dragon's and the monk's effects to this list.
      const auto effects = [&](const std::vector<data::SizedName>& rows) {
        for (const auto& r : rows) {
          const std::string key = "特" + std::string(r.name);
          load_sized(key, key, r.w, r.h);
        }
      };
      effects(data::kSlice5Effects);
      effects(data::k白龙技);
      effects(data::k唐技);
      // The dragon's dark set beside the light one: "阴阳变" picks a set as it draws.
      for (const auto& r : data::k白龙技) {
        const std::string key = "特" + std::string(r.name) + "阴";
        load_sized(key, key, r.w, r.h);
      }
      for (const auto& r : data::kSlice5Other) load_sized(r.name, r.name, r.w, r.h);
      break;
    }
    case 6:
      for (const auto n : data::kSkillSounds) {
        g.assets.音效.insert_or_assign(std::string(n), g.p().load_sound(std::string(n) + ".wav"));
      }
      for (const auto hero : data::k四人) {
        const std::string h(hero);
        load_square(h, kF);
        load_square(h + "：白装", kF);
        load_square(h + "：白武", kF);
        for (const char* k : {"普攻1", "普攻2"}) {
          g.assets.音效.insert_or_assign(h + k, g.p().load_sound(h + k + ".wav"));
        }
      }
      break;
    default:
      break;
  }
  put_sprite(g, "空", load_picture(g, "空", 1, 1));
}

}  // namespace vk
