#pragma once
// Rectangles and points of the window layer, and where the client picture lands in a view of
// another size (full screen: scaled to fit, black bars around it).
#include <cstdint>

namespace platform {

// Right and bottom lie just outside, as everywhere in the engine.
struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct PixelPoint {
  int32_t x = 0;
  int32_t y = 0;
};

inline bool IsEmpty(const PixelRect& r) { return r.left >= r.right || r.top >= r.bottom; }
PixelRect Union(const PixelRect& a, const PixelRect& b);
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

// The picture of pictureWidth x pictureHeight scaled to fit a view, keeping its shape, centred.
struct PictureFit {
  int32_t pictureWidth;
  int32_t pictureHeight;
  PixelRect target;  // in view pixels
};

PictureFit FitPicture(int32_t pictureWidth, int32_t pictureHeight, int32_t viewWidth, int32_t viewHeight);
// The picture pixel under a view pixel; outside the picture for the bars.
PixelPoint ViewToPicture(const PictureFit& fit, PixelPoint view);
// The view pixels that show a picture rectangle, rounded outward.
PixelRect PictureToView(const PictureFit& fit, const PixelRect& picture);
// The picture pixels that a view rectangle shows, rounded outward and kept inside the picture.
PixelRect ViewToPicture(const PictureFit& fit, const PixelRect& view);

}  // namespace platform
