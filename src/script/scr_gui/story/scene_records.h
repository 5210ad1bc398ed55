#pragma once
// Writing the scene state records that a save keeps: the state with its name in code page 932.
#include <cstdint>
#include <string_view>

#include "script/scr_gui/game_state.h"

// The name is cut to 30 bytes at a whole character and always ends with NUL.
void WriteSceneRecord(SaveStateRecord& record, uint8_t state, std::u16string_view name);
// State 0 in all five records; their names stay.
void ClearSceneRecordStates();
