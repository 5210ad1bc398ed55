#pragma once
// The shell's single objects, made by the start-up and used by every frame step.
#include "platform/window_handle.h"

class DxDisplay;
class DrawGroup;
namespace DxDraw {
class DxScreenSurface32;
}

extern platform::WindowHandle g_hWnd;
// The window that the screen's window copy draws into.
extern platform::WindowHandle g_hdcWindow;
extern DxDisplay* g_display;
extern DrawGroup* g_rootView;
extern DxDraw::DxScreenSurface32* g_screen;
