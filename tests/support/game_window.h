#pragma once
// The application window shown and active, its input bound, on a virtual clock: the frame step
// runs as in the game, with no real time passing. The base of the suites that run frames; they
// link main.
#include <gtest/gtest.h>

#include <functional>

#include "act/act.h"
#include "dxdraw/device/input.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "main/win_app.h"
#include "platform/clock.h"
#include "support/window_driver.h"

namespace testing_support {

// The 800 x 600 application window of the game's class, shown and active, its input bound; false when the
// window or its input could not be made.
inline bool OpenGameWindow(WinApp& app) {
  ShowActive(nullptr);
  WindowClass windowClass;
  windowClass.Init(u"KOVANI");
  windowClass.background = 0;
  windowClass.Register();
  if (!app.Create(u"KOVANI", u"Vellbrook", RECT{0, 0, 800, 600})) return false;
  g_hWnd = g_hdcWindow = app.m_hwnd;
  ShowActive(app.m_hwnd);
  InputParams params;
  params.window = app.m_hwnd;
  return InitInput(&params);
}

class GameWindowTest : public testing::Test {
 public:
  static constexpr int64_t kTickMicros = 16667;  // just over 1/60 s

  void SetUp() override {
    ASSERT_TRUE(OpenGameWindow(app));
    g_quitRequested = 0;
    g_appActive = 1;
    g_input = InputState{};
    Frame();
  }
  void TearDown() override {
    if (onFrame) TermACT();
    platform::DestroyFrameWindow(app.m_hwnd);
    g_hWnd = g_hdcWindow = nullptr;
  }

  // One frame step a tick after the one before.
  void Frame(int64_t micros = kTickMicros) {
    clock.AdvanceMicroseconds(micros);
    FrameStep();
  }

  // Runs in every later frame step, from its first task level (after the input poll).
  void OnEachFrame(std::function<void()> task) {
    InitACT();
    onFrame = std::move(task);
    AttachACT(0, MakeACT(&FrameTask, reinterpret_cast<intptr_t>(this)));
  }

  platform::VirtualClock clock;
  std::function<void()> onFrame;
  platform::ScopedClock scopedClock{clock};
  WinApp app;

 private:
  static int32_t FrameTask(ACT* act, int32_t message, intptr_t, intptr_t) {
    if (message == kActRun) reinterpret_cast<GameWindowTest*>(act->param)->onFrame();
    return 0;
  }
};

}  // namespace testing_support
