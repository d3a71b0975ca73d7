// The contact sheet: every picture of the manifest laid out on a few PNG pages by kind, with
// the pixel spots the game uses drawn over the interface pictures and the world maps, so the
// whole set and its alignment can be reviewed at a glance.
#include "contact_sheet.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <ostream>
#include <thread>

#include "data/creature_catalogue.h"
#include "data/map_tables.h"
#include "forge.h"
#include "paint.h"
#include "spots.h"
#include "style.h"

namespace vk::forge {

namespace {

using data::AssetEntry;

struct Reader {
  const Bytes* bytes;
  std::size_t at = 0;
};

cairo_status_t read_bytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* decode(const Bytes& png) {
  Reader r{&png};
  return cairo_image_surface_create_from_png_stream(read_bytes, &r);
}

// Which page an entry goes on.
std::string page_of(const AssetEntry& e) {
  const std::string_view cat = e.category;
  const auto starts = [&](std::string_view p) { return cat.starts_with(p); };
  if (starts("hero") || starts("plate")) return "1-heroes";
  if (starts("item")) return "2-items";
  if (starts("skill_icon") || starts("numeral") || starts("ui") || starts("fade") ||
      starts("reset") || e.kind == data::AssetKind::Icon) {
    return "5-ui";
  }
  if (starts("effect")) return "4-effects";
  if (starts("scene:map") || cat.find("map_stage") != std::string_view::npos) return "7-maps";
  if (starts("scene") || e.w >= 600) return "6-scenes";
  if (const data::SpriteFacts* f = data::find_sprite(e.name)) {
    using R = data::SpriteRole;
    if (f->role == R::Monster || f->role == R::Boss || f->role == R::EvilDouble) {
      return "3-creatures";
    }
  }
  return "4-effects";
}

struct Tile {
  const AssetEntry* entry;
  cairo_surface_t* image = nullptr;
  double x = 0, y = 0, w = 0, h = 0;  // where the thumbnail goes
};

// The paper backdrop of every page.
void page_ground(cairo_t* cr, double w, double h, std::string_view title) {
  cairo_rectangle(cr, 0, 0, w, h);
  set_colour(cr, palette::kPaper);
  cairo_fill(cr);
  draw_text_fit(cr, title, {20, 8, w - 40, 44}, {.face = Face::Brush, .fill = palette::kInk});
}

void checker(cairo_t* cr, const Box& b) {
  cairo_save(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_clip(cr);
  set_colour(cr, rgb255(200, 196, 186));
  cairo_paint(cr);
  set_colour(cr, rgb255(182, 176, 166));
  for (double y = b.y; y < b.y + b.h; y += 8) {
    for (double x = b.x + (static_cast<int>((y - b.y) / 8) % 2) * 8; x < b.x + b.w; x += 16) {
      cairo_rectangle(cr, x, y, 8, 8);
    }
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// Spots over a UI picture drawn at (ox, oy) with scale s.
void draw_spots(cairo_t* cr, const AssetEntry& e, double ox, double oy, double s) {
  std::string_view stem = e.category;
  if (!stem.starts_with("ui:")) return;
  stem.remove_prefix(3);
  for (const auto& sp : spots::spots_of(stem)) {
    cairo_rectangle(cr, ox + sp.box.x * s, oy + sp.box.y * s, sp.box.w * s, sp.box.h * s);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0, 0.75, 1);
    cairo_stroke(cr);
  }
}

// Labels of a world map drawn at (ox, oy) with scale s.
void draw_map_labels(cairo_t* cr, const AssetEntry& e, double ox, double oy, double s) {
  const std::string_view cat = e.category;
  if (!cat.starts_with("scene:map")) return;
  const int w = cat.back() - '0';
  if (w < 0 || w >= data::kWorldCount) return;
  for (const auto& st : data::k关图[static_cast<std::size_t>(w)]) {
    const double x = ox + st.x * s, y = oy + st.y * s;
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x + 6, y);
    cairo_move_to(cr, x, y - 6);
    cairo_line_to(cr, x, y + 6);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0, 0.75, 1, 1);
    cairo_stroke(cr);
    draw_text_fit(cr, st.name, {x + 3, y + 2, 40.0 * s * 3, 40 * s},
                  {.face = Face::Plain, .fill = rgb255(0, 120, 200)});
  }
}

// Lays the tiles of one page out in rows and writes it.
void write_page(const std::filesystem::path& dir, const std::string& name, std::vector<Tile>& tiles,
                const std::vector<cairo_surface_t*>& composites) {
  const double page_w = 2400, margin = 16, label_h = 16;
  // Thumbnails: big pictures shrink to fit, small ones keep their size (up to 150).
  double x = margin, y = 60, row_h = 0;
  for (auto& t : tiles) {
    const double iw = t.entry->w, ih = t.entry->h;
    double cap = 150;
    const std::string_view cat = t.entry->category;
    if (iw >= 600 || ih >= 400) cap = 330;
    if (cat.starts_with("scene:map")) cap = 780;
    if (cat.starts_with("fade") || cat.starts_with("reset")) cap = 120;
    if (cat.starts_with("ui:") && (iw >= 300 || ih >= 300)) cap = 800;
    const double s = std::min(1.0, cap / std::max(iw, ih));
    t.w = std::max(6.0, iw * s);
    t.h = std::max(6.0, ih * s);
    const double cell_w = std::max(t.w, 96.0) + margin;
    if (x + cell_w > page_w) {
      x = margin;
      y += row_h + label_h + margin;
      row_h = 0;
    }
    t.x = x;
    t.y = y;
    x += cell_w;
    row_h = std::max(row_h, t.h);
  }
  y += row_h + label_h + margin;
  // Composites (worn layers on heroes) go under the grid, in rows of their own.
  std::vector<Point> comp_at;
  double comp_y = y, comp_x = margin, comp_h = 0;
  for (cairo_surface_t* s : composites) {
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (comp_x + w > page_w) {
      comp_x = margin;
      comp_y += comp_h + margin;
      comp_h = 0;
    }
    comp_at.push_back({comp_x, comp_y});
    comp_x += w + margin;
    comp_h = std::max(comp_h, h);
  }
  const double page_h = composites.empty() ? y : comp_y + comp_h + margin;
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(page_w),
                                                     static_cast<int>(page_h));
  cairo_t* cr = cairo_create(page);
  page_ground(cr, page_w, page_h,
              name.substr(name.find('-') + 1) + " — " + std::to_string(tiles.size()) + " pictures");
  for (const auto& t : tiles) {
    checker(cr, {t.x, t.y, t.w, t.h});
    if (t.image) {
      const double s = t.w / std::max(1, cairo_image_surface_get_width(t.image));
      cairo_save(cr);
      cairo_translate(cr, t.x, t.y);
      cairo_scale(cr, s, t.h / std::max(1, cairo_image_surface_get_height(t.image)));
      cairo_set_source_surface(cr, t.image, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      draw_spots(cr, *t.entry, t.x, t.y, s);
      draw_map_labels(cr, *t.entry, t.x, t.y, s);
    }
    draw_text_fit(cr, t.entry->name, {t.x, t.y + t.h + 1, std::max(t.w, 96.0), label_h - 2},
                  {.face = Face::Plain, .bold = false, .fill = palette::kInkSoft});
  }
  for (std::size_t i = 0; i < composites.size(); ++i) {
    cairo_set_source_surface(cr, composites[i], comp_at[i].x, comp_at[i].y);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  const auto path = dir / ("contact-" + name + ".png");
  cairo_surface_write_to_png(page, path.string().c_str());
  cairo_surface_destroy(page);
}

cairo_surface_t* find_image(const std::vector<Tile>& all, std::string_view name) {
  for (const auto& t : all) {
    if (t.entry->name == name && t.image) return t.image;
  }
  return nullptr;
}

// A strip of heroes dressed in worn items: body, armour, fashion, weapon stacked in the
// game's order, plain and thrusting, so layer alignment shows at once.
cairo_surface_t* dressed_strip(const std::vector<Tile>& all,
                               const std::vector<std::array<std::string_view, 5>>& outfits) {
  const double cell = 150;
  cairo_surface_t* s = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(cell * outfits.size()), static_cast<int>(cell + 20));
  cairo_t* cr = cairo_create(s);
  set_colour(cr, rgb255(226, 214, 186));
  cairo_paint(cr);
  for (std::size_t i = 0; i < outfits.size(); ++i) {
    const auto& o = outfits[i];  // wings, body, armour, fashion, weapon
    const double x = i * cell + 15, y = 10;
    stroke_line(cr, x - 10, y + 120, x + 130, y + 120, 1, palette::kInkSoft);
    for (std::size_t k = 0; k < o.size(); ++k) {
      cairo_surface_t* img = find_image(all, o[k]);
      if (!img) continue;
      const double dy = k == 0 ? -10 : 0;
      const double sw = cairo_image_surface_get_width(img);
      cairo_save(cr);
      cairo_translate(cr, x, y + dy);
      cairo_scale(cr, 120 / sw, 120 / sw);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    draw_text_fit(cr, o[2].empty() ? o[1] : o[2], {x, y + 130, 120, 18},
                  {.face = Face::Plain, .bold = false, .fill = palette::kInk});
  }
  cairo_destroy(cr);
  return s;
}

}  // namespace

int contact_sheet(const std::filesystem::path& dir, const std::vector<AssetEntry>& manifest,
                  int jobs, const std::string& only, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    err << "vornakel-forge: cannot make " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  std::vector<const AssetEntry*> pictures;
  for (const auto& e : manifest) {
    if (e.kind != data::AssetKind::Image || e.w <= 1) continue;
    if (!only.empty() && !glob_match(only, e.file)) continue;
    pictures.push_back(&e);
  }
  if (pictures.empty()) {
    err << "vornakel-forge: no picture matches '" << only << "'\n";
    return 1;
  }
  std::vector<Tile> tiles(pictures.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> failures{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < pictures.size(); i = next++) {
      tiles[i].entry = pictures[i];
      try {
        const Bytes png = forge_entry(*pictures[i]);
        tiles[i].image = decode(png);
      } catch (const std::exception&) {
        ++failures;
      }
    }
  };
  std::vector<std::thread> pool;
  for (int j = 0; j < std::max(1, jobs); ++j) pool.emplace_back(work);
  for (auto& t : pool) t.join();

  std::map<std::string, std::vector<Tile>> pages;
  for (const auto& t : tiles) pages[page_of(*t.entry)].push_back(t);
  for (auto& [name, list] : pages) {
    // Alike pictures side by side: by kind of picture, then by name.
    std::stable_sort(list.begin(), list.end(), [](const Tile& a, const Tile& b) {
      const auto key = [](const Tile& t) {
        const std::string_view cat = t.entry->category;
        return std::string(cat.substr(0, cat.find(':'))) + (t.entry->w >= 600 ? "~" : "") +
               (t.entry->w * t.entry->h > 40000 ? "|" : "");
      };
      const std::string ka = key(a), kb = key(b);
      return ka != kb ? ka < kb : a.entry->name < b.entry->name;
    });
    std::vector<cairo_surface_t*> composites;
    if (name == "1-heroes") {
      composites.push_back(
          dressed_strip(tiles, {{"", "孙悟空", "孙悟空：白装", "", "孙悟空：白武"},
                                {"", "唐三藏", "唐三藏：白装", "", "唐三藏：白武"},
                                {"", "猪八戒", "猪八戒：白装", "", "猪八戒：白武"},
                                {"", "沙悟净", "沙悟净：白装", "", "沙悟净：白武"},
                                {"", "小白龙", "小白龙：白装", "", "小白龙：白武"},
                                {"转轮之翼", "孙悟空", "大圣战铠", "", "如意金箍棒"},
                                {"刑天之翼", "唐三藏", "锦镧袈裟", "", "九环禅杖"},
                                {"", "猪八戒", "天蓬战衣", "", "九齿钉耙"},
                                {"", "沙悟净", "卷帘战袍", "", "降妖宝杖"},
                                {"OHH", "小白龙", "八部天龙甲", "", "虎头湛金枪"},
                                {"", "关羽身", "关羽", "", "擎天柱"},
                                {"", "齐天头", "齐天", "", "紫金镔铁棍"},
                                {"", "白面", "白面头", "", "紫金开山斧"},
                                {"飘带", "龙女", "龙女头", "", "倚天剑"},
                                {"骨堆", "青靛头", "青靛", "", "银弹金弓"},
                                {"", "黑兜头", "黑兜", "", "噬魔杖"}}));
    }
    write_page(dir, name, list, composites);
    out << "contact sheet: " << (dir / ("contact-" + name + ".png")).string() << " (" << list.size()
        << " pictures)\n";
    for (cairo_surface_t* s : composites) cairo_surface_destroy(s);
  }
  for (auto& t : tiles) {
    if (t.image) cairo_surface_destroy(t.image);
  }
  if (failures > 0) {
    err << "vornakel-forge: " << failures << " pictures could not be drawn\n";
    return 1;
  }
  return 0;
}

}  // namespace vk::forge
