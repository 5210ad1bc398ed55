#include <gtest/gtest.h>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/dxsurface/surface_fixture.h"
#include "dxdraw/kernels/blend_proc.h"

namespace {

using namespace surface_test;
using DxDraw::DxSurface;

uint32_t SourcePixel(int x, int y) { return 0x01000000u * static_cast<uint32_t>(x * 16 + y) + 0x00102030u * (x + 1); }
constexpr uint32_t kBackground = 0x11AABBCC;

class Blt : public SurfaceTest {};

TEST_F(Blt, PlainCopyClipsToTheBoundsAndReadsTheMatchingSourcePoint) {
  for (int destHeight : {6, -6})
    for (int sourceHeight : {4, -4}) {
      SurfaceRef source = Make32(5, sourceHeight, SourcePixel);
      SurfaceRef dest = Make32(6, destHeight, [](int, int) { return kBackground; });
      // Two columns and one row of the source hang off the left and top.
      EXPECT_EQ(dest->Blt(-2, -1, source.get(), nullptr, nullptr, nullptr), 1);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
          const bool inside = x < 3 && y < 3;
          EXPECT_EQ(Pixel32(*dest, x, y), inside ? SourcePixel(x + 2, y + 1) : kBackground) << x << "," << y;
        }
      EXPECT_TRUE(SameRect(dest->GetDirty(), RECT{0, 0, 3, 3}));
    }
}

TEST_F(Blt, ClipRectangleIsIntersectedWithTheBounds) {
  SurfaceRef source = Make32(8, 8, SourcePixel);
  SurfaceRef dest = Make32(6, 6, [](int, int) { return kBackground; });
  const RECT clip{2, 1, 40, 3};
  EXPECT_EQ(dest->Blt(0, 0, source.get(), nullptr, &clip, nullptr), 1);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 2 && y >= 1 && y < 3;
      EXPECT_EQ(Pixel32(*dest, x, y), inside ? SourcePixel(x, y) : kBackground);
    }
  EXPECT_TRUE(SameRect(dest->GetDirty(), RECT{2, 1, 6, 3}));
}

