// Saturating steps for numbers that may come from a save or the command line at any size: a
// result past the 64-bit range is held at its end instead of wrapping (arith.h holds the sum and
// the product).
#pragma once

#include <cstdint>
#include <limits>

#include "battle/arith.h"

namespace vk {

inline std::int64_t sat_sub(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}

// x * a // b as mul_div computes it, held at the ends of the range: a blow of crafted items past
// every cap stays the largest blow, never a wrapped one.
inline std::int64_t held_mul_div(std::int64_t x, std::int64_t a, std::int64_t b) {
  const __int128 p = static_cast<__int128>(x) * a;
  __int128 q = p / b;
  if ((p % b != 0) && ((p < 0) != (b < 0))) --q;
  if (q > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
  if (q < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(q);
}

}  // namespace vk
