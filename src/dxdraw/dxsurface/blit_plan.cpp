/*
 * Turns a blit request into clipped pointers, sizes and pitches that a kernel can run on without
 * checking bounds itself. The source rectangle is cut to the source surface and then, for the rule
 * modes, to the mask, and each cut shifts the destination corner. The destination is clipped last,
 * and that shift is carried back to the source corner. The plan is complete only when kDraw is
 * returned.
 */
#include "dxdraw/dxsurface/blit_plan.h"

namespace DxDraw {
namespace {

// Cuts the source rectangle to an area that can be read, moving the destination corner with it.
void ClipSource(RECT& source, const RECT& readable, int64_t& x, int64_t& y) {
  const RECT cut = IntersectRects(source, readable);
  // A source left of -5 cut to 0 moves x right by 5, so the remaining pixels land where they would
  // have without the cut.
  x += cut.left - source.left;
  y += cut.top - source.top;
  source = cut;
}

}  // namespace

BlitStart PlanBlit(const DxSurface& dest, int32_t x, int32_t y, const DxSurface* source,
                   const RECT* sourceRect, const RECT* clip, const BlendParams* params, BlitPlan& plan) {
  const int32_t bitCount = dest.GetImageBitCount();
  if (!HasPixelsOfDepth(source, bitCount)) return BlitStart::kFail;
  RECT from = sourceRect ? *sourceRect : source->GetBounds();
  if (IsRectEmpty(IntersectRects(from, source->GetBounds()))) return BlitStart::kFail;
  // Held in 64 bits so that adding the width or height to a corner near the int32 limit cannot
  // overflow before ClampedRect makes a RECT of it.
  int64_t destX = x, destY = y;
  ClipSource(from, source->GetBounds(), destX, destY);

  plan.params = params ? *params : BlendParams{};
  const DxSurface* mask = nullptr;
  if (ReadsRuleMask(plan.params.flags)) {
    mask = plan.params.maskSurface;
    if (!HasPixelsOfDepth(mask, bitCount)) return BlitStart::kFail;
    ClipSource(from, mask->GetBounds(), destX, destY);
    if (IsRectEmpty(from)) return BlitStart::kFail;
  }

  const RECT limit = clip ? IntersectRects(*clip, dest.GetBounds()) : dest.GetBounds();
  plan.destRect = IntersectRects(ClampedRect(destX, destY, destX + (from.right - from.left),
                                             destY + (from.bottom - from.top)),
                                 limit);
  if (IsRectEmpty(plan.destRect)) return BlitStart::kNothing;

  // The source corner moves by as much as clipping moved the destination corner.
  const int32_t sourceX = static_cast<int32_t>(from.left + (plan.destRect.left - destX));
  // With y = -10, from.top = 0 and a clipped top of 0, reading starts at source row 10.
  const int32_t sourceY = static_cast<int32_t>(from.top + (plan.destRect.top - destY));
  plan.width = plan.destRect.right - plan.destRect.left;
  plan.height = plan.destRect.bottom - plan.destRect.top;
  plan.dest = dest.PixelPtr(plan.destRect.left, plan.destRect.top);
  plan.destPitch = dest.GetSignedStride();
  plan.source = source->PixelPtr(sourceX, sourceY);
  plan.sourcePitch = source->GetSignedStride();
  // The mask is addressed with source coordinates, so it follows the picture and not the place on
  // the destination.
  plan.mask = mask ? mask->PixelPtr(sourceX, sourceY) : nullptr;
  plan.maskPitch = mask ? mask->GetSignedStride() : 0;
  return BlitStart::kDraw;
}

}  // namespace DxDraw
