/*
 * Builds the save paths by plain joining, so g_dataFolder must already end in a separator, and
 * checks the slot range before touching a slot's file.
 */
#include "script/scr_gui/saves/save_paths.h"

#include "main/shell_globals.h"
#include "main/shell_util.h"
#include "platform/file.h"
#include "platform/format.h"
#include "script/scr_gui/saves/save_files.h"

bool IsSlotNumber(int32_t slot) { return slot >= 1 && slot <= kSlotCount; }

std::u16string SaveFolderPath() { return g_dataFolder + u"save"; }

std::u16string QuickSavePath() { return SaveFolderPath() + u"/quick.dat"; }

std::u16string SystemDataPath() { return g_dataFolder + u"save00.dat"; }

// Slot 5 gives "save05.dat". The range is not checked here; callers do that.
std::u16string SaveSlotPath(int32_t slot) { return SaveFolderPath() + platform::Format(u"/save%02d.dat", slot); }

bool SlotExists(int32_t slot) { return IsSlotNumber(slot) && FileExists(SaveSlotPath(slot)); }

void DeleteSlot(int32_t slot) {
  if (IsSlotNumber(slot)) platform::RemoveFile(SaveSlotPath(slot));
}
