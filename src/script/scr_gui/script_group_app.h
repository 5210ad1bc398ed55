#pragma once
// The game's compiled script: the engine's group with the scene names that SFS records in this
// run (kept in "save00.dat") and the debug window's pending jump.
#include <cstdint>
#include <string>
#include <vector>

#include "script/script_group.h"

class ScriptStateGroup_App : public TextScript::ScriptStateGroup {
 public:
  static constexpr size_t kSceneNameReserve = 256;
  static constexpr size_t kDebugLabelUnits = 32;  // 31 and the terminator

  ScriptStateGroup_App();

  // Forgets every recorded scene name.
  void ClearSceneNames();

  std::vector<std::u16string> sceneNames;
  char16_t debugLabel[kDebugLabelUnits] = {};
  // Set with debugLabel by the debug window; taken by the next statement.
  int32_t debugJump = 0;
};
