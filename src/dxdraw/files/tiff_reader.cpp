/*
 * Reads the first page of a TIFF held in memory into a packed DIB, strip by strip. LoadTiffDib
 * opens the data through callbacks that treat a MemoryFile as a seekable file, and ReadPicture
 * then checks the tags, builds the DIB with its colour table and copies the rows in reverse order.
 * Only layouts whose pixels can be placed with at most a swap of red and blue are accepted, so no
 * general colour conversion takes place. The picture is returned whole or not at all: a strip that
 * cannot be read in full gives an empty result.
 */
#include "dxdraw/files/tiff_reader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "dxdraw/files/dib.h"
#include "dxdraw/device/library_box.h"
#include "platform/message_box.h"
#include "platform/utf8.h"

namespace {

// A view of the caller's bytes, not a copy. The position may lie past size after a seek; reading
// there yields nothing.
struct MemoryFile {
  const uint8_t* data;
  uint64_t size;
  uint64_t position;
};

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t count) {
  auto* file = static_cast<MemoryFile*>(handle);
  if (count <= 0 || file->position >= file->size) return 0;
  // The test above keeps this subtraction from wrapping. A request past the end is cut short: at
  // position 90 of 100, asking for 20 gives 10.
  const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(count), file->size - file->position);
  std::memcpy(buffer, file->data + file->position, n);
  file->position += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  // libtiff's offset type is unsigned, so a backward seek arrives as a huge value and is read as
  // signed here. With size 100, -10 from the end gives position 90; -101 would fall before the
  // start and returns -1 with the position unchanged.
  const auto signedOffset = static_cast<int64_t>(offset);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(file->position);
  else if (whence == SEEK_END) base = static_cast<int64_t>(file->size);
  if ((signedOffset < 0 && -signedOffset > base) || (signedOffset > 0 && signedOffset > INT64_MAX - base))
    return static_cast<toff_t>(-1);
  file->position = static_cast<uint64_t>(base + signedOffset);
  return file->position;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->size; }
// Zero tells libtiff that the file cannot be mapped, so it fetches the data through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// libtiff's report of an error as it shows one on Windows: the module's name and "Error" above.
int OnError(TIFF*, void*, const char* module, const char* format, va_list args) {
  // A longer message is cut to 511 characters and still terminated.
  char message[512];
  std::vsnprintf(message, sizeof message, format, args);
  std::u16string caption = platform::Utf8ToUtf16(module ? module : "LIBTIFF");
  caption += u" Error";
  DxDraw::ShowLibraryBox(caption, message, u"", platform::MB_ICONEXCLAMATION);
  // A non-zero result marks the report as handled, so libtiff does not pass it on to its global
  // handler.
  return 1;
}

// Drops the warning and, by returning 1, keeps it from the global handler too.
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
struct OptionsDeleter {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// The bits per pixel that can be placed in a DIB as the strips hold them, or 0.
uint32_t ReadablePixelBits(uint16_t photometric, uint16_t bitsPerSample, uint16_t samples) {
  const uint32_t bits = uint32_t{bitsPerSample} * samples;
  switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_PALETTE:
      // A 2-bit picture is refused here, as its packed pixels match no DIB depth.
      return samples == 1 && (bits == 1 || bits == 4 || bits == 8) ? bits : 0;
    case PHOTOMETRIC_RGB:
      return bitsPerSample == 8 && (samples == 3 || samples == 4) ? bits : 0;
    default:
      return 0;
  }
}

// The count must not exceed the 1 << bitsPerSample entries that each of libtiff's three arrays
// holds.
bool WriteColormap(TIFF* tif, uint8_t* table, uint32_t count) {
  uint16_t* red = nullptr;
  uint16_t* green = nullptr;
  uint16_t* blue = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue)) return false;
  const bool wide = TiffColormapBits(count, red, green, blue) == 16;
  // Scales 16-bit values so that both ends are exact: 65535 becomes 255 and 32896 becomes 128. A
  // map with 8-bit values is taken as it is.
  const auto channel = [wide](uint16_t v) { return static_cast<uint8_t>(wide ? v * 255 / 65535 : v & 0xFF); };
  for (uint32_t i = count; i-- > 0;) {
    table[4 * i] = channel(blue[i]);
    table[4 * i + 1] = channel(green[i]);
    table[4 * i + 2] = channel(red[i]);
  }
  return true;
}

void StoreRow(const uint8_t* in, uint8_t* out, uint32_t width, size_t bytesPerPixel, size_t scanline) {
  // Indexed and grey rows are already packed as a DIB wants them, high bits first, so the bytes
  // are copied without regard to pixels.
  if (bytesPerPixel != 3 && bytesPerPixel != 4) {
    std::memcpy(out, in, scanline);
    return;
  }
  for (uint32_t x = 0; x < width; ++x, in += bytesPerPixel, out += bytesPerPixel) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    if (bytesPerPixel == 4) out[3] = in[3];
  }
}

