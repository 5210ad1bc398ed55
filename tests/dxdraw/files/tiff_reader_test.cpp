/*
 * TIFF files, most from an encoder and some assembled byte by byte, are read by LoadTiffDib and
 * compared with hand-written pixels. The tests cover the layouts and codecs that load, the sample
 * sizes that are refused, damaged data, and fields left out of the directory. Palette maps get
 * special care, because their values are read as 8-bit or 16-bit depending on the largest one. The
 * last test checks the sizes of an empty DIB made by CreateGlobalDib.
 */
#include "dxdraw/files/tiff_reader.h"

#include <gtest/gtest.h>

#include "dxdraw/files/dib.h"
#include "dxdraw/dib_fixtures.h"
#include "dxdraw/picture_encoders.h"
#include "platform/message_box.h"

namespace {

using picture_encoders::Bytes;
using picture_encoders::EncodeTiff;
using picture_encoders::TiffParams;

TiffParams Params(uint32_t w, uint32_t h, uint16_t bits, uint16_t samples, uint16_t photometric,
                  std::vector<Bytes> rows, uint16_t compression = COMPRESSION_NONE, uint32_t rowsPerStrip = 0) {
  TiffParams params;
  params.width = w;
  params.height = h;
  params.bitsPerSample = bits;
  params.samples = samples;
  params.photometric = photometric;
  params.rows = std::move(rows);
  params.compression = compression;
  params.rowsPerStrip = rowsPerStrip;
  return params;
}

TiffParams WithColormap(TiffParams params, std::vector<uint16_t> map) {
  params.colormap = std::move(map);
  return params;
}

// A 16-entry map (4 bits) whose entry i is (i x red, i x green, i x blue).
std::vector<uint16_t> Map16(uint16_t red, uint16_t green, uint16_t blue) {
  // A TIFF map holds all reds, then all greens, then all blues, so 16 entries fill 48 values and
  // entry i lies at i, 16 + i and 32 + i.
  std::vector<uint16_t> map(48);
  for (uint16_t i = 0; i < 16; ++i) {
    map[i] = static_cast<uint16_t>(i * red);
    map[16 + i] = static_cast<uint16_t>(i * green);
    map[32 + i] = static_cast<uint16_t>(i * blue);
  }
  return map;
}

TEST(TiffReader, EveryReadableLayoutAndCodecGivesItsPixels) {
  const std::vector<Bytes> rgb = {{0xFF, 0, 0, 0, 0xFF, 0, 1, 2, 3}, {0, 0, 0xFF, 9, 9, 9, 0x80, 0x40, 0x20}};
  const std::vector<uint32_t> rgbPixels = {0xFF0000, 0x00FF00, 0x010203, 0x0000FF, 0x090909, 0x804020};
  std::vector<uint16_t> wideMap = Map16(1, 2, 3);
  // Without this value, index 1 would be read as 0x010203. With it, every value is scaled by 255 /
  // 65535, and even 256 truncates to 0, so both pixels of that case come out black.
  wideMap[5] = 256;  // one wide value switches the whole map to 16-bit scaling
  // Alpha is inverted in the RGBA case, so 255 becomes 00. In the group 4 case white is zero, so
  // set bits are black: F0 00 is four black pixels and six white, and 0F C0 is four white and six
  // black.
  const struct {
    const char* what;
    TiffParams params;
    uint16_t dibBits;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"RGB", Params(3, 2, 8, 3, PHOTOMETRIC_RGB, rgb), 24, rgbPixels},
      {"RGB, a strip per row", Params(3, 2, 8, 3, PHOTOMETRIC_RGB, rgb, COMPRESSION_NONE, 1), 24, rgbPixels},
      {"RGB, LZW", Params(3, 2, 8, 3, PHOTOMETRIC_RGB, rgb, COMPRESSION_LZW), 24, rgbPixels},
      {"RGB, PackBits", Params(3, 2, 8, 3, PHOTOMETRIC_RGB, rgb, COMPRESSION_PACKBITS), 24, rgbPixels},
      {"RGBA", Params(2, 1, 8, 4, PHOTOMETRIC_RGB, {{1, 2, 3, 255, 4, 5, 6, 0}}), 32, {0x00010203, 0xFF040506}},
      {"palette, 8-bit values taken byte for byte",
       WithColormap(Params(2, 1, 4, 1, PHOTOMETRIC_PALETTE, {{0x1F}}), Map16(17, 8, 3)), 4, {0x110803, 0xFF782D}},
      {"palette, one wide value scales them all",
       WithColormap(Params(2, 1, 4, 1, PHOTOMETRIC_PALETTE, {{0x15}}), wideMap), 4, {0x000000, 0x000000}},
      {"palette, 8 bits", WithColormap(Params(1, 1, 8, 1, PHOTOMETRIC_PALETTE, {{1}}), [] {
         // Three blocks of 256 values, with only entry 1 filled. 0xFFFF, 0x8080 and 0x0101 are
         // multiples of 257 and scale exactly to FF, 80 and 01.
         std::vector<uint16_t> m(768);
         m[1] = 0xFFFF;
         m[256 + 1] = 0x8080;
         m[512 + 1] = 0x0101;
         return m;
       }()),
       8, {0xFF8001}},
      {"grey", Params(3, 1, 8, 1, PHOTOMETRIC_MINISBLACK, {{0, 0x80, 0xFF}}), 8, {0, 0x808080, 0xFFFFFF}},
      {"grey, white is zero", Params(2, 1, 8, 1, PHOTOMETRIC_MINISWHITE, {{0, 0xFF}}), 8, {0xFFFFFF, 0}},
      {"grey, 4 bits", Params(2, 1, 4, 1, PHOTOMETRIC_MINISBLACK, {{0xF1}}), 4, {0xFFFFFF, 0x111111}},
      {"bilevel, CCITT group 4", Params(10, 2, 1, 1, PHOTOMETRIC_MINISWHITE, {{0xF0, 0x00}, {0x0F, 0xC0}},
                                      COMPRESSION_CCITTFAX4),
       1, {0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
           0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const Bytes file = EncodeTiff(c.params);
    const Bytes dib = LoadTiffDib(file.data(), file.size());
    ASSERT_FALSE(dib.empty()) << c.what;
    const BITMAPINFOHEADER h = DxDraw::ReadBitmapInfoHeader(dib.data());
    EXPECT_EQ(h.biBitCount, c.dibBits) << c.what;
    // The horizontal resolution must be the same for every layout and codec.
    EXPECT_EQ(h.biXPelsPerMeter, 2834) << c.what;
    EXPECT_EQ(dib_fixtures::DibTo32(dib), c.pixels) << c.what;
  }
}

TEST(TiffReader, WideColormapValuesAreScaledTo8Bits) {
  const Bytes file =
      EncodeTiff(WithColormap(Params(2, 1, 4, 1, PHOTOMETRIC_PALETTE, {{0x1F}}), Map16(0x1000, 0x0800, 0x0400)));
  // The division truncates: 0x1000 becomes 15, where taking the high byte would give 16, and
  // 0xF000 becomes 239. The 32-bit parameter leaves room for the product.
  const auto scaled = [](uint32_t v) { return v * 255 / 65535; };
  EXPECT_EQ(dib_fixtures::DibTo32(LoadTiffDib(file.data(), file.size())),
            (std::vector<uint32_t>{scaled(0x1000) << 16 | scaled(0x0800) << 8 | scaled(0x0400),
                                   scaled(0xF000) << 16 | scaled(0x7800) << 8 | scaled(0x3C00)}));
  const uint16_t narrow[3] = {255, 0, 3};
  // 255 is the largest value that still counts as narrow; a single 256 in any one channel, here
  // green, turns the whole map to 16 bits.
  const uint16_t wide[3] = {255, 256, 3};
  EXPECT_EQ(TiffColormapBits(3, narrow, narrow, narrow), 8);
  EXPECT_EQ(TiffColormapBits(3, narrow, wide, narrow), 16);
}

TEST(TiffReader, SamplesThatDoNotFitAPictureDepthAreRefused) {
  // Each row holds exactly the bytes its layout needs, such as 2 x 3 x 2 = 12 for 16-bit RGB, so
  // the refusal comes from the layout and not from short data. Unlike the PNG reader, this one
  // does not widen 2-bit grey.
  const struct {
    const char* what;
    TiffParams params;
  } cases[] = {
      {"16-bit RGB", Params(2, 1, 16, 3, PHOTOMETRIC_RGB, {Bytes(12, 1)})},
      {"16-bit grey", Params(2, 1, 16, 1, PHOTOMETRIC_MINISBLACK, {Bytes(4, 1)})},
      {"2-bit grey", Params(4, 1, 2, 1, PHOTOMETRIC_MINISBLACK, {Bytes(1, 0x1B)})},
      {"grey with alpha", Params(2, 1, 8, 2, PHOTOMETRIC_MINISBLACK, {Bytes(4, 1)})},
      {"CMYK", Params(2, 1, 8, 4, PHOTOMETRIC_SEPARATED, {Bytes(8, 1)})},
  };
  for (const auto& c : cases) {
    const Bytes file = EncodeTiff(c.params);
    EXPECT_TRUE(LoadTiffDib(file.data(), file.size()).empty()) << c.what;
  }
}

TEST(TiffReader, ShortOrDamagedFilesFail) {
  const Bytes file = EncodeTiff(Params(3, 4, 8, 3, PHOTOMETRIC_RGB, std::vector<Bytes>(4, Bytes(9, 0x33)),
                                     COMPRESSION_LZW, 1));
  // With one compressed strip per row, a cut can fall in any of several strips or in the
  // directory, and none may yield a partial picture.
  for (size_t n = 0; n < file.size(); ++n) EXPECT_TRUE(LoadTiffDib(file.data(), n).empty()) << n;
  platform::ClearMessageBoxLog();
  // The byte order mark and version are valid, but the directory's offset is 0x7FFFFFFF, far past
  // the 8 bytes present.
  const Bytes junk = {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_TRUE(LoadTiffDib(junk.data(), junk.size()).empty());
  const std::vector<platform::MessageBoxRecord> log = platform::MessageBoxLog();
  ASSERT_FALSE(log.empty());
  // Only the ending is compared, since the caption's start is left open.
  EXPECT_TRUE(log.back().caption.ends_with(u" Error"));
}

// A little-endian TIFF written by hand: one directory of SHORT or LONG tags, then 2 x 2 grey pixels.
Bytes HandMadeTiff(const std::vector<std::pair<uint16_t, uint32_t>>& tags) {
  // The byte order mark, the version 42 and the offset 8, which places the directory straight
  // after this header.
  Bytes file = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto u16 = [&](uint16_t v) { file.push_back(static_cast<uint8_t>(v)), file.push_back(static_cast<uint8_t>(v >> 8)); };
  const auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v)), u16(static_cast<uint16_t>(v >> 16)); };
  // The pixels follow the header, a 2-byte count, 12 bytes per tag and the 4-byte link to the next
  // directory. Six tags give 8 + 2 + 72 + 4 = 86.
  const uint32_t pixelsAt = 8 + 2 + 12 * static_cast<uint32_t>(tags.size()) + 4;
  u16(static_cast<uint16_t>(tags.size()));
  for (auto [tag, value] : tags) {
    u16(tag);
    u16(4);  // LONG
    u32(1);
    // The strip's offset depends on the number of tags, so whatever value the caller lists for it
    // is replaced.
    u32(tag == TIFFTAG_STRIPOFFSETS ? pixelsAt : value);
  }
  // A zero link ends the chain of directories.
  u32(0);
  for (uint8_t v : {0x10, 0x20, 0x30, 0x40}) file.push_back(v);
  return file;
}

