#include "script/scr_gui/saves/save_load_dialog.h"

#include "main/shell_globals.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"

namespace {

// The list's font, deleted on every way out of the dialog.
class ListFont {
 public:
  ListFont() : font_(platform::CreateControlFont(u"ＭＳ ゴシック", 16, 400, true)) {}
  ~ListFont() { platform::DeleteControlFont(font_); }
  ListFont(const ListFont&) = delete;
  ListFont& operator=(const ListFont&) = delete;
  platform::FontHandle get() const { return font_; }

 private:
  platform::FontHandle font_;
};

}  // namespace

int32_t SaveLoadDialog(int32_t mode) {
  const ListFont font;
  const SaveLoadDialogParams params{mode, kSlotCount, g_lastSaveSlot, font.get()};
  const intptr_t result =
      platform::DialogBoxParam(kSaveLoadDialogTemplate, g_hWnd, SaveLoadDialogProc, reinterpret_cast<intptr_t>(&params));
  if (mode == kSaveMode && result != -1) g_lastSaveSlot = static_cast<int32_t>(result);
  return static_cast<int32_t>(result);
}
