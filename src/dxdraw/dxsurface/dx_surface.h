#pragma once
// A reference-counted picture that can be drawn on: bounds, a dirty rectangle and the operations
// of both pixel depths. Surfaces come from CreateSurface, the picture loaders and Clone.
#include <atomic>
#include <cstdint>

#include "dxdraw/dxdraw/dx_image.h"
#include "dxdraw/dxsurface/polygon.h"
#include "dxdraw/kernels/blend_params.h"
#include "dxdraw/dxsurface/sprite_cell.h"
#include "platform/rect.h"

namespace DxDraw {

class DxTextContext;

class DxSurface : public DxImage {
 public:
  // Sets the bounds to (0, 0, width, |height|), or empties them when no pixels could be made.
  int32_t Create(int32_t width, int32_t height) override;

  virtual int32_t AddRef();
  // At 0 the surface is deleted; a count already at 0 stays there.
  virtual int32_t Release();
  // Mode 0: this surface with one more reference; 1: a new surface of the same size, its pixels
  // unwritten; 2: a new surface holding a copy of the rectangle (NULL: all). Otherwise NULL.
  virtual DxSurface* Clone(int32_t mode, const RECT* rect);
  // Blt of the cell's source rectangle with its hot spot at (x, y).
  virtual int32_t BltCell(int32_t x, int32_t y, DxSurface* source, const SpriteCell* cell,
                          const RECT* clip, const BlendParams* params);
  // Draws the source rectangle (NULL: the whole source) with its top-left corner at (x, y), through
  // the kernel that the blend flags pick (NULL: a plain copy), inside the clip rectangle and the
  // bounds. 0 when nothing can be drawn for want of a source, of overlap with it, of a rule mask
  // or of a kernel; 1 otherwise, also when the clipped area is empty.
  virtual int32_t Blt(int32_t x, int32_t y, DxSurface* source, const RECT* sourceRect,
                      const RECT* clip, const BlendParams* params) = 0;
  // A textured convex quadrilateral and a textured triangle (dxsurface/polygon.h): corners in
  // order around the polygon, with the texture points that match them, inside the clip rectangle
  // and the bounds. 0 when the flags pick no kernel or the texture cannot be read; 1 otherwise.
  virtual int32_t DrawQuad(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                           const RECT* clip, const BlendParams* params) = 0;
  virtual int32_t DrawTriangle(const PolygonPoint* corners, DxSurface* texture, const PolygonPoint* texturePoints,
                               const RECT* clip, const BlendParams* params) = 0;
  virtual void StretchBlt(const RECT* destRect, DxSurface* source, const RECT* sourceRect);
  void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, uint8_t alpha);
  // Colour 0x00RRGGBB (32 bits) or 5-5-5 (16 bits); alpha 255 is opaque. NULL fills everything; a
  // rectangle is clipped to the bounds.
  virtual void Fill(const RECT* rect, uint32_t colour, uint8_t alpha) = 0;
  virtual void SetTransparency(const RECT* rect, uint8_t alpha) = 0;
  // Writes one character (the text engine); 0 where it cannot.
  virtual int32_t PutChar(DxTextContext* context, uint32_t codePoint);

  // The dirty rectangle grows by the rectangle (NULL: the whole surface), inside the bounds.
  void AddDirty(const RECT* rect);
  void ClearDirty() { dirty_ = RECT{0, 0, 0, 0}; }
  const RECT& GetBounds() const { return bounds_; }
  const RECT& GetDirty() const { return dirty_; }
  int32_t GetRefCount() const { return refCount_; }
  // Surfaces made and not yet deleted, for tests that check a screen leaves none behind.
  static int32_t LiveCount() { return liveCount_; }

 protected:
  explicit DxSurface(int32_t bitCount) : DxImage(bitCount) { ++liveCount_; }
  ~DxSurface() override { --liveCount_; }

  // Runs write(first pixel, width, pitch, height) over the rectangle (NULL: all) clipped to the
  // bounds, then adds it to the dirty rectangle; nothing for an empty area.
  template <class Write>
  void WriteArea(const RECT* rect, Write write);

 private:
  int32_t refCount_ = 1;
  RECT bounds_{0, 0, 0, 0};
  RECT dirty_{0, 0, 0, 0};
  static inline std::atomic<int32_t> liveCount_{0};
};

// 16 or 32 bits per pixel give a new surface without pixels; any other count NULL.
DxSurface* CreateSurface(int32_t bitCount);

// What a blit or a polygon reads from: a surface with pixels of the target's depth.
inline bool HasPixelsOfDepth(const DxSurface* surface, int32_t bitCount) {
  return surface && surface->GetBits() && surface->GetBitCount() == bitCount;
}

// The modes that read a rule mask.
inline bool ReadsRuleMask(uint32_t flags) {
  const uint32_t mode = flags & kBlendModeMask;
  return mode == BlendRule || mode == BlendRuleCut;
}

template <class Write>
void DxSurface::WriteArea(const RECT* rect, Write write) {
  const RECT area = rect ? IntersectRects(*rect, bounds_) : bounds_;
  if (IsRectEmpty(area)) return;
  write(PixelPtr(area.left, area.top), area.right - area.left, GetSignedStride(), area.bottom - area.top);
  AddDirty(&area);
}

}  // namespace DxDraw
