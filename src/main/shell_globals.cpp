/*
 * Defines the shell's shared pointers, paths and font list. All begin null or empty, so code that
 * may run before the start-up has to test them first.
 */
#include "main/shell_globals.h"

platform::WindowHandle g_hWnd = nullptr;
platform::WindowHandle g_hdcWindow = nullptr;
DxDisplay* g_display = nullptr;
DrawGroup* g_rootView = nullptr;
DxDraw::DxScreenSurface32* g_screen = nullptr;

std::u16string g_dataFolder;
std::u16string g_iniPath;
std::u16string g_dataRoot;

IArchive* g_systemArchive = nullptr;
IArchive* g_scriptArchive = nullptr;
IArchive* g_soundArchive = nullptr;
DxDraw::DxSurface32* g_systemImage = nullptr;
std::vector<std::u16string> g_fontNames;
