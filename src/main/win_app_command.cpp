/*
 * Turns a command id into an action. OnCommand first takes the three radio groups, where the
 * offset from a group's first id picks a table row, then the single commands by switch. Title,
 * load and step back do not change the scenario here: they leave a number in g_scriptRequest.
 * Dialogs go through the installed hooks. The result tells WindowProc whether the id was used up;
 * false passes it on to the frame.
 */
#include <iterator>

#include "dxdraw/screen/dx_screen.h"
#include "main/frame_step.h"
#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_hooks.h"
#include "main/speed_tables.h"
#include "main/win_app.h"
#include "platform/message_box.h"

namespace {

// By command from 40004: SkipFrame, and the frames the screen leaves out after each render.
struct SkipChoice {
  int32_t skipFrame;
  int32_t framesLeftOut;
};
// In the first five rows the frames left out are skipFrame - 1, so 4 leaves out 3. The last row
// also leaves out none, and only its stored 0 tells it from the first.
constexpr SkipChoice kSkipChoices[] = {{1, 0}, {2, 1}, {4, 3}, {8, 7}, {16, 15}, {0, 0}};
// One row for each id of the range keeps the offset taken in ChooseSkip inside the table.
static_assert(std::size(kSkipChoices) == kCmdSkipLast - kCmdSkipFirst + 1);

// By command from 40017 and from 40021: the speed table's index.
constexpr int32_t kTextSpeedIndexes[] = {3, 2, 1, 0};
// The menu's order is not the speed table's: the second command has offset 1, gives index 4 and so
// sets the value 1000.
constexpr int32_t kAutoWaitIndexes[] = {0, 4, 3, 2, 1};
static_assert(std::size(kTextSpeedIndexes) == kCmdTextSpeedLast - kCmdTextSpeedFirst + 1);
static_assert(std::size(kAutoWaitIndexes) == kCmdAutoSpeedLast - kCmdAutoSpeedFirst + 1);

bool InRange(uint32_t command, uint32_t first, uint32_t last) { return command >= first && command <= last; }

void ChooseSkip(uint32_t command) {
  CheckMenuRadioCommand(kCmdSkipFirst, kCmdSkipLast, command);
  if (!g_screen) return;
  const SkipChoice& choice = kSkipChoices[command - kCmdSkipFirst];
  g_settings.SkipFrame = choice.skipFrame;
  // Both get the same value, so a count left from the previous choice does not carry over.
  g_screen->m_skipReload = g_screen->m_skipCounter = choice.framesLeftOut;
}

void Save() {
  const ShellHooks& hooks = GetShellHooks();
  // A dialog that is not installed and one that was cancelled both end here, so the notice follows
  // only a returned slot.
  if (!hooks.saveLoadDialog || hooks.saveLoadDialog(0) == -1) return;
  CallShellHook(hooks.noticeBox, u"セーブしました", 2000u);
}

void Load() {
  const ShellHooks& hooks = GetShellHooks();
  if (!hooks.saveLoadDialog) return;
  const int32_t slot = hooks.saveLoadDialog(1);
  if (slot == -1) return;
  // The slot goes to the game layer separately because the request below carries no slot number.
  CallShellHook(hooks.setLoadRequestSlot, slot);
  g_scriptRequest = 2;
}

}  // namespace

bool WinApp::OnCommand(uint32_t command) {
  const ShellHooks& hooks = GetShellHooks();
  if (InRange(command, kCmdSkipFirst, kCmdSkipLast)) {
    ChooseSkip(command);
    return true;
  }
  if (InRange(command, kCmdTextSpeedFirst, kCmdTextSpeedLast)) {
    CheckMenuRadioCommand(kCmdTextSpeedFirst, kCmdTextSpeedLast, command);
    SetTextSpeedIndex(kTextSpeedIndexes[command - kCmdTextSpeedFirst]);
    return true;
  }
  if (InRange(command, kCmdAutoSpeedFirst, kCmdAutoSpeedLast)) {
    CheckMenuRadioCommand(kCmdAutoSpeedFirst, kCmdAutoSpeedLast, command);
    SetAutoWaitIndex(kAutoWaitIndexes[command - kCmdAutoSpeedFirst]);
    return true;
  }
  switch (command) {
    case kCmdExit:
      // Sent as a close message so that this command asks the same question as closing the window
      // does.
      DispatchWindowMessage({m_hwnd, platform::WM_CLOSE, 0, 0});
      return true;
    case kCmdFullScreen:
      ToggleFullScreen();
      return true;
    case kCmdTitle:
      g_scriptRequest = 1;
      return true;
    case kCmdSave:
      Save();
      return true;
    case kCmdLoad:
      Load();
      return true;
    case kCmdStepBack:
      if (platform::ShowMessageBox(m_hwnd, u"シナリオを少し戻ります。よろしいですか？", u"確認", platform::MB_YESNO) ==
          platform::IDYES)
        g_scriptRequest = 3;
      return true;
    case kCmdVariables: CallShellHook(hooks.debugWindowDialog); return true;
    case kCmdFlagNumber: CallShellHook(hooks.flagNumberDialog); return true;
    case kCmdSoundSettings: CallShellHook(hooks.soundSettingsDialog); return true;
    case kCmdSystemSettings: CallShellHook(hooks.systemSettingsDialog); return true;
    case kCmdHeroName: CallShellHook(hooks.heroNameDialog); return true;
    case kCmdManual: CallShellHook(hooks.manualScreen); return true;
    default:
      return false;  // F10 among them: it reaches the frame and opens nothing
  }
}
