#pragma once
// The game's frame window as the engine sees it: a client area of fixed size under a menu bar,
// the picture it shows (the front image, 32-bit pixels in the engine's byte order), full screen,
// the cursor and window properties. Its events arrive as records (window_message.h); keys and
// buttons go to the input devices (input_devices.h).
#include <cstdint>
#include <string_view>

#include "platform/rect.h"
#include "platform/window_handle.h"

namespace platform {

using MenuHandle = void*;
using CursorHandle = const void*;

// A hidden window whose client area has the size of clientRect and whose top-left corner is at
// (left, top) on the desktop, with an empty menu bar shown; its front image is black.
WindowHandle CreateFrameWindow(std::u16string_view title, const RECT& clientRect);
// Deletes the window and drops its waiting records. Unknown handles are ignored.
void DestroyFrameWindow(WindowHandle window);
bool IsFrameWindow(WindowHandle window);
void ShowFrameWindow(WindowHandle window);
// The frame's outer rectangle on the desktop.
RECT GetFrameWindowRect(WindowHandle window);

void SetWindowProp(WindowHandle window, std::u16string_view name, void* value);
void* GetWindowProp(WindowHandle window, std::u16string_view name);
void* RemoveWindowProp(WindowHandle window, std::u16string_view name);

// The part of the client area that the window system asked to repaint since the last call (one
// rectangle, empty when none). Painting the picture itself needs no help: the window keeps it.
RECT BeginPaint(WindowHandle window);

// The window copy: width x height pixels starting at topLeft, rows pitch bytes apart (negative for
// rows stored bottom-up), into the front image at (x, y), clipped to it; that rectangle is repainted.
void CopyToWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t* topLeft,
                  intptr_t pitch);
// Fills the whole front image with one colour (0x00RRGGBB) and repaints it.
void FillWindow(WindowHandle window, uint32_t colour);
// A pixel of the front image (0x00RRGGBB); 0 outside it.
uint32_t GetWindowPixel(WindowHandle window, int32_t x, int32_t y);

// Full screen on a screen of ListScreens (-1: the screen the window is on), the picture scaled to fit.
void SetWindowFullScreen(WindowHandle window, bool full, int32_t screenIndex);
bool IsWindowFullScreen(WindowHandle window);

// The window's own menu bar; SetWindowMenu shows it (or hides it for nullptr). In full screen the
// bar lies over the top of the picture instead of above it.
MenuHandle GetWindowMenuBar(WindowHandle window);
void SetWindowMenu(WindowHandle window, MenuHandle menu);
MenuHandle GetWindowMenu(WindowHandle window);

// The arrow; nullptr hides the cursor over the client area.
CursorHandle ArrowCursor();
void SetClientCursor(WindowHandle window, CursorHandle cursor);

// The pointer in client pixels (full screen mapped back to the picture): where the window last saw
// it; (-1, -1) after it left the window with no button held.
POINT GetClientCursorPos(WindowHandle window);

// What a window does with a message its procedure leaves alone: WM_SETCURSOR shows the arrow,
// WM_PAINT takes the area to paint.
intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace platform
