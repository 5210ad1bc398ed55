#pragma once
// A picture in system memory: a bitmap header, a palette for 1, 4 and 8 bits per pixel, and a pixel
// block whose rows are 4-byte aligned and stored bottom-up unless the height is negative.
// dx_image.cpp holds its pixel block and device context; its picture loaders and BMP writers
// (LoadFromImage, Load, SaveBmp24, SaveBmp32) sit with the picture readers, in
// dxdraw/files/image_files.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "dxdraw/files/dib.h"
#include "dxdraw/dxdraw/bitmap_info.h"

class IArchive;

namespace DxDraw {

class DxImage;

// What a memory device context stands for here: the image drawn into while someone holds it. The
// text engine and the window copy draw into the pixels with code of their own.
struct ImageDC {
  DxImage* image;
};

class DxImage {
 public:
  // A pixel block larger than this, or with a side beyond kMaxSide, is refused.
  static constexpr size_t kMaxBytes = size_t{1} << 28;
  static constexpr int32_t kMaxSide = 32768;

  explicit DxImage(int32_t bitCount);
  virtual ~DxImage();
  DxImage(const DxImage&) = delete;
  DxImage& operator=(const DxImage&) = delete;

  // A new zeroed pixel block of width x |height| (the sign of height gives the row order) with a
  // grey palette below 16 bits; the old pixels are freed first. 1 on success; 0 for a size of 0,
  // a negative width, a size beyond the limits or no memory, and the image is then empty.
  virtual int32_t Create(int32_t width, int32_t height);
  // Creates the image at the size of a packed DIB of dibSize bytes (rows bottom-up) and converts
  // its pixels; false when the DIB is damaged or this image is neither 16 nor 32 bits.
  virtual bool LoadFromImage(const uint8_t* dib, size_t dibSize);
  // A BMP or PNG picture, or an HBM picture into a 16-bit image, from the archive (NULL: the file
  // system); false when it is missing, of another kind or damaged.
  virtual bool Load(IArchive* archive, std::u16string_view name);
  // The image as a BMP file of 24 or 32 bits; false when the file cannot be written.
  virtual bool SaveBmp24(std::u16string_view path);
  virtual bool SaveBmp32(std::u16string_view path);
  // The image's device context, shared by use count; null while the image has no pixels.
  virtual ImageDC* GetDC();
  // Drops one use; the context goes with the last. Returns the use count left.
  virtual int32_t ReleaseDC();

  // All of these answer 0 (or null) while the image has no header.
  int32_t GetWidth() const { return hasHeader_ ? header_.biWidth : 0; }
  int32_t GetHeight() const { return hasHeader_ ? header_.biHeight : 0; }
  // Rows of pixels, whichever way they run.
  int32_t GetRowCount() const { return static_cast<int32_t>(DibRows(GetHeight())); }
  int32_t GetBitCount() const { return hasHeader_ ? header_.biBitCount : 0; }
  // Bytes per row, rounded up to whole 32-bit words.
  int32_t GetStride() const;
  // The stride, negated for bottom-up rows: adding it moves one row down the picture.
  int32_t GetSignedStride() const;
  // Column x of row y counted from the top; the caller keeps (x, y) inside the image.
  uint8_t* PixelPtr(int32_t x, int32_t y) const;
  uint8_t* GetBits() const { return bits_.get(); }
  const BITMAPINFOHEADER* GetHeader() const { return hasHeader_ ? &header_ : nullptr; }
  const std::vector<RGBQUAD>& GetPalette() const { return palette_; }
  // The bit count fixed at construction.
  int32_t GetImageBitCount() const { return bitCount_; }
  int32_t GetDCUseCount() const { return dcUseCount_; }

 private:
  void Free();

  const int32_t bitCount_;
  bool hasHeader_ = false;
  BITMAPINFOHEADER header_{};
  std::vector<RGBQUAD> palette_;
  std::unique_ptr<uint8_t[]> bits_;
  std::unique_ptr<ImageDC> dc_;
  int32_t dcUseCount_ = 0;
};

}  // namespace DxDraw
