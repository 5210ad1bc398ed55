/*
 * Resizes a 32-bit surface in two separate passes, first across the rows and then down the
 * columns, with an intermediate surface between them. Both passes map an output position to a span
 * of inputs and average that span byte by byte, so the four channels are treated alike.
 * Resize32Box checks the sizes, the depth and the rectangle for both; the passes themselves test
 * only that their output could be created.
 */
#include "dxdraw/dxsurface/stretch.h"

namespace DxDraw {
namespace {

// A surface whose memory could not be created is released here, so callers need only test for
// null.
DxSurface* NewSurface32(int32_t width, int32_t height) {
  DxSurface* surface = CreateSurface(32);
  if (!surface->Create(width, height)) {
    surface->Release();
    return nullptr;
  }
  return surface;
}

// Output i of `outCount` taken from `inCount` inputs: the span [first, last) averaged when
// shrinking, input `first` alone when enlarging.
struct BoxSpan {
  int32_t first;
  int32_t last;
};

// Shrinking 5 inputs to 2 gives [0, 2) and [2, 5), with no gap or overlap; enlarging 2 to 5 takes
// inputs 0, 0, 0, 1, 1. The product is 64-bit because position times size can exceed 32 bits.
BoxSpan SpanOf(int32_t i, int32_t inCount, int32_t outCount) {
  const int64_t start = int64_t{i} * inCount;
  const auto first = static_cast<int32_t>(start / outCount);
  if (outCount > inCount) return {first, first + 1};
  // With inCount at least outCount the span holds one input or more, so AveragePixels does not
  // divide by zero.
  return {first, static_cast<int32_t>((start + inCount) / outCount)};
}

// Averages `count` pixels that lie `step` bytes apart, byte by byte, truncating.
void AveragePixels(const uint8_t* first, int64_t step, int32_t count, uint8_t* out) {
  uint32_t sums[4] = {0, 0, 0, 0};
  for (int32_t k = 0; k < count; ++k)
    for (int b = 0; b < 4; ++b) sums[b] += first[k * step + b];
  for (int b = 0; b < 4; ++b) out[b] = static_cast<uint8_t>(sums[b] / static_cast<uint32_t>(count));
}

}  // namespace

DxSurface* ResizeRowsBox(int32_t width, const DxSurface& source, const RECT& rect) {
  const int32_t inWidth = rect.right - rect.left, height = rect.bottom - rect.top;
  DxSurface* out = NewSurface32(width, height);
  if (!out) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = source.PixelPtr(rect.left, rect.top + y);
    uint8_t* row = out->PixelPtr(0, y);
    for (int32_t x = 0; x < width; ++x) {
      const BoxSpan span = SpanOf(x, inWidth, width);
      AveragePixels(in + int64_t{span.first} * 4, 4, span.last - span.first, row + int64_t{x} * 4);
    }
  }
  return out;
}

DxSurface* ResizeColumnsBox(int32_t height, const DxSurface& source) {
  const int32_t width = source.GetBounds().right, inHeight = source.GetBounds().bottom;
  DxSurface* out = NewSurface32(width, height);
  if (!out) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    const BoxSpan span = SpanOf(y, inHeight, height);
    const uint8_t* in = source.PixelPtr(0, span.first);
    uint8_t* row = out->PixelPtr(0, y);
    // The signed stride leads to the next row down the picture even when the rows are stored
    // bottom-up.
    for (int32_t x = 0; x < width; ++x)
      AveragePixels(in + int64_t{x} * 4, source.GetSignedStride(), span.last - span.first,
                    row + int64_t{x} * 4);
  }
  return out;
}

DxSurface* Resize32Box(DxSurface& source, const RECT& rect, int32_t width, int32_t height) {
  if (source.GetBitCount() != 32 || !source.GetBits() || width < 1 || height < 1 ||
      IsRectEmpty(rect) || !RectContains(source.GetBounds(), rect))
    return nullptr;
  DxSurface* rows = width == rect.right - rect.left ? source.Clone(2, &rect)
                                                    : ResizeRowsBox(width, source, rect);
  if (!rows) return nullptr;
  DxSurface* both = height == rect.bottom - rect.top ? rows->Clone(0, nullptr)
                                                     : ResizeColumnsBox(height, *rows);
  // The intermediate is given up whether or not the second pass succeeded; the result holds its
  // own reference.
  rows->Release();
  return both;
}

}  // namespace DxDraw
