#pragma once
// The areas of the screen to redraw. In union mode (0) the list keeps one rectangle, the union of
// everything added; otherwise it keeps separate rectangles, none inside another.
#include <cstdint>
#include <memory>

#include "platform/rect.h"

struct DirtyRectList {
  explicit DirtyRectList(int32_t capacity);

  // Drops the rectangle when the list is full; returns the count.
  int32_t Add(const RECT& rect);
  // No rectangle (the first one empty), in the given mode.
  void Clear(int32_t newMode);

  int32_t capacity;
  int32_t count = 0;
  std::unique_ptr<RECT[]> rects;
  int32_t mode = 0;
};
