#include "dxdraw/view/hover_selector.h"

#include "dxdraw/view/draw_view.h"

void HoverSelector::Reset() { *this = HoverSelector{}; }

int32_t HoverSelector::Update(const RECT* rects, int32_t count, int32_t x, int32_t y, DrawView* view) {
  if (view) {
    POINT point{x, y};
    view->ScreenToLocal(&point, 1);
    x = point.x;
    y = point.y;
  }
  changed = 0;
  hit = FindRectAt(rects, count, x, y);
  if (hit != -1) {
    previous = current;
    current = hit;
    lastHit = hit;
    changed = previous != hit ? 1 : 0;
  } else if (lastHit != -1) {
    // Also right after Reset: the first call away from every rectangle reports a change.
    previous = current;
    current = -1;
    lastHit = -1;
    changed = 1;
  }
  lastX = x;
  lastY = y;
  return current;
}
