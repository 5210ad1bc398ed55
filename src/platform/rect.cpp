/*
 * Moves, combines, limits and searches rectangles whose right and bottom sides lie outside.
 */
#include "platform/rect.h"

#include <algorithm>
#include <limits>

// The new value is built in full before it is stored, so the size comes from the old sides: {10,
// 20, 40, 60} moved to (0, 0) gives {0, 0, 30, 40}.
void MoveRectTo(RECT* rect, int32_t x, int32_t y) {
  *rect = {x, y, x + (rect->right - rect->left), y + (rect->bottom - rect->top)};
}

RECT IntersectRects(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // Spans 0-10 and 20-30 give left 20 and right 10; such crossed sides are replaced by zeros.
  return IsRectEmpty(r) ? RECT{} : r;
}

RECT UnionRects(const RECT& a, const RECT& b) {
  // An empty rectangle may still have far-off coordinates, which would stretch the result if they
  // took part.
  if (IsRectEmpty(a)) return IsRectEmpty(b) ? RECT{} : b;
  if (IsRectEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

RECT ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const auto clamp = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  return RECT{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

// Where rectangles overlap, the lowest index wins.
int32_t FindRectAt(const RECT* rects, int32_t count, int32_t x, int32_t y) {
  for (int32_t i = 0; i < count; ++i)
    if (RectHolds(rects[i], x, y)) return i;
  return -1;
}
