#pragma once
// The game's window on the offscreen platform with the display, the root view and the 800 x 600
// screen, as the start-up makes them, for benchmarks of frames.
#include <cstdlib>

#include "dxdraw/device/display.h"
#include "dxdraw/device/input.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/view/matrix_stack.h"
#include "main/shell_globals.h"
#include "platform/application.h"
#include "platform/frame_window.h"

struct OffscreenScreen {
  OffscreenScreen() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::EnsureGuiApplication();
    g_matrixStack.Alloc(kMatrixStackDepth);
    window = platform::CreateFrameWindow(u"Frame", {0, 0, 800, 600});
    platform::ShowFrameWindow(window);
    g_hWnd = g_hdcWindow = window;
    InputParams params;
    params.window = window;
    InitInput(&params);
    display.Create(window, 800, 600, 24, false, nullptr, 0);
    g_display = &display;
    g_rootView = new DrawGroup;
    g_screen = new DxDraw::DxScreenSurface32(nullptr, nullptr);
    g_screen->CreateBackBuffer(800, 600);
    g_rootView->AddChild(g_screen);
  }

  platform::WindowHandle window;
  DxDisplay display;
};
