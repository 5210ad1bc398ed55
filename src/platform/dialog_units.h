#pragma once
// Dialog units to pixels, worked out from the dialog font as Windows does: the base width is the
// average width of the 52 Latin letters, rounded; the base height is the font's cell height.
#include <cstdint>

#include "platform/rect.h"

namespace platform {

struct DialogBaseUnits {
  int32_t x;
  int32_t y;
};

// a x b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 or the
// result does not fit.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// From the width of "A".."Z" "a".."z" written in the font and its cell height (ascent + descent).
DialogBaseUnits BaseUnitsFromMetrics(int32_t alphabetWidth, int32_t cellHeight);

int32_t DialogUnitsToPixelsX(const DialogBaseUnits& units, int32_t x);
int32_t DialogUnitsToPixelsY(const DialogBaseUnits& units, int32_t y);

// A control's rectangle: its place and its size are converted each on its own, as Windows makes
// the controls of a template.
RECT DialogRectToPixels(const DialogBaseUnits& units, int32_t x, int32_t y, int32_t cx, int32_t cy);

}  // namespace platform
