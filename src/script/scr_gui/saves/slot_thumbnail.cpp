#include "script/scr_gui/saves/slot_thumbnail.h"

#include <algorithm>

#include "dxdraw/dxdraw/bitmap_info.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "lib/byte_order.h"
#include "lib/combase/com_ptr.h"
#include "script/scr_gui/saves/save_format.h"

namespace {

void StoreThumbnailHeader(uint8_t* out) {
  StoreU32(out, kThumbnailInfoBytes);
  StoreU32(out + 4, kThumbnailWidth);
  StoreU32(out + 8, kThumbnailHeight);  // positive: the bottom row first
  StoreU16(out + 12, 1);
  StoreU16(out + 14, 32);
}

}  // namespace

void WriteThumbnailOf(DxDraw::DxSurface* source, uint8_t* out) {
  StoreThumbnailHeader(out);
  if (!source) return;
  const ComPtr<DxDraw::DxSurface> thumbnail(DxDraw::CreateSurface(32));
  if (!thumbnail->Create(kThumbnailWidth, kThumbnailHeight)) return;
  const RECT whole{0, 0, kThumbnailWidth, kThumbnailHeight};
  thumbnail->StretchBlt(&whole, source, nullptr);
  // Create makes the rows bottom-up, as the file keeps them.
  std::copy_n(thumbnail->GetBits(), kThumbnailPixelBytes, out + kThumbnailInfoBytes);
}

void WriteSlotThumbnail(uint8_t* out) { WriteThumbnailOf(nullptr, out); }
