#pragma once
// A slot file in memory: built from the game's current state for a save, and parsed back into
// what a load restores.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/local_time.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_format.h"

// The bytes of a slot file saved at that time: the comment (at most 32 bytes), the time,
// g_currentPage, the thumbnail (made first), the five scene records, an empty backlog and the
// variable snapshot.
std::vector<uint8_t> BuildSlotFile(std::u16string_view comment, const platform::SYSTEMTIME& time);

struct SlotContents {
  int32_t page = 0;
  SaveStateRecord records[kStateRecordCount] = {};  // background, CHL, music, effect 1, effect 2
  std::vector<std::u16string> backlog;               // oldest first, at most the backlog's capacity
  std::vector<std::pair<std::u16string, int32_t>> variables;
};
// Nothing when the file ends before its scene records. The backlog and the variables end at their
// empty text or at the end of the file; a variable whose value is cut short is dropped.
std::optional<SlotContents> ParseSlotFile(std::span<const uint8_t> file);
// The slot's file parsed; nothing when it cannot be read or parsed.
std::optional<SlotContents> ReadSlotFile(int32_t slot);

// The record as the files hold it: the state and at most 30 bytes of the name, cut on a whole
// character, then zeros.
SaveStateRecord BoundedStateRecord(uint8_t state, const char (&name)[sizeof(SaveStateRecord::name)]);
