#pragma once
// The 140 x 105 picture of a slot: the "thumb/" picture of a GRP background when the script archive
// has one, else the picture on screen, scaled whole with the box filter.
#include <cstdint>

// Writes the bitmap header {40, 140, 105, 1, 32, 0...} and the pixel rows, bottom row first, into
// the 65576 bytes at out, which the caller has zeroed. Never throws: a "thumb/" picture that does
// not load gives way to the picture on screen, and with no picture at all the rows stay zero.
void WriteSlotThumbnail(uint8_t* out);
