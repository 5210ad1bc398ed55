#pragma once
// JPEG pictures held in memory, through libjpeg.
#include <cstddef>
#include <cstdint>
#include <vector>

// A packed 24-bit DIB of the picture, rows bottom-up; empty when the data is not a JPEG picture
// the library can give as RGB, is too large, or ends before its last row (the library's message
// is shown in the box "JPEG Library Error").
std::vector<uint8_t> LoadJpegToDib(const uint8_t* data, size_t size);
