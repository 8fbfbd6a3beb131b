#pragma once

#include <cstdint>

namespace kelvaro {

// Division that rounds down, and its remainder, which then has the sign of
// the divisor: days and months before an anchor fall into the right week or
// year. C++'s / rounds toward zero.
// Requires: b > 0.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b < 0 ? 1 : 0);
}
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace kelvaro
