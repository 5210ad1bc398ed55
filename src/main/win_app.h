#pragma once
// The application's frame window. Its procedure turns the window's messages into the flags that
// the frame step reads; the menu's commands are added to it with the menu.
#include "dxdraw/screen/dx_frame.h"

class WinApp : public DxDraw::DxFrame {
 public:
  intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
};
