// Whole-number arithmetic as the game's rules write it: division rounds down (toward minus
// infinity), and a multiplier is applied as x * a // b.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vk {

inline std::int64_t fdiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// x * a // b without overflowing for the sizes of game values.
inline std::int64_t mul_div(std::int64_t x, std::int64_t a, std::int64_t b) {
  const __int128 p = static_cast<__int128>(x) * a;
  __int128 q = p / b;
  if ((p % b != 0) && ((p < 0) != (b < 0))) --q;
  return static_cast<std::int64_t>(q);
}

// a + b and a * b held at the ends of the 64-bit range instead of wrapping: rewards, souls and
// stats only grow, and a hero past every cap must never see a negative number.
inline std::int64_t sat_add(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<std::int64_t>::max()
               : std::numeric_limits<std::int64_t>::min();
}
inline std::int64_t sat_mul(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                            : std::numeric_limits<std::int64_t>::max();
}

// Floor division of a fraction by a whole number (`sx // n` on positions).
inline double floor_div(double a, double b) {
  return std::floor(a / b);
}

// `jdz`: absolute value.
inline double jdz(double v) {
  return std::fabs(v);
}

}  // namespace vk
