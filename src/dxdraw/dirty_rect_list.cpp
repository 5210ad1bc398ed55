/*
 * Gathers changed rectangles until the next Clear, which also chooses the mode. Mode 0 grows one
 * union in rects[0], while other modes keep separate entries and skip a rectangle that an entry
 * already contains.
 */
#include "dxdraw/dirty_rect_list.h"

#include "dxdraw/dxsurface/rect_ops.h"

namespace {

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

DirtyRectList::DirtyRectList(int32_t size) : capacity(size > 0 ? size : 1), rects(new RECT[capacity]) {
  Clear(0);
}

void DirtyRectList::Clear(int32_t newMode) {
  count = 0;
  mode = newMode;
  // Mode 0 unites with rects[0] even while count is 0, so old contents left here would leak into
  // the first union.
  rects[0] = RECT{0, 0, 0, 0};
}

int32_t DirtyRectList::Add(const RECT& rect) {
  if (count >= capacity) return count;
  if (mode == 0) {
    rects[0] = DxDraw::UnionRects(rects[0], rect);
    count = 1;
    return count;
  }
  for (int32_t i = 0; i < count; ++i)
    if (Contains(rects[i], rect)) return count;
  // An entry swallowed by the new rectangle is emptied but keeps its slot, so count does not fall
  // and readers can meet empty rectangles.
  for (int32_t i = 0; i < count; ++i)
    if (Contains(rect, rects[i])) rects[i] = RECT{0, 0, 0, 0};
  rects[count++] = rect;
  return count;
}
