/*
 * Surfaces are created, filled, marked and cloned, and the tests check the stored pixels, the
 * reference count and the dirty rectangle that the drawing calls share. Pixels keep inverted
 * alpha, so opaque is 0 in the top byte of a 32-bit pixel or the top bit of a 16-bit one. Fills
 * run with the vector flag off and on and must give the same pixels either way; the fixture's
 * teardown detects the processor again afterwards.
 */
#include <gtest/gtest.h>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/dxsurface/surface_fixture.h"

namespace {

using namespace surface_test;
using DxDraw::DxSurface;

class Surface : public SurfaceTest {};

TEST_F(Surface, CreationAndReferences) {
  EXPECT_EQ(DxDraw::CreateSurface(24), nullptr);
  EXPECT_EQ(DxDraw::CreateSurface(8), nullptr);
  // A raw pointer is used because the test counts references by hand: a new surface starts with
  // one, and the last Release returns 0, after which `s` must not be touched.
  DxSurface* s = DxDraw::CreateSurface(32);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetBits(), nullptr);
  EXPECT_TRUE(IsRectEmpty(s->GetDirty()));
  EXPECT_EQ(s->Create(7, -3), 1);
  EXPECT_TRUE(SameRect(s->GetBounds(), RECT{0, 0, 7, 3}));
  // A size that cannot be made leaves it empty, and writing into it does nothing.
  EXPECT_EQ(s->Create(0, 3), 0);
  EXPECT_TRUE(SameRect(s->GetBounds(), RECT{0, 0, 0, 0}));
  s->Fill(nullptr, 0xFFFFFF, 255);
  s->SetTransparency(nullptr, 0);
  // Blt reports 0 here, with the surface left empty by the failed Create.
  EXPECT_EQ(s->Blt(0, 0, s, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(s->AddRef(), 2);
  EXPECT_EQ(s->Release(), 1);
  EXPECT_EQ(s->Release(), 0);
}

TEST_F(Surface, DirtyRectangleStaysInsideTheBounds) {
  SurfaceRef s = Make32(10, 10, [](int, int) { return 0u; });
  // The dirty area is one bounding box: `a` is clipped to {0, 2, 3, 4}, `b` to {8, 8, 10, 9}, and
  // together they give {0, 2, 10, 9}, which also takes in pixels that neither touched.
  const RECT a{-5, 2, 3, 4}, b{8, 8, 20, 9}, empty{5, 5, 5, 9};
  s->AddDirty(&a);
  EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 2, 3, 4}));
  s->AddDirty(&empty);
  EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 2, 3, 4}));
  s->AddDirty(&b);
  EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 2, 10, 9}));
  // NULL stands for the whole surface, not for an empty rectangle.
  s->AddDirty(nullptr);
  EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 0, 10, 10}));
  s->ClearDirty();
  EXPECT_TRUE(IsRectEmpty(s->GetDirty()));
}

TEST_F(Surface, FillWritesColourAndInvertedAlpha) {
  for (bool vector : {false, true})
    for (int height : {5, -5}) {
      DxDraw::EnableMmx(vector);
      SurfaceRef s = Make32(7, height, [](int, int) { return 0x01020304u; });
      // FillRect takes a width and a height, so this covers x 1 to 5 and y 1 to 2. The top byte of
      // the colour, 0xAB, is ignored, and alpha 0x30 is stored as 255 - 0x30 = 0xCF.
      s->FillRect(1, 1, 5, 2, 0xAB123456, 0x30);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
          const bool inside = x >= 1 && x < 6 && y >= 1 && y < 3;
          EXPECT_EQ(Pixel32(*s, x, y), inside ? 0xCF123456u : 0x01020304u) << x << "," << y;
        }
      EXPECT_TRUE(SameRect(s->GetDirty(), RECT{1, 1, 6, 3}));
      // A rectangle reaching outside is clipped; NULL is the whole surface, top-down too.
      const RECT beyond{5, -3, 12, 1};
      s->Fill(&beyond, 0x000000, 255);
      EXPECT_EQ(Pixel32(*s, 6, 0), 0x00000000u);
      EXPECT_EQ(Pixel32(*s, 4, 0), 0x01020304u);
      s->Fill(nullptr, 0x00FF00, 0);
      EXPECT_EQ(Pixel32(*s, 0, 4), 0xFF00FF00u);
      EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 0, 7, 5}));
    }
  SurfaceRef s = Make32(20, 30, [](int, int) { return 7u; });
  // A zero width, or a start beyond the right edge, must leave both the pixels and the dirty
  // rectangle alone.
  s->FillRect(1, 1, 0, 2, 0, 255);
  s->FillRect(30, 1, 5, 2, 0, 255);
  EXPECT_TRUE(IsRectEmpty(s->GetDirty()));
  EXPECT_EQ(Pixel32(*s, 1, 1), 7u);
  s->FillRect(10, 20, 5, 6, 0, 255);
  EXPECT_TRUE(SameRect(s->GetDirty(), RECT{10, 20, 15, 26}));
  EXPECT_EQ(Pixel32(*s, 14, 25), 0u);
  EXPECT_EQ(Pixel32(*s, 15, 25), 7u);
}

