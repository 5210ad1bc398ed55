/*
 * PNG files are built in memory from a set of parameters and passed to LoadPngToDib, and the
 * resulting DIB is checked for depth, colour count, height and pixels. The helpers each take a
 * parameter set and return it changed, so they can be nested to describe one case. Damaged or
 * oversized input must give an empty result, and an error from the library must also leave a
 * message box.
 */
#include "dxdraw/files/png_reader.h"

#include <gtest/gtest.h>

#include "dxdraw/files/dib.h"
#include "dxdraw/dib_fixtures.h"
#include "dxdraw/picture_encoders.h"
#include "platform/message_box.h"

namespace {

using picture_encoders::Bytes;
using picture_encoders::EncodePng;
using picture_encoders::PngParams;

// dibBits and dibColors are the expected biBitCount and biClrUsed; the count is 0 where the DIB
// has no colour table.
struct PngCase {
  const char* what;
  PngParams params;
  uint16_t dibBits;
  uint32_t dibColors;
  std::vector<uint32_t> pixels;  // as a 32-bit surface holds them, top row first
};

PngParams Params(uint32_t w, uint32_t h, int type, int depth, std::vector<Bytes> rows) {
  PngParams params;
  params.width = w;
  params.height = h;
  params.colorType = type;
  params.bitDepth = depth;
  params.rows = std::move(rows);
  return params;
}

// The alpha list may be shorter than the palette; PNG treats the entries beyond it as opaque.
PngParams WithPalette(PngParams params, std::vector<png_color> palette, std::vector<uint8_t> alpha = {}) {
  params.palette = std::move(palette);
  params.paletteAlpha = std::move(alpha);
  return params;
}

// One key serves both kinds of picture: RGB compares its red, green and blue fields, and grey
// compares the last one.
PngParams WithKey(PngParams params, png_color_16 key) {
  params.greyOrRgbKey = true;
  params.key = key;
  return params;
}

PngParams Interlaced(PngParams params) {
  params.interlaced = true;
  return params;
}

const std::vector<png_color> kPalette = {{0, 0, 0}, {255, 255, 255}, {0x10, 0x20, 0x30}, {0xFF, 0, 0}};

// Any transparency makes the DIB 32 bits deep, with alpha inverted: 255 becomes 00, 0 becomes FF,
// 0x40 becomes 0xBF. A pixel equal to the key counts as fully transparent and gets FF, as 7, 8, 9
// becomes FF070809.
std::vector<PngCase> Cases() {
  // Each row is 6 bytes here but 8 in the DIB, so the second row also tests the padding.
  const std::vector<Bytes> rgbRows = {{0xFF, 0, 0, 0, 0xFF, 0}, {0, 0, 0xFF, 1, 2, 3}};
  const std::vector<uint32_t> rgbPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x010203};
  // Depths of 1, 4 and 8 are kept, and 2 bits widen to 8 with only four colours: 0x1B is 00 01 10
  // 11, indices 0 to 3. Grey levels are spread over the full range, so 2-bit steps are 0x55 and
  // 4-bit steps 0x11. Samples of 16 bits keep their high byte, 0x1234 giving 0x12.
  return {
      {"RGB", Params(2, 2, PNG_COLOR_TYPE_RGB, 8, rgbRows), 24, 0, rgbPixels},
      {"RGB interlaced", Interlaced(Params(2, 2, PNG_COLOR_TYPE_RGB, 8, rgbRows)), 24, 0, rgbPixels},
      {"RGB 16-bit samples", Params(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}), 24, 0,
       {0x12569A}},
      {"RGBA", Params(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {{1, 2, 3, 255, 4, 5, 6, 0}}), 32, 0,
       {0x00010203, 0xFF040506}},
      {"RGB with a colour key",
       WithKey(Params(2, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 7, 8, 9}}), png_color_16{0, 7, 8, 9, 0}), 32, 0,
       {0x00010203, 0xFF070809}},
      {"palette", WithPalette(Params(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {{2, 1, 0}}), kPalette), 8, 4,
       {0x102030, 0xFFFFFF, 0}},
      {"palette with transparency",
       WithPalette(Params(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {{2, 1, 0}}), kPalette, {255, 0, 128}), 32, 0,
       {0x7F102030, 0xFFFFFFFF, 0x00000000}},
      {"palette, 1 bit, 3 wide",
       WithPalette(Params(3, 2, PNG_COLOR_TYPE_PALETTE, 1, {{0xA0}, {0x40}}), {{0, 0, 0}, {0x10, 0x20, 0x30}}), 1, 2,
       {0x102030, 0, 0x102030, 0, 0x102030, 0}},
      {"palette, 4 bits, 3 wide", WithPalette(Params(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {{0x32, 0x10}}), kPalette), 4, 4,
       {0xFF0000, 0x102030, 0xFFFFFF}},
      {"palette, 2 bits", WithPalette(Params(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {{0x1B}}), kPalette), 8, 4,
       {0, 0xFFFFFF, 0x102030, 0xFF0000}},
      {"grey", Params(3, 1, PNG_COLOR_TYPE_GRAY, 8, {{0, 0x80, 0xFF}}), 8, 256, {0, 0x808080, 0xFFFFFF}},
      {"grey, 16-bit samples", Params(1, 1, PNG_COLOR_TYPE_GRAY, 16, {{0x80, 0xFF}}), 8, 256, {0x808080}},
      {"grey, 1 bit", Params(2, 1, PNG_COLOR_TYPE_GRAY, 1, {{0x40}}), 1, 2, {0, 0xFFFFFF}},
      {"grey, 2 bits keep their white", Params(4, 1, PNG_COLOR_TYPE_GRAY, 2, {{0x1B}}), 8, 4,
       {0, 0x555555, 0xAAAAAA, 0xFFFFFF}},
      {"grey, 4 bits", Params(2, 1, PNG_COLOR_TYPE_GRAY, 4, {{0xF1}}), 4, 16, {0xFFFFFF, 0x111111}},
      {"grey with a key",
       WithKey(Params(2, 1, PNG_COLOR_TYPE_GRAY, 8, {{0x40, 0x41}}), png_color_16{0, 0, 0, 0, 0x41}), 32, 0,
       {0x00404040, 0xFF414141}},
      {"grey with alpha", Params(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{0x40, 255, 0x80, 0x40}}), 32, 0,
       {0x00404040, 0xBF808080}},
  };
}

