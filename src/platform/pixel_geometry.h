#pragma once
// Where the client picture lands in a view of another size (full screen: scaled to fit, black bars
// around it), and how pixels map between the two.
#include <cstdint>

#include "platform/rect.h"

namespace platform {

// The picture of pictureWidth x pictureHeight scaled to fit a view, keeping its shape, centred.
struct PictureFit {
  int32_t pictureWidth;
  int32_t pictureHeight;
  RECT target;  // in view pixels
};

PictureFit FitPicture(int32_t pictureWidth, int32_t pictureHeight, int32_t viewWidth, int32_t viewHeight);
// The picture pixel under a view pixel; outside the picture for the bars.
POINT ViewToPicture(const PictureFit& fit, POINT view);
// The view pixels that show a picture rectangle, rounded outward.
RECT PictureToView(const PictureFit& fit, const RECT& picture);
// The picture pixels that a view rectangle shows, rounded outward and kept inside the picture.
RECT ViewToPicture(const PictureFit& fit, const RECT& view);

}  // namespace platform
