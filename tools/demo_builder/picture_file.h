#pragma once
// The demo's pictures as the files the game reads, in each of the formats its picture loader
// tries: JPEG and 24-bit BMP without alpha, PNG, TIFF and 32-bit BMP with it.
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

enum class PictureFormat { kJpeg, kTiff, kPng, kBmp };

// The member name's suffix: ".jpg", ".tif", ".png" or ".bmp".
std::u16string PictureSuffix(PictureFormat format);

// The file of the image. With alpha, PNG, TIFF and BMP keep the image's alpha (BMP as 32 bits);
// without it every format stores the colours alone. JPEG never has alpha.
std::vector<uint8_t> EncodePicture(const QImage& image, PictureFormat format, bool alpha);

}  // namespace demo
