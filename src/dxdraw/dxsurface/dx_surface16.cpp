/*
 * Draws on 16-bit surfaces by reducing each request to a clipped area and a routine to run over
 * it. Blt takes its area from PlanBlit and its kernel from a table indexed by the blend flags;
 * fills and transparency changes take their area from WriteArea. Both choose plain or vector
 * routines by g_mmxEnabled, while polygons use the plain table. Blend parameters pass through
 * Prepared16 before a kernel sees them.
 */
#include "dxdraw/dxsurface/dx_surface16.h"

#include "dxdraw/dxsurface/blit_plan.h"
#include "dxdraw/kernels/blend_proc.h"
#include "dxdraw/kernels/cpu_features.h"
#include "dxdraw/kernels/fills.h"

namespace DxDraw {
namespace {

// What the kernels of this depth take: bit 15 in the AND mask, the rule inversion as its XOR
// mask, and no inversion flag left to upset the loop variants.
BlendParams Prepared16(const BlendParams& params) {
  BlendParams block = params;
  // A pixel ANDed with this mask keeps its transparency bit, whatever colour mask the caller gave.
  block.colorMask |= 0x8000;
  const uint32_t ruleXor = (block.flags & BlendFlagInvertRule) ? 0xFFFFFFFFu : 0;
  block.ruleXor[0] = block.ruleXor[1] = ruleXor;
  // Cleared only after ruleXor has been derived from it; the other order would lose the inversion.
  block.flags &= ~BlendFlagInvertRule;
  return block;
}

}  // namespace

int32_t DxSurface16::Blt(int32_t x, int32_t y, DxSurface* source, const RECT* sourceRect,
                         const RECT* clip, const BlendParams* params) {
  BlitPlan plan;
  const BlitStart start = PlanBlit(*this, x, y, source, sourceRect, clip, params, plan);
  if (start != BlitStart::kDraw) return start == BlitStart::kFail ? 0 : 1;
  plan.params = Prepared16(plan.params);

  const uint32_t index = plan.params.flags & kBlendIndexMask;
  // The masked flags can still exceed the table, so the index is checked before either table is
  // read.
  if (index >= kBlendTableSize) return 0;
  const BlendProc kernel = g_mmxEnabled ? BlendProcs16Mmx[index] : BlendProcs16[index];
  if (!kernel) return 0;
  kernel(plan.dest, plan.source, plan.mask, plan.width, &plan.params, plan.destPitch, plan.sourcePitch,
         plan.maskPitch, plan.height);
  // The MMX registers share storage with the x87 floating-point registers, so the state is ended
  // before other code may use those.
  if (g_mmxEnabled) EndMmxState();
  AddDirty(&plan.destRect);
  return 1;
}

int32_t DxSurface16::DrawQuad(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                              const RECT* clip, const BlendParams* params) {
  // The prepared block is a temporary that lives until DrawPolygon returns, which covers the
  // reference held while the spans are drawn.
  return DrawPolygon(*this, 4, corners, texture, texturePoints, clip, Prepared16(params ? *params : BlendParams{}),
                     BlendProcs16);
}

int32_t DxSurface16::DrawTriangle(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                                  const RECT* clip, const BlendParams* params) {
  return DrawPolygon(*this, 3, corners, texture, texturePoints, clip, Prepared16(params ? *params : BlendParams{}),
                     BlendProcs16);
}

void DxSurface16::Fill(const RECT* rect, uint32_t colour, uint8_t alpha) {
  // There is no partial alpha at this depth: colour 0x7C00 gives 0xFC00 at alpha 0 and 0x7C00 at
  // any alpha from 1 to 255.
  const uint32_t value = FillValue16(colour, alpha);
  WriteArea(rect, [value](uint8_t* p, int32_t width, int32_t pitch, int32_t height) {
    if (!g_mmxEnabled) return Fill16(p, width, pitch, value, height);
    Fill16Mmx(p, width, pitch, value, height);
    EndMmxState();
  });
}

void DxSurface16::SetTransparency(const RECT* rect, uint8_t alpha) {
  WriteArea(rect, [alpha](uint8_t* p, int32_t width, int32_t pitch, int32_t height) {
    using Writer = void (*)(void*, int32_t, int32_t, int32_t);
    // Only alpha 0 sets the transparency bit; 1 to 255 all clear it.
    const Writer plain = alpha == 0 ? SetTransparentFlag16 : ClearTransparentFlag16;
    const Writer vector = alpha == 0 ? SetTransparentFlag16Mmx : ClearTransparentFlag16Mmx;
    if (!g_mmxEnabled) return plain(p, width, pitch, height);
    vector(p, width, pitch, height);
    EndMmxState();
  });
}

}  // namespace DxDraw
