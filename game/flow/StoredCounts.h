#pragma once
#include <climits>
#include <cstdint>

namespace game {

// +1 on a stored count, stopping at the largest 32-bit value instead of wrapping round.
inline int SaturatingIncrement(int value) { return value == INT_MAX ? INT_MAX : value + 1; }

// A 64-bit sum clamped into [lo, hi]: totals never wrap to a negative number.
inline int ClampedSum(int64_t sum, int64_t lo = 0, int64_t hi = INT_MAX) {
  return static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum));
}

}  // namespace game
