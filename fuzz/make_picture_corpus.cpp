// Writes the picture fuzzers' seed corpora: small pictures of each reader's kinds, made with the
// same libraries and helpers as the tests.  Usage: make_picture_corpus FOLDER (e.g. fuzz/corpus).
#include <cstdio>
#include <fstream>
#include <string>

#include "dxdraw/files/bmp_file.h"
#include "dxdraw/dib_fixtures.h"
#include "dxdraw/picture_encoders.h"

namespace {

using picture_encoders::Bytes;

// main sets this before the first picture is made, because Save puts it in front of each path.
std::string g_root;

// The target is g_root/reader/name, and ofstream creates files but no folders, so the jpeg, png,
// tiff, bmp and hbm folders must exist beforehand.
void Save(const std::string& reader, const std::string& name, const Bytes& bytes) {
  std::ofstream(g_root + "/" + reader + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives the same bytes on every run: 0, 29, 58 and so on, wrapping at i = 9 to 261 % 253 = 8. As
// 29 and 253 share no factor, the run repeats only after 253 bytes.
Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 29 % 253);
  return b;
}

// The pattern restarts for each row, so all rows are equal. The length is that of one packed row,
// which the callers work out from width, samples and depth.
std::vector<Bytes> Rows(uint32_t count, size_t bytes) { return std::vector<Bytes>(count, Pattern(bytes)); }

void Jpegs() {
  Save("jpeg", "colour.jpg", picture_encoders::EncodeJpeg(16, 8, 3, Pattern(16 * 8 * 3)));
  // 9 x 7 does not fill JPEG's 8 x 8 blocks, so this seed has partial blocks at its edges.
  Save("jpeg", "grey.jpg", picture_encoders::EncodeJpeg(9, 7, 1, Pattern(9 * 7)));
  Save("jpeg", "progressive.jpg", picture_encoders::EncodeJpeg(16, 16, 3, Pattern(16 * 16 * 3), 60, true));
}

// One params object carries over from picture to picture, so a setting that must not carry on has
// to be undone, as interlaced is. Row lengths follow the format: 5 RGB pixels take 15 bytes, 5
// RGBA pixels 20.
void Pngs() {
  picture_encoders::PngParams params;
  params.width = 5;
  params.height = 3;
  params.rows = Rows(3, 15);
  Save("png", "rgb.png", picture_encoders::EncodePng(params));
  params.interlaced = true;
  Save("png", "rgb_interlaced.png", picture_encoders::EncodePng(params));
  params.interlaced = false;
  params.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  params.rows = Rows(3, 20);
  Save("png", "rgba.png", picture_encoders::EncodePng(params));
  params.colorType = PNG_COLOR_TYPE_PALETTE;
  params.bitDepth = 4;
  // 5 pixels of 4 bits are 20 bits, rounded up to 3 bytes.
  params.rows = Rows(3, 3);
  params.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  Save("png", "palette4.png", picture_encoders::EncodePng(params));
  // Two alpha values for four colours: PNG takes the palette entries past the list as opaque.
  params.paletteAlpha = {0, 128};
  Save("png", "palette4_trns.png", picture_encoders::EncodePng(params));
  // Drops the palette and its alpha, which a greyscale picture must not inherit.
  params = {};
  params.width = 7;
  params.height = 2;
  params.colorType = PNG_COLOR_TYPE_GRAY;
  params.bitDepth = 2;
  params.rows = Rows(2, 2);
  Save("png", "grey2.png", picture_encoders::EncodePng(params));
  params.bitDepth = 16;
  params.rows = Rows(2, 14);
  params.greyOrRgbKey = true;
  Save("png", "grey16_key.png", picture_encoders::EncodePng(params));
}

void Tiffs() {
  picture_encoders::TiffParams params;
  params.width = 5;
  params.height = 4;
  params.rows = Rows(4, 15);
  Save("tiff", "rgb.tif", picture_encoders::EncodeTiff(params));
  params.compression = COMPRESSION_LZW;
  // Four rows at two per strip make two strips; the setting stays in force for the PackBits
  // picture.
  params.rowsPerStrip = 2;
  Save("tiff", "rgb_lzw.tif", picture_encoders::EncodeTiff(params));
  params.compression = COMPRESSION_PACKBITS;
  params.samples = 4;
  params.rows = Rows(4, 20);
  Save("tiff", "rgba_packbits.tif", picture_encoders::EncodeTiff(params));
  params = {};
  params.width = 6;
  params.height = 2;
  params.bitsPerSample = 4;
  params.samples = 1;
  params.photometric = PHOTOMETRIC_PALETTE;
  params.rows = Rows(2, 3);
  // TIFF stores all reds, then all greens, then all blues, so 4 bits need 3 x 16 entries. The
  // largest, 47 * 1300 = 61100, still fits in 16 bits.
  params.colormap.assign(48, 0);
  for (int i = 0; i < 48; ++i) params.colormap[i] = static_cast<uint16_t>(i * 1300);
  Save("tiff", "palette4.tif", picture_encoders::EncodeTiff(params));
  params = {};
  params.width = 12;
  params.height = 3;
  params.bitsPerSample = 1;
  params.samples = 1;
  params.photometric = PHOTOMETRIC_MINISWHITE;
  // Group 4 codes bilevel data only, hence the single 1-bit sample; 12 pixels take 2 bytes.
  params.compression = COMPRESSION_CCITTFAX4;
  params.rows = Rows(3, 2);
  Save("tiff", "bilevel_g4.tif", picture_encoders::EncodeTiff(params));
}

void Bmps() {
  // 4 pixels of 4 bytes in 3 rows; the 16 below is the length of one such row.
  const Bytes pixels32 = Pattern(4 * 4 * 3);
  for (uint16_t bits : {24, 32})
    Save("bmp", "rgb" + std::to_string(bits) + ".bmp",
         DxDraw::BuildBmpFile({4, 3, 32, pixels32.data(), 16}, bits));
  Save("bmp", "palette8.bmp", dib_fixtures::WithBmpFileHeader(dib_fixtures::MakeDib(5, 2, 8, {0xFF0000, 0x00FF00, 0x0000FF}, Rows(2, 5))));
  // The negative height marks a DIB stored top row first; 9 one-bit pixels need 2 bytes.
  Save("bmp", "palette1_topdown.bmp", dib_fixtures::WithBmpFileHeader(dib_fixtures::MakeDib(9, -2, 1, {0, 0xFFFFFF}, Rows(2, 2))));
  Save("bmp", "rgb555.bmp", dib_fixtures::WithBmpFileHeader(dib_fixtures::MakeDib(3, 2, 16, {}, Rows(2, 6))));
}

void Hbms() {
  const Bytes rows = Pattern(8 * 3);  // 3 x 3 pixels, rows of 8 bytes
  // The names carry the flags in decimal: raw0.hbm and raw32.hbm.
  for (uint32_t flags : {0u, 0x20u})
    Save("hbm", "raw" + std::to_string(flags) + ".hbm", dib_fixtures::HbmFile(3, 3, flags, rows));
  const Bytes stream = dib_fixtures::Deflate(rows);
  // The size passed is that of the compressed stream, not of the 24 bytes of rows.
  Save("hbm", "zlib.hbm",
       dib_fixtures::WithZlib(dib_fixtures::HbmHeaderBytes(3, -3, 0x10), stream, static_cast<uint32_t>(stream.size())));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  Jpegs();
  Pngs();
  Tiffs();
  Bmps();
  Hbms();
  return 0;
}
