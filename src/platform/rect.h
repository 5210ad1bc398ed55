#pragma once
// The rectangle, point and size of the whole engine, from the window layer up to the screens, and
// their arithmetic. Right and bottom lie just outside, as the window system has them.
#include <cstdint>

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
};

inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Whether (x, y) lies inside: the right and bottom sides are outside.
inline bool RectHolds(const RECT& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Whether every side of inner lies on or inside outer.
inline bool RectContains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

inline RECT OffsetRect(const RECT& r, int32_t dx, int32_t dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Puts the rectangle's top-left corner at (x, y), keeping its size.
void MoveRectTo(RECT* rect, int32_t x, int32_t y);

// (0, 0, 0, 0) when the two do not overlap.
RECT IntersectRects(const RECT& a, const RECT& b);

// The smallest rectangle holding both; an empty rectangle adds nothing.
RECT UnionRects(const RECT& a, const RECT& b);

// A rectangle from 64-bit corners, each limited to the 32-bit range.
RECT ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom);

// The index of the first rectangle that holds (x, y); -1 when none does or count < 1.
int32_t FindRectAt(const RECT* rects, int32_t count, int32_t x, int32_t y);
