/*
 * Fills the dialog's list with one line a slot in number order, existing or not, read from the
 * slot files' headers.
 */
#include <algorithm>
#include <string>

#include "platform/format.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/save_load_dialog.h"
#include "script/scr_gui/saves/slot_header.h"

void FillSaveSlotList(platform::WindowHandle dialog, const SaveLoadDialogParams& params) {
  // A slotCount above 99 is cut to 99, and 0 adds nothing.
  for (int32_t slot = 1; slot <= std::min(params.slotCount, kSlotCount); ++slot) {
    // selected is an index, so 4 marks the line of slot 05; -1 marks none.
    const char16_t mark = slot - 1 == params.selected ? u'>' : u' ';
    uint8_t header[kSlotHeaderBytes];
    std::u16string line;
    // A file whose header cannot be read gets the same dashes as an empty slot.
    if (SlotExists(slot) && ReadSlotHeader(slot, header)) {
      const platform::SYSTEMTIME time = SlotHeaderTime(header);
      line = platform::Format(u"%c%02d %04d/%02d/%02d %02d:%02d:%02d %-30hs ", mark, slot, time.wYear, time.wMonth,
                              time.wDay, time.wHour, time.wMinute, time.wSecond, SlotHeaderComment(header));
    } else {
      line = platform::Format(u"%c%02d ----/--/-- --:--:-- --------------------------------", mark, slot);
    }
    platform::SendDlgItemMessage(dialog, kSlotList, platform::LB_ADDSTRING, 0, reinterpret_cast<intptr_t>(line.c_str()));
  }
}
