/*
 * Shows one cell of a source surface and works out which part of the screen has to be redrawn for
 * it. GetBounds computes the rectangle from the current matrix, while Draw and CoverOf use
 * m_newRect and cut it to the context's clip. Both describe the same blit, so CoverOf can tell
 * beforehand what Draw would write. Changes to the source's pixels are noticed on VM_COLLECT_DIRTY
 * and forgotten on VM_COMMIT_DIRTY.
 */
#include "dxdraw/screen/dx_sprite.h"

#include "dxdraw/dxsurface/blit_plan.h"
#include "dxdraw/view/draw_context.h"
#include "platform/rect.h"

namespace DxDraw {
namespace {

constexpr int32_t kSpriteLevel = 32;

SpriteCell WholeSource(const DxSurface* source, uint32_t extra) {
  const int32_t w = source->GetWidth();
  const int32_t h = source->GetRowCount();
  return SpriteCell{static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, 0, RECT{0, 0, w, h}, extra};
}

}  // namespace

DxSprite::DxSprite(DxSurface* source, const SpriteCell* cell, uint32_t blendFlags)
    : m_source(source), m_cell{}, m_blend{blendFlags, kSpriteLevel, 0, 0, 0, nullptr, {0, 0}} {
  if (cell)
    m_cell = *cell;
  else if (source)
    m_cell = WholeSource(source, 0);
  SetPosition(0, 0);
}

void DxSprite::SetSurface(DxSurface* source) {
  m_source = source;
  AddRedrawFlags(kRedrawShownOrReplaced);
}

void DxSprite::SetFrame(const SpriteCell* cell) {
  if (cell)
    m_cell = *cell;
  else if (m_source)
    m_cell = WholeSource(m_source, m_cell.extra);
  else
    return;
  OnMessage(VM_INVALIDATE, kRedrawShownOrReplaced, 0);
}

void DxSprite::GetFrame(SpriteCell* cell) const {
  if (cell) *cell = m_cell;
}

void DxSprite::GetBounds(DxScreenSurface*, RECT* rect) {
  if (!IsShown()) return;
  int16_t x = 0;
  int16_t y = 0;
  TransformPoint(m_matrix, m_position[0], m_position[1], m_position[2], &x, &y);
  // The hot spot is the point of the cell that lands on the position. Position (100, 50) with hot
  // spot (10, 20) and a cell of 64 x 32 gives {90, 30, 154, 62}.
  const int16_t left = static_cast<int16_t>(x - m_cell.hotSpotX);
  const int16_t top = static_cast<int16_t>(y - m_cell.hotSpotY);
  *rect = {left, top, left + static_cast<int16_t>(m_cell.width), top + static_cast<int16_t>(m_cell.height)};
}

void DxSprite::Draw(DrawContext* context) {
  if (!IsShown() || !m_source) return;
  const RECT clip = IntersectRects(m_newRect, context->clip);
  if (IsRectEmpty(clip)) return;
  context->target->Blt(m_newRect.left, m_newRect.top, m_source, &m_cell.source, &clip, &m_blend);
}

DrawCover DxSprite::CoverOf(const DrawContext& context) const {
  if (!IsShown() || !m_source || !context.target) return DrawCover::kNothing;
  const RECT clip = IntersectRects(m_newRect, context.clip);
  if (IsRectEmpty(clip)) return DrawCover::kNothing;
  // What the blit of Draw would write.
  BlitPlan plan;
  if (PlanBlit(*context.target, m_newRect.left, m_newRect.top, m_source, &m_cell.source, &clip, &m_blend, plan) !=
      BlitStart::kDraw)
    return DrawCover::kNothing;
  // The answer kWhole makes the screen skip its clear, so nothing from below may show through. A
  // source that is also the target is left out because skipping the clear would change the very
  // pixels being copied.
  const bool copies =
      m_blend.flags == BlendCopy && context.target->GetBitCount() == 32 && m_source != context.target;
  // For a clip of {0, 0, 100, 100}, a blit that writes {0, 0, 100, 90} leaves ten rows open and
  // counts as partly.
  return copies && RectContains(plan.destRect, context.clip) ? DrawCover::kWhole : DrawCover::kPartly;
}

void DxSprite::AddChanged(DirtyRectList* list, const RECT& covered) {
  // Compared for equality, not tested as a bit: with any other redraw flag set as well, the whole
  // covered rectangle is needed.
  if (m_redrawFlags != kRedrawSourceChanged || !m_source) {
    list->Add(covered);
    return;
  }
  // Moves the changed source pixels to their place on the screen. Cell {64, 0, 128, 64} and dirty
  // {100, 10, 200, 20} share {100, 10, 128, 20}; with the covered rectangle starting at (300,
  // 200), the list gets {336, 210, 364, 220}.
  const RECT part = IntersectRects(m_cell.source, m_source->GetDirty());
  if (IsRectEmpty(part)) return;
  list->Add(OffsetRect(part, covered.left - m_cell.source.left, covered.top - m_cell.source.top));
}

intptr_t DxSprite::OnMessage(uint32_t message, ViewParam p1, ViewParam p2) {
  switch (message) {
    case VM_COLLECT_DIRTY:
      // The flag has to be set before the message goes on, since AddChanged decides by it.
      if (m_source && !IsRectEmpty(m_source->GetDirty())) AddRedrawFlags(kRedrawSourceChanged);
      return DxDrawView::OnMessage(message, p1, p2);
    case VM_COMMIT_DIRTY:
      if (m_source) m_source->ClearDirty();
      return DxDrawView::OnMessage(message, p1, p2);
    default:
      return DxDrawView::OnMessage(message, p1, p2);
  }
}

// The sprite base is built before the surface base, so it starts without a source and gets this
// object as its source once the pixels exist.
DxSurfaceSprite32::DxSurfaceSprite32(int32_t width, int32_t height) : DxSprite(nullptr, nullptr, 0) {
  DxSurface32::Create(width, height);
  Fill(nullptr, 0, 0);
  m_cell = SpriteCell{static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0, 0, RECT{0, 0, width, height}, 0};
  m_source = this;
  AddDirty(nullptr);
}

int32_t DxSurfaceSprite32::Release() {
  if (GetRefCount() > 1) {
    Detach();
    return DxSurface32::Release();
  }
  return static_cast<int32_t>(Destroy());
}

intptr_t DxSurfaceSprite32::Destroy() {
  // Release and Destroy hand over to each other on opposite sides of the same test, so they cannot
  // loop. At a count of 2, either one detaches the object and drops a reference; at 1, either one
  // deletes it.
  if (GetRefCount() > 1) return Release();
  return DxSprite::Destroy();
}

}  // namespace DxDraw
