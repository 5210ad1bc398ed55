#pragma once
// Dialog 112: a flag number from 0 to 2047, with two radio buttons that change nothing. Only
// command 40014 opens it, and nothing reads the number.
#include <cstdint>

enum FlagNumberDialogControl : int32_t { kFlagUpDown = 1026, kFlagNumberEdit = 1027, kFlagOnRadio = 1028, kFlagOffRadio = 1029 };

// Shows *number; "閉じる" (1) and Esc (-1) both store the edit box's number into it.
intptr_t FlagNumberDialog(int32_t* number);
