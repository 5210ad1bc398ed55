#pragma once
// Small pictures written with the same libraries the readers use, for tests, benchmarks and the
// fuzzers' seed corpora, and the libraries' own decode to compare against.
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace picture_encoders {

using testing_support::Bytes;

struct PngParams {
  uint32_t width = 0;
  uint32_t height = 0;
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture
  bool greyOrRgbKey = false;          // tRNS of a grey or RGB picture
  png_color_16 key{};
  std::vector<Bytes> rows;            // as libpng takes them: packed, big-endian 16-bit samples
};

inline void AppendToBytes(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

inline Bytes EncodePng(const PngParams& params) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::abort();
  }
  png_set_write_fn(png, &out, AppendToBytes, nullptr);
  png_set_IHDR(png, info, params.width, params.height, params.bitDepth, params.colorType,
               params.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!params.palette.empty())
    png_set_PLTE(png, info, params.palette.data(), static_cast<int>(params.palette.size()));
  if (!params.paletteAlpha.empty())
    png_set_tRNS(png, info, params.paletteAlpha.data(), static_cast<int>(params.paletteAlpha.size()), nullptr);
  if (params.greyOrRgbKey) png_set_tRNS(png, info, nullptr, 0, &params.key);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const Bytes& row : params.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// samples: width x height x components bytes, rows top-down (RGB or grey).
inline Bytes EncodeJpeg(uint32_t width, uint32_t height, int components, const Bytes& samples, int quality = 90,
                        bool progressive = false) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + size_t{cinfo.next_scanline} * width * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

// The library's own decode of a JPEG file into RGB rows, top-down; rgb keeps its room between calls.
inline uint32_t DecodeJpegRgb(const Bytes& file, Bytes& rgb) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), file.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const size_t rowBytes = size_t{cinfo.output_width} * 3;
  rgb.resize(rowBytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.data() + cinfo.output_scanline * rowBytes;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  const uint32_t width = cinfo.output_width;
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return width;
}

// The library's own decode of a PNG file into rows as the file stores them (no transforms): rows
// holds one pointer per row of the picture, each with room for a stored row.
inline void DecodePngRows(const Bytes& file, png_bytep* rows) {
  struct Input {
    const Bytes* file;
    size_t position;
  } input{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_read_fn(png, &input, [](png_structp png, png_bytep out, size_t count) {
    auto* in = static_cast<Input*>(png_get_io_ptr(png));
    std::memcpy(out, in->file->data() + in->position, count);
    in->position += count;
  });
  png_read_info(png, info);
  png_read_image(png, rows);
  png_read_end(png, info);
  png_destroy_read_struct(&png, &info, nullptr);
}

struct TiffParams {
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t bitsPerSample = 8;
  uint16_t samples = 3;
  uint16_t photometric = PHOTOMETRIC_RGB;
  uint16_t compression = COMPRESSION_NONE;
  uint32_t rowsPerStrip = 0;  // 0: one strip
  std::vector<uint16_t> colormap;  // red, green and blue arrays one after the other
  std::vector<Bytes> rows;         // as the strips hold them
};

inline Bytes EncodeTiff(const TiffParams& params) {
  char path[] = "/tmp/picture_encoders_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) std::abort();
  close(fd);
  TIFF* tif = TIFFOpen(path, "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, params.width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, params.height);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, params.bitsPerSample);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, params.samples);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, params.photometric);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, params.compression);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, params.rowsPerStrip ? params.rowsPerStrip : params.height);
  if (params.samples == 4) {
    const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
  }
  if (!params.colormap.empty()) {
    const uint16_t* map = params.colormap.data();
    const size_t n = params.colormap.size() / 3;
    TIFFSetField(tif, TIFFTAG_COLORMAP, map, map + n, map + 2 * n);
  }
  for (uint32_t y = 0; y < params.height; ++y)
    TIFFWriteScanline(tif, const_cast<uint8_t*>(params.rows[y].data()), y, 0);
  TIFFClose(tif);
  std::ifstream in(path, std::ios::binary);
  Bytes out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unlink(path);
  return out;
}

}  // namespace picture_encoders
