/*
 * Paints the bitmap grey, then copies the thumbnail over it row by row if its header matches and
 * it loads. A failure after the fill therefore still leaves a complete grey picture.
 */
#include "script/scr_gui/saves/slot_preview.h"

#include <algorithm>

#include "dxdraw/dxsurface/dx_surface.h"
#include "dxdraw/files/dib_section.h"
#include "lib/byte_order.h"
#include "lib/combase/com_ptr.h"
#include "script/scr_gui/saves/save_format.h"

namespace {

constexpr uint8_t kGrey = 128;

// Only this exact size and depth passes, so the copy below can clip against the constants.
bool IsSlotThumbnail(const uint8_t* thumbnail) {
  return LoadU32(thumbnail) == kThumbnailInfoBytes && LoadU32(thumbnail + 4) == uint32_t{kThumbnailWidth} &&
         LoadU32(thumbnail + 8) == uint32_t{kThumbnailHeight} && LoadU16(thumbnail + 12) == 1 &&
         LoadU16(thumbnail + 14) == 32;
}

}  // namespace

void DrawSlotPreview(DxDraw::DibSection& preview, const uint8_t* thumbnail) {
  const BITMAPINFOHEADER* header = preview.GetHeader();
  if (!header) return;
  std::fill_n(preview.GetBits(), preview.GetImageSize(), kGrey);
  if (!thumbnail || !IsSlotThumbnail(thumbnail)) return;
  const ComPtr<DxDraw::DxSurface> picture(DxDraw::CreateSurface(32));
  if (!picture->LoadFromImage(thumbnail, kThumbnailBytes)) return;
  // A top-down bitmap has a negative height.
  const int32_t rows = std::abs(header->biHeight);
  const int32_t width = std::min(header->biWidth, kThumbnailWidth);
  const int32_t height = std::min(rows, kThumbnailHeight);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* out = preview.RowFromTop(y);
    const uint8_t* in = picture->PixelPtr(0, y);
    // Goes from 32 to 24 bits by dropping the fourth byte of each pixel.
    for (int32_t x = 0; x < width; ++x, out += 3, in += 4) std::copy_n(in, 3, out);
  }
}
