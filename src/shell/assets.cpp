#include "shell/assets.h"

#include <algorithm>
#include <stdexcept>

#include "app/game.h"
#include "data/item_names.h"
#include "data/map_tables.h"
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

namespace {

// One picture of the start-up art: dictionary key, file stem and size.
struct PictureRequest {
  std::string key;
  std::string stem;
  int w = 0, h = 0;
  bool lazy = false;  // read when first drawn
};

// Screens a session may never open, each the size of a good part of the window: their pictures
// are read when the screen is first drawn instead of being held from the start.
bool drawn_only_once_opened(std::string_view stem) {
  return stem == "技能界面" || stem == "背包界面主" || stem == "背包界面" || stem == "炼丹界面";
}

std::vector<PictureRequest> fixed_pictures() {
  std::vector<PictureRequest> out;
  for (const auto& f : data::kFixedImages) {
    out.push_back({"", std::string(f.stem), f.w, f.h, drawn_only_once_opened(f.stem)});
  }
  for (std::size_t c = 0; c < data::kNumeralColours.size(); ++c) {
    const auto& colour = data::kNumeralColours[c];
    for (int d = 0; d < colour.digits; ++d) {
      const std::string key = std::string(colour.word) + std::to_string(d);
      out.push_back({key, key, data::kNumeralSize, data::kNumeralSize});
    }
  }
  return out;
}

// The pictures of sprite slice 1..6, in the order `加载` loads them.
std::vector<PictureRequest> slice_pictures(int slice) {
  std::vector<PictureRequest> out;
  const auto square = [&](std::string_view name, int size) {
    out.push_back({std::string(name), std::string(name), size, size});
  };
  const auto sized = [&](const std::string& key, int w, int h) { out.push_back({key, key, w, h}); };
  switch (slice) {
    case 1:
      for (const auto n : data::kSlice1Small) square(n, kF);
      break;
    case 2:
      for (const auto n : data::kSlice2Large) square(n, 180);
      break;
    case 3:
      for (const auto& r : data::kSlice3) square(r.name, r.w);
      break;
    case 4:
      for (const auto n : data::k掉落) {
        if (!n.empty()) square(n, kF);
      }
      for (const auto& row : data::k技名) {
        for (const auto n : row) square(n, 45);
      }
      for (const auto n : data::k技名附加) square(n, 45);
      break;
    case 5: {
      // Slice 1 appends the dragon's and the monk's effects to this list.
      const auto effects = [&](const std::vector<data::SizedName>& rows) {
        for (const auto& r : rows) sized("特" + std::string(r.name), r.w, r.h);
      };
      effects(data::kSlice5Effects);
      effects(data::k白龙技);
      effects(data::k唐技);
      // The dragon's dark set beside the light one: "阴阳变" picks a set as it draws.
      for (const auto& r : data::k白龙技) sized("特" + std::string(r.name) + "阴", r.w, r.h);
      for (const auto& r : data::kSlice5Other) sized(std::string(r.name), r.w, r.h);
      break;
    }
    case 6:
      for (const auto hero : data::k四人) {
        const std::string h(hero);
        square(h, kF);
        square(h + "：白装", kF);
        square(h + "：白武", kF);
      }
      break;
    default:
      break;
  }
  out.push_back({"空", "空", 1, 1});
  return out;
}

std::vector<PictureRequest> fade_and_plate_pictures() {
  std::vector<PictureRequest> out;
  for (int i = 0; i < data::kFadeFrames; ++i) {
    const std::string stem = "渐变" + std::to_string(i);
    out.push_back({stem, stem, 1344, 756});
  }
  for (const auto hero : data::k四人) {
    for (const auto& plate : data::kNamePlates) {
      out.push_back({std::string(plate.prefix) + std::string(hero), "字" + std::string(hero),
                     plate.size, plate.size});
    }
  }
  out.push_back({"？？？", "？？？", data::kUnknownPlateSize, data::kUnknownPlateSize});
  return out;
}

}  // namespace

