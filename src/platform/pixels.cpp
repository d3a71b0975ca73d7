// Surface helpers shared by the backend, and PNG reading and writing for code without SDL.
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/platform.h"
#include "platform/sdl_internal.h"

namespace vk {

namespace sdl {

// Gives null when reading or converting fails, with the reason left in SDL_GetError. Callers rely
// on the fixed format to treat each pixel as a Uint32 with alpha in the top byte.
SurfacePtr load_argb(const std::string& path) {
  SurfacePtr raw(IMG_Load(path.c_str()));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr scale_smooth(SDL_Surface* src, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // SDL's linear stretch reads only the two nearest pixels each way; halving first turns a big
  // reduction into a box filter (exact halves average 2 x 2 blocks).
  SurfacePtr cur;
  SDL_Surface* from = src;
  // Each side halves only while it is at least twice its target, so it never drops below it. From
  // 1000 x 300 to 200 x 100 the steps are 500 x 150 and 250 x 150, and the last stretch does the
  // rest.
  while (from->w >= 2 * w || from->h >= 2 * h) {
    const int nw = from->w >= 2 * w ? from->w / 2 : from->w;
    const int nh = from->h >= 2 * h ? from->h / 2 : from->h;
    SurfacePtr half(SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!half || SDL_SoftStretchLinear(from, nullptr, half.get(), nullptr) != 0) return nullptr;
    // The previous step is freed here, after the stretch has read it, and `from` must then follow
    // the new surface.
    cur = std::move(half);
    from = cur.get();
  }
  if (from->w == w && from->h == h) {
    if (cur) return cur;
    // No halving took place, so `from` is still the caller's surface and the result has to be a
    // separate copy.
    return SurfacePtr(SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_ARGB8888, 0));
  }
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out || SDL_SoftStretchLinear(from, nullptr, out.get(), nullptr) != 0) return nullptr;
  return out;
}

void paint_keeping_alpha(SDL_Surface* argb, Uint8 r, Uint8 g, Uint8 b) {
  SDL_LockSurface(argb);
  const Uint32 rgb = (Uint32{r} << 16) | (Uint32{g} << 8) | Uint32{b};
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    // Painting 0x80123456 pure red gives 0x80FF0000.
    for (int x = 0; x < argb->w; ++x) row[x] = (row[x] & 0xFF000000u) | rgb;
  }
  SDL_UnlockSurface(argb);
}

}  // namespace sdl

PixelGrid::PixelGrid(int width, int height, Rgba fill)
    : w(std::max(width, 0)), h(std::max(height, 0)), px(std::size_t(w) * h, fill) {}

Rgba PixelGrid::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= w || y >= h) return Rgba{0, 0, 0, 0};
  return px[std::size_t(y) * w + x];
}

void PixelGrid::set(int x, int y, Rgba colour) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  px[std::size_t(y) * w + x] = colour;
}

int PixelGrid::distinct_colours() const {
  std::unordered_set<std::uint32_t> seen;
  // Alpha is part of the key: one colour at two opacities counts twice.
  for (const Rgba& c : px) seen.insert(std::uint32_t(c.a) << 24 | c.r << 16 | c.g << 8 | c.b);
  return static_cast<int>(seen.size());
}

std::optional<PixelGrid> read_png(const std::string& path) {
  sdl::SurfacePtr s = sdl::load_argb(path);
  if (!s) return std::nullopt;
  PixelGrid grid(s->w, s->h);
  SDL_LockSurface(s.get());
  for (int y = 0; y < s->h; ++y) {
    // Rows are found through the pitch, in bytes, because a surface may pad its rows beyond four
    // bytes per pixel.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      grid.px[std::size_t(y) * grid.w + x] =
          Rgba{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
    }
  }
  SDL_UnlockSurface(s.get());
  return grid;
}

bool write_png(const std::string& path, const PixelGrid& grid) {
  // An empty grid is refused before any surface is created.
  if (grid.w <= 0 || grid.h <= 0) return false;
  sdl::SurfacePtr s(
      SDL_CreateRGBSurfaceWithFormat(0, grid.w, grid.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return false;
  SDL_LockSurface(s.get());
  for (int y = 0; y < grid.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < grid.w; ++x) {
      const Rgba c = grid.at(x, y);
      row[x] = Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | Uint32{c.b};
    }
  }
  SDL_UnlockSurface(s.get());
  return IMG_SavePNG(s.get(), path.c_str()) == 0;
}

}  // namespace vk
