/*
 * Tests the rectangles in array order, so the lowest index wins where they overlap.
 */
#include "lib/rect.h"

int32_t FindRectAt(const RECT* rects, int32_t count, int32_t x, int32_t y) {
  for (int32_t i = 0; i < count; ++i) {
    const RECT& r = rects[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}
