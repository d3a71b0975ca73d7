// Decoding pictures off the main thread: reading, scaling and trimming need no renderer, so
// they run on workers while the main thread keeps the window moving.
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl_internal.h"

namespace vk::sdl {

namespace {

// Pixels this opaque or more count as opaque.  Over any background, alpha 254 gives a colour
// less than one step from the pixel's own, and a picture drawn as a plain copy costs a fraction
// of a blended one: a full-screen backdrop with a single 254 pixel (the art is saved that way so
// that every file keeps its alpha channel) would otherwise be blended every frame.
constexpr Uint32 kOpaqueEnough = 0xFE;

// Bounds of the pixels whose alpha is not 0, whether all pixels are one colour and whether
// all are opaque enough (and whether some of those are not quite).
struct Survey {
  int x0, y0, x1, y1;  // x1, y1 exclusive; empty when x0 >= x1
  bool uniform = true;
  bool opaque = true;
  bool nearly = false;  // some pixel is not fully opaque
  Uint32 first = 0;
};

Survey survey(SDL_Surface* s) {
  Survey v{s->w, s->h, 0, 0};
  SDL_LockSurface(s);
  v.first = *static_cast<const Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      std::ptrdiff_t(y) * s->pitch);
    int left = -1, right = -1;
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      if (p != v.first) v.uniform = false;
      if ((p >> 24) < kOpaqueEnough) v.opaque = false;
      if ((p >> 24) != 0xFF) v.nearly = true;
      if ((p >> 24) != 0) {
        if (left < 0) left = x;
        right = x;
      }
    }
    if (left >= 0) {
      v.x0 = std::min(v.x0, left);
      v.x1 = std::max(v.x1, right + 1);
      v.y0 = std::min(v.y0, y);
      v.y1 = y + 1;
    }
  }
  SDL_UnlockSurface(s);
  return v;
}

// Makes the nearly opaque pixels of an opaque-enough picture fully opaque, so that the plain copy
// draws them exactly as the picture holds them.
void make_opaque(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                          std::ptrdiff_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
  }
  SDL_UnlockSurface(s);
}

}  // namespace

DecodedPicture decode_picture(const std::string& path, int w, int h, Recolour recolour) {
  DecodedPicture d;
  SurfacePtr raw = load_argb(path);
  if (!raw) {
    d.error = SDL_GetError();
    return d;
  }
  SurfacePtr scaled = scale_smooth(raw.get(), w, h);
  raw.reset();
  if (!scaled) {
    d.error = SDL_GetError();
    return d;
  }
  if (recolour.on) paint_keeping_alpha(scaled.get(), recolour.r, recolour.g, recolour.b);
  const Survey v = survey(scaled.get());
  d.part = SDL_Rect{0, 0, scaled->w, scaled->h};
  if (v.uniform || v.x0 >= v.x1) {
    // One colour (or nothing at all, which is the colour with alpha 0).
    d.solid = true;
    const Uint32 p = v.x0 >= v.x1 ? 0 : v.first;
    d.colour = SDL_Color{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
    d.opaque = d.colour.a == 0xFF;
    d.pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!d.pixels) {
      d.error = SDL_GetError();
      return d;
    }
    *static_cast<Uint32*>(d.pixels->pixels) = p;
    return d;
  }
  d.opaque = v.opaque;
  if (v.opaque && v.nearly) make_opaque(scaled.get());
  const int x0 = std::max(v.x0 - 1, 0), y0 = std::max(v.y0 - 1, 0);
  const int x1 = std::min(v.x1 + 1, scaled->w), y1 = std::min(v.y1 + 1, scaled->h);
  if (x0 == 0 && y0 == 0 && x1 == scaled->w && y1 == scaled->h) {
    d.pixels = std::move(scaled);
    return d;
  }
  d.part = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  d.pixels.reset(
      SDL_CreateRGBSurfaceWithFormat(0, d.part.w, d.part.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!d.pixels) {
    d.error = SDL_GetError();
    return d;
  }
  SDL_SetSurfaceBlendMode(scaled.get(), SDL_BLENDMODE_NONE);
  SDL_Rect src = d.part;
  SDL_BlitSurface(scaled.get(), &src, d.pixels.get(), nullptr);
  return d;
}

struct DecodeQueue::Job {
  std::string path;
  int w = 0, h = 0;
  Recolour recolour;
  bool started = false;
  bool done = false;
  DecodedPicture result;
};

struct DecodeQueue::State {
  int threads = 1;
  std::mutex m;
  std::condition_variable wake;  // workers: a job or the end
  std::condition_variable done;  // takers: a job finished
  std::deque<Ticket> queue;
  std::vector<std::thread> workers;
  bool stopping = false;
};

DecodeQueue::DecodeQueue(int threads) : s_(std::make_unique<State>()) {
  s_->threads = std::max(threads, 1);
}

DecodeQueue::~DecodeQueue() {
  {
    std::lock_guard lock(s_->m);
    s_->stopping = true;
    s_->queue.clear();
  }
  s_->wake.notify_all();
  for (auto& t : s_->workers) t.join();
}

DecodeQueue::Ticket DecodeQueue::submit(std::string path, int w, int h, Recolour recolour) {
  auto job = std::make_shared<Job>();
  job->path = std::move(path);
  job->w = w;
  job->h = h;
  job->recolour = recolour;
  {
    std::lock_guard lock(s_->m);
    s_->queue.push_back(job);
    // Workers start with the first job, so a backend that never prefetches starts no thread.
    if (s_->workers.empty()) {
      for (int i = 0; i < s_->threads; ++i) s_->workers.emplace_back([this] { work(); });
    }
  }
  s_->wake.notify_one();
  return job;
}

DecodedPicture DecodeQueue::take(const Ticket& t) {
  std::unique_lock lock(s_->m);
  if (!t->started) {
    // Nobody has begun it: doing it here is quicker than waiting for the jobs ahead of it.
    t->started = true;
    std::erase(s_->queue, t);
    lock.unlock();
    DecodedPicture d = decode_picture(t->path, t->w, t->h, t->recolour);
    lock.lock();
    t->done = true;
    return d;
  }
  s_->done.wait(lock, [&] { return t->done; });
  return std::move(t->result);
}

bool DecodeQueue::done(const Ticket& t) const {
  std::lock_guard lock(s_->m);
  return t->done;
}

void DecodeQueue::work() {
  std::unique_lock lock(s_->m);
  for (;;) {
    s_->wake.wait(lock, [&] { return s_->stopping || !s_->queue.empty(); });
    if (s_->stopping) return;
    Ticket job = std::move(s_->queue.front());
    s_->queue.pop_front();
    job->started = true;
    lock.unlock();
    DecodedPicture d = decode_picture(job->path, job->w, job->h, job->recolour);
    lock.lock();
    job->result = std::move(d);
    job->done = true;
    s_->done.notify_all();
  }
}

}  // namespace vk::sdl
