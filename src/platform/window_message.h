#pragma once
// The window messages of the frame window. The toolkit's event handlers only record them here;
// the engine's pump takes them off one by one and runs its window procedure in its own frames, so
// nothing the procedure throws ever crosses the toolkit.
#include <cstdint>

#include "platform/window_handle.h"

namespace platform {

enum : uint32_t {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_ACTIVATE = 0x0006,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_NCDESTROY = 0x0082,
  WM_CHAR = 0x0102,
  WM_COMMAND = 0x0111,
  WM_MOUSEMOVE = 0x0200,
};

enum : uint16_t { HTCLIENT = 1 };
enum : uint16_t { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

struct WindowMessage {
  WindowHandle window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Two signed 16-bit halves, as a pointer position travels in lParam.
constexpr intptr_t MakeLParam(int32_t low, int32_t high) {
  return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(low))) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
constexpr int32_t LowWord(uintptr_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
constexpr int32_t SignedHighWord(intptr_t value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

// Appends a record. A pointer move replaces a move of the same window still waiting at the end.
void PostWindowMessage(const WindowMessage& message);

// Takes the oldest record. When none waits, the toolkit first delivers its pending events (which
// may record some). False when there is still none.
bool PeekWindowMessage(WindowMessage* out);

// Sleeps until the window system has something to deliver, at most timeoutMs, and delivers it.
void WaitWindowEvents(uint32_t timeoutMs);

// Drops every record of one window (when it is destroyed).
void DiscardWindowMessages(WindowHandle window);

}  // namespace platform
