#pragma once
// Box-filter resizing of 32-bit surfaces: shrinking averages each byte over the source pixels that
// fall into a destination pixel, enlarging repeats the nearest source pixel.
#include <cstdint>

#include "dxdraw/dxsurface/dx_surface.h"

namespace DxDraw {

// A new 32-bit surface of `width` columns and the rectangle's height, resized along the rows.
DxSurface* ResizeRowsBox(int32_t width, const DxSurface& source, const RECT& rect);
// A new 32-bit surface of the source's width and `height` rows, resized along the columns.
DxSurface* ResizeColumnsBox(int32_t height, const DxSurface& source);

// The rows pass and then the columns pass, each replaced by a copy or another reference when its
// size does not change. NULL when the source is not a 32-bit surface holding the whole rectangle,
// when a size is below 1, or when no memory is left. The caller owns the reference returned.
DxSurface* Resize32Box(DxSurface& source, const RECT& rect, int32_t width, int32_t height);

}  // namespace DxDraw