TEST(TiffReader, MissingFieldsTakeTheirDefaultsOrRefuse) {
  const std::vector<std::pair<uint16_t, uint32_t>> minimal = {
      {TIFFTAG_IMAGEWIDTH, 2}, {TIFFTAG_IMAGELENGTH, 2}, {TIFFTAG_BITSPERSAMPLE, 8},
      {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK}, {TIFFTAG_STRIPOFFSETS, 0}, {TIFFTAG_STRIPBYTECOUNTS, 4}};
  // No samples per pixel, no rows per strip: one sample, one strip.
  Bytes file = HandMadeTiff(minimal);
  EXPECT_EQ(dib_fixtures::DibTo32(LoadTiffDib(file.data(), file.size())),
            (std::vector<uint32_t>{0x101010, 0x202020, 0x303030, 0x404040}));
  std::vector<std::pair<uint16_t, uint32_t>> tags = minimal;
  // Width must stay first in the list, because this change and the erase below reach it by
  // position.
  tags[0].second = 0;  // a width of 0
  file = HandMadeTiff(tags);
  EXPECT_TRUE(LoadTiffDib(file.data(), file.size()).empty());
  tags = minimal;
  tags.erase(tags.begin());  // no width at all
  file = HandMadeTiff(tags);
  EXPECT_TRUE(LoadTiffDib(file.data(), file.size()).empty());
  tags = minimal;
  // Position 5 lies between the strip offsets and the byte counts, which keeps the tags in the
  // ascending order TIFF requires.
  tags.insert(tags.begin() + 5, {TIFFTAG_ROWSPERSTRIP, 1000});
  file = HandMadeTiff(tags);
  EXPECT_EQ(dib_fixtures::DibTo32(LoadTiffDib(file.data(), file.size())).size(), 4u)
      << "more rows per strip than the picture has: one strip";
}

