/*
 * Stores an edge's end points and both slopes, so that any row's x comes straight from the first
 * point without accumulated steps.
 */
#include "dxdraw/dxsurface/line_interpolator.h"

namespace DxDraw {

void LineInterpolator::Init() {
  slope_ = inverseSlope_ = 0;
  flags_ = 0;
  x0_ = y0_ = x1_ = y1_ = 0;
}

void LineInterpolator::Set(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  x0_ = x0;
  y0_ = y0;
  x1_ = x1;
  y1_ = y1;
  flags_ = 0;
  if (x1 == x0) flags_ |= kVertical;
  else slope_ = static_cast<double>(y1 - y0) / (x1 - x0);
  if (y1 == y0) flags_ |= kHorizontal;
  else inverseSlope_ = static_cast<double>(x1 - x0) / (y1 - y0);
}

int32_t LineInterpolator::XAtY(int32_t y) const {
  if (slope_ == 0) return x0_;
  // From (0, 0) to (10, 4) the inverse slope is 2.5, so row 3 gives 7.5, cut to 7.
  return static_cast<int32_t>(x0_ + (y - y0_) * inverseSlope_);
}

}  // namespace DxDraw
