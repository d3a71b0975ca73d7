// The five ways to play a save: the ordinary mode "原版" and the hard, no-damage, nightmare and
// speed-run modes.  A mode belongs to the save: it rides as a marker item in the heroes' bags, and
// the flags the battle reads are derived from those markers whenever the save is played.
#pragma once

namespace vk {

struct Session;

// Sets the four mode flags from the markers in the heroes' bags: hard mode for a "黑衣诅咒" in any
// bag, no-damage for "黑衣人的丝袜", nightmare for "通天诅咒", and the speed run for "通天之靴"
// standing first in a bag.  The flags are independent: a save can carry several.
void derive_mode_flags(Session& s);

}  // namespace vk
