/*
 * Builds the whole slot file in memory, stamped with the local time, before the path is touched,
 * then writes it in one call. SaveSlot turns away numbers that are no slot with 0.
 */
#include "platform/file.h"
#include "platform/local_time.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/save_paths.h"
#include "script/scr_gui/saves/slot_file.h"

int32_t SaveGameFile(std::u16string_view path, std::u16string_view comment) {
  platform::SYSTEMTIME now;
  platform::GetLocalTime(&now);
  const std::vector<uint8_t> file = BuildSlotFile(comment, now);
  return platform::WriteFileBytes(path, file.data(), file.size(), platform::FileFlush::kToDisk) ? 1 : 0;
}

int32_t SaveSlot(int32_t slot, std::u16string_view comment) {
  return IsSlotNumber(slot) ? SaveGameFile(SaveSlotPath(slot), comment) : 0;
}
