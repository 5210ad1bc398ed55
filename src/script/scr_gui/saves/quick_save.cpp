#include "platform/file.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/save_paths.h"

int32_t QuickSave() {
  if (!SaveGameFile(QuickSavePath(), u"")) return 0;
  if (SlotExists(kQuickSlotLast) && !platform::RemoveFile(SaveSlotPath(kQuickSlotLast))) return 0;
  // Renames here replace nothing: a slot whose next name is still taken (its own move failed)
  // stays where it is, and so does everything below it that cannot move.
  for (int32_t slot = kQuickSlotLast - 1; slot >= kQuickSlotFirst; --slot)
    platform::RenameFileNoReplace(SaveSlotPath(slot), SaveSlotPath(slot + 1));
  const bool placed = platform::RenameFileNoReplace(QuickSavePath(), SaveSlotPath(kQuickSlotFirst));
  platform::FlushFolder(SaveFolderPath());
  return placed ? 1 : 0;
}

int32_t FindNewestQuickSlot() {
  for (int32_t slot = kQuickSlotFirst; slot <= kQuickSlotLast; ++slot)
    if (SlotExists(slot)) return slot - 1;
  return -1;
}
