#include "shell/stage_end.h"

#include <algorithm>
#include <string>

#include "app/game.h"
#include "battle/battle.h"
#include "shell/map.h"
#include "shell/startup.h"

namespace vk {

namespace {

constexpr int kDefeatFrames = 120;

const Image& defeat_picture(Game& g, int world) {
  auto& pic = g.map.defeat[static_cast<std::size_t>(world)];
  if (!pic) pic = load_picture(g, "结算" + std::to_string(world + 1) + ".0", 1344, 756);
  return pic;
}

void show_defeat(Game& g) {
  const int world = std::clamp(g.session.大关, 0, 2);
  const Image& pic = defeat_picture(g, world);
  g.p().play_music("败北.mp3");
  const double saved = g.fb.shake_amp;
  for (int i = 0; i < kDefeatFrames; ++i) {
    g.fb.shake_amp = 1;
    const Jitter d = 抖xy(g, 1);
    g.p().draw(pic, d.x, d.y);
    if (i < 10) draw_fade(g, i);
    提示(g);
    finish_frame(g);
  }
  g.fb.shake_amp = saved;
  渐黑(g);
}

}  // namespace

void award_win(Game& g, std::string_view stage) {
  auto& s = g.session;
  // On the hidden side the progress holds zeros for earth and heaven; copying it would lose the
  // real frontiers, which the saved progress keeps.
  if (g.map.hidden_side) return;
  const int w = s.大关;
  if (w >= 0 && w < 3 && static_cast<std::size_t>(w) < s.progress.size()) {
    const auto& list = g.map.关图[static_cast<std::size_t>(w)];
    const auto n = static_cast<std::int64_t>(list.size());
    const std::int64_t o = w == 2 ? 3 : 0;
    auto& f = s.progress[static_cast<std::size_t>(w)];
    if (f >= 0 && f < n - 1 && f + o < n && list[static_cast<std::size_t>(f + o)].name == stage) {
      f += 1;
      // Earth's frontier stops before its arena, which is open by its own rule.
      if (list[static_cast<std::size_t>(f)].name == "竞技场") f -= 1;
    }
  }
  s.saved_progress = s.progress;
}

bool stage_end(Game& g, const BattleOutcome& out) {
  LoopScope scope(g, "stage_end");
  if (out.返回 == 2) {
    // Back to the title; the save on disk stays as the last arrival on the map wrote it.
    close_doors(g, 1, false);
    转太极(g, false);
    return true;
  }
  g.map.frame = -1;
  if (out.返回 == 1) return false;
  if (out.hero_seen) {
    award_win(g, out.stage);
  } else {
    // The battle ends a defeat without a fade of its own.
    渐黑(g);
    show_defeat(g);
  }
  return false;
}

}  // namespace vk
