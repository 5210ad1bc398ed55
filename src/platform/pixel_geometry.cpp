/*
 * Fits a picture into a view and converts points and rectangles between the two. FitPicture yields
 * the target rectangle; the conversions shift by its origin and scale by the ratio of picture size
 * to target size. Rectangles round left and top down, right and bottom up, so partly covered
 * pixels count.
 */
#include "platform/pixel_geometry.h"

#include <algorithm>

namespace platform {
namespace {

// Division truncates toward zero, so an inexact quotient of mixed signs is lowered by one: -1 / 2
// is 0 and becomes -1. Pixels left of or above the target thus stay outside the picture instead of
// landing on pixel 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int32_t Width(const RECT& r) { return r.right - r.left; }
int32_t Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

PictureFit FitPicture(int32_t pictureWidth, int32_t pictureHeight, int32_t viewWidth, int32_t viewHeight) {
  PictureFit fit{pictureWidth, pictureHeight, {0, 0, viewWidth, viewHeight}};
  if (pictureWidth <= 0 || pictureHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) return fit;
  int64_t width = viewWidth;
  int64_t height = viewHeight;
  // Compares the aspect ratios without fractions. For 640x480 in 1920x1080, 1920 * 480 exceeds
  // 1080 * 640, so the height stays 1080, the width becomes 1440 and x is 240.
  if (int64_t{viewWidth} * pictureHeight <= int64_t{viewHeight} * pictureWidth)
    height = int64_t{viewWidth} * pictureHeight / pictureWidth;
  else
    width = int64_t{viewHeight} * pictureWidth / pictureHeight;
  const int32_t x = static_cast<int32_t>((viewWidth - width) / 2);
  const int32_t y = static_cast<int32_t>((viewHeight - height) / 2);
  fit.target = {x, y, x + static_cast<int32_t>(width), y + static_cast<int32_t>(height)};
  return fit;
}

POINT ViewToPicture(const PictureFit& fit, POINT view) {
  // A very flat or narrow picture can get a target side of 0, so the divisor is kept at 1 or more.
  const int32_t w = std::max(1, Width(fit.target));
  const int32_t h = std::max(1, Height(fit.target));
  return {static_cast<int32_t>(FloorDiv(int64_t{view.x - fit.target.left} * fit.pictureWidth, w)),
          static_cast<int32_t>(FloorDiv(int64_t{view.y - fit.target.top} * fit.pictureHeight, h))};
}

RECT PictureToView(const PictureFit& fit, const RECT& picture) {
  if (fit.pictureWidth <= 0 || fit.pictureHeight <= 0) return {};
  const int64_t w = Width(fit.target);
  const int64_t h = Height(fit.target);
  // With 640 picture pixels on 1440 view pixels, column 1 spans 2.25 to 4.5 and gives 2 to 5
  // before the origin is added.
  return {fit.target.left + static_cast<int32_t>(FloorDiv(picture.left * w, fit.pictureWidth)),
          fit.target.top + static_cast<int32_t>(FloorDiv(picture.top * h, fit.pictureHeight)),
          fit.target.left + static_cast<int32_t>(CeilDiv(picture.right * w, fit.pictureWidth)),
          fit.target.top + static_cast<int32_t>(CeilDiv(picture.bottom * h, fit.pictureHeight))};
}

RECT ViewToPicture(const PictureFit& fit, const RECT& view) {
  const int64_t w = std::max(1, Width(fit.target));
  const int64_t h = std::max(1, Height(fit.target));
  const RECT covered{
      static_cast<int32_t>(FloorDiv((view.left - fit.target.left) * int64_t{fit.pictureWidth}, w)),
      static_cast<int32_t>(FloorDiv((view.top - fit.target.top) * int64_t{fit.pictureHeight}, h)),
      static_cast<int32_t>(CeilDiv((view.right - fit.target.left) * int64_t{fit.pictureWidth}, w)),
      static_cast<int32_t>(CeilDiv((view.bottom - fit.target.top) * int64_t{fit.pictureHeight}, h))};
  return IntersectRects(covered, {0, 0, fit.pictureWidth, fit.pictureHeight});
}

}  // namespace platform
