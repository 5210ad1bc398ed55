/*
 * Small JPEG files are encoded in memory and turned into 24-bit DIBs by LoadJpegToDib, whose
 * pixels must equal those the library decodes from the same bytes. Files that cannot be read must
 * give an empty result, and a library error must also appear in the message box log.
 */
#include "dxdraw/files/jpeg_reader.h"

#include <gtest/gtest.h>

#include "dxdraw/files/dib.h"
#include "dxdraw/dib_fixtures.h"
#include "dxdraw/picture_encoders.h"
#include "platform/message_box.h"

namespace {

using picture_encoders::Bytes;
using picture_encoders::EncodeJpeg;

// Values stay between 0 and 250, so the cast loses nothing. Widening w first keeps the size from
// overflowing 32 bits.
Bytes Gradient(uint32_t w, uint32_t h, int components) {
  Bytes samples(size_t{w} * h * components);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 37 % 251);
  return samples;
}

// What the library itself decodes, as a 32-bit surface holds it.
std::vector<uint32_t> LibraryPixels(const Bytes& file) {
  Bytes rgb;
  picture_encoders::DecodeJpegRgb(file, rgb);
  std::vector<uint32_t> pixels;
  for (size_t i = 0; i < rgb.size(); i += 3) pixels.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  return pixels;
}

TEST(JpegReader, ColourGreyAndProgressivePicturesGiveTheLibrarysPixels) {
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"colour", EncodeJpeg(21, 9, 3, Gradient(21, 9, 3))},
      {"grey", EncodeJpeg(6, 5, 1, Gradient(6, 5, 1))},
      {"progressive", EncodeJpeg(17, 16, 3, Gradient(17, 16, 3), 75, true)},
  };
  for (const auto& c : cases) {
    const Bytes dib = LoadJpegToDib(c.file.data(), c.file.size());
    ASSERT_FALSE(dib.empty()) << c.what;
    const BITMAPINFOHEADER h = DxDraw::ReadBitmapInfoHeader(dib.data());
    // Grey files come out at 24 bits as well, so the DIB never needs a colour table.
    EXPECT_EQ(h.biBitCount, 24) << c.what;
    EXPECT_GT(h.biHeight, 0) << c.what;
    // At 21 pixels a row is 63 bytes, padded to 64; nine rows make 576, and the header brings the
    // DIB to 616.
    EXPECT_EQ(h.biSizeImage, DxDraw::DibStride(h.biWidth, 24) * h.biHeight) << c.what;
    EXPECT_EQ(dib.size(), 40 + h.biSizeImage) << c.what;
    EXPECT_EQ(dib_fixtures::DibTo32(dib), LibraryPixels(c.file)) << c.what;
  }
}

TEST(JpegReader, RowPaddingIsZero) {
  const Bytes file = EncodeJpeg(5, 3, 3, Gradient(5, 3, 3));
  const Bytes dib = LoadJpegToDib(file.data(), file.size());
  ASSERT_EQ(dib.size(), 40u + 16 * 3);
  // Five pixels fill bytes 0 to 14 of each 16-byte row, leaving byte 15 as padding.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(dib[40 + 16 * row + 15], 0) << row;
}

TEST(JpegReader, CmykIsRefusedWithTheLibrarysMessage) {
  const Bytes file = EncodeJpeg(4, 4, 4, Gradient(4, 4, 4));
  // The log outlives a single load, so it is emptied before counting.
  platform::ClearMessageBoxLog();
  EXPECT_TRUE(LoadJpegToDib(file.data(), file.size()).empty());
  const std::vector<platform::MessageBoxRecord> log = platform::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, u"JPEG Library Error");
  EXPECT_FALSE(log[0].text.empty());
}

TEST(JpegReader, DataEndingBeforeTheLastRowIsAnError) {
  const Bytes file = EncodeJpeg(16, 16, 3, Gradient(16, 16, 3));
  // The last eight lengths are left untested, since a cut that close to the end need not lose
  // picture data. Adding 8 to n avoids an unsigned subtraction.
  for (size_t n = 0; n + 8 < file.size(); ++n) EXPECT_TRUE(LoadJpegToDib(file.data(), n).empty()) << n;
}

TEST(JpegReader, NotAJpegFails) {
  const Bytes junk(64, 0x5A);
  EXPECT_TRUE(LoadJpegToDib(junk.data(), junk.size()).empty());
  EXPECT_TRUE(LoadJpegToDib(nullptr, 0).empty());
}

}  // namespace