std::vector<uint8_t> ReadPicture(TIFF* tif) {
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t photometric = 0;
  if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) ||
      !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
    return {};
  // Tiled pictures are refused because the loop below reads strips.
  if (!DxDraw::IsPictureSizeAllowed(width, height) || TIFFIsTiled(tif)) return {};
  uint16_t bitsPerSample = 1;
  uint16_t samples = 1;
  uint16_t planar = PLANARCONFIG_CONTIG;
  uint32_t rowsPerStrip = 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  const uint32_t pixelBits = ReadablePixelBits(photometric, bitsPerSample, samples);
  if (pixelBits == 0 || (samples > 1 && planar != PLANARCONFIG_CONTIG)) return {};
  // The tag's default is the largest 32-bit number, meaning one strip for the whole picture; the
  // upper bound keeps the strip buffer to the picture's size. The lower bound makes the row loop
  // advance when the file says 0.
  rowsPerStrip = std::clamp<uint32_t>(rowsPerStrip, 1, height);

  const tmsize_t scanlineSize = TIFFScanlineSize(tif);
  const size_t scanline = (size_t{width} * pixelBits + 7) / 8;
  // libtiff's row length must equal the one computed here, since the strip buffer and the row
  // offsets are built on it. For 1 bit and width 10 it is (10 + 7) / 8 = 2.
  if (scanlineSize <= 0 || static_cast<size_t>(scanlineSize) != scanline) return {};
  // Comes out as 0 or 1 for packed pixels, 3 for RGB and 4 for RGBA, which is how StoreRow tells
  // them apart.
  const size_t bytesPerPixel = scanline / width;

  std::vector<uint8_t> dib = CreateGlobalDib(pixelBits, static_cast<int32_t>(height), static_cast<int32_t>(width));
  if (dib.empty()) return {};
  const BITMAPINFOHEADER header = DxDraw::ReadBitmapInfoHeader(dib.data());
  uint8_t* table = dib.data() + DxDraw::kBitmapInfoHeaderSize;
  const uint32_t colors = DxDraw::DibPaletteSize(header) / 4;
  if (photometric == PHOTOMETRIC_PALETTE) {
    if (!WriteColormap(tif, table, colors)) return {};
  } else if (colors > 0) {
    // When zero means white the ramp is reversed instead of the pixels.
    DxDraw::WriteGreyRamp(table, colors, photometric == PHOTOMETRIC_MINISWHITE);
  }
  uint8_t* bits = table + 4 * size_t{colors};
  const size_t stride = DxDraw::DibStride(header.biWidth, header.biBitCount);

  std::vector<uint8_t> strip(size_t{rowsPerStrip} * scanline);
  for (uint32_t row = 0; row < height; row += rowsPerStrip) {
    // The last strip may be shorter: height 10 with 4 rows per strip reads 4, 4 and 2.
    const uint32_t rows = std::min(rowsPerStrip, height - row);
    const auto wanted = static_cast<tmsize_t>(size_t{rows} * scanline);
    if (TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, row, 0), strip.data(), wanted) != wanted) return {};
    // Picture row row + i goes to DIB row height - 1 - row - i: with height 10, row 8 and i 1, it
    // is the first row in memory.
    for (uint32_t i = 0; i < rows; ++i)
      StoreRow(strip.data() + i * scanline, bits + size_t{height - 1 - row - i} * stride, width, bytesPerPixel,
               scanline);
  }
  return dib;
}

}  // namespace

std::vector<uint8_t> CreateGlobalDib(uint32_t bitsPerPixel, int32_t height, int32_t width) {
  const uint16_t depth = bitsPerPixel < 2    ? 1
                        : bitsPerPixel <= 4  ? 4
                        : bitsPerPixel <= 8  ? 8
                        : bitsPerPixel <= 24 ? 24
                                             : 32;
  BITMAPINFOHEADER header = DxDraw::MakeBitmapInfoHeader(width, height, depth);
  // Multiplied in 64 bits before the division by 8. Row padding is not counted: 5 by 2 pixels at
  // 24 bits give 30, while the rows take 2 * 16 bytes, so row positions must come from DibStride.
  header.biSizeImage = static_cast<uint32_t>(uint64_t{header.biBitCount} * static_cast<uint32_t>(width) *
                                           static_cast<uint32_t>(height) / 8);
  header.biXPelsPerMeter = header.biYPelsPerMeter = 2834;
  return DxDraw::MakePackedDib(header, DxDraw::DibPaletteSize(header) / 4);
}

int TiffColormapBits(uint32_t count, const uint16_t* red, const uint16_t* green, const uint16_t* blue) {
  // One large entry in any channel decides for the whole map; an empty map counts as 8-bit.
  for (uint32_t i = 0; i < count; ++i)
    if (red[i] >= 256 || green[i] >= 256 || blue[i] >= 256) return 16;
  return 8;
}

std::vector<uint8_t> LoadTiffDib(const uint8_t* data, size_t size) {
  if (!data || size == 0) return {};
  std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
  if (!options) return {};
  // The handlers go in with the open options, so errors met while opening are reported as well.
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, nullptr);
  // Stops a damaged file from making libtiff request a huge block: the limit is four bytes for
  // each pixel of the largest allowed picture.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(DxDraw::kMaxPicturePixels * 4));
  MemoryFile file{data, size, 0};
  // libtiff keeps the pointer to file, so file must outlive tif. Declared last, tif is closed
  // first.
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpenExt("", "ru", &file, ReadProc, WriteProc, SeekProc, CloseProc,
                                                          SizeProc, MapProc, UnmapProc, options.get()));
  if (!tif) return {};
  return ReadPicture(tif.get());
}
