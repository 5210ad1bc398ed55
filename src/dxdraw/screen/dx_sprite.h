#pragma once
// The leaves that draw: a sprite blits one cell of a source surface at its transformed position
// with its own blend parameters. It holds no reference on the source: whoever made the surface
// keeps it alive for the sprite's life. DxSurfaceSprite32 is a sprite and the 32-bit surface it
// shows in one object.
#include <cstdint>

#include "dxdraw/screen/dx_draw_view.h"
#include "dxdraw/dxsurface/dx_surface32.h"
#include "dxdraw/dxsurface/sprite_cell.h"
#include "dxdraw/kernels/blend_params.h"

namespace DxDraw {

class DxSprite : public DxDrawView {
 public:
  // The cell is a copy of the given one, else the whole source, else all zero.
  DxSprite(DxSurface* source, const SpriteCell* cell, uint32_t blendFlags);

  void SetSurface(DxSurface* source);
  // NULL takes the whole source (keeping the extra word); with no source nothing happens.
  void SetFrame(const SpriteCell* cell);
  void GetFrame(SpriteCell* cell) const;

  // Hidden: the rectangle stays as it is.
  void GetBounds(DxScreenSurface* screen, RECT* rect) override;
  void Draw(DrawContext* context) override;
  // Whole only for a plain copy (blend flags 0) of 32-bit pixels that writes all of the clip.
  DrawCover CoverOf(const DrawContext& context) const override;
  intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2) override;

  DxSurface* m_source;
  SpriteCell m_cell;
  BlendParams m_blend;

 protected:
  // When only the source's pixels changed, just the changed part of the cell.
  void AddChanged(DirtyRectList* list, const RECT& covered) override;
};

class DxSurfaceSprite32 : public DxSprite, public DxSurface32 {
 public:
  // A transparent black surface of that size, shown whole.
  DxSurfaceSprite32(int32_t width, int32_t height);

  using DxSprite::GetBounds;
  using DxSurface32::GetBounds;

  // One operation under two names: while another holder has a reference, the object leaves the
  // tree and the count drops by 1 (the new count is returned); the last release destroys it (0).
  int32_t Release() override;
  intptr_t Destroy() override;
};

}  // namespace DxDraw