TEST(TiffReader, GlobalDibDepthFollowsTheBitsPerPixel) {
  // Depths without a DIB form move up: 3 bits become 4, and 16 become 24. Sizes add the 40-byte
  // header, 4 bytes per colour (64 for 16 colours, 1024 for 256) and two padded rows.
  const struct {
    uint32_t bits;
    uint16_t depth;
    size_t size;  // 3 x 2 pixels
  } cases[] = {{1, 1, 40 + 8 + 8}, {3, 4, 40 + 64 + 8}, {8, 8, 40 + 1024 + 8},
               {16, 24, 40 + 24}, {24, 24, 40 + 24}, {32, 32, 40 + 24}};
  for (const auto& c : cases) {
    // Height comes before width: at 1 bit the pixels take 8 bytes, which is two rows of 4 and not
    // three.
    const Bytes dib = CreateGlobalDib(c.bits, 2, 3);
    ASSERT_EQ(dib.size(), c.size) << c.bits;
    const BITMAPINFOHEADER h = DxDraw::ReadBitmapInfoHeader(dib.data());
    EXPECT_EQ(h.biBitCount, c.depth) << c.bits;
    // biSizeImage leaves out row padding, so it can be less than the space the rows take: 18
    // against 24 at 24 bits, and 6 / 8 = 0 at 1 bit.
    EXPECT_EQ(h.biSizeImage, c.depth * 3u * 2 / 8) << c.bits;
  }
}

}  // namespace
