#pragma once
// A small object layer over the frame window: a window class names the procedure, background and
// cursor of its windows; the class procedure finds the window's object through the property
// "CPP_CLASS" and calls its virtual window procedure. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/frame_window.h"
#include "platform/rect.h"
#include "platform/window_message.h"

using WindowProcedure = intptr_t (*)(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);

// What WM_CREATE carries in lParam.
struct CreateParams {
  void* createParams;
};

struct WindowClass {
  WindowProcedure procedure = nullptr;
  uint32_t background = 0xFFFFFF;  // the colour a new window shows, 0x00RRGGBB
  platform::CursorHandle cursor = nullptr;
  std::u16string className;

  // The class procedure of TWindow, a white background and the arrow cursor.
  void Init(std::u16string_view name);
  // Fields may be changed between Init and Register. False for a name already registered.
  bool Register() const;
};

class TWindow {
 public:
  TWindow() = default;
  // Destroys a window that still exists.
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  virtual void OnCreate(const CreateParams*) {}
  virtual intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam);

  // A window of a registered class with a client area of clientRect (left and top: its place on
  // the desktop), bound to this object before Create returns. False for an unknown class.
  bool Create(std::u16string_view className, std::u16string_view title, const RECT& clientRect);

  static intptr_t StaticWindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam);

  platform::WindowHandle m_hwnd = nullptr;
  int32_t m_destroyed = 0;
};

// Runs a record through the procedure of its window's class; 0 for a window that is gone.
intptr_t DispatchWindowMessage(const platform::WindowMessage& message);
// Sends WM_DESTROY and WM_NCDESTROY, then the window goes.
void DestroyWindow(platform::WindowHandle window);
