#pragma once
// The packed DIB: the in-memory picture every reader produces and every surface loads from.
// A 40-byte BITMAPINFOHEADER, its colour table of {blue, green, red, 0} entries, then the rows,
// each padded to whole 32-bit words; a positive height stores the rows bottom-up.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "dxdraw/dxdraw/bitmap_info.h"
#include "lib/byte_order.h"

namespace DxDraw {

constexpr uint32_t kBitmapInfoHeaderSize = 40;  // bytes in files and in packed DIBs

// {40, width, height, 1 plane, bitCount, every other field 0}.
BITMAPINFOHEADER MakeBitmapInfoHeader(int32_t width, int32_t height, uint16_t bitCount);

// Read and written field by field, little-endian; p holds at least kBitmapInfoHeaderSize bytes.
BITMAPINFOHEADER ReadBitmapInfoHeader(const uint8_t* p);
void WriteBitmapInfoHeader(const BITMAPINFOHEADER& header, uint8_t* p);

// No picture larger than this is read: far above the game's pictures, low enough that a lying
// header cannot make a reader ask for gigabytes.
constexpr int32_t kMaxPictureDimension = 16384;
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 25;
bool IsPictureSizeAllowed(int64_t width, int64_t height);

// The rows of a signed height, also for the most negative one.
constexpr int64_t DibRows(int32_t height) { return height < 0 ? -int64_t{height} : int64_t{height}; }

// Bytes per row: whole 32-bit words of bits, so that rows of 1 and 4 bits are measured right.
size_t DibStride(int32_t width, uint32_t bitCount);

// The colour table's bytes for a 40-byte header: 2, 16 or 256 entries of 4 bytes for 1, 4 and
// 8 bits per pixel, none otherwise.
uint32_t DibPaletteSize(const BITMAPINFOHEADER& header);

// The entries a reader takes from the colour table: the colours-used field, or the full table of
// the depth when that is 0.
uint32_t DibColorCount(const BITMAPINFOHEADER& header);

// Fills count (2 or more) colour-table entries with greys from black to white, or from white to
// black when inverted; the reserved bytes are left as they are.
void WriteGreyRamp(uint8_t* table, uint32_t count, bool inverted);

// A packed DIB checked against the bytes it came in.
struct DibView {
  BITMAPINFOHEADER header{};
  const uint8_t* palette = nullptr;  // colorCount entries
  uint32_t colorCount = 0;
  const uint8_t* bits = nullptr;
  size_t stride = 0;
  int32_t width = 0;
  int32_t rows = 0;         // |height|
  bool bottomUp = true;     // a positive height

  // Row y counted from the top of the picture.
  const uint8_t* Row(int32_t y) const {
    return bits + static_cast<size_t>(bottomUp ? rows - 1 - y : y) * stride;
  }
};

// Checks the header (at least 40 bytes, uncompressed, 1, 4, 8, 16, 24 or 32 bits, a size within
// the limits), the colour table and every row against size. The colour table follows the header's
// own size; the rows follow the table. Nothing when any of it is not there.
std::optional<DibView> ParseDib(const uint8_t* data, size_t size);

// A zero-filled packed DIB with the header (its size field set to 40) and room for the colour
// table and the rows; empty when the size is not allowed.
std::vector<uint8_t> MakePackedDib(const BITMAPINFOHEADER& header, uint32_t colorCount);

}  // namespace DxDraw
