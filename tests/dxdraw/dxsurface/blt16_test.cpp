#include <gtest/gtest.h>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/dxsurface/surface_fixture.h"
#include "dxdraw/kernels/blend_proc.h"

namespace {

using namespace surface_test;

class Blt16 : public SurfaceTest {
 protected:
  // Both forms where the processor has the vector one.
  static std::vector<bool> Forms() {
    return g_mmxAvailable ? std::vector<bool>{false, true} : std::vector<bool>{false};
  }
};

TEST_F(Blt16, EveryModeOfEveryRowDraws) {
  for (bool vector : Forms())
    for (uint32_t row = 0; row < 4; ++row)
      for (uint32_t mode = 0; mode < 16; ++mode) {
        DxDraw::EnableMmx(vector);
        SurfaceRef source = Make16(5, 3, [](int x, int y) { return static_cast<uint16_t>(0x0421 * (x + y)); });
        SurfaceRef dest = Make16(6, 4, [](int, int) { return uint16_t{0x8000}; });
        BlendParams params{};
        params.flags = BlendIndex(mode, row);
        params.level = 32;
        params.maskSurface = source.get();
        EXPECT_EQ(dest->Blt(1, 1, source.get(), nullptr, nullptr, &params), mode < 14 ? 1 : 0) << mode;
        EXPECT_TRUE(SameRect(dest->GetDirty(), mode < 14 ? RECT{1, 1, 6, 4} : RECT{0, 0, 0, 0})) << mode;
      }
}

// What the 16-bit blit makes of the caller's block before a kernel sees it.
TEST_F(Blt16, PreparesTheParameterBlock) {
  struct Case {
    uint32_t flags;
    int32_t level;
    uint32_t colorMask;
    uint16_t expected;
  };
  const uint16_t kSource = 0x8000 | 21 << 10 | 10 << 5 | 5;
  const Case cases[] = {
      // Bit 15 joins the AND mask, so row 0 keeps the source's flag.
      {BlendAndMask, 0, 0x001F, 0x8005},
      // The inverted rule reads mask blue 31 as 0: level 33 is then a weight of 1, level 64 full.
      {BlendRule | BlendFlagInvertRule, 33, 0, 0x8000},
      {BlendRule | BlendFlagInvertRule, 64, 0, kSource},
      {BlendRule, 33, 0, kSource},
      // The inversion flag is cleared, so the source-alpha loop skips the flagged source.
      {BlendCopy | BlendFlagSourceAlpha | BlendFlagInvertRule, 0, 0, 0x0000},
      // No shortcut at this depth: the level blend at level 0 still writes the row's flag.
      {BlendLevel, 0, 0, 0x8000},
  };
  for (bool vector : Forms())
    for (const Case& c : cases)
      for (int width : {1, 6}) {
        DxDraw::EnableMmx(vector);
        SurfaceRef source = Make16(width, 1, [&](int, int) { return kSource; });
        SurfaceRef mask = Make16(width, 1, [](int, int) { return uint16_t{31}; });
        SurfaceRef dest = Make16(width, 1, [](int, int) { return uint16_t{0x0000}; });
        BlendParams params{};
        params.flags = c.flags;
        params.level = c.level;
        params.colorMask = c.colorMask;
        params.maskSurface = mask.get();
        EXPECT_EQ(dest->Blt(0, 0, source.get(), nullptr, nullptr, &params), 1);
        for (int x = 0; x < width; ++x)
          EXPECT_EQ(Pixel16(*dest, x, 0), c.expected)
              << "flags " << std::hex << c.flags << std::dec << " width " << width << (vector ? " vector" : "");
      }
}

// Each mask column decides its own pixel, at the source's point, in rows stored either way.
TEST_F(Blt16, RuleMaskFollowsTheSource) {
  const uint16_t kMaskRow[] = {31, 0, 31, 31, 0, 0, 31, 0, 31, 0};
  for (bool vector : Forms()) {
    DxDraw::EnableMmx(vector);
    SurfaceRef source = Make16(10, 2, [](int, int) { return uint16_t{0x7FFF}; });
    SurfaceRef mask =
        Make16(10, -2, [&](int x, int y) { return static_cast<uint16_t>(y == 0 ? kMaskRow[x] : 31 - kMaskRow[x]); });
    SurfaceRef dest = Make16(10, 2, [](int, int) { return uint16_t{0x8000}; });
    BlendParams rule{};
    rule.flags = BlendRuleCut;
    rule.level = 16;  // mask blue below 16 shows the source
    rule.maskSurface = mask.get();
    const RECT from{1, 0, 9, 2};
    EXPECT_EQ(dest->Blt(2, 0, source.get(), &from, nullptr, &rule), 1);
    for (int y = 0; y < 2; ++y)
      for (int x = 2; x < 10; ++x) {
        const bool shown = (kMaskRow[x - 1] == 0) == (y == 0);
        EXPECT_EQ(Pixel16(*dest, x, y), shown ? 0x7FFF : 0x0000) << x << "," << y << (vector ? " vector" : "");
      }
  }
}

}  // namespace
