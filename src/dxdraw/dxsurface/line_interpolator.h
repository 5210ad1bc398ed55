#pragma once
// The edge stepper of the polygon rasteriser: the x of an edge at a row.
#include <cstdint>

namespace DxDraw {

class LineInterpolator {
 public:
  static constexpr uint32_t kVertical = 1;    // x1 = x0
  static constexpr uint32_t kHorizontal = 2;  // y1 = y0

  LineInterpolator() { Init(); }

  void Init();
  // The slope is left as it was for a vertical edge, the inverse slope for a horizontal one.
  void Set(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // x0 where the slope is exactly 0, else x0 + (y - y0) * inverse slope truncated toward zero.
  int32_t XAtY(int32_t y) const;

  bool IsHorizontal() const { return (flags_ & kHorizontal) != 0; }
  uint32_t Flags() const { return flags_; }

 private:
  double slope_;
  double inverseSlope_;
  uint32_t flags_;
  int32_t x0_, y0_, x1_, y1_;
};

}  // namespace DxDraw
