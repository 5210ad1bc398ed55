/*
 * Surfaces are filled with small computed patterns, stretched into one another through StretchBlt,
 * and read back pixel by pixel. The sizes of the two rectangles decide the expected result: a copy
 * when they match, an average per byte when shrinking, a repeated pixel when enlarging. Make32
 * clears the dirty rectangle after filling, so what a test finds there comes from the stretch.
 */
#include <gtest/gtest.h>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/dxsurface/stretch.h"
#include "dxdraw/dxsurface/surface_fixture.h"

namespace {

using namespace surface_test;

class Stretch : public SurfaceTest {};

TEST_F(Stretch, SameSizeIsAPlainCopy) {
  SurfaceRef source = Make32(3, 2, [](int x, int y) { return 0x80000000u + 0x10u * y + x; });
  SurfaceRef dest = Make32(5, 5, [](int, int) { return 1u; });
  const RECT to{1, 2, 4, 4}, from{0, 0, 3, 2};
  dest->StretchBlt(&to, source.get(), &from);
  EXPECT_EQ(Pixel32(*dest, 1, 2), 0x80000000u);
  EXPECT_EQ(Pixel32(*dest, 3, 3), 0x80000012u);
  EXPECT_EQ(Pixel32(*dest, 0, 2), 1u);
  EXPECT_TRUE(SameRect(dest->GetDirty(), to));
}

TEST_F(Stretch, ShrinkingAveragesEveryByte) {
  // Bytes are averaged separately with no carry between them: in the second pair 0xFF and 0x01
  // give 0x80, while 0x00 and 0xFF give 0x7F.
  const uint32_t row[4] = {0x10203040, 0x30405061, 0xFF000000, 0x01FFFFFF};
  SurfaceRef source = Make32(4, 1, [&](int x, int) { return row[x]; });
  SurfaceRef dest = Make32(2, 1, [](int, int) { return 0u; });
  const RECT to{0, 0, 2, 1};
  dest->StretchBlt(&to, source.get(), nullptr);
  EXPECT_EQ(Pixel32(*dest, 0, 0), 0x20304050u);  // (0x40 + 0x61) / 2 truncates
  EXPECT_EQ(Pixel32(*dest, 1, 0), 0x807F7F7Fu);

  // Three rows into two: rows 0 and 1..2 (spans of floor(y * 3 / 2)).
  SurfaceRef column = Make32(1, 3, [](int, int y) { return static_cast<uint32_t>(y * 30); });
  SurfaceRef two = Make32(1, 2, [](int, int) { return 0u; });
  const RECT half{0, 0, 1, 2};
  two->StretchBlt(&half, column.get(), nullptr);
  EXPECT_EQ(Pixel32(*two, 0, 0), 0u);
  // Row 1 covers source rows 1 and 2, so it holds (30 + 60) / 2 = 45.
  EXPECT_EQ(Pixel32(*two, 0, 1), 45u);
}

TEST_F(Stretch, EnlargingRepeatsTheNearestPixel) {
  SurfaceRef source = Make32(2, 2, [](int x, int y) { return static_cast<uint32_t>(1 + x + 2 * y); });
  SurfaceRef dest = Make32(5, 3, [](int, int) { return 0u; });
  const RECT to{0, 0, 5, 3};
  dest->StretchBlt(&to, source.get(), nullptr);
  // Column x reads source column floor(x * 2 / 5), giving 0 0 0 1 1, and row y reads floor(y * 2 /
  // 3), giving 0 0 1.
  const uint32_t expected[3][5] = {{1, 1, 1, 2, 2}, {1, 1, 1, 2, 2}, {3, 3, 3, 4, 4}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel32(*dest, x, y), expected[y][x]) << x << "," << y;
}

TEST_F(Stretch, RefusesWhatItCannotRead) {
  SurfaceRef source = Make32(4, 4, [](int, int) { return 9u; });
  SurfaceRef narrow(DxDraw::CreateSurface(16));
  ASSERT_EQ(narrow->Create(4, 4), 1);
  SurfaceRef dest = Make32(4, 4, [](int, int) { return 0u; });
  // The part of `outside` beyond the 4 by 4 source is not clipped away; the whole call is dropped.
  const RECT to{0, 0, 2, 2}, outside{2, 2, 6, 6}, flat{0, 0, 4, 0};
  dest->StretchBlt(&to, narrow.get(), nullptr);
  dest->StretchBlt(&to, source.get(), &outside);
  dest->StretchBlt(&flat, source.get(), nullptr);
  dest->StretchBlt(nullptr, source.get(), nullptr);
  EXPECT_EQ(Pixel32(*dest, 0, 0), 0u);
  EXPECT_TRUE(IsRectEmpty(dest->GetDirty()));
  EXPECT_EQ(DxDraw::Resize32Box(*source, RECT{0, 0, 4, 4}, 0, 2), nullptr);
}

}  // namespace
