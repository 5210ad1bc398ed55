/*
 * Tracks which views changed and reports the screen areas to repaint. Moves, visibility changes
 * and messages gather flags on a drawing view; a collection message then adds its old and new
 * rectangles to the list, and a commit message makes the new rectangle the old one and clears the
 * flags. Groups keep no rectangle: they pass these messages down to their children and dirty areas
 * up to their parent.
 */
#include "dxdraw/screen/dx_draw_view.h"

#include "dxdraw/view/float_convert.h"
#include "platform/rect.h"

namespace DxDraw {

void DxDrawView::SetPosition(int32_t x, int32_t y) {
  DrawView::SetPosition(x, y);
  AddRedrawFlags(kRedrawMoved);
}

void DxDrawView::SetPosition(float x, float y) {
  DrawView::SetPosition(x, y);
  AddRedrawFlags(kRedrawMoved);
}

void DxDrawView::SetFlags(uint16_t mask, bool on) {
  ssView::SetFlags(mask, on);
  if (mask == kViewShown) AddRedrawFlags(kRedrawShownOrReplaced);
}

void DxDrawView::GetRect(RECT* rect) {
  // Truncation drops the fraction towards zero, so 3.7 gives 3 and -3.7 gives -3.
  const int32_t x = TruncateTo<int32_t>(m_position[0]);
  const int32_t y = TruncateTo<int32_t>(m_position[1]);
  *rect = {x, y, x, y};
}

void DxDrawView::GetBounds(DxScreenSurface*, RECT*) {}

void DxDrawView::AddRedrawFlags(uint32_t flags) { m_redrawFlags |= flags; }

void DxDrawView::AddChanged(DirtyRectList* list, const RECT& covered) { list->Add(covered); }

intptr_t DxDrawView::OnMessage(uint32_t message, ViewParam p1, ViewParam p2) {
  switch (message) {
    case VM_COLLECT_DIRTY: {
      auto* list = reinterpret_cast<DirtyRectList*>(p2);
      // The area covered last time is added as well as the new one below, so that the place a
      // moved or hidden view has left is repainted too.
      if (!IsRectEmpty(m_oldRect) && m_redrawFlags) AddChanged(list, m_oldRect);
      InheritParentTransform();
      // Emptied first because GetBounds may write nothing, as the base version does; otherwise the
      // rectangle of an earlier collection would remain.
      m_newRect = RECT{0, 0, 0, 0};
      GetBounds(reinterpret_cast<DxScreenSurface*>(p1), &m_newRect);
      if (!IsRectEmpty(m_newRect) && m_redrawFlags) AddChanged(list, m_newRect);
      return 1;
    }
    case VM_COMMIT_DIRTY:
      // Must follow a collection, which sets the new rectangle. Until this runs, the old rectangle
      // and the flags stay, so a repeated collection reports the change again.
      m_oldRect = m_newRect;
      m_redrawFlags = 0;
      return 1;
    case VM_INVALIDATE:
      AddRedrawFlags(static_cast<uint32_t>(p1));
      return 1;
    case VM_ATTACHED:
      AddRedrawFlags(kRedrawShownOrReplaced);
      return 1;
    case VM_DETACHING:
      // The area it covered is painted again without it.
      if (!IsRectEmpty(m_oldRect) && m_parent) m_parent->OnMessage(VM_ADD_DIRTY, reinterpret_cast<ViewParam>(&m_oldRect), 0);
      return 1;
    default:
      return DrawView::OnMessage(message, p1, p2);
  }
}

void DxDrawGroup::SetPosition(int32_t x, int32_t y) {
  DrawView::SetPosition(x, y);
  // The group has no area of its own, so its move is recorded as a flag on the views below it.
  OnMessage(VM_INVALIDATE, kRedrawMoved, 0);
}

void DxDrawGroup::SetPosition(float x, float y) {
  DrawView::SetPosition(x, y);
  OnMessage(VM_INVALIDATE, kRedrawMoved, 0);
}

void DxDrawGroup::SetFlags(uint16_t mask, bool on) {
  ssView::SetFlags(mask, on);
  if (mask == kViewShown) OnMessage(VM_INVALIDATE, kRedrawShownOrReplaced, 0);
}

intptr_t DxDrawGroup::OnMessage(uint32_t message, ViewParam p1, ViewParam p2) {
  auto toChildren = [&] {
    ForEachChild([&](ssView* child) {
      child->OnMessage(message, p1, p2);
      return true;
    });
  };
  switch (message) {
    case VM_COLLECT_DIRTY:
      // Composed as the draw composes it, shown or not.
      WalkComposed(toChildren);
      return 1;
    case VM_COMMIT_DIRTY:
    case VM_INVALIDATE:
      toChildren();
      return 1;
    case VM_ADD_DIRTY:
      // Climbs from group to group until a parent handles it; in a group without a parent the area
      // is dropped.
      if (m_parent) m_parent->OnMessage(message, p1, p2);
      return 1;
    default:
      return DrawGroup::OnMessage(message, p1, p2);
  }
}

}  // namespace DxDraw
