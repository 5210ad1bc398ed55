/*
 * Scales dialog units to pixels by the font's base units, with MulDiv doing the rounding.
 */
#include "platform/dialog_units.h"

#include <cstdint>

namespace platform {

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = int64_t{a} * b;
  // The sign moves to the dividend so that half is added to a magnitude: -7 x 6 / 4 becomes -((42
  // + 2) / 4) = -11.
  const int64_t divisor = c < 0 ? -int64_t{c} : int64_t{c};
  const int64_t dividend = c < 0 ? -product : product;
  const int64_t half = divisor / 2;
  const int64_t result = dividend >= 0 ? (dividend + half) / divisor : -((-dividend + half) / divisor);
  return result < INT32_MIN || result > INT32_MAX ? -1 : static_cast<int32_t>(result);
}

DialogBaseUnits BaseUnitsFromMetrics(int32_t alphabetWidth, int32_t cellHeight) {
  // Dividing by 26 gives twice the average width, which is then halved rounding up: 338 gives 13,
  // then 7.
  return {(alphabetWidth / 26 + 1) / 2, cellHeight};
}

int32_t DialogUnitsToPixelsX(const DialogBaseUnits& units, int32_t x) { return MulDiv(x, units.x, 4); }
int32_t DialogUnitsToPixelsY(const DialogBaseUnits& units, int32_t y) { return MulDiv(y, units.y, 8); }

RECT DialogRectToPixels(const DialogBaseUnits& units, int32_t x, int32_t y, int32_t cx, int32_t cy) {
  // With a base width of 6, x = 1 and cx = 1 give left 2 and right 4; converting the right edge 2
  // in one go would give 3.
  const int32_t left = DialogUnitsToPixelsX(units, x);
  const int32_t top = DialogUnitsToPixelsY(units, y);
  return {left, top, left + DialogUnitsToPixelsX(units, cx), top + DialogUnitsToPixelsY(units, cy)};
}

}  // namespace platform
