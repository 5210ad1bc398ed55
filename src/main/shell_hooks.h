#pragma once
// What the shell calls in the game layer above it: the story, the title, the boxes, the dialogs
// and the game's own records. The program installs them before it starts; a hook that is not
// installed does nothing (a dialog counts as cancelled, a scenario run ends the game), so tests of
// the shell run without the game.
#include <cstdint>
#include <string_view>

#include "dxdraw/device/display.h"

class IArchive;
namespace DxDraw {
class DxSurface32;
}

struct ShellHooks {
  // Start-up and the loop of scenario runs.
  void (*readGameConfig)() = nullptr;
  void (*showBrandLogo)() = nullptr;
  // 0 ends the game, 1 shows the title, n >= 2 loads slot n - 1.
  int32_t (*runScenario)(std::u16string_view script, int32_t previous) = nullptr;
  // A new 32-bit surface of the picture, or NULL; unless optional, a missing picture raises the error object.
  DxDraw::DxSurface32* (*loadScriptImage)(IArchive* archive, std::u16string_view name, bool optional) = nullptr;
  // No save slot is the last one saved, and no page has been read.
  void (*resetSaveRecords)() = nullptr;
  // At the end of the game: the live variables, and their snapshot, emptied.
  void (*clearGameVariables)() = nullptr;
  void (*clearGameVariableSnapshot)() = nullptr;
  // The music, voice and effect levels of the settings.
  void (*applyVolumes)() = nullptr;
  // Whether a scenario script runs now (a step back has a page to go back to).
  bool (*scriptRuns)() = nullptr;
  // The display's driver chooser of --SELDRIVER.
  DxDriverChooser selectDriver = nullptr;

  // The menu commands. saveLoadDialog: mode 0 save, 1 load; the slot index or -1.
  int32_t (*saveLoadDialog)(int32_t mode) = nullptr;
  void (*noticeBox)(std::u16string_view text, uint32_t ms) = nullptr;
  void (*setLoadRequestSlot)(int32_t slot) = nullptr;
  void (*debugWindowDialog)() = nullptr;
  void (*flagNumberDialog)() = nullptr;
  void (*soundSettingsDialog)() = nullptr;
  void (*systemSettingsDialog)() = nullptr;
  void (*heroNameDialog)() = nullptr;
  void (*manualScreen)() = nullptr;
};

// The hooks in force; every one empty until SetShellHooks.
const ShellHooks& GetShellHooks();
void SetShellHooks(const ShellHooks& hooks);

// Runs the hook when it is installed.
template <class Hook, class... Args>
void CallShellHook(Hook hook, Args&&... args) {
  if (hook) hook(static_cast<Args&&>(args)...);
}
