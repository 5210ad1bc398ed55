#include "program/game_hooks.h"

#include <algorithm>
#include <iterator>

#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/settings.h"
#include "main/shell_hooks.h"
#include "misc/assert_box.h"
#include "script/frame_hooks.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/sound_request.h"

namespace {

void ApplyVolumes() {
  ApplyBgmVolume(g_settings.EnableBgm);
  ApplyVoiceVolume(g_settings.EnableVoice);
  ApplySeVolume(g_settings.EnableSe);
}

void ResetSaveRecords() {
  g_lastSaveSlot = -1;
  std::fill(std::begin(g_readPageBits), std::end(g_readPageBits), uint8_t{0});
}

}  // namespace

void InstallGameHooks() {
  ShellHooks shell;
  shell.applyVolumes = &ApplyVolumes;
  shell.resetSaveRecords = &ResetSaveRecords;
  SetShellHooks(shell);

  TextScript::FrameHooks frame;
  frame.waitFrame = &WaitFrame;
  frame.heldInput = [] { return g_input.held; };
  TextScript::SetFrameHooks(frame);

  InstallAssertBox();
}
