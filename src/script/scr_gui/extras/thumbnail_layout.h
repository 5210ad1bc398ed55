#pragma once
// The layout of the CG album and the scene replay from their element of "config.xml": the
// thumbnails' size and their strip's pitch, the exit, previous and next buttons, and the pages of
// entries. The values are checked where they meet a picture or the screen: a cell that does not
// lie wholly inside its picture, or a place off the screen, is left out.
#include <cstdint>
#include <optional>
#include <vector>

#include "dxdraw/dxsurface/sprite_cell.h"
#include "platform/rect.h"

namespace DxDraw {
class DxSurface;
}
namespace XML {
class Node;
}

// x, y, width, height on the screen; the normal and the hover cell's corners in the page picture.
struct AlbumButton {
  int32_t x = 0, y = 0, width = 0, height = 0;
  int32_t normalX = 0, normalY = 0, hoverX = 0, hoverY = 0;
};

struct ThumbnailLayout {
  int32_t width = 140;
  int32_t height = 105;
  int32_t pitchX = 0;  // the hover cells' column in the strip
  int32_t pitchY = 0;  // one row an entry
  AlbumButton exit, prev, next;
  std::vector<const XML::Node*> pages;  // in the document, which must outlive the layout
};

ThumbnailLayout ReadThumbnailLayout(const XML::Node& element);

// The width x height cell at (x, y) of the picture, when it lies wholly inside it.
std::optional<SpriteCell> CellInside(const DxDraw::DxSurface& picture, int64_t x, int64_t y, int32_t width,
                                     int32_t height);
// The rectangle of that size at (x, y), when its corner lies on the screen and its size fits it;
// else the empty rectangle, which nothing hits.
RECT RectOnScreen(int32_t x, int32_t y, int32_t width, int32_t height);