TEST_F(Surface, SetTransparencyKeepsTheColour) {
  SurfaceRef s = Make32(3, 3, [](int x, int) { return 0x80000000u | static_cast<uint32_t>(x); });
  const RECT row{0, 1, 3, 2};
  // Alpha 255 is stored as 0 and alpha 0 as 0xFF; the lower three bytes stay as they were.
  s->SetTransparency(&row, 255);
  EXPECT_EQ(Pixel32(*s, 2, 1), 0x00000002u);
  EXPECT_EQ(Pixel32(*s, 2, 0), 0x80000002u);
  s->SetTransparency(nullptr, 0);
  EXPECT_EQ(Pixel32(*s, 1, 2), 0xFF000001u);
  EXPECT_TRUE(SameRect(s->GetDirty(), RECT{0, 0, 3, 3}));
}

TEST_F(Surface, SixteenBitFillAndTransparency) {
  for (bool vector : {false, true}) {
    DxDraw::EnableMmx(vector);
    SurfaceRef s(DxDraw::CreateSurface(16));
    ASSERT_EQ(s->Create(5, -3), 1);
    s->Fill(nullptr, 0x1234, 255);
    EXPECT_EQ(Pixel16(*s, 4, 2), 0x1234);
    const RECT cell{1, 0, 3, 1};
    s->Fill(&cell, 0x0042, 0);  // alpha 0: transparent
    // A 16-bit pixel has one bit for alpha: 0x0042 with alpha 0 becomes 0x8042, and any alpha
    // tested above 0 leaves the bit clear.
    EXPECT_EQ(Pixel16(*s, 2, 0), 0x8042);
    s->SetTransparency(nullptr, 0);
    EXPECT_EQ(Pixel16(*s, 0, 1), 0x9234);
    // Alpha 1 is enough to make the cell opaque again, while the pixel at x = 3, just outside it,
    // keeps its bit.
    s->SetTransparency(&cell, 1);
    EXPECT_EQ(Pixel16(*s, 1, 0), 0x0042);
    EXPECT_EQ(Pixel16(*s, 3, 0), 0x9234);
  }
}

TEST_F(Surface, CloneModes) {
  SurfaceRef s = Make32(4, -3, [](int x, int y) { return static_cast<uint32_t>(0x10 * y + x); });
  // Mode 0 hands back the same surface with one more reference, which the caller has to release.
  DxSurface* same = s->Clone(0, nullptr);
  EXPECT_EQ(same, s.get());
  EXPECT_EQ(s->GetRefCount(), 2);
  same->Release();

  // Mode 1 copies the shape, including the sign of the height, but not the pixels: (1, 1) reads 0
  // where the source has 0x11.
  SurfaceRef shaped(s->Clone(1, nullptr));
  EXPECT_EQ(shaped->GetHeight(), -3);
  EXPECT_EQ(shaped->GetWidth(), 4);
  EXPECT_EQ(Pixel32(*shaped, 1, 1), 0u);

  // Mode 2 copies pixels, with the area's top left corner becoming (0, 0). The copy of an area has
  // a positive height even though the source is stored top-down.
  const RECT area{1, 1, 3, 3};
  SurfaceRef copy(s->Clone(2, &area));
  EXPECT_EQ(copy->GetWidth(), 2);
  EXPECT_EQ(copy->GetHeight(), 2);
  EXPECT_EQ(Pixel32(*copy, 0, 0), 0x11u);
  EXPECT_EQ(Pixel32(*copy, 1, 1), 0x22u);
  SurfaceRef whole(s->Clone(2, nullptr));
  EXPECT_EQ(Pixel32(*whole, 3, 2), 0x23u);

  EXPECT_EQ(s->Clone(3, nullptr), nullptr);
  const RECT inverted{3, 3, 1, 1};
  EXPECT_EQ(s->Clone(2, &inverted), nullptr);
}

}  // namespace
