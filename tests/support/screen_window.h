#pragma once
// The game's window with the display, the root view and the 800 x 600 screen under it, as the
// start-up makes them. The base of the suites that draw through the screen; they link main.
#include <gtest/gtest.h>

#include "dxdraw/device/display.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/view/matrix_stack.h"
#include "support/game_window.h"

namespace testing_support {

// The display, the root view and the 800 x 600 screen under the window, as the start-up makes
// them; false when the display could not be made (the rest is made all the same).
inline bool AttachScreen(WinApp& app, DxDisplay& display) {
  g_matrixStack.Alloc(kMatrixStackDepth);
  const bool created = display.Create(app.m_hwnd, 800, 600, 24, false, nullptr, 0) == 0;
  g_display = &display;
  g_rootView = new DrawGroup;
  g_screen = new DxDraw::DxScreenSurface32(nullptr, nullptr);
  g_screen->CreateBackBuffer(800, 600);
  g_rootView->AddChild(g_screen);
  app.m_display = &display;
  app.m_screen = g_screen;
  return created;
}

// What AttachScreen made, gone again; the display itself stays with its owner.
inline void DetachScreen(WinApp& app) {
  app.m_screen = nullptr;
  app.m_display = nullptr;
  g_rootView->Destroy();
  g_rootView = nullptr;
  g_screen = nullptr;
  g_display = nullptr;
  g_matrixStack.Free();
}

class ScreenWindowTest : public GameWindowTest {
 public:
  void SetUp() override {
    GameWindowTest::SetUp();
    ASSERT_TRUE(AttachScreen(app, display));
  }
  void TearDown() override {
    DetachScreen(app);
    GameWindowTest::TearDown();
  }

  DxDisplay display;
};

}  // namespace testing_support
