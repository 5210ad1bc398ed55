/*
 * Connects the game's functions to the layers that call them through tables of hooks.
 * InstallGameHooks fills a ShellHooks and a FrameHooks table, hands each over whole, and then
 * installs the assert box. Code that calls through these hooks relies on this having run first.
 * Some hooks are small adapters that supply an argument or read a global.
 */
#include "program/game_hooks.h"

#include <algorithm>
#include <iterator>

#include "dxdraw/dxsurface/dx_surface32.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_hooks.h"
#include "misc/assert_box.h"
#include "script/frame_hooks.h"
#include "script/scr_gui/boxes/notice_box.h"
#include "script/scr_gui/dialogs/debug_window_dialog.h"
#include "script/scr_gui/dialogs/driver_dialog.h"
#include "script/scr_gui/dialogs/flag_number_dialog.h"
#include "script/scr_gui/dialogs/hero_name_dialog.h"
#include "script/scr_gui/dialogs/sound_settings_dialog.h"
#include "script/scr_gui/dialogs/system_settings_dialog.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_load_dialog.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/screen/script_image.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/story/scenario_run.h"
#include "script/scr_gui/title/brand_logo.h"
#include "script/scr_gui/title/game_config.h"
#include "script/scr_gui/title/manual_screen.h"

namespace {

// The game layer's pictures are 32-bit surfaces.
DxDraw::DxSurface32* LoadInterfacePicture(IArchive* archive, std::u16string_view name, bool optional) {
  // The cast is not checked at run time; it relies on LoadScriptImage making surfaces of this
  // type. A null result stays null.
  return static_cast<DxDraw::DxSurface32*>(LoadScriptImage(archive, name, optional));
}

// Puts the save state back to its start: -1 stands for no last slot, and every read-page bit is
// cleared.
void ResetSaveRecords() {
  g_lastSaveSlot = -1;
  std::fill(std::begin(g_readPageBits), std::end(g_readPageBits), uint8_t{0});
}

// What the flag number dialog stores; nothing reads it.
int32_t g_flagNumber = 0;

}  // namespace

void InstallGameHooks() {
  // A local table, so an entry set after SetShellHooks would need another call to be handed over.
  ShellHooks shell;
  shell.applyVolumes = &ApplyChannelVolumes;
  shell.resetSaveRecords = &ResetSaveRecords;
  shell.clearGameVariables = &ClearGameVariables;
  shell.clearGameVariableSnapshot = &ClearGameVariableSnapshot;
  shell.runScenario = &RunScenario;
  shell.loadScriptImage = &LoadInterfacePicture;
  shell.setLoadRequestSlot = &SetLoadRequestSlot;
  // The game screen stands exactly while a scenario script runs.
  shell.scriptRuns = [] { return g_gameRoot != nullptr; };
  shell.saveLoadDialog = &SaveLoadDialog;
  shell.selectDriver = &SelectDriver;
  shell.debugWindowDialog = &DebugWindowDialog;
  // The hook takes no argument, so the lambda binds the place where the number is kept. It lasts
  // as long as the program, and the dialog can be opened again with it.
  shell.flagNumberDialog = [] { FlagNumberDialog(&g_flagNumber); };
  shell.soundSettingsDialog = &SoundSettingsDialog;
  shell.systemSettingsDialog = &SystemSettingsDialog;
  shell.heroNameDialog = &HeroNameDialog;
  shell.noticeBox = &NoticeBox;
  shell.readGameConfig = &ReadGameConfig;
  shell.showBrandLogo = &ShowBrandLogo;
  shell.manualScreen = &ManualScreen;
  SetShellHooks(shell);

  TextScript::FrameHooks frame;
  frame.waitFrame = &WaitFrame;
  // Read at each call rather than at installation, so scripts see the input held at that moment.
  frame.heldInput = [] { return g_input.held; };
  TextScript::SetFrameHooks(frame);

  InstallAssertBox();
}
