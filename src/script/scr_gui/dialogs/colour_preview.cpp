/*
 * Paints a clipped rectangle straight into the rows of a bitmap, then sends the bitmap to its
 * control through the control's parent.
 */
#include "script/scr_gui/dialogs/colour_preview.h"

#include <algorithm>

#include "dxdraw/files/dib.h"
#include "platform/dialog_host.h"

void PaintColourPreview(platform::WindowHandle control, DxDraw::DibSection* bitmap, const RECT& rect, uint32_t colour) {
  const BITMAPINFOHEADER* header = bitmap->GetHeader();
  // Without a header, or at another depth than 24 bits, nothing is painted and the control gets no
  // message.
  if (!header || header->biBitCount != 24) return;
  const auto height = static_cast<int32_t>(DxDraw::DibRows(header->biHeight));
  const int32_t left = std::max(rect.left, 0);
  const int32_t right = std::min(rect.right, header->biWidth);
  for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, height); ++y) {
    uint8_t* row = bitmap->RowFromTop(y);
    for (int32_t x = left; x < right; ++x) {
      // The bytes of a pixel lie in the order blue, green, red: 0x00123456 is stored as 56, 34,
      // 12.
      row[x * 3] = static_cast<uint8_t>(colour);
      row[x * 3 + 1] = static_cast<uint8_t>(colour >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(colour >> 16);
    }
  }
  const platform::DialogBitmap shown = DxDraw::ToDialogBitmap(*bitmap);
  platform::SendDlgItemMessage(platform::GetParent(control), platform::GetDlgCtrlID(control), platform::STM_SETIMAGE,
                               platform::IMAGE_BITMAP, reinterpret_cast<intptr_t>(&shown));
}
