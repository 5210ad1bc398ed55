// The engine's rectangle arithmetic: half-open bounds, empty rectangles, 32-bit limits.
#include "platform/rect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

void ExpectRect(const RECT& got, const RECT& want) {
  EXPECT_EQ(got.left, want.left);
  EXPECT_EQ(got.top, want.top);
  EXPECT_EQ(got.right, want.right);
  EXPECT_EQ(got.bottom, want.bottom);
}

TEST(Rects, FindRectAtUsesHalfOpenBounds) {
  const RECT rects[] = {{0, 0, 10, 10}, {5, 5, 20, 20}};
  // Both bounds can hold a point: (9, 9) lies in both rectangles and the lower index wins, while
  // (10, 10) is outside the first because right and bottom are excluded.
  EXPECT_EQ(FindRectAt(rects, 2, 0, 0), 0);
  EXPECT_EQ(FindRectAt(rects, 2, 9, 9), 0);
  EXPECT_EQ(FindRectAt(rects, 2, 10, 10), 1);
  EXPECT_EQ(FindRectAt(rects, 2, 20, 5), -1);
  EXPECT_EQ(FindRectAt(rects, 0, 1, 1), -1);
  // A count of zero or below finds nothing.
  EXPECT_EQ(FindRectAt(rects, -1, 1, 1), -1);
}

TEST(Rects, MoveRectToKeepsTheSize) {
  RECT r{10, 20, 30, 60};
  MoveRectTo(&r, -5, 7);
  // The size is 20 by 40, so the far corner becomes -5 + 20 = 15 and 7 + 40 = 47.
  ExpectRect(r, {-5, 7, 15, 47});
}

TEST(Rects, UnionAndIntersectionTreatEmptyRectanglesAsNothing) {
  // An empty rectangle must not stretch a union: {3, 3, 3, 9} has no width, so its bottom of 9 is
  // ignored and the other rectangle comes back unchanged. An empty intersection is all zeros, not
  // crossed edges.
  const struct {
    RECT a, b, united, common;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {0, 0, 20, 20}, {5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 20, 10}, {}},  // touching: no common pixel
      {{3, 3, 3, 9}, {1, 2, 4, 5}, {1, 2, 4, 5}, {}},
      {{1, 2, 4, 5}, {7, 7, 2, 8}, {1, 2, 4, 5}, {}},
      {{5, 5, 5, 5}, {9, 9, 1, 1}, {}, {}},  // two empty ones give the zero rectangle
  };
  for (const auto& c : cases) {
    ExpectRect(UnionRects(c.a, c.b), c.united);
    ExpectRect(IntersectRects(c.a, c.b), c.common);
  }
  EXPECT_TRUE(RectContains({0, 0, 10, 10}, {0, 0, 10, 10}));
  EXPECT_FALSE(RectContains({0, 0, 10, 10}, {0, 0, 11, 10}));
}

TEST(Rects, ClampedRectLimitsEachCorner) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The arguments are 64-bit, so values just past the 32-bit range arrive whole and stop at the
  // limit instead of wrapping.
  ExpectRect(ClampedRect(int64_t{kMin} - 1, -4, int64_t{kMax} + 7, 9), {kMin, -4, kMax, 9});
}

}  // namespace
