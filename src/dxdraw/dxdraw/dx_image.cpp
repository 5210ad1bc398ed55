/*
 * Manages the pixel block, header, grey palette and shared device context of a bitmap in memory.
 * Create has to succeed before PixelPtr or a first GetDC returns anything but null. The sign of
 * the header's height decides the row order, which PixelPtr and GetSignedStride hide from code
 * that walks down the picture.
 */
#include "dxdraw/dxdraw/dx_image.h"

#include <new>

#include "dxdraw/files/dib.h"

namespace DxDraw {
namespace {

// Entry k of a palette of n greys spans black to white evenly.
std::vector<RGBQUAD> GreyPalette(int32_t bitCount) {
  if (bitCount != 1 && bitCount != 4 && bitCount != 8) return {};
  const uint32_t entries = 1u << bitCount;
  std::vector<RGBQUAD> palette(entries);
  WriteGreyRamp(reinterpret_cast<uint8_t*>(palette.data()), entries, false);
  return palette;
}

}  // namespace

DxImage::DxImage(int32_t bitCount) : bitCount_(bitCount) {}

DxImage::~DxImage() = default;

void DxImage::Free() {
  bits_.reset();
  palette_.clear();
  header_ = BITMAPINFOHEADER{};
  hasHeader_ = false;
}

int32_t DxImage::Create(int32_t width, int32_t height) {
  Free();
  const int64_t rows = DibRows(height);
  if (width < 1 || rows < 1 || width > kMaxSide || rows > kMaxSide || bitCount_ < 1 || bitCount_ > 32)
    return 0;
  const size_t bytes = DibStride(width, static_cast<uint32_t>(bitCount_)) * static_cast<size_t>(rows);
  // The side limits alone are not enough: 32768 x 32768 at 32 bits would pass them and need 4 GiB.
  if (bytes > kMaxBytes) return 0;
  // A failed allocation gives null instead of throwing, and the trailing parentheses zero the
  // block.
  bits_.reset(new (std::nothrow) uint8_t[bytes]());
  if (!bits_) return 0;
  header_ = MakeBitmapInfoHeader(width, height, static_cast<uint16_t>(bitCount_));
  palette_ = GreyPalette(bitCount_);
  hasHeader_ = true;
  return 1;
}

ImageDC* DxImage::GetDC() {
  // Further callers share the first context, and each of them owes one ReleaseDC.
  if (dcUseCount_ > 0) {
    ++dcUseCount_;
    return dc_.get();
  }
  if (!bits_) return nullptr;
  dc_ = std::make_unique<ImageDC>(ImageDC{this});
  dcUseCount_ = 1;
  return dc_.get();
}

int32_t DxImage::ReleaseDC() {
  if (dc_ && dcUseCount_ > 0 && --dcUseCount_ == 0) dc_.reset();
  return dcUseCount_;
}

int32_t DxImage::GetStride() const {
  return hasHeader_ ? static_cast<int32_t>(DibStride(header_.biWidth, header_.biBitCount)) : 0;
}

int32_t DxImage::GetSignedStride() const {
  const int32_t stride = GetStride();
  return GetHeight() >= 0 ? -stride : stride;
}

uint8_t* DxImage::PixelPtr(int32_t x, int32_t y) const {
  if (!bits_) return nullptr;
  const int64_t height = header_.biHeight;
  // In a bottom-up image of height 10, row 0 of the picture is stored as row 9.
  const int64_t row = height < 0 ? y : height - 1 - y;
  // Below 8 bits per pixel this is the byte that holds the pixel: x = 3 at 4 bits gives byte 1.
  return bits_.get() + row * GetStride() + int64_t{header_.biBitCount} * x / 8;
}

}  // namespace DxDraw