StageArt::StageArt(Game& g) : g_(g) {
  g_.p().begin_stage_art();
}

StageArt::~StageArt() {
  g_.p().end_stage_art();
}

void prefetch_startup_art(Game& g) {
  const auto ahead = [&](const std::vector<PictureRequest>& list) {
    for (const auto& r : list) {
      if (!r.lazy) g.p().prefetch(png(r.stem), r.w, r.h);
    }
  };
  ahead(fixed_pictures());
  for (int slice = 1; slice <= 6; ++slice) ahead(slice_pictures(slice));
  ahead(fade_and_plate_pictures());
  // The world pictures behind the title's slot list and the map's backgrounds.
  for (int world = 0; world < 5; ++world) {
    g.p().prefetch(png(data::world_picture_stem(world)), 1344, 756);
  }
  // The title's hero-selection portraits: each hero with its plain armour, the two locked
  // silhouettes and the marker.
  for (const auto hero : data::k四人) {
    g.p().prefetch(png(hero), 300, 300);
    g.p().prefetch(png(std::string(hero) + "：白装"), 300, 300);
  }
  for (const char* n : {"黑猪", "黑沙"}) g.p().prefetch(png(n), 300, 300);
  g.p().prefetch(png("心仪"), 240, 240);
}

void load_fixed_assets(Game& g) {
  LoadTimer timer(g);
  for (const auto& r : fixed_pictures()) {
    const Image img =
        r.lazy ? g.p().load_image_lazy(png(r.stem), r.w, r.h) : load_picture(g, r.stem, r.w, r.h);
    if (r.key.empty()) {
      g.assets.fixed.insert_or_assign(r.stem, img);
      continue;
    }
    // A numeral: its colour word and digit.
    for (std::size_t c = 0; c < data::kNumeralColours.size(); ++c) {
      const std::string_view word = data::kNumeralColours[c].word;
      if (r.key.starts_with(word) && r.key.size() == word.size() + 1) {
        g.assets.数值图[c][static_cast<std::size_t>(r.key.back() - '0')] = img;
      }
    }
  }
  // The boss bar frame is also drawn through the sprite dictionary.
  put_sprite(g, "boss血条", fixed_image(g, "boss血条"));
  for (const auto s : data::kFixedSounds) {
    g.assets.音效.insert_or_assign(std::string(s), g.p().load_sound(std::string(s) + ".wav"));
  }
  // The reset countdown fills the screen seventeen times over and shows in one stage's fight
  // only: its pictures are read when first drawn rather than held from the start.
  for (int i = 1; i <= data::kResetCountdownFrames; ++i) {
    const std::string key = std::string(data::kResetCountdownStem) + std::to_string(i);
    put_sprite(g, key, g.p().load_image_lazy(png(key), 1344, 756));
  }
}

void load_fades_and_plates(Game& g) {
  LoadTimer timer(g);
  g.assets.渐变.clear();
  for (const auto& r : fade_and_plate_pictures()) {
    const Image img = load_picture(g, r.stem, r.w, r.h);
    if (r.key.starts_with("渐变")) {
      g.assets.渐变.push_back(img);
    } else {
      g.assets.字图.insert_or_assign(r.key, img);
    }
  }
}

void 加载(Game& g, int slice) {
  LoadTimer timer(g);
  for (const auto& r : slice_pictures(slice)) {
    put_sprite(g, r.key, load_picture(g, r.stem, r.w, r.h));
  }
  if (slice == 6) {
    for (const auto n : data::kSkillSounds) {
      g.assets.音效.insert_or_assign(std::string(n), g.p().load_sound(std::string(n) + ".wav"));
    }
    for (const auto hero : data::k四人) {
      const std::string h(hero);
      for (const char* k : {"普攻1", "普攻2"}) {
        g.assets.音效.insert_or_assign(h + k, g.p().load_sound(h + k + ".wav"));
      }
    }
  }
}

}  // namespace vk
