/*
 * Reads the layout of a thumbnail screen and turns its raw numbers into cells and rectangles where
 * they fit. Reading checks nothing: missing numbers stay 0 or at their defaults, and CellInside
 * and RectOnScreen later refuse a size of 0.
 */
#include "script/scr_gui/extras/thumbnail_layout.h"

#include <array>
#include <cstdint>

#include "dxdraw/dxsurface/dx_surface.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/title/config_document.h"

namespace {

AlbumButton ReadButton(const XML::Node& element, std::u16string_view name) {
  std::array<int32_t, 8> v{};
  ScanConfigNumbers(&element, name, v);
  return AlbumButton{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

}  // namespace

ThumbnailLayout ReadThumbnailLayout(const XML::Node& element) {
  ThumbnailLayout layout;
  // Starts with the default, which stays when the attribute gives no number.
  std::array<int32_t, 1> width{layout.width};
  ScanConfigNumbers(&element, u"width", width);
  layout.width = width[0];
  std::array<int32_t, 1> height{layout.height};
  ScanConfigNumbers(&element, u"height", height);
  layout.height = height[0];
  std::array<int32_t, 2> pitch{};
  ScanConfigNumbers(&element, u"thumbsize", pitch);
  layout.pitchX = pitch[0];
  layout.pitchY = pitch[1];
  layout.exit = ReadButton(element, u"exit");
  layout.prev = ReadButton(element, u"prev");
  layout.next = ReadButton(element, u"next");
  for (const XML::Node* page : element.FindChildren(u"page")) layout.pages.push_back(page);
  return layout;
}

std::optional<SpriteCell> CellInside(const DxDraw::DxSurface& picture, int64_t x, int64_t y, int32_t width,
                                     int32_t height) {
  const RECT& bounds = picture.GetBounds();
  // The sums are made in 64 bits, so a large row offset cannot wrap. Right and bottom are
  // exclusive: a cell 140 wide at x = 140 fits a picture 280 wide, but not at x = 141.
  // SpriteCell's 16-bit sizes set the upper limit.
  if (width <= 0 || height <= 0 || width > UINT16_MAX || height > UINT16_MAX || x < 0 || y < 0 ||
      x + width > bounds.right || y + height > bounds.bottom)
    return std::nullopt;
  const auto left = static_cast<int32_t>(x);
  const auto top = static_cast<int32_t>(y);
  return SpriteCell{static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0, 0,
                    RECT{left, top, left + width, top + height}, 0};
}

RECT RectOnScreen(int32_t x, int32_t y, int32_t width, int32_t height) {
  // The rectangle may still reach past the right or bottom edge. Position and size are both
  // bounded by the screen, so the sums below cannot overflow.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight || width <= 0 || height <= 0 ||
      width > kScreenWidth || height > kScreenHeight)
    return RECT{};
  return RECT{x, y, x + width, y + height};
}
