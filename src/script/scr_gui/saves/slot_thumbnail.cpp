#include "script/scr_gui/saves/slot_thumbnail.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "archive/archive_interfaces.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "lib/byte_order.h"
#include "lib/combase/com_ptr.h"
#include "lib/exception.h"
#include "main/shell_globals.h"
#include "platform/cp932.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_format.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/script_image.h"

namespace {

constexpr size_t kPictureBaseBytes = 3;

void StoreThumbnailHeader(uint8_t* out) {
  StoreU32(out, kThumbnailInfoBytes);
  StoreU32(out + 4, kThumbnailWidth);
  StoreU32(out + 8, kThumbnailHeight);  // positive: the bottom row first
  StoreU16(out + 12, 1);
  StoreU16(out + 14, 32);
}

// The "thumb/" picture of the GRP background's three-character base, when the script archive
// has it as TIFF or PNG and it loads.
ComPtr<DxDraw::DxSurface> LoadThumbPicture() {
  if (g_bgState.state != kBackgroundComposite || !g_scriptArchive) return {};
  const std::string_view name = RecordNameBytes(g_bgState);
  const std::u16string base = u"thumb/" + platform::Cp932ToUtf16(name.substr(0, kPictureBaseBytes));
  if (!g_scriptArchive->Exists(base + u".tif") && !g_scriptArchive->Exists(base + u".png")) return {};
  try {
    return ComPtr<DxDraw::DxSurface>(LoadScriptImage(g_scriptArchive, base, true));
  } catch (const ExceptionHandle&) {
    // A save never fails for want of its thumbnail: the picture on screen stands in.
    return {};
  }
}

// The header, then the rows from the picture (none for NULL).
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

}  // namespace

void WriteSlotThumbnail(uint8_t* out) {
  const ComPtr<DxDraw::DxSurface> thumb = LoadThumbPicture();
  WriteThumbnailOf(thumb ? thumb.get() : PictureSurface(), out);
}
