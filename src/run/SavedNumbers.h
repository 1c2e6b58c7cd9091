#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

// Sums over saved numbers are worked out in 64 bits, so that a huge saved value (a hand-edited
// store, years of play) cannot wrap around.

// A counter or a balance: from 0 up to the largest int, so that nothing is ever owed.
inline int Tally(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Any other number, kept within what an int holds.
inline int Clamped(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A stored counter or balance. One below 0 (a hand edit, a damaged store) is read as 0 and logged,
// as a value too large for an int is read as the largest.
int StoredTally(std::string_view key, int defaultValue = 0);
