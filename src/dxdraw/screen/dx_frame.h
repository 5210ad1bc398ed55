#pragma once
// The game's frame window: it keeps the display device and the screen, follows whether the
// application is active, hands paint requests to the screen, hides the system cursor when the
// screen draws its own, switches between window and full screen, and in full screen shows the
// menu bar only while the pointer is at the top.
#include <cstdint>

#include "dxdraw/device/window.h"

class DxDisplay;

namespace DxDraw {

class DxScreenSurface;

class DxFrame : public TWindow {
 public:
  intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  // False without a display.
  bool ToggleFullScreen();

  DxDisplay* m_display = nullptr;
  DxScreenSurface* m_screen = nullptr;
  int32_t m_active = 1;
  platform::CursorHandle m_cursor = nullptr;
  platform::MenuHandle m_menu = nullptr;
};

}  // namespace DxDraw
