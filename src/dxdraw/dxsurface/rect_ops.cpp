/*
 * Intersects, joins and clamps half-open rectangles; each function works on its arguments alone
 * and returns a new value.
 */
#include "dxdraw/dxsurface/rect_ops.h"

#include <algorithm>
#include <limits>

namespace DxDraw {

RECT IntersectRects(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  // Disjoint inputs leave crossed sides, such as left 10 and right 5, so they become the zero
  // rectangle.
  return IsRectEmpty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT UnionRects(const RECT& a, const RECT& b) {
  // Empty operands are dropped before the min and max, or their corners would still stretch the
  // result.
  if (IsRectEmpty(a)) return IsRectEmpty(b) ? RECT{0, 0, 0, 0} : b;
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

}  // namespace DxDraw
