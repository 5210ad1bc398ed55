#pragma once
// The game's ways to a new 32-bit surface from a picture.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxdraw/dxsurface/dx_surface.h"

class IArchive;

// A new 32-bit surface of the JPEG picture in data, or NULL when it does not decode.
DxDraw::DxSurface* LoadJpegSurface(const uint8_t* data, size_t size);
// The JPEG picture in data drawn at (x, y) into a 32-bit target with the pixels a blit of its
// LoadJpegSurface would give (cut to the target), without a surface of its own; false when it
// does not decode, and the target may then hold the rows decoded before the error.
bool DrawJpegPicture(DxDraw::DxSurface* target, int32_t x, int32_t y, const uint8_t* data, size_t size);

// A new 32-bit surface filled by Load from the archive. Throws the general error (type 0) with
// "LoadSurfaceArchive_Dx: file not found '%s'.\n" when it cannot be loaded.
DxDraw::DxSurface* LoadSurfaceArchive_Dx(IArchive* archive, std::u16string_view name);
