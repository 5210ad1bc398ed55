#pragma once
// A plain device-independent bitmap for the dialogs and the save screen: a header with its colour
// table and a zeroed pixel block of rows padded to whole 32-bit words.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dxdraw/dxdraw/bitmap_info.h"
#include "platform/dialog_host.h"

namespace DxDraw {

class DibSection {
 public:
  DibSection() = default;
  virtual ~DibSection() = default;
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  // A new bitmap of 1, 4, 8, 16, 24 or 32 bits (a zeroed colour table below 16 bits); false with
  // everything freed for another bit count or a size that cannot be held.
  bool Create(int32_t width, int32_t height, int32_t bitCount);

  const BITMAPINFOHEADER* GetHeader() const { return infoSize_ ? &header_ : nullptr; }
  size_t GetInfoSize() const { return infoSize_; }
  size_t GetStride() const { return stride_; }
  uint8_t* GetBits() const { return bits_.get(); }
  // Row y counted from the top, whichever way the rows are stored; y must lie in the bitmap.
  uint8_t* RowFromTop(int32_t y) const;
  size_t GetImageSize() const { return imageSize_; }
  RGBQUAD* GetColorTable() const { return colorTable_.get(); }
  uint32_t GetColorCount() const { return colorCount_; }

 private:
  void Free();

  BITMAPINFOHEADER header_{};
  std::unique_ptr<RGBQUAD[]> colorTable_;
  size_t infoSize_ = 0;  // 0 while there is no bitmap
  size_t stride_ = 0;
  std::unique_ptr<uint8_t[]> bits_;
  size_t imageSize_ = 0;
  uint32_t colorCount_ = 0;
};

// The bitmap as a dialog's picture control takes it (STM_SETIMAGE), which copies the pixels; no
// pixels while there is no bitmap.
platform::DialogBitmap ToDialogBitmap(const DibSection& dib);

}  // namespace DxDraw
