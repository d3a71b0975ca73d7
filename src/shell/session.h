// The save being played: its heroes, its progress, its mode and where the party stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progression/records.h"

namespace vk {

struct Session {
  std::vector<HeroRecord> 玩家;  // one record per player, in player order
  // `小关`: [frontier of world 0, of world 1, of world 2, 0, 0].
  std::vector<std::int64_t> progress{0, 0, 0, 0, 0};
  std::vector<std::int64_t> saved_progress{0, 0, 0, 0, 0};
  int 大关 = 0;           // the current world: 0 earth, 1 underworld, 2 heaven
  std::string 去;         // the current stage name
  int current_slot = -1;  // index into the slot list, -1 = none
  // Mode flags, derived from the markers in the heroes' bags when a save is played.
  bool 极难模式 = false;  // hard
  bool 无伤模式 = false;  // no damage
  bool 噩梦模式 = false;  // nightmare
  bool 速通模式 = false;  // speed run
};

}  // namespace vk
