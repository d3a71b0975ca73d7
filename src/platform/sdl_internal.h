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

// A picture read from its file and scaled, ready to become a texture, with what its pixels
// allow the renderer to skip.
struct DecodedPicture {
  SurfacePtr pixels;    // the part inside `part`; 1 x 1 for a solid picture
  SDL_Rect part{};      // where `pixels` sits inside the whole w x h picture
  bool solid = false;   // every pixel is the same colour (fades): drawn as a filled rectangle
  SDL_Color colour{};   // that colour, alpha included
  bool opaque = false;  // no pixel lets anything through: drawn as a plain copy
  std::string error;    // why the file could not be read; empty on success
};

// Reads `path`, scales it smoothly to w x h, recolours it when `recolour` is given (keeping
// every pixel's alpha), and trims fully transparent margins (keeping one clear pixel around the
// rest, so smoothed turning and stretching see the same edges).  Safe on any thread.
struct Recolour {
  bool on = false;
  Uint8 r = 0, g = 0, b = 0;
};
DecodedPicture decode_picture(const std::string& path, int w, int h, Recolour recolour = {});

// Worker threads that decode pictures ahead of need.  Jobs run in the order they were given.
class DecodeQueue {
 public:
  struct Job;
  using Ticket = std::shared_ptr<Job>;
  explicit DecodeQueue(int threads);
  ~DecodeQueue();
  DecodeQueue(const DecodeQueue&) = delete;
  DecodeQueue& operator=(const DecodeQueue&) = delete;

  Ticket submit(std::string path, int w, int h, Recolour recolour = {});
  // Waits for the job (running it on this thread when no worker has taken it yet).
  DecodedPicture take(const Ticket& t);
  // Whether the job is finished, so that `take` will not wait.
  bool done(const Ticket& t) const;

 private:
  void work();
  struct State;
  std::unique_ptr<State> s_;
};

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
