/*
 * ParseDib checks a packed picture against the number of bytes given and returns a view, which the
 * loaders then turn into 32-bit or 16-bit surface pixels. The tests build small pictures in
 * memory, send them down that path and compare the packed result, top row first. Loading depends
 * on a successful parse, since the size checks are made there.
 */
#include "dxdraw/files/dib.h"

#include <gtest/gtest.h>

#include <climits>

#include "dxdraw/files/dib_convert.h"
#include "dxdraw/dib_fixtures.h"

namespace DxDraw {
namespace {

using dib_fixtures::Bytes;
using dib_fixtures::MakeDib;

std::vector<uint32_t> To32(const Bytes& dib) { return dib_fixtures::DibTo32(dib); }

std::vector<uint16_t> To16(const Bytes& dib) {
  // The view is passed on to the loader while `dib` is still alive.
  const std::optional<DibView> view = ParseDib(dib.data(), dib.size());
  EXPECT_TRUE(view.has_value());
  // EXPECT_TRUE does not stop the function, so this return keeps a refused picture from being
  // dereferenced.
  if (!view) return {};
  std::vector<uint16_t> pixels(static_cast<size_t>(view->width) * view->rows);
  // The vector has no padding between rows, hence a stride of exactly two bytes per pixel.
  LoadFromImage16(*view, reinterpret_cast<uint8_t*>(pixels.data()), view->width * 2);
  return pixels;
}

TEST(Dib, StrideCountsWholeWordsOfBits) {
  EXPECT_EQ(DibStride(3, 1), 4u);
  EXPECT_EQ(DibStride(33, 1), 8u);
  // Nine 4-bit pixels take 36 bits, which round up to two 32-bit words, or 8 bytes.
  EXPECT_EQ(DibStride(9, 4), 8u);
  EXPECT_EQ(DibStride(3, 24), 12u);
  EXPECT_EQ(DibStride(5, 16), 12u);
}

TEST(Dib, ParseRefusesWhatIsNotThere) {
  const Bytes good = MakeDib(3, 2, 8, {0x112233, 0x445566}, {{0, 1, 0}, {1, 0, 1}});
  ASSERT_TRUE(ParseDib(good.data(), good.size()));
  EXPECT_FALSE(ParseDib(good.data(), good.size() - 1)) << "last row one byte short";
  EXPECT_FALSE(ParseDib(good.data(), 39));
  EXPECT_FALSE(ParseDib(nullptr, 100));

  // Each patch changes one header field of a copy of the good picture, so a refusal can be put
  // down to that field. The bit count at offset 14 needs the 16-bit store; a wide one would also
  // overwrite the compression field at 16.
  const auto patched = [&](size_t offset, uint32_t value, bool wide = true) {
    Bytes b = good;
    if (wide) StoreU32(b.data() + offset, value);
    else StoreU16(b.data() + offset, static_cast<uint16_t>(value));
    return b;
  };
  const struct {
    const char* what;
    Bytes dib;
  } bad[] = {
      {"header size below 40", patched(0, 12)},
      {"header size past the data", patched(0, 100000)},
      {"width 0", patched(4, 0)},
      {"negative width", patched(4, static_cast<uint32_t>(-3))},
      {"height 0", patched(8, 0)},
      {"most negative height", patched(8, static_cast<uint32_t>(INT32_MIN))},
      {"huge picture", patched(4, 100000)},
      {"2 bits per pixel", patched(14, 2, false)},
      {"0 bits per pixel", patched(14, 0, false)},
      {"run-length compression", patched(16, 1)},
      {"colour table past the data", patched(32, 0x40000000)},
  };
  // Two cases guard the arithmetic: INT32_MIN has no positive counterpart in 32 bits, and
  // 0x40000000 table entries of 4 bytes make 2^32, which wraps to 0 in 32 bits.
  for (const auto& c : bad) EXPECT_FALSE(ParseDib(c.dib.data(), c.dib.size())) << c.what;
}

TEST(Dib, ColourTableFollowsTheHeadersOwnSize) {
  // With a 124-byte header the table starts at offset 124; reading it at 40 would take header
  // bytes for colours.
  const Bytes dib = MakeDib(2, 1, 8, {0x0000FF, 0x00FF00}, {{1, 0}}, 124);
  EXPECT_EQ(To32(dib), (std::vector<uint32_t>{0x00FF00, 0x0000FF}));
}

TEST(Dib, ColourTablePicturesOfEveryDepthLoadOpaque) {
  // Three entries are fewer than 4 or 8 bits can index, which allows indexes past the table.
  const std::vector<uint32_t> palette = {0x000000, 0xFFFFFF, 0x102030};
  // 1 bit: 1 0 1 1 0 0 0 0 | 1 1
  EXPECT_EQ(To32(MakeDib(10, 1, 1, palette, {{0xB0, 0xC0}})),
            (std::vector<uint32_t>{0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF}));
  // 4 bits: 2 1 0 and an index past the table, which reads as black.
  EXPECT_EQ(To32(MakeDib(4, 1, 4, palette, {{0x21, 0x0F}})),
            (std::vector<uint32_t>{0x102030, 0xFFFFFF, 0, 0}));
  EXPECT_EQ(To32(MakeDib(3, 1, 8, palette, {{2, 9, 1}})), (std::vector<uint32_t>{0x102030, 0, 0xFFFFFF}));
  // Going to 16 bits drops the low three bits of a channel: 0x10, 0x20 and 0x30 become 2, 4 and 6.
  EXPECT_EQ(To16(MakeDib(3, 1, 8, palette, {{2, 9, 1}})),
            (std::vector<uint16_t>{(0x10 >> 3) << 10 | (0x20 >> 3) << 5 | (0x30 >> 3), 0, 0x7FFF}));
}

TEST(Dib, DirectColourPixelsTo32Bits) {
  // 16 bits: white, blue 1 (expands to 9, not 8) marked transparent, red 31.
  EXPECT_EQ(To32(MakeDib(3, 1, 16, {}, {{0xFF, 0x7F, 0x01, 0x80, 0x00, 0x7C}})),
            (std::vector<uint32_t>{0x00FFFFFF, 0xFF000009, 0x00FF0000}));
  // Bytes are stored blue, green, red, so 01 02 03 reads as 0x030201, and a picture without alpha
  // loads opaque.
  EXPECT_EQ(To32(MakeDib(2, 1, 24, {}, {{0x01, 0x02, 0x03, 0xFF, 0x00, 0x80}})),
            (std::vector<uint32_t>{0x00030201, 0x008000FF}));
  // 32 bits: straight alpha 255, 0 and 0x40 become the inverted alpha 0, 255 and 0xBF.
  EXPECT_EQ(To32(MakeDib(3, 1, 32, {}, {{1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 0x40}})),
            (std::vector<uint32_t>{0x00030201, 0xFF060504, 0xBF090807}));
}

TEST(Dib, DirectColourPixelsTo16Bits) {
  // 16-bit pixels pass through unchanged, top bit included.
  EXPECT_EQ(To16(MakeDib(2, 1, 16, {}, {{0x34, 0x92, 0xFF, 0x7F}})), (std::vector<uint16_t>{0x9234, 0x7FFF}));
  // Blue 0xFF becomes 31, green 0x08 becomes 1 and red 0x80 becomes 16.
  EXPECT_EQ(To16(MakeDib(1, 1, 24, {}, {{0xFF, 0x08, 0x80}})), (std::vector<uint16_t>{16 << 10 | 1 << 5 | 31}));
  // Only alpha 0 is transparent.
  EXPECT_EQ(To16(MakeDib(2, 1, 32, {}, {{0, 0, 0xFF, 0, 0, 0, 0xFF, 1}})),
            (std::vector<uint16_t>{0x8000 | 31 << 10, 31 << 10}));
}

TEST(Dib, RowsComeOutTopFirstWhicheverWayTheyAreStored) {
  // A 24-bit row of one pixel fills 3 bytes of a 4-byte stride, so a wrong row step would show up
  // here as well as a wrong order.
  const std::vector<Bytes> rows = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  EXPECT_EQ(To32(MakeDib(1, 3, 24, {}, rows)), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(To32(MakeDib(1, -3, 24, {}, rows)), (std::vector<uint32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace DxDraw
