/*
 * Reads, checks and builds packed DIBs in byte buffers. On the way in, ParseDib decodes the
 * header, tests depth and size, then measures the colour table and rows against the bytes given;
 * its view points into the caller's buffer, which must outlive it. On the way out, MakePackedDib
 * returns a zeroed buffer with the header in place for the caller to fill. Both use the same size
 * limit and stride rule.
 */
#include "dxdraw/files/dib.h"

namespace DxDraw {

BITMAPINFOHEADER MakeBitmapInfoHeader(int32_t width, int32_t height, uint16_t bitCount) {
  BITMAPINFOHEADER h{};
  h.biSize = kBitmapInfoHeaderSize;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bitCount;
  return h;
}

BITMAPINFOHEADER ReadBitmapInfoHeader(const uint8_t* p) {
  BITMAPINFOHEADER h{};
  h.biSize = LoadU32(p);
  h.biWidth = static_cast<int32_t>(LoadU32(p + 4));
  h.biHeight = static_cast<int32_t>(LoadU32(p + 8));
  h.biPlanes = LoadU16(p + 12);
  h.biBitCount = LoadU16(p + 14);
  h.biCompression = LoadU32(p + 16);
  h.biSizeImage = LoadU32(p + 20);
  h.biXPelsPerMeter = static_cast<int32_t>(LoadU32(p + 24));
  h.biYPelsPerMeter = static_cast<int32_t>(LoadU32(p + 28));
  h.biClrUsed = LoadU32(p + 32);
  h.biClrImportant = LoadU32(p + 36);
  return h;
}

void WriteBitmapInfoHeader(const BITMAPINFOHEADER& h, uint8_t* p) {
  StoreU32(p, h.biSize);
  StoreU32(p + 4, static_cast<uint32_t>(h.biWidth));
  StoreU32(p + 8, static_cast<uint32_t>(h.biHeight));
  StoreU16(p + 12, h.biPlanes);
  StoreU16(p + 14, h.biBitCount);
  StoreU32(p + 16, h.biCompression);
  StoreU32(p + 20, h.biSizeImage);
  StoreU32(p + 24, static_cast<uint32_t>(h.biXPelsPerMeter));
  StoreU32(p + 28, static_cast<uint32_t>(h.biYPelsPerMeter));
  StoreU32(p + 32, h.biClrUsed);
  StoreU32(p + 36, h.biClrImportant);
}

bool IsPictureSizeAllowed(int64_t width, int64_t height) {
  // The sides are bounded before they are multiplied, so the product is at most 2^28. The area
  // limit then cuts in: 16384 x 2048 passes, 16384 x 2049 does not.
  return width >= 1 && height >= 1 && width <= kMaxPictureDimension && height <= kMaxPictureDimension &&
         static_cast<uint64_t>(width * height) <= kMaxPicturePixels;
}

size_t DibStride(int32_t width, uint32_t bitCount) {
  // Rounds the row's bits up to whole words: 5 pixels of 24 bits are 120 bits, which take 4 words
  // or 16 bytes. The width must not be negative, as it is converted to an unsigned type.
  return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
}

uint32_t DibPaletteSize(const BITMAPINFOHEADER& header) {
  switch (header.biBitCount) {
    case 1: return 2 * 4;
    case 4: return 16 * 4;
    case 8: return 256 * 4;
    default: return 0;
  }
}

uint32_t DibColorCount(const BITMAPINFOHEADER& header) {
  return header.biClrUsed != 0 ? header.biClrUsed : DibPaletteSize(header) / 4;
}

void WriteGreyRamp(uint8_t* table, uint32_t count, bool inverted) {
  for (uint32_t i = 0; i < count; ++i) {
    // The last entry lands exactly on 255: 16 entries step by 17, 4 entries by 85. A count of 1
    // would divide by zero.
    const auto level = static_cast<uint8_t>(i * 255 / (count - 1));
    table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = inverted ? 255 - level : level;
  }
}

std::optional<DibView> ParseDib(const uint8_t* data, size_t size) {
  if (!data || size < kBitmapInfoHeaderSize) return std::nullopt;
  DibView view{};
  view.header = ReadBitmapInfoHeader(data);
  const BITMAPINFOHEADER& h = view.header;
  // Only uncompressed rows have the fixed stride on which the extent check below depends.
  if (h.biSize < kBitmapInfoHeaderSize || h.biSize > size || h.biCompression != 0) return std::nullopt;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return std::nullopt;
  }
  const int64_t rows = DibRows(h.biHeight);
  if (!IsPictureSizeAllowed(h.biWidth, rows)) return std::nullopt;
  view.width = h.biWidth;
  view.rows = static_cast<int32_t>(rows);
  view.bottomUp = h.biHeight > 0;
  view.stride = DibStride(h.biWidth, h.biBitCount);
  view.colorCount = DibColorCount(h);
  // The colour count can come straight from the file, so its byte size is worked out in 64 bits;
  // times 4 it could wrap in 32.
  const uint64_t tableEnd = uint64_t{h.biSize} + uint64_t{view.colorCount} * 4;
  // tableEnd is compared first, so the subtraction from size cannot wrap.
  if (tableEnd > size || static_cast<uint64_t>(view.stride) * view.rows > size - tableEnd) return std::nullopt;
  // Starting from biSize rather than 40 skips the extra fields of longer headers.
  view.palette = data + h.biSize;
  view.bits = data + tableEnd;
  return view;
}

std::vector<uint8_t> MakePackedDib(const BITMAPINFOHEADER& header, uint32_t colorCount) {
  const int64_t rows = DibRows(header.biHeight);
  if (!IsPictureSizeAllowed(header.biWidth, rows) || colorCount > 256) return {};
  std::vector<uint8_t> dib(kBitmapInfoHeaderSize + size_t{colorCount} * 4 +
                           DibStride(header.biWidth, header.biBitCount) * static_cast<size_t>(rows));
  BITMAPINFOHEADER written = header;
  // The buffer is laid out for a 40-byte header, so a longer size carried over from another
  // picture would misplace the table and rows.
  written.biSize = kBitmapInfoHeaderSize;
  WriteBitmapInfoHeader(written, dib.data());
  return dib;
}

}  // namespace DxDraw
