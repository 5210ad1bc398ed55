#include "main/frame_step.h"

#include "act/act.h"
#include "dxdraw/view/draw_context.h"
#include "dxdraw/view/draw_view.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/device/window.h"
#include "lib/exception.h"
#include "main/input_state.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_hooks.h"
#include "platform/clock.h"
#include "platform/window_message.h"
#include "script/script_exception.h"

int32_t g_scriptRequest = 0;
int32_t g_quitRequested = 0;
int32_t g_appActive = 1;

namespace {

constexpr uint32_t kInactiveWaitMs = 100;
// The automatic frame skip leaves out one frame per this many milliseconds of drawing.
constexpr uint32_t kMillisecondsPerSkippedFrame = 16;
constexpr int64_t kFramesPerSecond = 60;

bool g_pacing = false;
int64_t g_nextFrameCounter = 0;

void AdjustAutomaticFrameSkip(uint32_t drawStart) {
  if (g_settings.SkipFrame != 0 || !g_screen || g_screen->m_skipCounter != g_screen->m_skipReload) return;
  const uint32_t drawTime = platform::TimeGetTime() - drawStart;
  g_screen->m_skipReload = g_screen->m_skipCounter = static_cast<int32_t>(drawTime / kMillisecondsPerSkippedFrame);
}

[[noreturn]] void ThrowQuit() { ThrowException(u"main", __LINE__, ExceptionHandle::kTypeQuiet, 0, u"Quit"); }

// Sleeps until the next 1/60 s boundary. The boundaries advance by a fixed step, so the rate
// holds on average; a frame that ran late starts the count again from now.
void PaceFrame() {
  const int64_t frequency = platform::QueryPerformanceFrequency();
  const int64_t period = frequency / kFramesPerSecond;
  const int64_t now = platform::QueryPerformanceCounter();
  if (g_nextFrameCounter == 0 || now - g_nextFrameCounter > period) g_nextFrameCounter = now;
  g_nextFrameCounter += period;
  const int64_t wait = g_nextFrameCounter - now;
  if (wait > 0) platform::Sleep(static_cast<uint32_t>(wait * 1000 / frequency));
}

}  // namespace

void EnableFramePacing(bool on) {
  g_pacing = on;
  g_nextFrameCounter = 0;
}

void PumpMessages() {
  for (;;) {
    platform::WindowMessage message;
    while (platform::PeekWindowMessage(&message)) {
      DispatchWindowMessage(message);
      if (g_quitRequested) ThrowQuit();
    }
    // A confirmed close ends every later frame step too, messages or not.
    if (g_quitRequested) ThrowQuit();
    if (g_appActive) return;
    // The game stands still until the application is active again; the sound thread plays on.
    platform::WaitWindowEvents(kInactiveWaitMs);
  }
}

void FrameStep() {
  DrawContext context{};
  context.display = g_display;
  context.hdc = g_hdcWindow;
  PumpMessages();
  // Requests 1, 2 and 3 (title, load, step back) become the control-flow codes 0, 1 and 2. A step
  // back has nothing to go back to while no scenario script runs: it is dropped here, and no
  // screen (the logo, the title, the extras) unwinds for it.
  if (g_scriptRequest >= 1 && g_scriptRequest <= 3) {
    const int32_t code = g_scriptRequest - 1;
    g_scriptRequest = 0;
    const ShellHooks& hooks = GetShellHooks();
    if (code != kScriptStepBack || !hooks.scriptRuns || hooks.scriptRuns()) throw ScriptException{code};
  }
  UpdateInputState(&g_input);
  if (g_input.held & kInputQuit) ThrowQuit();
  RunACTLevels(0, 1);
  if (g_rootView) g_rootView->Update();
  RunACTLevels(2, 2);
  const uint32_t drawStart = platform::TimeGetTime();
  if (g_rootView) g_rootView->Draw(&context);
  AdjustAutomaticFrameSkip(drawStart);
  RunACTLevels(3, 4);
  RunACTLevels(5, 14);
  RunACTLevels(15, 15);
  if (g_pacing) PaceFrame();
}
