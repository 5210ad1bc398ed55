/*
 * Checks the fill and flag writers for 32-bit and 16-bit pixels. Each writer is wrapped in a
 * lambda with a common signature, so CheckWriter can run them all over the same grids; the caller
 * supplies the rule for a new pixel and the number of columns the writer is meant to reach.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dxdraw/kernels/fills.h"
#include "dxdraw/kernels/padded_grid.h"

namespace {

using Writer = std::function<void(void* first, int32_t width, int32_t pitch, int32_t height)>;

// Runs the writer over grids of several widths, heights and both row orders, and checks every pixel
// against `expected(old pixel)` (columns at or beyond `drawn(width)` keep their value) and
// every canary byte.
template <class Pixel, class Expected, class Drawn>
void CheckWriter(const std::string& name, const Writer& write, Expected expected, Drawn drawn) {
  for (int width : {0, 1, 2, 3, 4, 5, 7, 8, 9, 13, 16, 17})
    for (int height : {1, 3})
      for (bool bottomUp : {false, true}) {
        PaddedGrid<Pixel> grid(width, height, bottomUp);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) grid.Set(x, y, static_cast<Pixel>(0x9B3D5E17u * (x + 7 * y + 1)));
        write(grid.First(), width, grid.Pitch(), height);
        for (int y = 0; y < height; ++y)
          for (int x = 0; x < width; ++x) {
            // The grid has been overwritten by now, so the old pixel is rebuilt from the formula
            // of the fill loop above. The two must stay identical.
            const auto old = static_cast<Pixel>(0x9B3D5E17u * (x + 7 * y + 1));
            // A failed assertion leaves only CheckWriter, so the caller goes on to its next
            // writer.
            ASSERT_EQ(grid.Get(x, y), x < drawn(width) ? expected(old) : old)
                << name << " width " << width << " height " << height << " at " << x << "," << y;
          }
        ASSERT_TRUE(grid.CanariesIntact()) << name << " width " << width << (bottomUp ? " bottom-up" : "");
      }
}

int All(int width) { return width; }
// A width of 5 gives 4, and a width of 1 gives 0.
int Pairs(int width) { return width & ~1; }

TEST(Fills, ThirtyTwoBit) {
  const uint32_t value = 0x80123456;
  const auto filled = [&](uint32_t) { return value; };
  CheckWriter<uint32_t>("Fill32", [&](void* p, int32_t w, int32_t pitch, int32_t h) { Fill32(p, w, pitch, value, h); },
                        filled, All);
  // Whole pairs only; an odd last column is the plain fill's.
  CheckWriter<uint32_t>("Fill32Mmx",
                        [&](void* p, int32_t w, int32_t pitch, int32_t h) { Fill32Mmx(p, w, pitch, value, h); },
                        filled, Pairs);
  // Only the top byte may change: with 0x7F, 0x9B3D5E17 becomes 0x7F3D5E17.
  for (uint8_t byte : {uint8_t{0}, uint8_t{0x7F}, uint8_t{255}})
    CheckWriter<uint32_t>(
        "SetAlphaByte32", [&](void* p, int32_t w, int32_t pitch, int32_t h) { SetAlphaByte32(p, w, pitch, h, byte); },
        [&](uint32_t old) { return (old & 0xFFFFFF) | uint32_t{byte} << 24; }, All);
}

TEST(Fills, SixteenBit) {
  using Fill = void (*)(void*, int32_t, int32_t, uint32_t, int32_t);
  // The upper half of the value must be ignored, so 0xABCD8123 writes 0x8123. Unlike the 32-bit
  // pair, both forms here draw an odd last column.
  for (Fill fill : {Fill16, Fill16Mmx})
    CheckWriter<uint16_t>("Fill16", [&](void* p, int32_t w, int32_t pitch, int32_t h) { fill(p, w, pitch, 0xABCD8123, h); },
                          [](uint16_t) { return uint16_t{0x8123}; }, All);
  using Flag = void (*)(void*, int32_t, int32_t, int32_t);
  // The low 15 bits must survive: 0x5E17 becomes 0xDE17, and clearing the flag turns that back
  // into 0x5E17.
  for (Flag set : {SetTransparentFlag16, SetTransparentFlag16Mmx})
    CheckWriter<uint16_t>("SetTransparentFlag16", [&](void* p, int32_t w, int32_t pitch, int32_t h) { set(p, w, pitch, h); },
                          [](uint16_t old) { return static_cast<uint16_t>(old | 0x8000); }, All);
  for (Flag clear : {ClearTransparentFlag16, ClearTransparentFlag16Mmx})
    CheckWriter<uint16_t>("ClearTransparentFlag16",
                          [&](void* p, int32_t w, int32_t pitch, int32_t h) { clear(p, w, pitch, h); },
                          [](uint16_t old) { return static_cast<uint16_t>(old & 0x7FFF); }, All);
}

TEST(Fills, HeightZeroWritesNothing) {
  PaddedGrid<uint32_t> grid(4, 1, false);
  // The fills write 0, which would stand out against the grid's 0xA5 pattern. The 16-bit calls
  // work on the same memory, where four of their pixels span the first two of the grid.
  Fill32(grid.First(), 4, grid.Pitch(), 0, 0);
  Fill32Mmx(grid.First(), 4, grid.Pitch(), 0, 0);
  Fill16(grid.First(), 4, grid.Pitch(), 0, 0);
  Fill16Mmx(grid.First(), 4, grid.Pitch(), 0, -1);
  SetTransparentFlag16Mmx(grid.First(), 4, grid.Pitch(), 0);
  SetAlphaByte32(grid.First(), 4, grid.Pitch(), 0, 0);
  EXPECT_EQ(grid.Get(0, 0), 0xA5A5A5A5u);
  EXPECT_TRUE(grid.CanariesIntact());
}

}  // namespace
