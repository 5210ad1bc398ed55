#pragma once
// The game's compiled script: the engine's group with the scene names that SFS records in this
// run (kept in "save00.dat") and the debug window's pending jump. Its statements are the game's
// own, and each run plays on a game screen built for it.
#include <cstdint>
#include <string>
#include <vector>

#include "script/script_group.h"

class ScriptStateGroup_App : public TextScript::ScriptStateGroup {
 public:
  static constexpr size_t kSceneNameReserve = 256;
  static constexpr size_t kDebugLabelUnits = 32;  // 31 and the terminator
  // Notify codes.
  static constexpr int32_t kNotifyCloseWindow = 0x5000;
  static constexpr int32_t kNotifyLoadScript = 0x5001;

  ScriptStateGroup_App();

  // A ScriptStateNode_App from g_pool32.
  TextScript::ScriptStateNode* CreateNode() override;
  // Builds the game screen, runs the script from the page and releases the screen. Returns 0 (the
  // script's end, or an error), 1 (back to the title) or the load request's slot index + 2. A
  // step back starts the page on screen again, with the variables it began with.
  int32_t Run(int32_t page) override;
  // kNotifyCloseWindow: the message window closed at once and the four stream channels stopped and
  // forgotten (1). kNotifyLoadScript: LoadScriptFile of the name that a points to, the caller's
  // to free with delete[]. Anything else: 0.
  intptr_t Notify(int32_t code, intptr_t a, intptr_t b) override;

  // Forgets every recorded scene name.
  void ClearSceneNames();

  std::vector<std::u16string> sceneNames;
  char16_t debugLabel[kDebugLabelUnits] = {};
  // Set with debugLabel by the debug window; taken by the next statement.
  int32_t debugJump = 0;

 private:
  int32_t RunOnGameScreen(int32_t page);
};
