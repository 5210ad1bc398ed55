/*
 * Keeps a surface's reference count, bounds and dirty rectangle, and builds the shared operations
 * on the Blt and Fill that the depth classes supply. A new surface starts with one reference, held
 * by its creator, and deletes itself when Release takes the last one. Clone joins the parts:
 * CreateSurface picks the class, Create makes the pixels and Blt fills them.
 */
#include "dxdraw/dxsurface/dx_surface.h"

#include "dxdraw/dxsurface/dx_surface16.h"
#include "dxdraw/dxsurface/dx_surface32.h"

namespace DxDraw {

int32_t DxSurface::Create(int32_t width, int32_t height) {
  const int32_t created = DxImage::Create(width, height);
  bounds_ = created ? RECT{0, 0, width, GetRowCount()} : RECT{0, 0, 0, 0};
  // A dirty area left from an earlier, larger size must not reach outside the new bounds.
  dirty_ = IntersectRects(dirty_, bounds_);
  return created;
}

int32_t DxSurface::AddRef() { return ++refCount_; }

int32_t DxSurface::Release() {
  if (refCount_ == 0) return 0;
  if (--refCount_ > 0) return refCount_;
  // No member may be touched after this, hence the literal 0 below.
  delete this;
  return 0;
}

DxSurface* DxSurface::Clone(int32_t mode, const RECT* rect) {
  if (mode == 0) {
    AddRef();
    return this;
  }
  if (mode != 1 && mode != 2) return nullptr;
  DxSurface* copy = CreateSurface(GetImageBitCount());
  if (!copy) return nullptr;
  const RECT area = rect ? *rect : bounds_;
  const int32_t created = mode == 1 ? copy->Create(GetWidth(), GetHeight())
                                    : copy->Create(area.right - area.left, area.bottom - area.top);
  if (!created) {
    // The copy still has only its first reference, so this deletes it.
    copy->Release();
    return nullptr;
  }
  if (mode == 2) copy->Blt(0, 0, this, &area, nullptr, nullptr);
  return copy;
}

int32_t DxSurface::BltCell(int32_t x, int32_t y, DxSurface* source, const SpriteCell* cell,
                           const RECT* clip, const BlendParams* params) {
  if (!cell) return 0;
  // A hot spot of (8, 16) drawn at (100, 100) puts the cell's top-left corner at (92, 84).
  return Blt(x - cell->hotSpotX, y - cell->hotSpotY, source, &cell->source, clip, params);
}

void DxSurface::StretchBlt(const RECT*, DxSurface*, const RECT*) {}

void DxSurface::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour,
                         uint8_t alpha) {
  // The far edges are summed in 64 bits, so x + width cannot overflow.
  const RECT rect = ClampedRect(x, y, int64_t{x} + width, int64_t{y} + height);
  Fill(&rect, colour, alpha);
}

int32_t DxSurface::PutChar(DxTextContext*, uint32_t) { return 0; }

void DxSurface::AddDirty(const RECT* rect) {
  dirty_ = rect ? IntersectRects(UnionRects(dirty_, *rect), bounds_) : bounds_;
}

DxSurface* CreateSurface(int32_t bitCount) {
  if (bitCount == 16) return new DxSurface16();
  if (bitCount == 32) return new DxSurface32();
  return nullptr;
}

}  // namespace DxDraw
