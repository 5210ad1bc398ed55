#pragma once
// Rectangle arithmetic of the drawing layer (right and bottom lie just outside).
#include <cstdint>

#include "lib/rect.h"

namespace DxDraw {

inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Whether every side of inner lies on or inside outer.
inline bool RectContains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

inline RECT OffsetRect(const RECT& r, int32_t dx, int32_t dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// (0, 0, 0, 0) when the two do not overlap.
RECT IntersectRects(const RECT& a, const RECT& b);

// The smallest rectangle holding both; an empty rectangle adds nothing.
RECT UnionRects(const RECT& a, const RECT& b);

// A rectangle from 64-bit corners, each limited to the 32-bit range.
RECT ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom);

}  // namespace DxDraw
