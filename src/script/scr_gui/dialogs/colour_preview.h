#pragma once
// The colour preview of the system settings: a 24-bit bitmap of the picture control's client size,
// painted in one colour and handed to the control.
#include <cstdint>

#include "dxdraw/files/dib_section.h"
#include "platform/window_handle.h"

// Fills the rectangle of the bitmap (top row first) with the colour (0x00RRGGBB), kept inside the
// bitmap, and shows the bitmap in the control.
void PaintColourPreview(platform::WindowHandle control, DxDraw::DibSection* bitmap, const RECT& rect, uint32_t colour);
