// The game's one random generator.  Every draw in the game goes through it, drawing code
// included, so a seed and the input reproduce a run exactly.
#pragma once

#include <cstdint>

namespace vk {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  // A uniform whole number in the closed range [a, b]; a > b gives a.
  std::int64_t randint(std::int64_t a, std::int64_t b);
  std::uint64_t seed() const { return seed_; }
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t next();
  std::uint64_t s_[4]{};
  std::uint64_t seed_ = 1;
  std::uint64_t draws_ = 0;
};

}  // namespace vk
