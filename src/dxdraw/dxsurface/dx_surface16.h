#pragma once
// A surface of 16-bit 5-5-5 pixels (blue in bits 0-4); bit 15 set means transparent.
#include "dxdraw/dxsurface/dx_surface.h"

namespace DxDraw {

class DxSurface16 : public DxSurface {
 public:
  DxSurface16() : DxSurface(16) {}

  int32_t Blt(int32_t x, int32_t y, DxSurface* source, const RECT* sourceRect, const RECT* clip,
              const BlendParams* params) override;
  int32_t DrawQuad(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints, const RECT* clip,
                   const BlendParams* params) override;
  int32_t DrawTriangle(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                       const RECT* clip, const BlendParams* params) override;
  void Fill(const RECT* rect, uint32_t colour, uint8_t alpha) override;
  void SetTransparency(const RECT* rect, uint8_t alpha) override;

 protected:
  ~DxSurface16() override = default;
};

// The pixel value of a fill: the colour, transparent when alpha is 0.
constexpr uint32_t FillValue16(uint32_t colour, uint8_t alpha) {
  const uint32_t value = colour | 0x8000;
  return alpha != 0 ? value & 0x7FFF : value;
}

}  // namespace DxDraw
