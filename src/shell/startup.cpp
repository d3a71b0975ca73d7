#include "shell/startup.h"

#include "app/game.h"
#include "save/storage.h"
#include "shell/title.h"

namespace vk {

EmblemSpin::EmblemSpin(int turns, int direction) : turns_(turns), direction_(direction) {}

void EmblemSpin::step() {
  ++frame_;
  if (frame_ <= kFrames / 2) {
    ++speed_units_;
  } else if (frame_ <= kFrames) {
    --speed_units_;
  }
  angle_units_ += speed_units_;
}

// The acceleration is 360 x turns / 1296 degrees per frame squared.
double EmblemSpin::angle() const {
  return static_cast<double>(direction_) * 360.0 * turns_ * static_cast<double>(angle_units_) /
         1296.0;
}

namespace {
constexpr double kSettleMs = 5;
}  // namespace

void 转太极(Game& g, bool loading) {
  const int turns = static_cast<int>(g.randint(1, 4));
  const int direction = g.randint(0, 1) == 0 ? 1 : -1;
  EmblemSpin spin(turns, direction);
  const double saved = g.fb.shake_amp;
  g.fb.shake_amp = 3;
  const Image& backdrop = fixed_image(g, "背景");
  const Image& emblem = fixed_image(g, "太极");
  for (int f = 1; f <= EmblemSpin::kFrames; ++f) {
    // Pictures decoded on the workers go to the renderer a few each frame, so the frames that
    // load the slices have little left to do.
    if (loading) g.p().settle_prefetched(kSettleMs);
    spin.step();
    const Jitter back = 抖xy(g, 1);
    g.p().draw(backdrop, back.x, back.y);
    const Jitter centre = 抖xy(g, 2);
    const double cx = 672 + centre.x;
    const double cy = 378 + centre.y;
    const Turned t = 转动(emblem, spin.angle(), cx - emblem.w / 2.0, cy - emblem.h / 2.0);
    g.p().draw(t.image, t.rect.x, t.rect.y);
    提示(g);
    if (loading && f % 12 == 0) 加载(g, f / 12);
    finish_frame(g);
  }
  g.fb.shake_amp = saved;
}

void run_startup(Game& g) {
  LoopScope scope(g, "startup");
  // Worker threads decode the art in the order it is needed while the main thread shows the
  // emblem; a slice's turn then only hands finished pictures to the renderer.
  prefetch_startup_art(g);
  load_fixed_assets(g);
  begin_frames(g);
  转太极(g, true);
  read_save_slots(g);
  load_fades_and_plates(g);
  title_loop(g);
}

}  // namespace vk
