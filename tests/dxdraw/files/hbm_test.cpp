/*
 * Reading an HBM picture takes two steps: ReadHbmHeader accepts or refuses the header, then
 * DecodeHbmPixels uses it to copy or inflate the rows into a buffer the caller has sized. The
 * tests keep the steps apart, so bad dimensions fail in the first and missing or damaged row data
 * in the second. Two facts settle the row order: the sign of the height for the surface and
 * kHbmBottomUp for the file.
 */
#include "dxdraw/files/hbm.h"

#include <gtest/gtest.h>

#include "dxdraw/dib_fixtures.h"
#include "support/bytes.h"

namespace DxDraw {
namespace {

using testing_support::Bytes;

Bytes Header(int32_t w, int32_t h, uint32_t flags) { return dib_fixtures::HbmHeaderBytes(w, h, flags); }

// Works on its own copy; `drop` must not exceed the size, or the subtraction wraps.
Bytes Cut(Bytes bytes, size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

using dib_fixtures::Deflate;
using dib_fixtures::WithZlib;

// Two rows of one pixel each, padded to 4 bytes: the file's first row holds 0x1111, its second 0x2222.
const Bytes kRows = {0x11, 0x11, 0, 0, 0x22, 0x22, 0, 0};

Bytes Raw(int32_t h, uint32_t flags) { return dib_fixtures::HbmFile(1, h, flags, kRows); }

TEST(Hbm, RowsAreTurnedOverWhereFileAndSurfaceOrdersDiffer) {
  const Bytes straight = kRows;
  // With height 2 and no flag the file starts at the top row, 0x1111, but a bottom-up surface
  // starts at the bottom one, so 0x2222 comes first in memory.
  const Bytes turned = {0x22, 0x22, 0, 0, 0x11, 0x11, 0, 0};
  const struct {
    const char* what;
    Bytes file;
    Bytes memory;
  } cases[] = {
      {"top-down file, bottom-up surface", Raw(2, 0), turned},
      {"bottom-up file, bottom-up surface", Raw(2, kHbmBottomUp), straight},
      {"top-down file, top-down surface", Raw(-2, 0), straight},
      {"bottom-up file, top-down surface", Raw(-2, kHbmBottomUp), turned},
      {"zlib, top-down file", WithZlib(Header(1, 2, kHbmZlib), Deflate(kRows), Deflate(kRows).size()), turned},
      {"zlib, bottom-up file", WithZlib(Header(1, 2, kHbmZlib | kHbmBottomUp), Deflate(kRows), Deflate(kRows).size()),
       straight},
  };
  for (const auto& c : cases) {
    const std::optional<HbmHeader> header = ReadHbmHeader(c.file.data(), c.file.size());
    ASSERT_TRUE(header) << c.what;
    // The 0xEE filler would show any byte the decoder left unwritten, padding included.
    Bytes pixels(8, 0xEE);
    EXPECT_TRUE(DecodeHbmPixels(c.file.data(), c.file.size(), *header, pixels.data())) << c.what;
    EXPECT_EQ(pixels, c.memory) << c.what;
  }
}

// The 100000 by 100000 case has 10^10 pixels, more than 32 bits can count.
TEST(Hbm, HeadersThatNoSurfaceCanTakeAreRefused) {
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"not HBM", Bytes{'H', 'B', 'X', 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"shorter than the header", Cut(Header(1, 1, 0), 1)},
      {"width 0", Header(0, 1, 0)},
      {"negative width", Header(-4, 1, 0)},
      {"height 0", Header(4, 0, 0)},
      {"too large", Header(100000, 100000, 0)},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadHbmHeader(c.file.data(), c.file.size())) << c.what;
  // Three bytes are enough for the signature check, which makes no promise about the rest of the
  // header.
  EXPECT_TRUE(IsHbm(Header(1, 1, 0).data(), 3));
  EXPECT_FALSE(IsHbm(Header(1, 1, 0).data(), 2));
}

TEST(Hbm, RowDataThatIsNotAllThereFails) {
  const Bytes stream = Deflate(kRows);
  // This is a complete stream of 4 bytes where the picture needs 8, so inflating without an error
  // is not enough; the amount has to match too.
  const Bytes shortStream = Deflate(Bytes(kRows.begin(), kRows.begin() + 4));
  Bytes broken = stream;
  broken[broken.size() / 2] ^= 0x55;
  // A zlib stream opens with a two-byte header, so byte 2 is the first of the compressed data.
  broken[2] ^= 0xFF;
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"raw rows one byte short", Cut(Raw(2, 0), 1)},
      {"zlib length missing", Header(1, 2, kHbmZlib)},
      {"zlib length past the file", WithZlib(Header(1, 2, kHbmZlib), stream, static_cast<uint32_t>(stream.size() + 1))},
      {"zlib stream cut short", WithZlib(Header(1, 2, kHbmZlib), stream, static_cast<uint32_t>(stream.size() - 3))},
      {"zlib stream of too few rows", WithZlib(Header(1, 2, kHbmZlib), shortStream, shortStream.size())},
      {"zlib stream damaged", WithZlib(Header(1, 2, kHbmZlib), broken, broken.size())},
  };
  for (const auto& c : cases) {
    const std::optional<HbmHeader> header = ReadHbmHeader(c.file.data(), c.file.size());
    ASSERT_TRUE(header) << c.what;
    Bytes pixels(8);
    EXPECT_FALSE(DecodeHbmPixels(c.file.data(), c.file.size(), *header, pixels.data())) << c.what;
  }
}

}  // namespace
}  // namespace DxDraw
