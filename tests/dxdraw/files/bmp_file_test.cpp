/*
 * BuildBmpFile turns pixels in memory into a whole BMP file, and the tests check it byte by byte
 * or strip the file header and load the rest back through the DIB reader. The round trip ties the
 * two together: the inverted alpha of a surface must leave as straight alpha and return unchanged.
 */
#include "dxdraw/files/bmp_file.h"

#include <gtest/gtest.h>

#include "dxdraw/files/dib.h"
#include "dxdraw/dib_fixtures.h"
#include "support/bytes.h"

namespace DxDraw {
namespace {

using testing_support::Bytes;

Bytes DibOf(const Bytes& file) { return Bytes(file.begin() + kBmpFileHeaderSize, file.end()); }

TEST(BmpFile, HeadersAreTheOnesWindowsWrites) {
  const Bytes pixels(16 * 2, 0);
  // The source stride is 16 although three pixels need 12 bytes, so the writer has to step by the
  // stride it is given.
  const Bytes file = BuildBmpFile({3, 2, 32, pixels.data(), 16}, 24);
  // 54 is the 14-byte file header plus the 40-byte info header; a row of 3 * 3 = 9 bytes is padded
  // to 12.
  ASSERT_EQ(file.size(), 54u + 12 * 2);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(LoadU32(file.data() + 2), 54u + 24);
  EXPECT_EQ(LoadU32(file.data() + 6), 0u);
  EXPECT_EQ(LoadU32(file.data() + 10), 54u);
  const BITMAPINFOHEADER h = ReadBitmapInfoHeader(file.data() + 14);
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 3);
  EXPECT_EQ(h.biHeight, 2);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 24);
  EXPECT_EQ(h.biCompression | h.biSizeImage | h.biClrUsed | h.biClrImportant, 0u);
  EXPECT_EQ(h.biXPelsPerMeter | h.biYPelsPerMeter, 0);
}

TEST(BmpFile, ThirtyTwoBitImagesRoundTripThroughTheReader) {
  // Two rows bottom-up in memory, inverted alpha 0 (opaque), 255 (transparent) and 0x40.
  const std::vector<uint32_t> memory = {0x00112233, 0xFF445566, 0x40778899, 0x00AABBCC};
  for (uint16_t bits : {24, 32}) {
    const Bytes file = BuildBmpFile({2, 2, 32, reinterpret_cast<const uint8_t*>(memory.data()), 8}, bits);
    const std::vector<uint32_t> loaded = dib_fixtures::DibTo32(DibOf(file));
    if (bits == 32) {
      // The loader returns the top row first, so the second pair in memory leads.
      EXPECT_EQ(loaded, (std::vector<uint32_t>{0x40778899, 0x00AABBCC, 0x00112233, 0xFF445566}));
    } else {
      EXPECT_EQ(loaded, (std::vector<uint32_t>{0x778899, 0xAABBCC, 0x112233, 0x445566}));
      EXPECT_EQ(file[54 + 6], 0) << "24-bit rows are padded with zero bytes";
    }
  }
}

TEST(BmpFile, SixteenBitImagesAreExpandedAsPicturesLoad) {
  // 0x8001 has its top bit set, so it is written with straight alpha 0; its blue 1 expands to 9.
  const std::vector<uint16_t> memory = {0x7FFF, 0x8001, 0x0421, 0};  // one row of three, padded
  const Bytes file = BuildBmpFile({3, -1, 16, reinterpret_cast<const uint8_t*>(memory.data()), 8}, 32);
  EXPECT_EQ(ReadBitmapInfoHeader(file.data() + 14).biHeight, -1);
  ASSERT_EQ(file.size(), 54u + 12);
  EXPECT_EQ(Bytes(file.begin() + 54, file.end()),
            (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0, 9, 9, 9, 0xFF}));
}

TEST(BmpFile, OtherDepthsWriteTheHeadersAlone) {
  const Bytes pixels(8, 0);
  EXPECT_EQ(BuildBmpFile({3, 2, 8, pixels.data(), 4}, 24).size(), 54u);
}

}  // namespace
}  // namespace DxDraw
