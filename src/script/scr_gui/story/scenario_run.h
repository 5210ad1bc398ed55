#pragma once
// One scenario run: "iv.txt" and the script compiled into a fresh group, the title (unless a load
// was asked for), a new game or a loaded slot played on the game screen, and the system data
// written on every way out. The shell calls it again and again with the previous result.
#include <cstdint>
#include <memory>
#include <string_view>

// 0 end the game, 1 show the title, n >= 2 load the slot numbered n - 1 (without the title).
// Missing or broken "iv.txt" or script, and an error object raised while the script runs (a
// script error, a missing picture), leave as the error object after the run's clean-up; the quiet
// quit gives 0.
int32_t RunScenario(std::u16string_view scriptName, int32_t previous);

// The member of the script archive with a NUL after its bytes (*size without it); the error
// object "Script: file not found" when there is no such member.
std::unique_ptr<char[]> LoadScriptFile(std::u16string_view name, uint32_t* size = nullptr);

// The menu's load command: the index (slot number - 1) that a load request loads.
void SetLoadRequestSlot(int32_t slotIndex);

// The live variables emptied; their snapshot emptied. The shell calls both when the game ends.
void ClearGameVariables();
void ClearGameVariableSnapshot();
