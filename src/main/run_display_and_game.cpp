/*
 * Brings up display, drawing, sound and input, runs the game and takes it down again.
 * RunDisplayAndGame sets up in a fixed order and returns 1 as soon as a checked step fails. Once
 * input is ready, the way out leads through ShutDown, for an exception too. The menu's radio
 * groups are set here from the settings, and g_display and g_rootView are shared with the frame
 * step, which updates and draws through them.
 */
#include <exception>
#include <iterator>

#include "act/act.h"
#include "dxdraw/device/display.h"
#include "dxdraw/device/input.h"
#include "dxdraw/dxsurface/draw_tables.h"
#include "dxdraw/kernels/cpu_features.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/view/draw_view.h"
#include "lib/debug.h"
#include "lib/exception.h"
#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/options.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_hooks.h"
#include "main/shell_util.h"
#include "main/speed_tables.h"
#include "main/startup.h"
#include "main/win_app.h"
#include "platform/message_box.h"
#include "sound/sound_device.h"
#include "sound/stream/stream_control.h"

namespace {

constexpr int32_t kDirectX7 = 0x700;
constexpr int32_t kDisplayDepth = 24;

// By MessageSkip index: the auto-speed item to check.
constexpr uint32_t kAutoSpeedItems[] = {40021, 40025, 40024, 40023, 40022};

void DeleteDisplay() {
  delete g_display;
  g_display = nullptr;
}

uint32_t SampleRate(int32_t soundFreq) {
  switch (soundFreq) {
    case 1: return 22050;
    case 2: return 11025;
    default: return 44100;
  }
}

// 1 and values without an item of their own, such as 3, fall to 40004.
uint32_t SkipItem(int32_t skipFrame) {
  switch (skipFrame) {
    case 0: return 40009;
    case 2: return 40005;
    case 4: return 40006;
    case 8: return 40007;
    case 16: return 40008;
    default: return 40004;
  }
}

void ShowMessageMenuState() {
  // The items run from slow to fast while MessageWait counts the other way: 0 checks 40020
  // (fastest), 2 checks 40018 (normal).
  CheckMenuRadioCommand(kCmdTextSpeedFirst, kCmdTextSpeedLast, kCmdTextSpeedLast - g_settings.MessageWait);
  SetTextSpeedIndex(g_settings.MessageWait);
  // Index 3 checks 40023; index 0 gives 40021, which has no menu item, so no entry of the group
  // shows a check.
  CheckMenuRadioCommand(kCmdAutoSpeedFirst, kCmdAutoSpeedLast, kAutoSpeedItems[g_settings.MessageSkip]);
  SetAutoWaitIndex(g_settings.MessageSkip);
}

// A reload of n - 1 draws one frame in n: SkipFrame 1 gives 0, 16 gives 15. Automatic (0) starts
// at 1, and AdjustAutomaticFrameSkip then sets it from the measured drawing time.
void MakeScreen(WinApp& app) {
  g_screen = new DxDraw::DxScreenSurface32(nullptr, nullptr);
  g_screen->CreateBackBuffer(g_settings.width, g_settings.height);
  CheckMenuRadioCommand(kCmdSkipFirst, kCmdSkipLast, SkipItem(g_settings.SkipFrame));
  // SkipFrame 3, which the menu cannot choose, renders every third frame under "通常".
  g_screen->m_skipReload = g_screen->m_skipCounter = g_settings.SkipFrame == 0 ? 1 : g_settings.SkipFrame - 1;
  g_rootView->AddChild(g_screen);
  SetCursorKind(0);
  app.m_display = g_display;
  app.m_screen = g_screen;
}

void ReportGameError(const ExceptionHandle& error) {
  if (error.type == ExceptionHandle::kTypeQuiet) return;
  DebugPrintf(u"Exception Error:\n");
  DebugPrintf(u"    Type: %d\n", error.type);
  DebugPrintf(u"  Source: %s\n", error.Source());
  DebugPrintf(u"    Line: %d\n", error.line);
  DebugPrintf(u"     Ptr: %p\n", error.ptr);
  DebugPrintf(u" Message: %s\n", error.Message());
}

// Needs g_rootView and g_display, while g_screen may still be null if MakeScreen was not reached.
// The display's windowed state is copied before the display is deleted, because WriteSettings
// derives FullScreen from it.
void ShutDown(WinApp& app) {
  app.m_screen = nullptr;
  app.m_display = nullptr;
  if (g_screen) g_screen->Destroy();
  g_screen = nullptr;
  TermACT();
  g_rootView->Destroy();
  g_rootView = nullptr;
  g_settings.windowed = g_display->windowed;
  DeleteDisplay();
  ShutdownSound();
}

}  // namespace

int32_t RunDisplayAndGame(WinApp& app) {
  InitACT();
  const int32_t version = ProbeDirectXVersion();
  DebugPrintf(u"DirectX=%X\n", version);
  if (version < kDirectX7) {
    platform::ShowMessageBox(g_hWnd, u"このゲームをプレイするには DirectX7か、それ以上のバーションをインストールする必要があります。",
                             u"エラー", platform::MB_OK);
    return 1;
  }

  g_display = new DxDisplay;
  const DxDriverChooser chooser = g_selectDriver ? GetShellHooks().selectDriver : nullptr;
  if (g_display->Create(g_hWnd, g_settings.width, g_settings.height, kDisplayDepth, g_settings.FullScreen != 0, chooser,
                        g_refreshRate) != 0) {
    DeleteDisplay();
    platform::ShowMessageBox(g_hWnd, u"ディスプレイの初期化に失敗しました。", u"エラー", platform::MB_OK);
    return 1;
  }
  if (g_display->windowed == 0) platform::SetWindowMenu(g_hWnd, nullptr);
  g_display->ClearBack(0);

  InitDrawTables();
  if (g_noMmx) DxDraw::EnableMmx(false);
  g_rootView = new DrawGroup;
  g_rootView->SetPosition(0, 0);

  g_streamBlockEighths = g_settings.StreamSize;
  SoundConfig sound;
  sound.enable = g_settings.soundOn ? 1 : 0;
  sound.sampleRate = SampleRate(g_soundFreq);
  sound.highPriority = g_soundPriority > 0 ? 1 : 0;
  if (InitSound(g_hWnd, &sound) != 0) {
    DeleteDisplay();
    return 1;
  }
  InputParams input;
  input.window = g_hWnd;
  if (!InitInput(&input)) {
    DeleteDisplay();
    ShutdownSound();
    return 1;
  }

  // What leaves from here on, but the game's error object, goes on up after the shutdown: the
  // sound thread and the display never outlive this function.
  std::exception_ptr escaped;
  // The inner handler takes error objects from RunGame alone; one thrown while the menu or the
  // screen is set up lands in the outer handler and is thrown again after ShutDown.
  try {
    CallShellHook(GetShellHooks().applyVolumes);
    ShowMessageMenuState();
    MakeScreen(app);
    try {
      RunGame();
    } catch (const ExceptionHandle& error) {
      ReportGameError(error);
    }
  } catch (...) {
    escaped = std::current_exception();
  }
  ShutDown(app);
  if (escaped) std::rethrow_exception(escaped);
  // A game error that the inner handler took also ends here with 0.
  return 0;
}
