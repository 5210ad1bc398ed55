#pragma once
// Millisecond waits on the program's clock, and a small rectangle helper of the screens.
#include <cstdint>

#include "lib/rect.h"

struct Timer {
  uint32_t start = 0;

  void Start();
  // At least ms milliseconds since Start, counted modulo 2^32 (the clock may wrap meanwhile).
  bool Elapsed(uint32_t ms) const;
};

// Puts the rectangle's top-left corner at (x, y), keeping its size.
void MoveRectTo(RECT* rect, int32_t x, int32_t y);
