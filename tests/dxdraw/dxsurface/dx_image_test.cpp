/*
 * Checks the memory layout and lifetime of an image: row strides, storage direction, header, grey
 * palette and the shared device context. A positive height stores the rows bottom-up and a
 * negative one top-down; PixelPtr and the signed stride hide that difference from callers. An
 * image has no context until Create succeeds, and a refused Create takes the pixels and header
 * away again.
 */
#include <gtest/gtest.h>

#include "dxdraw/dxdraw/dx_image.h"

namespace {

using DxDraw::DxImage;

TEST(DxImage, RowLayout) {
  // A row is bits x width rounded up to 32 bits: 5 pixels at 24 bits are 120 bits, rounded up to
  // 128, or 16 bytes.
  struct Case {
    int32_t bits, width, stride;
  };
  // Whole 32-bit words per row, for the narrow depths too.
  const Case cases[] = {{1, 1, 4},  {1, 33, 8},  {4, 9, 8},   {4, 8, 4},    {8, 5, 8},
                        {16, 3, 8}, {24, 3, 12}, {24, 5, 16}, {32, 800, 3200}};
  for (const Case& c : cases) {
    DxImage image(c.bits);
    ASSERT_EQ(image.Create(c.width, 2), 1);
    EXPECT_EQ(image.GetStride(), c.stride) << c.bits << " bits, width " << c.width;
  }

  DxImage bottomUp(32), topDown(32);
  ASSERT_EQ(bottomUp.Create(3, 4), 1);
  ASSERT_EQ(topDown.Create(3, -4), 1);
  EXPECT_EQ(bottomUp.GetSignedStride(), -12);
  EXPECT_EQ(topDown.GetSignedStride(), 12);
  // Row 0 is the last one stored in a bottom-up image.
  EXPECT_EQ(bottomUp.PixelPtr(0, 0), bottomUp.GetBits() + 3 * 12);
  EXPECT_EQ(bottomUp.PixelPtr(2, 3), bottomUp.GetBits() + 8);
  EXPECT_EQ(topDown.PixelPtr(2, 3), topDown.GetBits() + 3 * 12 + 8);
  // Adding the signed stride moves one row down the picture; here it is -12, so the pointer goes
  // back in memory.
  EXPECT_EQ(bottomUp.PixelPtr(1, 1) + bottomUp.GetSignedStride(), bottomUp.PixelPtr(1, 2));

  DxImage nibbles(4);
  ASSERT_EQ(nibbles.Create(8, -1), 1);
  EXPECT_EQ(nibbles.PixelPtr(3, 0), nibbles.GetBits() + 1);  // 4 x 3 / 8, truncated
}

TEST(DxImage, HeaderAndGreyPalette) {
  DxImage image(4);
  ASSERT_EQ(image.Create(5, -7), 1);
  const BITMAPINFOHEADER* h = image.GetHeader();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->biSize, 40u);
  EXPECT_EQ(h->biWidth, 5);
  EXPECT_EQ(h->biHeight, -7);
  EXPECT_EQ(h->biPlanes, 1);
  EXPECT_EQ(h->biBitCount, 4);
  EXPECT_EQ(h->biCompression, BI_RGB);
  EXPECT_EQ(h->biSizeImage, 0u);
  ASSERT_EQ(image.GetPalette().size(), 16u);
  // Sixteen greys over 0 to 255 lie 255 / 15 = 17 apart.
  EXPECT_EQ(image.GetPalette()[1].rgbGreen, 17);
  EXPECT_EQ(image.GetPalette()[15].rgbRed, 255);
  EXPECT_EQ(image.GetPalette()[15].rgbReserved, 0);

  DxImage mono(1), grey(8), deep(32);
  ASSERT_EQ(mono.Create(1, 1) + grey.Create(1, 1) + deep.Create(1, 1), 3);
  EXPECT_EQ(mono.GetPalette()[1].rgbBlue, 255);
  EXPECT_EQ(grey.GetPalette()[200].rgbBlue, 200);
  EXPECT_TRUE(deep.GetPalette().empty());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(deep.GetBits()[i], 0);  // new pixels are zero
}

TEST(DxImage, RefusedSizesLeaveItEmpty) {
  // INT32_MIN has no positive counterpart in 32 bits, so such a height cannot simply be negated;
  // the last pair would take 1.6 billion bytes.
  const std::pair<int32_t, int32_t> sizes[] = {
      {0, 5}, {5, 0}, {-3, 5}, {DxImage::kMaxSide + 1, 1}, {1, INT32_MIN}, {20000, 20000}};
  for (const auto& [width, height] : sizes) {
    DxImage image(32);
    // The image holds pixels first, so the refusal has to drop them.
    ASSERT_EQ(image.Create(4, 4), 1);
    EXPECT_EQ(image.Create(width, height), 0) << width << " x " << height;
    EXPECT_EQ(image.GetBits(), nullptr);
    EXPECT_EQ(image.GetHeader(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetStride(), 0);
    EXPECT_EQ(image.PixelPtr(0, 0), nullptr);
    EXPECT_EQ(image.GetDC(), nullptr);
  }
}

TEST(DxImage, DeviceContextIsSharedByUseCount) {
  DxImage image(32);
  EXPECT_EQ(image.GetDC(), nullptr);
  EXPECT_EQ(image.ReleaseDC(), 0);
  ASSERT_EQ(image.Create(2, 2), 1);
  DxDraw::ImageDC* first = image.GetDC();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->image, &image);
  EXPECT_EQ(image.GetDC(), first);
  EXPECT_EQ(image.GetDCUseCount(), 2);
  EXPECT_EQ(image.ReleaseDC(), 1);
  EXPECT_EQ(image.ReleaseDC(), 0);
  // A release without a holder stays at 0 instead of counting below it.
  EXPECT_EQ(image.ReleaseDC(), 0);
  // A context still held when the image is created again follows it to its new pixels.
  ASSERT_NE(image.GetDC(), nullptr);
  ASSERT_EQ(image.Create(3, 3), 1);
  EXPECT_EQ(image.GetDC()->image->GetWidth(), 3);
}

}  // namespace
