#pragma once
// The views that take part in the dirty-rectangle redraw. A drawing view remembers the screen
// rectangle it covered when last drawn and gathers redraw flags when it moves, is shown, hidden
// or attached, or changes picture; the screen collects the rectangles of every changed view.
#include <cstdint>

#include "dxdraw/screen/dirty_rect_list.h"
#include "dxdraw/view/draw_view.h"

namespace DxDraw {

class DxScreenSurface;

enum RedrawFlag : uint32_t {
  kRedrawMoved = 1,
  kRedrawSourceChanged = 8,  // the source surface has a non-empty dirty rectangle
  kRedrawShownOrReplaced = 16,
};

class DxDrawView : public DrawView {
 public:
  using DrawView::SetPosition;
  void SetPosition(int32_t x, int32_t y) override;
  void SetPosition(float x, float y) override;
  void SetFlags(uint16_t mask, bool on) override;
  intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2) override;

  // The empty rectangle at the position.
  virtual void GetRect(RECT* rect);
  // The screen rectangle the view covers; a plain drawing view covers nothing.
  virtual void GetBounds(DxScreenSurface* screen, RECT* rect);
  virtual void AddRedrawFlags(uint32_t flags);

  uint32_t m_redrawFlags = 0;
  RECT m_oldRect{0, 0, 0, 0};  // covered at the last committed redraw
  RECT m_newRect{0, 0, 0, 0};  // found by the last collection

 protected:
  // Adds what changed of a rectangle the view covers (old or new) to the list.
  virtual void AddChanged(DirtyRectList* list, const RECT& covered);
};

class DxDrawGroup : public DrawGroup {
 public:
  using DrawView::SetPosition;
  void SetPosition(int32_t x, int32_t y) override;
  void SetPosition(float x, float y) override;
  void SetFlags(uint16_t mask, bool on) override;
  intptr_t OnMessage(uint32_t message, ViewParam p1, ViewParam p2) override;
};

}  // namespace DxDraw
