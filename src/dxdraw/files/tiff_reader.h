#pragma once
// TIFF pictures held in memory, through libtiff.
#include <cstddef>
#include <cstdint>
#include <vector>

// A zero-filled packed DIB for a picture of the given bits per pixel: 1 bit for fewer than 2, 4 for
// 2 to 4, 8 for 5 to 8, 24 for 9 to 24, 32 above; 2834 pixels per metre both ways. Empty when the
// size is not allowed.
std::vector<uint8_t> CreateGlobalDib(uint32_t bitsPerPixel, int32_t height, int32_t width);

// 16 when any entry of the colour map is 256 or more (the map holds 16-bit values), else 8.
int TiffColormapBits(uint32_t count, const uint16_t* red, const uint16_t* green, const uint16_t* blue);

// A packed DIB of the picture's first page, rows bottom-up. Read are strips of 1-, 4- or 8-bit grey
// or palette pixels and of 8-bit RGB or RGBA; grey pictures get a grey ramp. Empty for anything
// else, for a damaged or short file and for a picture too large (libtiff's errors are shown in a
// box; its warnings are not).
std::vector<uint8_t> LoadTiffDib(const uint8_t* data, size_t size);
