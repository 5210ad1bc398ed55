/*
 * Gathers redraw rectangles in a fixed array allocated once, merging or filtering each new one
 * according to the mode.
 */
#include "dxdraw/screen/dirty_rect_list.h"

#include "platform/rect.h"

// At least one slot is allocated because Clear writes the first one.
DirtyRectList::DirtyRectList(int32_t size) : capacity(size > 0 ? size : 1), rects(new RECT[capacity]) {
  Clear(0);
}

void DirtyRectList::Clear(int32_t newMode) {
  count = 0;
  mode = newMode;
  rects[0] = RECT{0, 0, 0, 0};
}

int32_t DirtyRectList::Add(const RECT& rect) {
  if (count >= capacity) return count;
  if (mode == 0) {
    rects[0] = UnionRects(rects[0], rect);
    count = 1;
    return count;
  }
  for (int32_t i = 0; i < count; ++i)
    if (RectContains(rects[i], rect)) return count;
  // Swallowed rectangles are emptied in place, not removed, so they still use up capacity and
  // readers meet empty entries.
  for (int32_t i = 0; i < count; ++i)
    if (RectContains(rect, rects[i])) rects[i] = RECT{0, 0, 0, 0};
  rects[count++] = rect;
  return count;
}
