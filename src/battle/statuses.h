// Status effects: the countdown with its lasting names, and the actions that statuses run when
// they expire or on every frame they last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/assets.h"

namespace vk {

struct Game;
struct Unit;

// Names that stay in a list at 0 frames or below, still counting down, until code removes them.
bool is_hero_lasting(std::string_view name);
bool is_monster_lasting(std::string_view name);

// An action of a hero status: unit `l`, its entry at position `entry`.  It may change the list
// (append, remove, re-arm its own entry) and the unit list.
using StatusAction = void (*)(Game& g, std::int64_t l, std::size_t entry);

// The actions of hero statuses by name.  Each family that owns statuses adds its rows (see
// hero_status_hooks()).
struct StatusHooks {
  NameMap<StatusAction> expiry;     // fired when an entry reaches 0 frames or fewer
  NameMap<StatusAction> per_frame;  // run by every entry still present after its countdown
};
const StatusHooks& hero_status_hooks();
// The rows this file owns: the shared statuses and the stage events.
void add_shared_status_hooks(StatusHooks& h);

// The countdown of unit `l`'s statuses for this frame.  Every entry loses a frame; for a hero an
// entry at 0 or below first fires its expiry action, then is removed unless its name lasts or its
// action re-armed it; an entry still present then runs its per-frame action.  Entries appended
// meanwhile are reached later in the same pass.  A monster's entries have no actions.
void count_down_statuses(Game& g, std::int64_t l);

// The same countdown with explicit hooks (tests give their own).
void count_down_statuses(Game& g, std::int64_t l, const StatusHooks& hooks);

}  // namespace vk