TEST(PngReader, EveryColourTypeAndDepthGivesItsPixels) {
  for (const PngCase& c : Cases()) {
    const Bytes file = EncodePng(c.params);
    const Bytes dib = LoadPngToDib(file.data(), file.size());
    ASSERT_FALSE(dib.empty()) << c.what;
    const BITMAPINFOHEADER h = DxDraw::ReadBitmapInfoHeader(dib.data());
    EXPECT_EQ(h.biBitCount, c.dibBits) << c.what;
    EXPECT_EQ(h.biClrUsed, c.dibColors) << c.what;
    // A positive height means bottom-up rows, while c.pixels lists the top row first; DibTo32
    // bridges the two.
    EXPECT_EQ(h.biHeight, static_cast<int32_t>(c.params.height)) << c.what;
    EXPECT_EQ(dib_fixtures::DibTo32(dib), c.pixels) << c.what;
  }
}

TEST(PngReader, ShortDataIsAnErrorAtEveryLength) {
  const Bytes file = EncodePng(Params(3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, {Bytes(12, 7), Bytes(12, 9)}));
  // Even a file missing only its last byte must fail, so pixels already decoded are not enough.
  for (size_t n = 0; n < file.size(); ++n) EXPECT_TRUE(LoadPngToDib(file.data(), n).empty()) << n;
}

TEST(PngReader, LibraryErrorsShowTheirBoxAndFail) {
  Bytes file = EncodePng(Params(2, 2, PNG_COLOR_TYPE_RGB, 8, {Bytes(6, 1), Bytes(6, 2)}));
  // The signature takes 8 bytes, the chunk's length and type 8 more and its data 13, so the stored
  // checksum is bytes 29 to 32. Changing byte 30 leaves the picture's fields intact.
  file[30] ^= 0xFF;  // inside IHDR: its checksum no longer matches
  platform::ClearMessageBoxLog();
  EXPECT_TRUE(LoadPngToDib(file.data(), file.size()).empty());
  const std::vector<platform::MessageBoxRecord> log = platform::MessageBoxLog();
  // Only the last box is examined, so others may come before it.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().caption, u"libpng error");
  // Masking leaves the other style bits, such as the choice of buttons, unchecked.
  EXPECT_EQ(log.back().style & platform::MB_ICONMASK, platform::MB_ICONERROR);
  EXPECT_TRUE(log.back().text.ends_with(u"\n\nOnMemory:\n"));
}

TEST(PngReader, RefusesPicturesTooLargeToHold) {
  // A one-pixel picture of the same colour type must load first, so that a reader refusing all
  // grey files cannot pass.
  Bytes file = EncodePng(Params(1, 1, PNG_COLOR_TYPE_GRAY, 8, {{0}}));
  EXPECT_TRUE(LoadPngToDib(file.data(), file.size()).size() > 0);
  // An IHDR that claims 30000 x 30000 with a correct checksum.
  PngParams params = Params(30000, 1, PNG_COLOR_TYPE_GRAY, 1, {Bytes(3750, 0)});
  file = EncodePng(params);
  EXPECT_TRUE(LoadPngToDib(file.data(), file.size()).empty());
}

}  // namespace