TEST_F(Blt, SourceRectangleIsClippedToTheSource) {
  SurfaceRef source = Make32(4, 4, SourcePixel);
  SurfaceRef dest = Make32(8, 8, [](int, int) { return kBackground; });
  const RECT partly{-2, 2, 3, 9};  // only (0, 2)-(3, 4) exists
  EXPECT_EQ(dest->Blt(1, 1, source.get(), &partly, nullptr, nullptr), 1);
  EXPECT_EQ(Pixel32(*dest, 3, 1), SourcePixel(0, 2));
  EXPECT_EQ(Pixel32(*dest, 5, 2), SourcePixel(2, 3));
  EXPECT_EQ(Pixel32(*dest, 2, 1), kBackground);
  EXPECT_TRUE(SameRect(dest->GetDirty(), RECT{3, 1, 6, 3}));

  const RECT outside{4, 0, 6, 2};
  EXPECT_EQ(dest->Blt(0, 0, source.get(), &outside, nullptr, nullptr), 0);
  EXPECT_EQ(dest->Blt(0, 0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(dest->Blt(100, 100, source.get(), nullptr, nullptr, nullptr), 1);  // clipped away
}

TEST_F(Blt, RefusesWhatTheKernelsCannotRead) {
  SurfaceRef dest = Make32(4, 4, [](int, int) { return kBackground; });
  SurfaceRef empty(DxDraw::CreateSurface(32));
  SurfaceRef narrow(DxDraw::CreateSurface(16));
  ASSERT_EQ(narrow->Create(4, 4), 1);
  EXPECT_EQ(dest->Blt(0, 0, empty.get(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(dest->Blt(0, 0, narrow.get(), nullptr, nullptr, nullptr), 0);  // another depth
  EXPECT_EQ(empty->Blt(0, 0, dest.get(), nullptr, nullptr, nullptr), 1);    // nothing to write into
  BlendParams rule{};
  rule.flags = BlendRule;
  rule.level = 300;
  EXPECT_EQ(dest->Blt(0, 0, dest.get(), nullptr, nullptr, &rule), 0);  // a rule with no mask
  rule.maskSurface = narrow.get();
  EXPECT_EQ(dest->Blt(0, 0, dest.get(), nullptr, nullptr, &rule), 0);
  BlendParams noKernel{};
  noKernel.flags = BlendTranslucent;
  EXPECT_EQ(dest->Blt(0, 0, dest.get(), nullptr, nullptr, &noKernel), 0);
  noKernel.flags = 0xC0;  // beyond the tables
  EXPECT_EQ(dest->Blt(0, 0, dest.get(), nullptr, nullptr, &noKernel), 0);
  EXPECT_TRUE(SameRect(dest->GetDirty(), RECT{0, 0, 0, 0}));
}

TEST_F(Blt, RuleMaskIsReadAtTheSourceCoordinates) {
  SurfaceRef source = Make32(4, 1, [](int, int) { return 0x00FFFFFF; });
  SurfaceRef dest = Make32(4, 1, [](int, int) { return 0x00000000; });
  SurfaceRef mask = Make32(3, 1, [](int x, int) { return x == 1 ? 255u : 0u; });  // one column short
  BlendParams rule{};
  rule.flags = BlendRule;
  rule.level = 256;  // mask 255 shows the source, mask 0 the destination
  rule.maskSurface = mask.get();
  EXPECT_EQ(dest->Blt(0, 0, source.get(), nullptr, nullptr, &rule), 1);
  EXPECT_EQ(Pixel32(*dest, 0, 0), 0x00000000u);
  EXPECT_EQ(Pixel32(*dest, 1, 0), 0x00FFFFFFu);
  EXPECT_TRUE(SameRect(dest->GetDirty(), RECT{0, 0, 3, 1}));  // the mask's width
}

// Each mask column decides its own pixel: an inner source rectangle, a destination offset, an odd
// width (its last column goes to the plain kernel with the vector form) and rows stored apart.
TEST_F(Blt, RuleMaskFollowsTheSourceIntoEveryColumnAndRow) {
  const uint8_t kMaskRow[] = {255, 0, 255, 255, 0, 0};
  for (bool vector : {false, true}) {
    DxDraw::EnableMmx(vector);
    SurfaceRef source = Make32(6, 2, [](int, int) { return 0x00FFFFFFu; });
    SurfaceRef mask = Make32(6, -2, [&](int x, int y) { return y == 0 ? kMaskRow[x] : 255u - kMaskRow[x]; });
    SurfaceRef dest = Make32(6, 2, [](int, int) { return 0x00000000u; });
    BlendParams rule{};
    rule.flags = BlendRule;
    rule.level = 256;  // mask 255 shows the source, mask 0 the destination
    rule.maskSurface = mask.get();
    const RECT from{1, 0, 4, 2};
    EXPECT_EQ(dest->Blt(2, 0, source.get(), &from, nullptr, &rule), 1);
    for (int y = 0; y < 2; ++y)
      for (int x = 2; x < 5; ++x) {
        const bool shown = (kMaskRow[x - 1] == 255) == (y == 0);
        EXPECT_EQ(Pixel32(*dest, x, y), shown ? 0x00FFFFFFu : 0u) << x << "," << y << (vector ? " vector" : "");
      }
  }
}

// What the 32-bit blit makes of the caller's block before a kernel sees it.
TEST_F(Blt, PreparesTheParameterBlock) {
  struct Case {
    uint32_t flags;
    int32_t level;
    uint32_t colorMask;
    uint32_t expected;
  };
  const Case cases[] = {
      // Without the colour-key flag the mask is all ones, whatever the caller left in it.
      {BlendCopy, 0, 0x00000000, 0x40123456},
      // With it, only the colour bytes are masked; the transparency is the source's.
      {BlendCopy | BlendFlagColorKey, 0, 0x0000FF00, 0x40003400},
      // The rule inversion means nothing at this depth.
      {BlendCopy | BlendFlagInvertRule, 0, 0xFFFFFFFF, 0x40123456},
      // Only row 0 of the level blend skips level 0: row 1 keeps the colour and adds the opacities.
      {BlendLevel | DestAlphaAdd << kBlendRowShift, 0, 0xFFFFFFFF, 0x00ABCDEF},
  };
  for (bool vector : {false, true})
    for (const Case& c : cases) {
      DxDraw::EnableMmx(vector);
      SurfaceRef source = Make32(3, 1, [](int, int) { return 0x40123456u; });
      SurfaceRef dest = Make32(3, 1, [](int, int) { return 0x80ABCDEFu; });
      BlendParams params{};
      params.flags = c.flags;
      params.level = c.level;
      params.colorMask = c.colorMask;
      EXPECT_EQ(dest->Blt(0, 0, source.get(), nullptr, nullptr, &params), 1);
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Pixel32(*dest, x, 0), c.expected) << "flags " << std::hex << c.flags << (vector ? " vector" : "");
      EXPECT_TRUE(SameRect(dest->GetDirty(), RECT{0, 0, 3, 1}));
    }
}

TEST_F(Blt, LevelBlendShortcuts) {
  SurfaceRef source = Make32(3, 2, [](int x, int) { return x == 0 ? 0xFF112233u : 0x40FFFFFFu; });
  const auto fresh = [] { return Make32(3, 2, [](int, int) { return 0x00000000u; }); };
  BlendParams level{};
  level.flags = BlendLevel | BlendFlagSourceAlpha;

  level.level = 0x10000;  // the low 16 bits are 0
  SurfaceRef untouched = fresh();
  const RECT corner{0, 0, 1, 1};
  untouched->AddDirty(&corner);
  EXPECT_EQ(untouched->Blt(0, 0, source.get(), nullptr, nullptr, &level), 1);
  EXPECT_EQ(Pixel32(*untouched, 1, 1), 0u);
  EXPECT_TRUE(SameRect(untouched->GetDirty(), corner));

  // Without the shortcut level 0 runs the kernel: the colour stays, T comes from the source.
  level.flags |= BlendFlagNoShortcut;
  SurfaceRef drawn = fresh();
  EXPECT_EQ(drawn->Blt(0, 0, source.get(), nullptr, nullptr, &level), 1);
  EXPECT_EQ(Pixel32(*drawn, 1, 0), 0x40000000u);

  // At the full level the copy runs; the two vector kernels round apart for T 0x40 over black.
  if (!g_mmxAvailable) GTEST_SKIP() << "no vector unit";
  level.flags = BlendLevel | BlendFlagSourceAlpha;
  level.level = 256;
  SurfaceRef byCopy = fresh(), byKernel = fresh();
  byCopy->Blt(0, 0, source.get(), nullptr, nullptr, &level);
  level.flags |= BlendFlagNoShortcut;
  byKernel->Blt(0, 0, source.get(), nullptr, nullptr, &level);
  EXPECT_EQ(Pixel32(*byCopy, 1, 0), 0x40BEBEBEu);
  EXPECT_EQ(Pixel32(*byKernel, 1, 0), 0x40BFBFBFu);
}

TEST_F(Blt, OddWidthWithTheVectorFormEndsInThePlainKernel) {
  if (!g_mmxAvailable) GTEST_SKIP() << "no vector unit";
  // Values where the two forms of the level blend round differently.
  SurfaceRef source = Make32(5, 2, [](int, int) { return 0x00FFFFFF; });
  BlendParams level{};
  level.flags = BlendLevel;
  level.level = 1;
  const auto blit = [&](bool vector) {
    DxDraw::EnableMmx(vector);
    SurfaceRef dest = Make32(5, 2, [](int, int) { return 0x00FFFFFF; });
    dest->Blt(0, 0, source.get(), nullptr, nullptr, &level);
    return dest;
  };
  SurfaceRef plain = blit(false), vector = blit(true);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Pixel32(*plain, x, y), 0x00FEFEFEu);
      EXPECT_EQ(Pixel32(*vector, x, y), 0x00FFFFFFu);
    }
    EXPECT_EQ(Pixel32(*vector, 4, y), 0x00FEFEFEu);
  }
}

TEST_F(Blt, CellIsPlacedByItsHotSpot) {
  SurfaceRef source = Make32(8, 8, SourcePixel);
  SurfaceRef dest = Make32(8, 8, [](int, int) { return kBackground; });
  const SpriteCell cell{2, 2, -1, 3, RECT{4, 4, 6, 6}, 0};
  EXPECT_EQ(dest->BltCell(2, 5, source.get(), &cell, nullptr, nullptr), 1);
  EXPECT_EQ(Pixel32(*dest, 3, 2), SourcePixel(4, 4));
  EXPECT_EQ(Pixel32(*dest, 4, 3), SourcePixel(5, 5));
  EXPECT_TRUE(SameRect(dest->GetDirty(), RECT{3, 2, 5, 4}));
  EXPECT_EQ(dest->BltCell(0, 0, source.get(), nullptr, nullptr, nullptr), 0);
}

}  // namespace
