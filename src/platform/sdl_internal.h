// Pieces shared by the SDL backend and the PNG helpers.  Private to src/platform: nothing
// outside this folder includes SDL.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

namespace vk::sdl {

// Sole ownership of an object of a C library, released by that library's `release` function.
template <class T, auto release>
struct ReleaseWith {
  void operator()(T* p) const { release(p); }
};
template <class T, auto release>
using Owned = std::unique_ptr<T, ReleaseWith<T, release>>;

using SurfacePtr = Owned<SDL_Surface, SDL_FreeSurface>;
using TexturePtr = Owned<SDL_Texture, SDL_DestroyTexture>;

// A file decoded into 32-bit ARGB; null when SDL_image cannot read it (see SDL_GetError).
SurfacePtr load_argb(const std::string& path);
// A smooth copy of an ARGB surface at w x h.  Large reductions go by halves first, so that
// every source pixel counts and small icons do not sparkle.
SurfacePtr scale_smooth(SDL_Surface* src, int w, int h);
// Every pixel takes `r, g, b` and keeps its own alpha.
void paint_keeping_alpha(SDL_Surface* argb, Uint8 r, Uint8 g, Uint8 b);

// Where fontconfig found a face able to draw Chinese.
struct FontFace {
  std::string file;
  int index = 0;  // face inside a collection file
  std::string family;
};
// The face `family` if it is installed and draws CJK, else the best installed CJK face
// (sans faces first).  Throws FontMissing when there is none.
FontFace find_cjk_face(const std::string& family);

// `text` with every malformed UTF-8 sequence (and NUL) replaced by U+FFFD.
std::string valid_utf8(std::string_view text);

}  // namespace vk::sdl
