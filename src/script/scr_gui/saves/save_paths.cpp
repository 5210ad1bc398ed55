#include "script/scr_gui/saves/save_paths.h"

#include <iterator>

#include "lib/text_util.h"
#include "main/shell_globals.h"
#include "platform/file.h"
#include "script/scr_gui/saves/save_files.h"

bool IsSlotNumber(int32_t slot) { return slot >= 1 && slot <= kSlotCount; }

std::u16string SaveFolderPath() { return g_dataFolder + u"save"; }

std::u16string QuickSavePath() { return SaveFolderPath() + u"/quick.dat"; }

std::u16string SystemDataPath() { return g_dataFolder + u"save00.dat"; }

std::u16string SaveSlotPath(int32_t slot) {
  char16_t name[32];
  const size_t length = FormatStringW(name, std::size(name), u"/save%02d.dat", slot);
  return SaveFolderPath() + std::u16string(name, length);
}

bool SlotExists(int32_t slot) {
  if (!IsSlotNumber(slot)) return false;
  const platform::FileHandle file = platform::OpenFileForRead(SaveSlotPath(slot));
  platform::CloseFile(file);
  return file != platform::kNoFile;
}

void DeleteSlot(int32_t slot) {
  if (IsSlotNumber(slot)) platform::RemoveFile(SaveSlotPath(slot));
}
