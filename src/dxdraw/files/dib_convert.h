#pragma once
// Turns a packed DIB into the pixels of a 16-bit or 32-bit surface. Row 0 of the destination is
// the top of the picture; pitch is the byte step from one destination row to the next below it.
// The destination holds width x rows pixels of the DIB.
#include <cstddef>
#include <cstdint>

#include "dxdraw/files/dib.h"

namespace DxDraw {

// 16-bit 5-5-5 pixels, bit 15 set for transparent: colour-table and 24-bit pixels are opaque,
// 16-bit pixels are copied as stored and 32-bit pixels of alpha 0 are transparent. A colour index
// beyond the table reads as opaque black.
void LoadFromImage16(const DibView& dib, uint8_t* topRow, ptrdiff_t pitch);

// 32-bit pixels {blue, green, red, 255 - alpha}: colour-table and 24-bit pixels are opaque, a
// 5-bit field c of a 16-bit pixel becomes c x 8 + (c AND 7) and its bit 15 the transparency
// 255, and the alpha of 32-bit pixels is inverted.
void LoadFromImage32(const DibView& dib, uint8_t* topRow, ptrdiff_t pitch);

// The expansion of a 5-bit colour field to 8 bits that pictures and BMP files share.
constexpr uint8_t Expand5To8(uint32_t field) { return static_cast<uint8_t>((field & 31) * 8 + (field & 7)); }

constexpr uint16_t Pack555(uint8_t blue, uint8_t green, uint8_t red) {
  return static_cast<uint16_t>((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3);
}

}  // namespace DxDraw
