#include "main/shell_globals.h"

platform::WindowHandle g_hWnd = nullptr;
platform::WindowHandle g_hdcWindow = nullptr;
DxDisplay* g_display = nullptr;
DrawGroup* g_rootView = nullptr;
DxDraw::DxScreenSurface32* g_screen = nullptr;
