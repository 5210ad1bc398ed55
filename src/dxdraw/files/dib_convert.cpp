/*
 * Converts DIB rows of 1 to 32 bits into 16- or 32-bit surface pixels. A row loop switches on the
 * DIB's depth once per row and hands each pixel to a sink type, which alone knows the target
 * format. Rows are fetched from the top of the picture and written at a signed pitch, so either
 * storage order works on both sides. The view must already have passed ParseDib, since row extents
 * are not tested again.
 */
#include "dxdraw/files/dib_convert.h"

#include <cstring>

namespace DxDraw {
namespace {

// The leftmost pixel sits in the highest bits: at 1 bit, x = 10 reads bit 5 of byte 1; at 4 bits,
// an odd x reads the low half of its byte.
uint32_t ColorIndex(const uint8_t* row, int32_t x, uint32_t bitCount) {
  switch (bitCount) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default: return row[x];
  }
}

struct Sink16 {
  using Pixel = uint16_t;
  static Pixel FromBgr(uint8_t b, uint8_t g, uint8_t r) { return Pack555(b, g, r); }
  static Pixel FromBgra(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    // One bit cannot hold partial alpha, so only 0 turns transparent; alpha 1 ends up as opaque as
    // 255.
    return static_cast<Pixel>(Pack555(b, g, r) | (a == 0 ? 0x8000 : 0));
  }
  static Pixel From555(uint16_t v) { return v; }
};

struct Sink32 {
  using Pixel = uint32_t;
  static Pixel FromBgr(uint8_t b, uint8_t g, uint8_t r) { return b | g << 8 | r << 16; }
  static Pixel FromBgra(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    return FromBgr(b, g, r) | static_cast<uint32_t>(255 - a) << 24;
  }
  static Pixel From555(uint16_t v) {
    return FromBgr(Expand5To8(v), Expand5To8(v >> 5), Expand5To8(v >> 10)) | ((v & 0x8000) ? 0xFF000000u : 0);
  }
};

template <class Pixel>
void Store(uint8_t* out, int32_t x, Pixel value) {
  // Copying bytes puts no alignment demand on the destination.
  std::memcpy(out + sizeof(Pixel) * static_cast<size_t>(x), &value, sizeof(Pixel));
}

template <class Sink>
void ConvertRow(const DibView& dib, const uint8_t* row, uint8_t* out) {
  const int32_t w = dib.width;
  switch (dib.header.biBitCount) {
    case 16:
      for (int32_t x = 0; x < w; ++x) Store(out, x, Sink::From555(LoadU16(row + 2 * x)));
      break;
    case 24:
      for (int32_t x = 0; x < w; ++x, row += 3) Store(out, x, Sink::FromBgr(row[0], row[1], row[2]));
      break;
    case 32:
      for (int32_t x = 0; x < w; ++x, row += 4) Store(out, x, Sink::FromBgra(row[0], row[1], row[2], row[3]));
      break;
    default:
      for (int32_t x = 0; x < w; ++x) {
        const uint32_t index = ColorIndex(row, x, dib.header.biBitCount);
        // The table can be shorter than the depth allows: an 8-bit DIB with 16 entries may still
        // hold index 200, which would read past the table.
        const uint8_t* entry = index < dib.colorCount ? dib.palette + 4 * index : nullptr;
        Store(out, x, entry ? Sink::FromBgr(entry[0], entry[1], entry[2]) : Sink::FromBgr(0, 0, 0));
      }
      break;
  }
}

template <class Sink>
void ConvertDib(const DibView& dib, uint8_t* topRow, ptrdiff_t pitch) {
  for (int32_t y = 0; y < dib.rows; ++y) ConvertRow<Sink>(dib, dib.Row(y), topRow + y * pitch);
}

}  // namespace

void LoadFromImage16(const DibView& dib, uint8_t* topRow, ptrdiff_t pitch) { ConvertDib<Sink16>(dib, topRow, pitch); }

void LoadFromImage32(const DibView& dib, uint8_t* topRow, ptrdiff_t pitch) { ConvertDib<Sink32>(dib, topRow, pitch); }

}  // namespace DxDraw
