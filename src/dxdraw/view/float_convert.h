#pragma once
// Truncation toward zero of a floating value into an integer type, defined for every input: values
// beyond the type's range give its nearest end, NaN gives 0.
#include <cmath>
#include <cstdint>
#include <limits>

template <class Int>
Int TruncateTo(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kHigh = static_cast<double>(std::numeric_limits<Int>::max());
  if (value <= kLow) return std::numeric_limits<Int>::min();
  if (value >= kHigh) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}
