/*
 * Gives the dialog procedures their common steps: placing the window on opening, turning scroll
 * codes into positions, copying settings and closing on Cancel. The free functions keep no state
 * between calls and work only on their arguments. ListFont is the exception, as it owns a font
 * handle from construction to destruction.
 */
#include "script/scr_gui/dialogs/dialog_common.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kListFontHeight = 16;
constexpr int32_t kNormalWeight = 400;

}  // namespace

void CentreOverOwner(platform::WindowHandle dialog, uint32_t flags) {
  const platform::WindowHandle owner = platform::GetParent(dialog);
  if (!owner) return;
  const RECT o = platform::GetWindowRect(owner);
  const RECT d = platform::GetWindowRect(dialog);
  // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350.
  const int32_t x = o.left + ((o.right - o.left) - (d.right - d.left)) / 2;
  const int32_t y = o.top + ((o.bottom - o.top) - (d.bottom - d.top)) / 2;
  // SWP_NOSIZE makes the call ignore the two zeros given as the size.
  platform::SetWindowPos(dialog, platform::HWND_TOPMOST, x, y, 0, 0, platform::SWP_NOSIZE | flags);
}

int32_t ScrolledPosition(int32_t position, uintptr_t wParam, int32_t max, int32_t page) {
  switch (platform::LowWord(wParam)) {
    case platform::TB_THUMBPOSITION:
    case platform::TB_THUMBTRACK:
      return static_cast<int32_t>(platform::HighWord(wParam));
    case platform::TB_TOP:
      return 0;
    case platform::TB_BOTTOM:
      return max;
    case platform::TB_LINEUP:
      return position > 0 ? position - 1 : position;
    case platform::TB_LINEDOWN:
      return position < max ? position + 1 : position;
    case platform::TB_PAGEUP:
      return position < page ? 0 : position - page;
    case platform::TB_PAGEDOWN:
      // Compared before the step is taken, so the result cannot pass the end: with max 100 and
      // page 10, position 95 goes to 100 and position 80 to 90.
      return position > max - page ? max : position + page;
    default:
      return position;
  }
}

void CopySettingsPart(const Settings& from, Settings* to) {
  to->FullScreen = from.FullScreen;
  to->DisplaySpeed = from.DisplaySpeed;
  to->TextSkip1 = from.TextSkip1;
  to->TextSkip2 = from.TextSkip2;
  std::copy(std::begin(from.BaseColor), std::end(from.BaseColor), to->BaseColor);
  std::copy(std::begin(from.FontName), std::end(from.FontName), to->FontName);
  to->EnableVoice = from.EnableVoice;
  to->EnableBgm = from.EnableBgm;
  to->EnableSe = from.EnableSe;
  to->MainVolume = from.MainVolume;
  to->BgmVolume = from.BgmVolume;
  to->VoiceVolume = from.VoiceVolume;
  to->SeVolume = from.SeVolume;
}

bool EndOnCancel(platform::WindowHandle dialog, uintptr_t wParam) {
  if (!IsClick(wParam, platform::IDCANCEL)) return false;
  platform::EndDialog(dialog, -1);
  return true;
}

ListFont::ListFont() : font_(platform::CreateControlFont(u"ＭＳ ゴシック", kListFontHeight, kNormalWeight, true)) {}

ListFont::~ListFont() { platform::DeleteControlFont(font_); }

// A control does not take over a font set this way, so the ListFont must outlive the control's use
// of it. The final 1 asks for an immediate redraw.
void ListFont::ApplyTo(platform::WindowHandle dialog, int32_t id) const {
  platform::SendDlgItemMessage(dialog, id, platform::WM_SETFONT, reinterpret_cast<uintptr_t>(font_), 1);
}
