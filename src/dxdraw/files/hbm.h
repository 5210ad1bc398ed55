#pragma once
// The system's own 16-bit picture format: "HBM", a byte not read, i32 width, i32 height, u32 flags,
// then the rows of 5-5-5 pixels (bit 15 transparent), each padded to whole 32-bit words, stored
// plain from byte 16 or as a zlib stream whose byte length is the u32 at byte 16.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace DxDraw {

constexpr uint32_t kHbmZlib = 0x10;      // the rows are a zlib stream
constexpr uint32_t kHbmBottomUp = 0x20;  // the rows are stored bottom-up, else top-down

struct HbmHeader {
  int32_t width = 0;
  int32_t height = 0;  // signed as the surface takes it
  uint32_t flags = 0;
};

bool IsHbm(const uint8_t* data, size_t size);

// The header, when the magic is there and the size is one a surface can take.
std::optional<HbmHeader> ReadHbmHeader(const uint8_t* data, size_t size);

// Fills pixels (|height| rows of DibStride(width, 16) bytes, stored bottom-up when the height is
// positive, top-down otherwise, as a 16-bit surface keeps them) from the file's rows, turning them
// over where the file's order differs. False when the rows are not all there or the zlib stream
// is broken; the pixels may then be partly written.
bool DecodeHbmPixels(const uint8_t* data, size_t size, const HbmHeader& header, uint8_t* pixels);

class DxImage;

// Creates the 16-bit image at the file's size and fills it. False when the header is damaged (the
// image is left as it was); rows that are damaged leave it created but not (all) filled.
bool LoadHbm(DxImage* image, const uint8_t* data, size_t size);

}  // namespace DxDraw
