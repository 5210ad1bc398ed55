#include "main/win_app.h"

#include "main/frame_step.h"
#include "main/input_state.h"
#include "platform/message_box.h"

intptr_t WinApp::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case platform::WM_SETCURSOR:
      // Past the frame's own cursor handling: the class's arrow shows.
      return TWindow::WindowProc(message, wParam, lParam);
    case platform::WM_CLOSE:
      // Nothing closes here: a confirmed close ends the game at the next frame step.
      if (platform::ShowMessageBox(m_hwnd, u"終了してもよろしいですか？", u"終了",
                                   platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) ==
          platform::IDYES)
        g_quitRequested = 1;
      return 0;
    case platform::WM_ACTIVATEAPP:
      DxFrame::WindowProc(message, wParam, lParam);
      g_appActive = m_active;
      return 0;
    case platform::WM_CHAR:
      g_charTyped = 1;
      g_input.charCode = static_cast<uint16_t>(wParam & 0xFFFF);
      g_input.charParam = static_cast<uint32_t>(lParam);
      return 0;
    case platform::WM_COMMAND:
      if (OnCommand(static_cast<uint32_t>(platform::LowWord(wParam)))) return 0;
      return DxFrame::WindowProc(message, wParam, lParam);
    default:
      return DxFrame::WindowProc(message, wParam, lParam);
  }
}
