/*
 * Turns a painted QImage into the bytes of a JPEG, PNG, TIFF or BMP file. EncodePicture converts
 * the image to straight 32-bit ARGB once and passes it to the encoder of the chosen format. The
 * encoders rely on that conversion, because they read the scan lines directly as QRgb values.
 * JPEG, PNG and TIFF share Samples for their rows, while BMP lays out its own buffer.
 */
#include "tools/demo_builder/picture_file.h"

#include <stdexcept>

#include "dxdraw/files/bmp_file.h"
#include "dxdraw/picture_encoders.h"

namespace demo {
namespace {

using picture_encoders::Bytes;

// Rows of red, green, blue (and alpha) bytes, top-down, from the straight-alpha image.
Bytes Samples(const QImage& image, bool alpha, uint32_t y) {
  // The cast holds only for a format with one QRgb per pixel; another layout would be misread.
  const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
  Bytes row;
  row.reserve(static_cast<size_t>(image.width()) * 4);
  for (int x = 0; x < image.width(); ++x) {
    row.push_back(static_cast<uint8_t>(qRed(pixels[x])));
    row.push_back(static_cast<uint8_t>(qGreen(pixels[x])));
    row.push_back(static_cast<uint8_t>(qBlue(pixels[x])));
    if (alpha) row.push_back(static_cast<uint8_t>(qAlpha(pixels[x])));
  }
  return row;
}

Bytes EncodeJpegFile(const QImage& image) {
  // JPEG takes its rows joined in one buffer, unlike PNG and TIFF, which take a list of rows.
  Bytes samples;
  for (uint32_t y = 0; y < static_cast<uint32_t>(image.height()); ++y) {
    const Bytes row = Samples(image, false, y);
    samples.insert(samples.end(), row.begin(), row.end());
  }
  return picture_encoders::EncodeJpeg(static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height()), 3,
                                      samples, 92);
}

Bytes EncodePngFile(const QImage& image, bool alpha) {
  picture_encoders::PngParams png;
  png.width = static_cast<uint32_t>(image.width());
  png.height = static_cast<uint32_t>(image.height());
  png.colorType = alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
  for (uint32_t y = 0; y < png.height; ++y) png.rows.push_back(Samples(image, alpha, y));
  return picture_encoders::EncodePng(png);
}

Bytes EncodeTiffFile(const QImage& image, bool alpha) {
  picture_encoders::TiffParams tiff;
  tiff.width = static_cast<uint32_t>(image.width());
  tiff.height = static_cast<uint32_t>(image.height());
  // Must agree with the row length from Samples: four bytes per pixel with alpha, three without.
  tiff.samples = alpha ? 4 : 3;
  tiff.compression = COMPRESSION_LZW;
  tiff.rowsPerStrip = 16;
  for (uint32_t y = 0; y < tiff.height; ++y) tiff.rows.push_back(Samples(image, alpha, y));
  return picture_encoders::EncodeTiff(tiff);
}

// Through the project's BMP writer, which takes pixels as a 32-bit surface holds them: blue,
// green, red and an inverted alpha, here stored bottom-up.
Bytes EncodeBmpFile(const QImage& image, bool alpha) {
  const int width = image.width();
  const int height = image.height();
  Bytes pixels(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - y));
    uint8_t* out = pixels.data() + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, out += 4) {
      out[0] = static_cast<uint8_t>(qBlue(in[x]));
      out[1] = static_cast<uint8_t>(qGreen(in[x]));
      out[2] = static_cast<uint8_t>(qRed(in[x]));
      // An opaque pixel (255) is stored as 0 and a fully transparent one as 255.
      out[3] = static_cast<uint8_t>(255 - qAlpha(in[x]));
    }
  }
  const DxDraw::ImagePixels source{width, height, 32, pixels.data(), static_cast<size_t>(width) * 4};
  return DxDraw::BuildBmpFile(source, alpha ? 32 : 24);
}

}  // namespace

std::u16string PictureSuffix(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJpeg: return u".jpg";
    case PictureFormat::kTiff: return u".tif";
    case PictureFormat::kPng: return u".png";
    case PictureFormat::kBmp: return u".bmp";
  }
  // Reached only by a value outside the enumerators, as the cases above all return.
  throw std::logic_error("unknown picture format");
}

std::vector<uint8_t> EncodePicture(const QImage& image, PictureFormat format, bool alpha) {
  // Canvases hold premultiplied colours: pure red at alpha 128 is stored as red 128. The
  // conversion brings it back to about 255; without it, half-transparent edges would be saved too
  // dark.
  const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
  switch (format) {
    case PictureFormat::kJpeg: return EncodeJpegFile(straight);
    case PictureFormat::kTiff: return EncodeTiffFile(straight, alpha);
    case PictureFormat::kPng: return EncodePngFile(straight, alpha);
    case PictureFormat::kBmp: return EncodeBmpFile(straight, alpha);
  }
  throw std::logic_error("unknown picture format");
}

}  // namespace demo
