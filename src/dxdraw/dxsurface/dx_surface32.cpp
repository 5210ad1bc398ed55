/*
 * Draws on 32-bit surfaces through kernels picked by the blend flags. Blt plans and clips, lets
 * Prepare32 end the job early or turn it into a plain copy, then splits the area between the
 * vector and plain kernels. Fills split their width in the same way. StretchBlt resizes into a
 * temporary surface and hands that to Blt, so it shares the same clipping and dirty marking.
 */
#include "dxdraw/dxsurface/dx_surface32.h"

#include "dxdraw/dxsurface/blit_plan.h"
#include "dxdraw/dxsurface/stretch.h"
#include "dxdraw/kernels/blend_proc.h"
#include "dxdraw/kernels/cpu_features.h"
#include "dxdraw/kernels/fills.h"

namespace DxDraw {
namespace {

// What the kernels of this depth take: the colour mask all ones unless the colour-key flag asks
// for it (and never over the transparency byte); the rule inversion means nothing here.
BlendParams Prepared32(const BlendParams& params) {
  BlendParams block = params;
  // With the colour-key flag a mask of 0x00F8F8F8 becomes 0xFFF8F8F8, so the transparency byte
  // passes unchanged; without the flag the caller's mask is ignored.
  block.colorMask = (block.flags & BlendFlagColorKey) ? block.colorMask | 0xFF000000u : 0xFFFFFFFFu;
  block.flags &= ~BlendFlagInvertRule;
  return block;
}

// False when the blit draws nothing: the level blend's shortcut at level 0.
bool Prepare32(BlendParams& params) {
  params = Prepared32(params);
  // Only this exact pairing of mode and alpha handling takes the shortcut; other indices still run
  // their kernel at level 0 or 256.
  if ((params.flags & kBlendIndexMask) == BlendIndex(BlendLevel, DestAlphaFromSource) &&
      !(params.flags & BlendFlagNoShortcut)) {
    const int32_t level = BlendLevelOf(params);
    if (level == 0) return false;
    if (level == 256) params.flags &= ~kBlendIndexMask;  // a plain copy does the same
  }
  return true;
}

}  // namespace

int32_t DxSurface32::Blt(int32_t x, int32_t y, DxSurface* source, const RECT* sourceRect,
                         const RECT* clip, const BlendParams* params) {
  BlitPlan plan;
  const BlitStart start = PlanBlit(*this, x, y, source, sourceRect, clip, params, plan);
  if (start != BlitStart::kDraw) return start == BlitStart::kFail ? 0 : 1;
  // The shortcut counts as a successful blit, but no pixel changed, so the dirty rectangle does
  // not grow.
  if (!Prepare32(plan.params)) return 1;

  const uint32_t index = plan.params.flags & kBlendIndexMask;
  const BlendProc plain = index < kBlendTableSize ? BlendProcs32[index] : nullptr;
  // A null entry here is not a failure: the plain kernel then draws the full width, even with the
  // vector flag set.
  const BlendProc vector = index < kBlendTableSize && g_mmxEnabled ? BlendProcs32Mmx[index] : nullptr;
  if (vector) {
    // Pairs of pixels in the vector kernel, an odd last column in the plain one.
    const int32_t even = plan.width & ~1;
    // A width of 1 leaves no pairs, so the vector kernel is not called with a zero width.
    if (even > 0)
      vector(plan.dest, plan.source, plan.mask, even, &plan.params, plan.destPitch, plan.sourcePitch,
             plan.maskPitch, plan.height);
    if ((plan.width & 1) && plain) {
      // For a width of 7, even is 6 and the plain kernel starts 24 bytes in, at four bytes a
      // pixel. The pitches stay the same, so it walks down that one column.
      const int32_t offset = even * 4;
      plain(plan.dest + offset, plan.source + offset, plan.mask ? plan.mask + offset : nullptr, 1,
            &plan.params, plan.destPitch, plan.sourcePitch, plan.maskPitch, plan.height);
    }
  } else if (plain) {
    plain(plan.dest, plan.source, plan.mask, plan.width, &plan.params, plan.destPitch, plan.sourcePitch,
          plan.maskPitch, plan.height);
  } else {
    return 0;
  }
  AddDirty(&plan.destRect);
  return 1;
}

int32_t DxSurface32::DrawQuad(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                              const RECT* clip, const BlendParams* params) {
  // Prepared32 is used without the level shortcut of Prepare32, so a polygon at level 0 still runs
  // its kernel and marks its area dirty.
  return DrawPolygon(*this, 4, corners, texture, texturePoints, clip, Prepared32(params ? *params : BlendParams{}),
                     BlendProcs32);
}

int32_t DxSurface32::DrawTriangle(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                                  const RECT* clip, const BlendParams* params) {
  return DrawPolygon(*this, 3, corners, texture, texturePoints, clip, Prepared32(params ? *params : BlendParams{}),
                     BlendProcs32);
}

void DxSurface32::Fill(const RECT* rect, uint32_t colour, uint8_t alpha) {
  // Colour 0x00FF8000 at alpha 191 gives 0x40FF8000, since 255 - 191 is 64; any top byte in the
  // colour is dropped.
  const uint32_t value = FillValue32(colour, alpha);
  WriteArea(rect, [value](uint8_t* p, int32_t width, int32_t pitch, int32_t height) {
    if (!g_mmxEnabled) return Fill32(p, width, pitch, value, height);
    const int32_t even = width & ~1;
    if (even > 0) Fill32Mmx(p, even, pitch, value, height);
    // A width of 5 leaves the fifth column, 16 bytes in, to the plain fill.
    if (width & 1) Fill32(p + even * 4, 1, pitch, value, height);
  });
}

void DxSurface32::SetTransparency(const RECT* rect, uint8_t alpha) {
  WriteArea(rect, [alpha](uint8_t* p, int32_t width, int32_t pitch, int32_t height) {
    // Alpha is stored inverted, so 200 is written as 55.
    SetAlphaByte32(p, width, pitch, height, static_cast<uint8_t>(255 - alpha));
  });
}

void DxSurface32::StretchBlt(const RECT* destRect, DxSurface* source, const RECT* sourceRect) {
  if (!destRect || !source) return;
  DxSurface* resized = Resize32Box(*source, sourceRect ? *sourceRect : source->GetBounds(),
                                   destRect->right - destRect->left, destRect->bottom - destRect->top);
  if (!resized) return;
  // The null clip limits the copy to this surface's bounds, and the null parameters make it a
  // plain copy.
  Blt(destRect->left, destRect->top, resized, nullptr, nullptr, nullptr);
  // The temporary's reference belongs to this method and is given up once Blt has read the pixels.
  resized->Release();
}

}  // namespace DxDraw
