#pragma once
// The game's save files in the data folder: the slot files "save/save01.dat" to "save/save99.dat",
// of which 91 to 99 are the quick-save ring (91 the newest), and "save00.dat", the state that
// outlives every save. Slots are numbered 1 to 99 here; the dialog, the title and the load request
// pass indexes (number - 1, -1 for none).
// Every file is written whole to a temporary file, flushed and renamed over the old one, so a crash
// leaves the old file or the new one; every reader stays inside the file and its fields.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "script/scr_gui/saves/save_format.h"

class ScriptStateGroup_App;
namespace TextScript {
class ScriptStateGroup;
}

constexpr int32_t kSlotCount = 99;
constexpr int32_t kQuickSlotFirst = 91;
constexpr int32_t kQuickSlotLast = 99;

// "<data folder>save/saveNN.dat".
std::u16string SaveSlotPath(int32_t slot);
// The slot's file can be opened for reading; false for a number outside 1 to 99.
bool SlotExists(int32_t slot);
// Removes the slot's file; a failure is ignored.
void DeleteSlot(int32_t slot);

// Writes a slot file of the current state (thumbnail, scene records, the variable snapshot,
// g_currentPage): 1 when it is on the disk, 0 when any step failed (the old file is then intact).
int32_t SaveGameFile(std::u16string_view path, std::u16string_view comment);
int32_t SaveSlot(int32_t slot, std::u16string_view comment);
// Saves into slot 91 and moves the older quick saves up by one (the oldest, 99, is dropped); no
// slot is ever overwritten by a move. 1 done, 0 when the new save did not reach slot 91.
int32_t QuickSave();
// The index of the first existing slot of 91, 92, ... 99 (the newest quick save), or -1.
int32_t FindNewestQuickSlot();

// Reads the slot into the scene records, the backlog, the variables (live table and snapshot)
// and g_loadStartPage (the first statement for a save of the first page, page 0). False, with
// nothing changed, when the file is missing or shorter than its scene records.
bool LoadGameSlot(int32_t slot);
// The slot can be loaded into the script: LoadGameSlot would read it and the script has the page
// break of its page with a statement after it (or, for page 0, any statement). The dialog, the
// quick load and the title ask this before they make a load request.
bool IsSlotLoadable(int32_t slot, const TextScript::ScriptStateGroup& script);

// The first 56 bytes (reserved word, comment, time), the part past the file's end zeroed: 1, or 0
// when the file cannot be opened.
int32_t ReadSlotHeader(int32_t slot, uint8_t header[kSlotHeaderBytes]);
// Bytes 60 to 65635 (thumbnail header and pixel area), likewise.
int32_t ReadSlotThumbnail(int32_t slot, uint8_t thumbnail[kThumbnailBytes]);
// Replaces the comment of an existing slot (at most 32 bytes, cut on a whole character) and keeps
// every other byte; false when the file cannot be read or written.
bool SetSlotComment(int32_t slot, std::string_view comment);

// Writes "save00.dat" from g_lastSaveSlot, the hero names, the read-page bits, the group's scene
// names and g_seenCgList; false when it could not be written.
bool WriteSystemData(const ScriptStateGroup_App& group);
// Reads "save00.dat" into the same state (the lists are appended to), or writes it when it does
// not exist.
void ReadSystemData(ScriptStateGroup_App& group);
