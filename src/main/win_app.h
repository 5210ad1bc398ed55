#pragma once
// The application's frame window. Its procedure turns the window's messages into the flags that
// the frame step reads and carries out the commands of the menu and the accelerators.
#include <cstdint>

#include "dxdraw/screen/dx_frame.h"

class WinApp : public DxDraw::DxFrame {
 public:
  // After FindFolders: the settings, the options, the window with its menu, then the display and
  // the game; the settings are written back whenever that part returns. Returns 0.
  int32_t Run();
  intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  // A command of menu 110 or accelerators 128; false for the ids it leaves to the frame.
  bool OnCommand(uint32_t command);
};
