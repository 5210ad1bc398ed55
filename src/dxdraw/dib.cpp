/*
 * Converts between raw bytes and bitmap headers, and uses those headers to locate the palette and
 * pixel rows of a packed DIB. ParseDib turns a byte buffer into a view whose palette and bits
 * pointers refer into that buffer, so the buffer must outlive the view. MakePackedDib goes the
 * other way and returns a new block with a header in front and zeroed palette and pixels. Both
 * check the dimensions with IsPictureSizeAllowed before they compute a block size, and both take
 * the row length from DibStride.
 */
#include "dxdraw/dib.h"

namespace DxDraw {

uint16_t LoadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t LoadU32(const uint8_t* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void StoreU16(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

void StoreU32(uint8_t* p, uint32_t value) {
  StoreU16(p, static_cast<uint16_t>(value));
  StoreU16(p + 2, static_cast<uint16_t>(value >> 16));
}

BitmapInfoHeader ReadBitmapInfoHeader(const uint8_t* p) {
  BitmapInfoHeader h;
  h.size = LoadU32(p);
  h.width = static_cast<int32_t>(LoadU32(p + 4));
  h.height = static_cast<int32_t>(LoadU32(p + 8));
  h.planes = LoadU16(p + 12);
  h.bitCount = LoadU16(p + 14);
  h.compression = LoadU32(p + 16);
  h.sizeImage = LoadU32(p + 20);
  h.xPelsPerMeter = static_cast<int32_t>(LoadU32(p + 24));
  h.yPelsPerMeter = static_cast<int32_t>(LoadU32(p + 28));
  h.clrUsed = LoadU32(p + 32);
  h.clrImportant = LoadU32(p + 36);
  return h;
}

void WriteBitmapInfoHeader(const BitmapInfoHeader& h, uint8_t* p) {
  StoreU32(p, h.size);
  StoreU32(p + 4, static_cast<uint32_t>(h.width));
  StoreU32(p + 8, static_cast<uint32_t>(h.height));
  StoreU16(p + 12, h.planes);
  StoreU16(p + 14, h.bitCount);
  StoreU32(p + 16, h.compression);
  StoreU32(p + 20, h.sizeImage);
  StoreU32(p + 24, static_cast<uint32_t>(h.xPelsPerMeter));
  StoreU32(p + 28, static_cast<uint32_t>(h.yPelsPerMeter));
  StoreU32(p + 32, h.clrUsed);
  StoreU32(p + 36, h.clrImportant);
}

bool IsPictureSizeAllowed(int64_t width, int64_t height) {
  // The side limits are tested first, so the product is formed only from bounded, positive sides.
  return width >= 1 && height >= 1 && width <= kMaxPictureDimension && height <= kMaxPictureDimension &&
         static_cast<uint64_t>(width * height) <= kMaxPicturePixels;
}

size_t DibStride(int32_t width, uint32_t bitCount) {
  // Rounds a row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which makes 3 words or
  // 12 bytes.
  return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
}

uint32_t DibPaletteSize(const BitmapInfoHeader& header) {
  switch (header.bitCount) {
    case 1: return 2 * 4;
    case 4: return 16 * 4;
    case 8: return 256 * 4;
    default: return 0;
  }
}

uint32_t DibColorCount(const BitmapInfoHeader& header) {
  // A clrUsed of 0 means the full table for the depth, 256 entries at 8 bits and none above that;
  // any other value is taken as it is, at every depth.
  return header.clrUsed != 0 ? header.clrUsed : DibPaletteSize(header) / 4;
}

std::optional<DibView> ParseDib(const uint8_t* data, size_t size) {
  if (!data || size < BitmapInfoHeader::kSize) return std::nullopt;
  DibView view;
  view.header = ReadBitmapInfoHeader(data);
  const BitmapInfoHeader& h = view.header;
  // A header longer than the basic one is accepted: its extra bytes are skipped because the colour
  // table starts at h.size.
  if (h.size < BitmapInfoHeader::kSize || h.size > size || h.compression != 0) return std::nullopt;
  switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return std::nullopt;
  }
  // Widened before negation, since the lowest int32_t has no positive counterpart in 32 bits.
  const int64_t rows = h.height < 0 ? -int64_t{h.height} : int64_t{h.height};
  if (!IsPictureSizeAllowed(h.width, rows)) return std::nullopt;
  view.width = h.width;
  view.rows = static_cast<int32_t>(rows);
  view.bottomUp = h.height > 0;
  view.stride = DibStride(h.width, h.bitCount);
  view.colorCount = DibColorCount(h);
  // clrUsed comes straight from the data, so the table size is computed in 64 bits, where four
  // times the largest count still fits.
  const uint64_t tableEnd = uint64_t{h.size} + uint64_t{view.colorCount} * 4;
  // The first test has to come first: it keeps size - tableEnd from wrapping below zero.
  if (tableEnd > size || static_cast<uint64_t>(view.stride) * view.rows > size - tableEnd) return std::nullopt;
  view.palette = data + h.size;
  view.bits = data + tableEnd;
  return view;
}

std::vector<uint8_t> MakePackedDib(const BitmapInfoHeader& header, uint32_t colorCount) {
  const int64_t rows = header.height < 0 ? -int64_t{header.height} : int64_t{header.height};
  if (!IsPictureSizeAllowed(header.width, rows) || colorCount > 256) return {};
  std::vector<uint8_t> dib(BitmapInfoHeader::kSize + size_t{colorCount} * 4 +
                           DibStride(header.width, header.bitCount) * static_cast<size_t>(rows));
  BitmapInfoHeader written = header;
  // Only size is rewritten. clrUsed must already agree with colorCount, because ParseDib derives
  // the table length from the header: with 8 bits and clrUsed 0 it expects 256 entries.
  written.size = BitmapInfoHeader::kSize;
  WriteBitmapInfoHeader(written, dib.data());
  return dib;
}

}  // namespace DxDraw
