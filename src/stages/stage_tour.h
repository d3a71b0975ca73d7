// The stage tour: a benchmark and a smoke run in one.  Every stage row and every place reached
// inside a battle is set up as the way there sets it up, and 600 frames of it run headless with
// two heroes walking right, striking and jumping, so its waves spawn as the camera moves.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"
#include "stages/stage_setup.h"

namespace vk {

struct TourStop {
  std::string place;
  int world = 0;
  std::int64_t frames = 0;  // battle frames run
  // Time spent in the frames, without the slowest 1% of them: on a shared machine a single
  // frame that waited for the processor would otherwise decide the figure.
  std::int64_t timed_frames = 0;
  double work_ms = 0;
  double worst_ms = 0;         // the slowest frame
  std::string ended_in;        // the place the party stood in at the end
  std::int64_t screen = 0;     // current screen at the end
  std::size_t most_units = 0;  // the largest unit list seen at a frame's end
  std::string outcome;         // "ran", "won", "lost", "left"

  double fps() const {
    return work_ms > 0 ? 1000.0 * static_cast<double>(timed_frames) / work_ms : 0;
  }
};

// Runs the tour with the options' mode and seed; `frames` per place, over `places` (every place
// of `tour_destinations()` when empty).
std::vector<TourStop> run_tour(const Options& o, std::int64_t frames = 600,
                               const std::vector<Destination>& places = {});

// `--stage-tour`: the tour, a line per place and the slowest place's frames per second.
int run_stage_tour(const Options& o, std::ostream& out, std::ostream& err);

}  // namespace vk
