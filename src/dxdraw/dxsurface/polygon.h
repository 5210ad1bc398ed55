#pragma once
// The textured polygon rasteriser of both surface depths: every target pixel that a triangle or a
// convex quadrilateral covers takes the texture pixel at the point interpolated along its edges
// and across its row, through one plain kernel call a pixel.
#include <array>
#include <cstdint>

#include "dxdraw/kernels/blend_proc.h"
#include "platform/rect.h"

namespace DxDraw {

class DxSurface;

// A corner on the target or a point on the texture.
struct PolygonPoint {
  int16_t x;
  int16_t y;
};

// Draws the polygon of `count` corners (3 or 4, in order around it) with its matching texture
// points. `block` is the caller's block prepared for the target's depth, `kernels` the target's
// plain table. 0 when the block selects no kernel or the texture (or a rule mode's mask) cannot be
// read at the target's depth; 1 otherwise.
int32_t DrawPolygon(DxSurface& target, int32_t count, const PolygonPoint* corners, const DxSurface* texture,
                    const PolygonPoint* texturePoints, const RECT* clip, const BlendParams& block,
                    const std::array<BlendProc, kBlendTableSize>& kernels);

}  // namespace DxDraw
