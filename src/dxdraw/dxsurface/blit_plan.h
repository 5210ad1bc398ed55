#pragma once
// What both pixel depths do before their kernel runs: find the source and mask, clip, and address
// the three rectangles.
#include <cstdint>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/kernels/blend_params.h"

namespace DxDraw {

struct BlitPlan {
  RECT destRect;  // the clipped destination
  uint8_t* dest;
  const uint8_t* source;
  const uint8_t* mask;  // null unless the mode reads a rule mask
  int32_t width;
  int32_t height;
  int32_t destPitch;
  int32_t sourcePitch;
  int32_t maskPitch;
  BlendParams params;  // the caller's, or a plain copy
};

enum class BlitStart {
  kFail,     // nothing can be drawn: Blt answers 0
  kNothing,  // the clipped area is empty: Blt answers 1
  kDraw,
};

// Where a blit may read: a source (and, for the rule modes, a mask) of the destination's depth
// with pixels; the source rectangle is clipped to both, the destination to the clip rectangle and
// the bounds, so no kernel reads or writes outside a surface.
BlitStart PlanBlit(const DxSurface& dest, int32_t x, int32_t y, const DxSurface* source,
                   const RECT* sourceRect, const RECT* clip, const BlendParams* params, BlitPlan& plan);

}  // namespace DxDraw
