#pragma once
// Runs one kernel over canary-padded grids of random pixels and checks every pixel against a
// reference and every byte around the rectangle.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dxdraw/kernels/blend_proc.h"
#include "dxdraw/kernels/padded_grid.h"

enum class GridRole { kDest, kSource, kMask };

// random(role) gives each pixel; expected(s, d, m, x) the new destination pixel of column x from
// the source, old destination and mask pixels. The source runs the other way up from the others.
template <class Pixel, class Random, class Expected>
::testing::AssertionResult KernelRunMatches(BlendProc kernel, const BlendParams& params, int width, int height,
                                            bool bottomUp, Random random, Expected expected, const std::string& what) {
  PaddedGrid<Pixel> dest(width, height, bottomUp), source(width, height, !bottomUp), mask(width, height, bottomUp);
  std::vector<Pixel> before(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      dest.Set(x, y, random(GridRole::kDest));
      source.Set(x, y, random(GridRole::kSource));
      mask.Set(x, y, random(GridRole::kMask));
      before[static_cast<size_t>(y) * width + x] = dest.Get(x, y);
    }
  kernel(dest.First(), source.First(), mask.First(), width, &params, dest.Pitch(), source.Pitch(), mask.Pitch(),
         height);
  const int digits = 2 * static_cast<int>(sizeof(Pixel));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Pixel d = before[static_cast<size_t>(y) * width + x];
      const Pixel want = expected(source.Get(x, y), d, mask.Get(x, y), x);
      if (dest.Get(x, y) != want) {
        char text[160];
        std::snprintf(text, sizeof text, " width %d%s at (%d, %d): s %0*X d %0*X m %0*X gave %0*X, expected %0*X",
                      width, bottomUp ? " bottom-up" : " top-down", x, y, digits, unsigned{source.Get(x, y)}, digits,
                      unsigned{d}, digits, unsigned{mask.Get(x, y)}, digits, unsigned{dest.Get(x, y)}, digits,
                      unsigned{want});
        return ::testing::AssertionFailure() << what << text;
      }
    }
  if (!dest.CanariesIntact()) return ::testing::AssertionFailure() << what << " wrote outside the rectangle";
  return ::testing::AssertionSuccess();
}
