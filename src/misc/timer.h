#pragma once
// Millisecond waits on the program's clock. MoveRectTo, the screens' rectangle helper of the same
// utilities, lives with the other rectangle operations in platform/rect.h, included here.
#include <cstdint>

#include "platform/rect.h"

struct Timer {
  uint32_t start = 0;

  void Start();
  // At least ms milliseconds since Start, counted modulo 2^32 (the clock may wrap meanwhile).
  bool Elapsed(uint32_t ms) const;
};
