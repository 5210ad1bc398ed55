#pragma once
// The dialog's preview of a slot: a 24-bit bitmap the size of the picture control, grey, with the
// slot's thumbnail at its top-left corner when the slot has a sound one.
#include <cstdint>

namespace DxDraw {
class DibSection;
}

// Fills the bitmap grey (red, green and blue 128), then copies the thumbnail (its header and pixel
// area as a slot file holds them; NULL for none) 1:1 into it, clipped to the bitmap. A thumbnail
// whose header is not {40, 140, 105, 1, 32} leaves the grey alone.
void DrawSlotPreview(DxDraw::DibSection& preview, const uint8_t* thumbnail);
