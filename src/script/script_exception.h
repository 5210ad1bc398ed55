#pragma once
// The game's control-flow exception, thrown by value out of frame waits and the end commands.
#include <cstdint>

enum ScriptExceptionCode : int32_t {
  kScriptBackToTitle = 0,
  kScriptLoadSlot = 1,  // the requested slot
  kScriptStepBack = 2,
  kScriptReprintLine = 3,  // the current line again, in the font just chosen
};

struct ScriptException {
  int32_t code;
};
