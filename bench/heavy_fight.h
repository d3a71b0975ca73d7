// The heavy fight of the timedemo: two heroes fight their way through a stage whose monsters
// throw knives, matches, bolts, skulls, seeds and spears, with a crowd of them at the start.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

struct HeavyResult {
  std::int64_t frames = 0;
  double seconds = 0;  // battle work only, as the timedemo counts it
  std::size_t peak_effects = 0;
  std::size_t peak_units = 0;
  std::string final_state;  // the state dump after the last frame
};

// Runs `frames` battle frames of the heavy fight on the null or the offscreen backend.
HeavyResult run_heavy_fight(std::int64_t frames, const std::string& assets, bool offscreen);

}  // namespace bench
