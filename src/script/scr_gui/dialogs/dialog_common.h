#pragma once
// What the game's dialogs share: their font, the place every one but the driver choice takes when
// it opens, the trackbars' scroll codes, the part of the settings that the settings dialogs edit,
// the fixed-pitch font of the list dialogs, the length of a typed number, and the parts of a
// command.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main/settings.h"
#include "platform/dialog_host.h"

inline constexpr std::u16string_view kDialogFont = u"ＭＳ Ｐゴシック";
constexpr int16_t kDialogPointSize = 9;
// A number typed into a dialog is read as at most 31 units.
constexpr size_t kNumberCapacity = 32;

// Centred over the owner (x = owner left + (owner width - dialog width) / 2, halves cut toward
// zero, y likewise, from the two window rectangles) and topmost, with more SetWindowPos flags
// (SWP_SHOWWINDOW to be shown at once). Nothing without an owner.
void CentreOverOwner(platform::WindowHandle dialog, uint32_t flags = platform::SWP_SHOWWINDOW);

// A trackbar's position (0 at its top or left end) after the scroll code of a WM_HSCROLL or
// WM_VSCROLL: the thumb's own, an end, or one line or page on, kept within 0 to max. A code
// without a move leaves it.
int32_t ScrolledPosition(int32_t position, uintptr_t wParam, int32_t max, int32_t page);

// The fields from FullScreen to SeVolume: what the settings dialogs work on.
void CopySettingsPart(const Settings& from, Settings* to);

// The fixed-pitch font of the lists of the debug window and of the save slots (a font record of
// height 16, weight 400, fixed pitch, "ＭＳ ゴシック"), deleted with its owner.
class ListFont {
 public:
  ListFont();
  ~ListFont();
  ListFont(const ListFont&) = delete;
  ListFont& operator=(const ListFont&) = delete;

  // WM_SETFONT to the control.
  void ApplyTo(platform::WindowHandle dialog, int32_t id) const;
  platform::FontHandle Handle() const { return font_; }

 private:
  platform::FontHandle font_;
};

inline int32_t CommandId(uintptr_t wParam) { return platform::LowWord(wParam); }
inline uint32_t CommandCode(uintptr_t wParam) { return platform::HighWord(wParam); }
// A button was clicked, or Enter or Esc stood for it.
inline bool IsClick(uintptr_t wParam, int32_t id) { return CommandId(wParam) == id && CommandCode(wParam) == platform::BN_CLICKED; }
// Cancel (its button, Esc or the close box) ends the dialog with -1; true when the command was that.
bool EndOnCancel(platform::WindowHandle dialog, uintptr_t wParam);
