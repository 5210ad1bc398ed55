#pragma once
// BMP files: a 14-byte file header ("BM", file size, two reserved words, pixel offset), then a
// packed DIB.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace DxDraw {

constexpr size_t kBmpFileHeaderSize = 14;

bool IsBmp(const uint8_t* data, size_t size);

// The pixels of a 16- or 32-bit image as it holds them in memory.
struct ImagePixels {
  int32_t width = 0;
  int32_t height = 0;      // signed: positive for rows stored bottom-up
  uint32_t bitCount = 0;
  const uint8_t* bits = nullptr;  // the first row in memory
  size_t stride = 0;
};

// A BMP file of 24 bits (each pixel's blue, green and red) or 32 bits (with a straight alpha byte)
// with the image's width and signed height, its rows in the image's memory order. 5-bit fields of
// 16-bit images are expanded as pictures load them; other depths give the headers alone.
std::vector<uint8_t> BuildBmpFile(const ImagePixels& image, uint16_t fileBitCount);

}  // namespace DxDraw
