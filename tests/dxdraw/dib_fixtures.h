#pragma once
// Packed DIBs and BMP and HBM files built by hand for the tests and the fuzzers' seeds.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dxdraw/files/dib.h"
#include "dxdraw/files/dib_convert.h"
#include "support/bytes.h"

namespace dib_fixtures {

using testing_support::Bytes;

// rows are given top-down and stored as the sign of height says; palette entries are 0xAARRGGBB
// values stored as {blue, green, red, reserved}.
inline Bytes MakeDib(int32_t width, int32_t height, uint16_t bits, const std::vector<uint32_t>& palette,
                     const std::vector<Bytes>& rows, uint32_t headerSize = 40) {
  const size_t stride = DxDraw::DibStride(width, bits);
  const size_t count = rows.size();
  Bytes dib(headerSize + 4 * palette.size() + stride * count);
  BITMAPINFOHEADER h = DxDraw::MakeBitmapInfoHeader(width, height, bits);
  h.biClrUsed = static_cast<uint32_t>(palette.size());
  DxDraw::WriteBitmapInfoHeader(h, dib.data());
  StoreU32(dib.data(), headerSize);
  for (size_t i = 0; i < palette.size(); ++i) StoreU32(dib.data() + headerSize + 4 * i, palette[i]);
  uint8_t* bitsOut = dib.data() + headerSize + 4 * palette.size();
  for (size_t y = 0; y < count; ++y) {
    const size_t stored = height > 0 ? count - 1 - y : y;
    std::memcpy(bitsOut + stored * stride, rows[y].data(), std::min(rows[y].size(), stride));
  }
  return dib;
}

// A BMP file of the DIB: "BM" and a file header that the readers do not look at further.
inline Bytes WithBmpFileHeader(const Bytes& dib) {
  Bytes file = {'B', 'M'};
  file.resize(14);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

// The 16 bytes that open an HBM file.
inline Bytes HbmHeaderBytes(int32_t width, int32_t height, uint32_t flags) {
  Bytes file = {'H', 'B', 'M', 0};
  file.resize(16);
  StoreU32(file.data() + 4, static_cast<uint32_t>(width));
  StoreU32(file.data() + 8, static_cast<uint32_t>(height));
  StoreU32(file.data() + 12, flags);
  return file;
}

// An HBM file whose rows are stored plain after its header.
inline Bytes HbmFile(int32_t width, int32_t height, uint32_t flags, const Bytes& rows) {
  Bytes file = HbmHeaderBytes(width, height, flags);
  file.insert(file.end(), rows.begin(), rows.end());
  return file;
}

inline Bytes Deflate(const Bytes& data) {
  uLongf size = compressBound(data.size());
  Bytes out(size);
  compress(out.data(), &size, data.data(), data.size());
  out.resize(size);
  return out;
}

// The header of an HBM file followed by the zlib stream's length field, holding length whether or
// not that is the stream's size, and the stream.
inline Bytes WithZlib(Bytes header, const Bytes& stream, uint32_t length) {
  header.resize(20);
  StoreU32(header.data() + 16, length);
  header.insert(header.end(), stream.begin(), stream.end());
  return header;
}

// The picture as a 32-bit surface would hold it, top row first; empty when the DIB does not parse.
inline std::vector<uint32_t> DibTo32(const Bytes& dib) {
  const std::optional<DxDraw::DibView> view = DxDraw::ParseDib(dib.data(), dib.size());
  if (!view) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(view->width) * view->rows);
  DxDraw::LoadFromImage32(*view, reinterpret_cast<uint8_t*>(pixels.data()), view->width * 4);
  return pixels;
}

}  // namespace dib_fixtures
