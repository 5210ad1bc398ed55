#pragma once
// A surface of 32-bit pixels: blue, green, red and an inverted alpha (0 opaque, 255 transparent).
// dx_surface32.cpp holds its blits, stretch and fills; its character drawing (PutChar, DrawChar,
// DrawGlyph) sits with the text engine, in dxdraw/dxdraw/surface_text.cpp.
#include "dxdraw/dxsurface/dx_surface.h"

namespace DxDraw {

class DxSurface32 : public DxSurface {
 public:
  DxSurface32() : DxSurface(32) {}

  int32_t Blt(int32_t x, int32_t y, DxSurface* source, const RECT* sourceRect, const RECT* clip,
              const BlendParams* params) override;
  int32_t DrawQuad(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints, const RECT* clip,
                   const BlendParams* params) override;
  int32_t DrawTriangle(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                       const RECT* clip, const BlendParams* params) override;
  // Box-filter resize of the source rectangle (NULL: all) to the destination rectangle, then a
  // plain copy there.
  void StretchBlt(const RECT* destRect, DxSurface* source, const RECT* sourceRect) override;
  void Fill(const RECT* rect, uint32_t colour, uint8_t alpha) override;
  void SetTransparency(const RECT* rect, uint8_t alpha) override;
  // The text engine: one character at the context's pen, with the line wrapped, the box scrolled
  // and the character drawn in its passes; 0 when there is no DC.
  int32_t PutChar(DxTextContext* context, uint32_t codePoint) override;
  // The character's passes at the pen, which then advances by the width.
  int32_t DrawChar(DxTextContext* context, uint32_t codePoint, SIZE extent);
  // One pass: the character in the colour in the cell at (x, y), added to the dirty rectangle.
  void DrawGlyph(DxTextContext* context, int32_t x, int32_t y, uint32_t codePoint, uint32_t colour, SIZE extent);

 protected:
  ~DxSurface32() override = default;
};

// The pixel value of a fill: the colour with T = 255 - alpha.
constexpr uint32_t FillValue32(uint32_t colour, uint8_t alpha) {
  return (colour & 0xFFFFFF) | static_cast<uint32_t>(255 - alpha) << 24;
}

}  // namespace DxDraw
