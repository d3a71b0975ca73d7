// All mutable state of the game lives in one Game, grouped by subsystem.  Functions take
// `Game& g` first; a test makes a fresh Game and nothing leaks between runs.
#pragma once

#include "app/options.h"
#include "app/rng.h"
#include "battle/state.h"
#include "platform/platform.h"
#include "save/storage.h"
#include "shell/assets.h"
#include "shell/feedback.h"
#include "shell/frame.h"
#include "shell/map.h"
#include "shell/session.h"
#include "shell/settings.h"
#include "shell/title.h"

namespace vk {

struct Game {
  Platform* plat = nullptr;  // not owned
  Options opts;
  RunState run;
  InputState input;
  Rng rng;
  Settings settings;
  Assets assets;
  Feedback fb;
  Session session;
  SaveState saves;  // the slot list and its key
  TitleState title;
  MapState map;
  Battle battle;

  std::int64_t randint(std::int64_t a, std::int64_t b) { return rng.randint(a, b); }
  Platform& p() { return *plat; }
};

}  // namespace vk
