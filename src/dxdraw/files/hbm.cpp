/*
 * Reads HBM pictures by checking the header and then copying or inflating the rows straight into
 * 16-bit surface memory. LoadHbm runs the steps in order and creates the image between them, so
 * that the buffer fits the header's size. DecodeHbmPixels must get a header that ReadHbmHeader
 * accepted for the same data, because that call establishes the 16 header bytes and the size
 * limit.
 */
#include "dxdraw/files/hbm.h"

#include <zlib.h>

#include <cstring>

#include "dxdraw/files/dib.h"
#include "dxdraw/dxdraw/dx_image.h"
#include "lib/memory_util.h"

namespace DxDraw {
namespace {

constexpr size_t kHeaderSize = 16;
constexpr size_t kZlibDataOffset = 20;

bool Inflate(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(input);
  stream.avail_in = static_cast<uInt>(inputSize);
  stream.next_out = output;
  stream.avail_out = static_cast<uInt>(outputSize);
  int result = Z_OK;
  while (result == Z_OK) result = inflate(&stream, Z_NO_FLUSH);
  // The stream must end after exactly outputSize bytes. Input that runs out, or output that fills
  // up before the end, makes inflate stop with an error code, which also ends the loop.
  const bool complete = result == Z_STREAM_END && stream.total_out == outputSize;
  inflateEnd(&stream);
  return complete;
}

void TurnOver(uint8_t* pixels, size_t stride, size_t rows) {
  // Swaps rows from both ends towards the middle: of 5 rows, 0 and 4 then 1 and 3 change places,
  // and row 2 stays.
  for (size_t i = 0; i < rows / 2; ++i) SwapMemory(pixels + i * stride, pixels + (rows - 1 - i) * stride, stride);
}

}  // namespace

bool IsHbm(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 'H' && data[1] == 'B' && data[2] == 'M';
}

std::optional<HbmHeader> ReadHbmHeader(const uint8_t* data, size_t size) {
  if (!IsHbm(data, size) || size < kHeaderSize) return std::nullopt;
  HbmHeader header;
  header.width = static_cast<int32_t>(LoadU32(data + 4));
  header.height = static_cast<int32_t>(LoadU32(data + 8));
  header.flags = LoadU32(data + 12);
  if (!IsPictureSizeAllowed(header.width, DibRows(header.height))) return std::nullopt;
  return header;
}

bool DecodeHbmPixels(const uint8_t* data, size_t size, const HbmHeader& header, uint8_t* pixels) {
  const size_t stride = DibStride(header.width, 16);
  const size_t rows = static_cast<size_t>(DibRows(header.height));
  const size_t bytes = stride * rows;
  // The surface keeps its rows bottom-up for a positive height; the file says how it keeps its own.
  const bool turnOver = (header.height > 0) != ((header.flags & kHbmBottomUp) != 0);
  if (header.flags & kHbmZlib) {
    if (size < kZlibDataOffset) return false;
    const uint32_t length = LoadU32(data + kHeaderSize);
    // The size is known to be 20 or more here, so the subtraction cannot wrap, whereas adding 20
    // to a length from the file could where size_t is 32 bits.
    if (length > size - kZlibDataOffset) return false;
    if (!Inflate(data + kZlibDataOffset, length, pixels, bytes)) return false;
    // Inflated rows arrive in file order and are turned in place afterwards; the plain rows below
    // are picked in reverse while copying.
    if (turnOver) TurnOver(pixels, stride, rows);
    return true;
  }
  if (bytes > size - kHeaderSize) return false;
  const uint8_t* source = data + kHeaderSize;
  for (size_t i = 0; i < rows; ++i) std::memcpy(pixels + i * stride, source + (turnOver ? rows - 1 - i : i) * stride, stride);
  return true;
}

bool LoadHbm(DxImage* image, const uint8_t* data, size_t size) {
  const std::optional<HbmHeader> header = ReadHbmHeader(data, size);
  // Create comes last in the condition, so a bad header or a wrong depth leaves the existing
  // picture alone.
  if (!header || image->GetImageBitCount() != 16 || !image->Create(header->width, header->height)) return false;
  DecodeHbmPixels(data, size, *header, image->GetBits());
  return true;
}

}  // namespace DxDraw
