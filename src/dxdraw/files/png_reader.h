#pragma once
// PNG pictures held in memory, through libpng.
#include <cstddef>
#include <cstdint>
#include <vector>

// A packed DIB of the picture, rows bottom-up: 32 bits {blue, green, red, alpha} where the picture
// has alpha or a transparency chunk, else 24 bits for colour, or the picture's own depth of 1, 4
// or 8 bits with its palette or a grey ramp (2-bit samples become bytes). Empty when libpng fails
// (its message is shown in the box "libpng error"), the data ends early or the picture is too
// large.
std::vector<uint8_t> LoadPngToDib(const uint8_t* data, size_t size);
