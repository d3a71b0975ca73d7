// A watcher called at the end of every shown frame, after its screenshots and dumps and before
// the frame limit, while the frame's state is whole.  The soak checks the battle there and
// scripts the next frame's keys from what it sees; a test replays a demo under it.  A game sets
// none.  One watcher for the process: the game runs one frame loop at a time.
#pragma once

#include <functional>

namespace vk {

struct Game;

using FrameWatch = std::function<void(Game&)>;

// Sets the watcher (an empty one removes it) and answers the one it replaces.
FrameWatch set_frame_watch(FrameWatch watch);

// Called by the end of every frame.
void run_frame_watch(Game& g);

}  // namespace vk
