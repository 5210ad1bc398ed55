/*
 * Decodes a PNG held in memory straight into the rows of a packed DIB. LoadPngToDib creates and
 * destroys the libpng structures, while DecodeRows makes the calls in the order libpng needs:
 * header, transformations, update, pixels, end. ChooseLayout both requests the transformations and
 * reports the depth they lead to, and the DIB is sized from that answer, so the two must change
 * together. A libpng error shows its box and jumps back into DecodeRows, which returns false, and
 * the partly filled DIB is dropped.
 */
#include "dxdraw/files/png_reader.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "dxdraw/files/dib.h"
#include "dxdraw/device/library_box.h"
#include "platform/message_box.h"

namespace {

constexpr std::u16string_view kBoxSuffix = u"\n\nOnMemory:\n";

// Everything that lives across libpng's jumps is here, outside the frame that sets the jump point.
struct Decode {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const uint8_t* data = nullptr;
  size_t size = 0;
  // Offset of the next unread byte; it stays at or below size.
  size_t position = 0;
  std::vector<uint8_t> dib;
  // One pointer into dib per picture row. It is kept here because a jump over a local vector would
  // skip its destructor.
  std::vector<png_bytep> rows;
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  DxDraw::ShowLibraryBox(u"libpng error", message, kBoxSuffix, platform::MB_ICONERROR);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp message) {
  DxDraw::ShowLibraryBox(u"libpng warning", message, kBoxSuffix, platform::MB_ICONWARNING);
}

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* d = static_cast<Decode*>(png_get_io_ptr(png));
  // Compared by subtraction, since position + count could wrap. With 10 bytes of which 8 are read,
  // a request for 3 fails and one for 2 passes.
  if (count > d->size - d->position) png_error(png, "Read past the end of the data");
  std::memcpy(out, d->data + d->position, count);
  d->position += count;
}

struct Layout {
  int bits = 0;
  uint32_t colors = 0;  // colour-table entries
};

// Sets the transformations the DIB needs and says what the rows will be.
Layout ChooseLayout(Decode* d, int depth, int colorType) {
  png_structp png = d->png;
  png_infop info = d->info;
  const int fileDepth = depth;
  // A DIB has no 16-bit samples and no 2-bit pixels: the former lose their low byte, the latter
  // are spread to one byte each. The values of 2-bit samples stay 0 to 3.
  if (depth == 16) {
    png_set_strip_16(png);
    depth = 8;
  } else if (depth == 2) {
    png_set_packing(png);
    depth = 8;
  }
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  Layout layout;
  switch (colorType) {
    case PNG_COLOR_TYPE_PALETTE:
      if (hasTrns) {
        png_set_palette_to_rgb(png);
        png_set_tRNS_to_alpha(png);
        layout.bits = 32;
      } else {
        layout.bits = depth;
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) && count > 0) layout.colors = std::min(count, 256);
      }
      break;
    case PNG_COLOR_TYPE_GRAY:
      if (hasTrns) {
        png_set_gray_to_rgb(png);
        png_set_tRNS_to_alpha(png);
        layout.bits = 32;
      } else {
        // For 2-bit grey the pixels are 8 bits wide but the ramp has 1 << 2 = 4 entries; for
        // 16-bit grey it has 1 << 8 = 256.
        layout.bits = depth;
        // The ramp spans the samples as the file has them, so 2-bit grey keeps its white.
        layout.colors = 1u << std::min(fileDepth, 8);
      }
      break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      png_set_gray_to_rgb(png);
      layout.bits = 32;
      break;
    case PNG_COLOR_TYPE_RGB:
      if (hasTrns) png_set_tRNS_to_alpha(png);
      layout.bits = hasTrns ? 32 : 24;
      break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
      layout.bits = 32;
      break;
    default:
      png_error(png, "Unknown colour type");
  }
  // libpng delivers red first, a DIB stores blue first. Indexed pixels have no channels to swap.
  if (layout.bits >= 24) png_set_bgr(png);
  return layout;
}

void WriteColorTable(Decode* d, int colorType, const Layout& layout) {
  uint8_t* table = d->dib.data() + DxDraw::kBitmapInfoHeaderSize;
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int count = 0;
    png_get_PLTE(d->png, d->info, &palette, &count);
    // A palette picture with transparency was expanded to 32 bits and has colors 0, so nothing is
    // written for it.
    for (uint32_t i = 0; i < layout.colors; ++i) {
      table[4 * i] = palette[i].blue;
      table[4 * i + 1] = palette[i].green;
      table[4 * i + 2] = palette[i].red;
    }
    return;
  }
  DxDraw::WriteGreyRamp(table, layout.colors, false);
}

// Holds no object with a destructor: libpng's errors jump back here.
bool DecodeRows(Decode* d) {
  png_structp png = d->png;
  png_infop info = d->info;
  // Must come before the first libpng call in this function that can fail. After a jump no local
  // is read, so none needs to be volatile.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, DxDraw::kMaxPictureDimension, DxDraw::kMaxPictureDimension);
  png_set_read_fn(png, d, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int depth = 0;
  int colorType = 0;
  if (!png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr)) return false;
  if (!DxDraw::IsPictureSizeAllowed(width, height)) return false;
  const Layout layout = ChooseLayout(d, depth, colorType);
  // Has to precede the update call; png_read_image then runs all passes of an interlaced picture
  // over the same rows.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  BITMAPINFOHEADER header = DxDraw::MakeBitmapInfoHeader(static_cast<int32_t>(width), static_cast<int32_t>(height),
                                                          static_cast<uint16_t>(layout.bits));
  header.biClrUsed = layout.colors;
  const size_t stride = DxDraw::DibStride(header.biWidth, header.biBitCount);
  // libpng writes its own row length through each pointer, so it must fit the stride. At 24 bits
  // and width 5 that is 15 bytes in a stride of 16.
  if (png_get_rowbytes(png, info) > stride) return false;
  d->dib = DxDraw::MakePackedDib(header, layout.colors);
  if (d->dib.empty()) return false;
  WriteColorTable(d, colorType, layout);
  uint8_t* bits = d->dib.data() + DxDraw::kBitmapInfoHeaderSize + 4 * size_t{layout.colors};
  d->rows.resize(height);
  // The first picture row goes last in memory: with height 3, row 0 starts at bits + 2 * stride.
  for (png_uint_32 i = 0; i < height; ++i) d->rows[i] = bits + (height - 1 - i) * stride;
  png_read_image(png, d->rows.data());
  // Reads on to the end chunk, so data cut off after the last pixel still fails the load.
  png_read_end(png, info);
  return true;
}

}  // namespace

std::vector<uint8_t> LoadPngToDib(const uint8_t* data, size_t size) {
  if (!data) return {};
  Decode d;
  d.data = data;
  d.size = size;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!d.png) return {};
  d.info = png_create_info_struct(d.png);
  bool ok = false;
  if (d.info) {
    try {
      ok = DecodeRows(&d);
    } catch (const std::bad_alloc&) {
    }
  }
  // Reached after success, a jump or a failed allocation alike; info may be null here.
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  if (!ok) return {};
  return std::move(d.dib);
}
