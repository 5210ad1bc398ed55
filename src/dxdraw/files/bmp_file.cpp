/*
 * Recognises BMP data by its two magic bytes and builds a complete BMP file in memory. The builder
 * allocates one zero-filled buffer, writes both headers at its front and then converts the image
 * pixel by pixel into padded rows. Bytes it does not set, such as the reserved words and the row
 * padding, stay zero.
 */
#include "dxdraw/files/bmp_file.h"

#include "dxdraw/files/dib.h"
#include "dxdraw/files/dib_convert.h"

namespace DxDraw {
namespace {

// Writes one file pixel of 3 or 4 bytes from the image's pixel at in.
void StorePixel(const uint8_t* in, uint32_t imageBits, uint8_t* out, uint16_t fileBits) {
  uint8_t bgra[4];
  if (imageBits == 16) {
    const uint16_t v = LoadU16(in);
    bgra[0] = Expand5To8(v);
    bgra[1] = Expand5To8(v >> 5);
    bgra[2] = Expand5To8(v >> 10);
    // Surfaces store transparency and the file stores alpha, so the sense is turned round: a set
    // bit 15 gives alpha 0.
    bgra[3] = (v & 0x8000) ? 0 : 255;
  } else {
    bgra[0] = in[0];
    bgra[1] = in[1];
    bgra[2] = in[2];
    bgra[3] = static_cast<uint8_t>(255 - in[3]);
  }
  // A 24-bit file stops after three bytes and so loses the alpha.
  for (int i = 0; i < fileBits / 8; ++i) out[i] = bgra[i];
}

}  // namespace

bool IsBmp(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

std::vector<uint8_t> BuildBmpFile(const ImagePixels& image, uint16_t fileBitCount) {
  const size_t rows = static_cast<size_t>(DibRows(image.height));
  // A negative width would turn into a huge size_t inside DibStride, so it is caught here.
  const size_t stride = image.width > 0 ? DibStride(image.width, fileBitCount) : 0;
  const bool hasRows = (image.bitCount == 16 || image.bitCount == 32) && image.bits && image.width > 0;
  const size_t headers = kBmpFileHeaderSize + kBitmapInfoHeaderSize;
  std::vector<uint8_t> file(headers + (hasRows ? rows * stride : 0));
  file[0] = 'B';
  file[1] = 'M';
  StoreU32(file.data() + 2, static_cast<uint32_t>(rows * stride + headers));
  StoreU32(file.data() + 10, static_cast<uint32_t>(headers));
  WriteBitmapInfoHeader(MakeBitmapInfoHeader(image.width, image.height, fileBitCount), file.data() + kBmpFileHeaderSize);
  if (!hasRows) return file;
  const size_t inStep = image.bitCount / 8;
  const size_t outStep = fileBitCount / 8;
  for (size_t y = 0; y < rows; ++y) {
    const uint8_t* in = image.bits + y * image.stride;
    uint8_t* out = file.data() + headers + y * stride;
    for (int32_t x = 0; x < image.width; ++x, in += inStep, out += outStep)
      StorePixel(in, image.bitCount, out, fileBitCount);
  }
  return file;
}

}  // namespace DxDraw
