#pragma once
// The game's control-flow exception, thrown by value out of frame waits and the end commands:
// 0 back to the title, 1 load the requested slot, 2 step back, 3 print the current line again.
#include <cstdint>

struct ScriptException {
  int32_t code;
};
