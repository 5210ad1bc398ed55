#pragma once
// Turns the pointer position and an array of rectangles into the index of the rectangle under
// the pointer, and tells whether that index changed since the call before.
#include <cstdint>

#include "platform/rect.h"

class DrawView;

struct HoverSelector {
  int32_t hit = -2;
  int32_t lastHit = -2;
  int32_t previous = -1;
  int32_t current = -1;
  int32_t changed = 0;
  int32_t lastX = -1;
  int32_t lastY = -1;

  void Reset();
  // With a view, the rectangles are in its local coordinates. Returns the current selection.
  int32_t Update(const RECT* rects, int32_t count, int32_t x, int32_t y, DrawView* view);
};
