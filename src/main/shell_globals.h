#pragma once
// The shell's single objects, made by the start-up and used by every frame step and the game layer.
#include <string>
#include <vector>

#include "platform/window_handle.h"

class DxDisplay;
class DrawGroup;
class IArchive;
namespace DxDraw {
class DxScreenSurface32;
class DxSurface32;
}  // namespace DxDraw

extern platform::WindowHandle g_hWnd;
// The window that the screen's window copy draws into.
extern platform::WindowHandle g_hdcWindow;
extern DxDisplay* g_display;
extern DrawGroup* g_rootView;
extern DxDraw::DxScreenSurface32* g_screen;

// The per-user data folder (settings, "save00.dat", "save/"), with its trailing '/'.
extern std::u16string g_dataFolder;
// "kovani.ini" in the data folder.
extern std::u16string g_iniPath;
// Where the archives were found: "./" or "../data/".
extern std::u16string g_dataRoot;

// The game data, opened by the start-up and released at the end. Each holds one reference.
extern IArchive* g_systemArchive;
extern IArchive* g_scriptArchive;
extern IArchive* g_soundArchive;
// The interface picture "SYSTEM": message window, buttons, icons, box frames.
extern DxDraw::DxSurface32* g_systemImage;
// The installed fixed-pitch Japanese faces, for the font choice of the settings dialog.
extern std::vector<std::u16string> g_fontNames;
