/*
 * Handles the window messages that concern the game's picture and leaves the others to TWindow. A
 * case that returns has dealt with its message, while one that breaks falls through to the base
 * class. Activation, tracked here, also decides the cursor, and the menu kept in m_menu is
 * attached to or taken off the window as the display mode and pointer require.
 */
#include "dxdraw/screen/dx_frame.h"

#include "dxdraw/device/display.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/device/system_cursor.h"

int32_t g_useSystemCursor = 1;

namespace DxDraw {

namespace {

// The pointer rows at the top of the picture that bring the menu bar back in full screen.
constexpr int32_t kMenuRevealRows = 2;

}  // namespace

intptr_t DxFrame::WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case platform::WM_ACTIVATEAPP:
      m_active = wParam != 0 ? 1 : 0;
      return 0;
    case platform::WM_ACTIVATE:
      // Activation stops here and does not reach the base class; deactivation does.
      if (platform::LowWord(wParam) == platform::WA_ACTIVE || platform::LowWord(wParam) == platform::WA_CLICKACTIVE)
        return 0;
      break;
    case platform::WM_PAINT:
      if (m_display && m_screen) {
        const RECT paint = platform::BeginPaint(m_hwnd);
        RECT rect{paint.left, paint.top, paint.right, paint.bottom};
        m_screen->OnMessage(VM_PAINT, reinterpret_cast<ViewParam>(&rect),
                            reinterpret_cast<ViewParam>(m_display->hwnd));
        return 0;
      }
      break;
    case platform::WM_SETCURSOR:
      // Over the client area the system cursor is hidden only while the application is active; an
      // inactive one shows m_cursor.
      if (g_useSystemCursor == 0 && platform::LowWord(static_cast<uintptr_t>(lParam)) == platform::HTCLIENT) {
        platform::SetClientCursor(m_hwnd, m_active ? nullptr : m_cursor);
        return 0;
      }
      break;
    case platform::WM_MOUSEMOVE:
      if (m_display && m_display->windowed == 0 && m_menu) {
        // The coordinate is read as signed, so a pointer above the client area, say at -5, also
        // counts as being at the top.
        const bool atTop = platform::SignedHighWord(lParam) < kMenuRevealRows;
        const bool hasMenu = platform::GetWindowMenu(m_hwnd) != nullptr;
        // Comparing with the menu now attached means the window is changed only when the pointer
        // crosses the boundary, not on every move.
        if (atTop && !hasMenu)
          platform::SetWindowMenu(m_hwnd, m_menu);
        else if (!atTop && hasMenu)
          platform::SetWindowMenu(m_hwnd, nullptr);
        return 0;
      }
      break;
    default:
      break;
  }
  return TWindow::WindowProc(message, wParam, lParam);
}

bool DxFrame::ToggleFullScreen() {
  if (!m_display) return false;
  if (m_display->windowed) {
    platform::SetWindowMenu(m_hwnd, nullptr);
    m_display->SetFullScreen(true);
    // The menu was removed before the switch; if the display is still windowed afterwards, the
    // switch did not happen and the menu is put back.
    if (m_display->windowed && m_menu) platform::SetWindowMenu(m_hwnd, m_menu);
  } else {
    if (m_menu) platform::SetWindowMenu(m_hwnd, m_menu);
    m_display->SetFullScreen(false);
  }
  return true;
}

}  // namespace DxDraw
