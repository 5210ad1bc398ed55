/*
 * Runs the modal slot dialog on parameters held in this stack frame, which lasts until the call
 * returns, and remembers the slot of a successful save.
 */
#include "script/scr_gui/saves/save_load_dialog.h"

#include "main/shell_globals.h"
#include "script/scr_gui/dialogs/dialog_common.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"

int32_t SaveLoadDialog(int32_t mode) {
  const ListFont font;  // deleted on every way out of the dialog
  const SaveLoadDialogParams params{mode, kSlotCount, g_lastSaveSlot, font.Handle()};
  const intptr_t result =
      platform::DialogBoxParam(kSaveLoadDialogTemplate, g_hWnd, SaveLoadDialogProc, reinterpret_cast<intptr_t>(&params));
  // A cancelled or failed save gives -1 and keeps the earlier slot.
  if (mode == kSaveMode && result != -1) g_lastSaveSlot = static_cast<int32_t>(result);
  return static_cast<int32_t>(result);
}
