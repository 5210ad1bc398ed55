#pragma once
// Small helpers for surface tests: owned references and pixels addressed from the top.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "dxdraw/dxsurface/draw_tables.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/kernels/cpu_features.h"

namespace surface_test {

struct Releaser {
  void operator()(DxDraw::DxSurface* s) const { s->Release(); }
};
using SurfaceRef = std::unique_ptr<DxDraw::DxSurface, Releaser>;

inline uint32_t Pixel32(const DxDraw::DxSurface& s, int x, int y) {
  uint32_t v;
  std::memcpy(&v, s.PixelPtr(x, y), 4);
  return v;
}

inline void SetPixel32(DxDraw::DxSurface& s, int x, int y, uint32_t v) { std::memcpy(s.PixelPtr(x, y), &v, 4); }

inline uint16_t Pixel16(const DxDraw::DxSurface& s, int x, int y) {
  uint16_t v;
  std::memcpy(&v, s.PixelPtr(x, y), 2);
  return v;
}

// A surface of the pixel's size (a negative height stores rows top-down) filled by `pixel`.
template <class Pixel>
SurfaceRef MakeFilled(int width, int height, const std::function<Pixel(int, int)>& pixel) {
  SurfaceRef s(DxDraw::CreateSurface(8 * sizeof(Pixel)));
  EXPECT_EQ(s->Create(width, height), 1);
  for (int y = 0; y < std::abs(height); ++y)
    for (int x = 0; x < width; ++x) {
      const Pixel v = pixel(x, y);
      std::memcpy(s->PixelPtr(x, y), &v, sizeof v);
    }
  s->ClearDirty();
  return s;
}

inline SurfaceRef Make32(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  return MakeFilled<uint32_t>(width, height, pixel);
}
inline SurfaceRef Make16(int width, int height, const std::function<uint16_t(int, int)>& pixel) {
  return MakeFilled<uint16_t>(width, height, pixel);
}

inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The vector flags are process-wide: each test starts with the host's and gets them back.
class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { InitDrawTables(); }
  void TearDown() override { DxDraw::DetectCpu(); }
};

}  // namespace surface_test
