#pragma once
// JPEG pictures held in memory, through libjpeg.
#include <cstddef>
#include <cstdint>
#include <vector>

// A packed 24-bit DIB of the picture, rows bottom-up; empty when the data is not a JPEG picture
// the library can give as RGB, is too large, or ends before its last row (the library's message
// is shown in the box "JPEG Library Error").
std::vector<uint8_t> LoadJpegToDib(const uint8_t* data, size_t size);

namespace DxDraw {

// Where decoded rows go, each as blue, green, red (3 bytes) or blue, green, red, 0xFF (4 bytes).
class JpegRowSink {
 public:
  virtual ~JpegRowSink() = default;
  virtual int BytesPerPixel() const = 0;
  // Called once the picture's size is known; false stops the decode.
  virtual bool Prepare(uint32_t width, uint32_t height) = 0;
  // Room for row y, counted from the top.
  virtual uint8_t* Row(uint32_t y) = 0;
  // Row y holds its pixels now.
  virtual void RowDone(uint32_t) {}
};

// Decodes the picture into the sink, with the checks and reports of LoadJpegToDib.
bool DecodeJpeg(const uint8_t* data, size_t size, JpegRowSink& sink);

}  // namespace DxDraw
