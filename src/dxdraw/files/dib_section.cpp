/*
 * Owns a zeroed bitmap of header, optional colour table and pixel block, and describes it to a
 * dialog control. Create frees the previous bitmap first and sets infoSize_ last, once both
 * allocations have succeeded, so a non-zero infoSize_ marks a complete bitmap and GetHeader
 * returns null otherwise.
 */
#include "dxdraw/files/dib_section.h"

#include <new>

#include "dxdraw/files/dib.h"

namespace DxDraw {

void DibSection::Free() {
  header_ = BITMAPINFOHEADER{};
  colorTable_.reset();
  bits_.reset();
  infoSize_ = stride_ = imageSize_ = 0;
  colorCount_ = 0;
}

bool DibSection::Create(int32_t width, int32_t height, int32_t bitCount) {
  Free();
  switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  const int64_t rows = DibRows(height);
  if (!IsPictureSizeAllowed(width, rows)) return false;
  const uint32_t colors = bitCount < 16 ? 1u << bitCount : 0;
  if (colors) colorTable_.reset(new (std::nothrow) RGBQUAD[colors]());
  stride_ = DibStride(width, static_cast<uint32_t>(bitCount));
  imageSize_ = stride_ * static_cast<size_t>(rows);
  bits_.reset(new (std::nothrow) uint8_t[imageSize_]());
  // Depths of 16 bits and more have no table, so a null table is a failure only when colours were
  // asked for.
  if ((colors && !colorTable_) || !bits_) {
    Free();
    return false;
  }
  header_ = MakeBitmapInfoHeader(width, height, static_cast<uint16_t>(bitCount));
  colorCount_ = colors;
  infoSize_ = kBitmapInfoHeaderSize + 4 * size_t{colors};
  return true;
}

uint8_t* DibSection::RowFromTop(int32_t y) const {
  // A positive height stores the rows bottom-up.
  const int64_t rows = DibRows(header_.biHeight);
  return bits_.get() + static_cast<size_t>(header_.biHeight > 0 ? rows - 1 - y : y) * stride_;
}

platform::DialogBitmap ToDialogBitmap(const DibSection& dib) {
  const BITMAPINFOHEADER* header = dib.GetHeader();
  if (!header) return {};
  const auto rows = static_cast<int32_t>(DibRows(header->biHeight));
  const auto stride = static_cast<intptr_t>(dib.GetStride());
  // A positive height stores the rows bottom-up.
  const bool bottomUp = header->biHeight > 0;
  // The top row of a bottom-up bitmap is last in memory: with 3 rows of stride 8 the pointer
  // starts at offset 16 and the stride is -8.
  return {header->biWidth, rows, header->biBitCount, dib.GetBits() + (bottomUp ? (rows - 1) * stride : 0),
          bottomUp ? -stride : stride};
}

}  // namespace DxDraw
