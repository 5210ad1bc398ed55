#pragma once
// The display device: window or full screen, the modes in which the picture can be shown, and the
// screens to choose from. The picture itself reaches the window through the screen's window copy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

struct DxDisplayMode {
  int32_t width;
  int32_t height;
  int32_t bitsPerPixel;
  int32_t refreshRate;
};

constexpr int32_t kMaxDisplayModes = 1024;
extern DxDisplayMode g_displayModes[kMaxDisplayModes];
extern int32_t g_displayModeCount;

// Names a screen of the desktop.
struct DxDriverGuid {
  int32_t screenIndex;
};

constexpr int32_t kDriverTextCapacity = 128;
struct DxDriverEntry {
  char16_t description[kDriverTextCapacity];
  char16_t name[kDriverTextCapacity];
  const DxDriverGuid* guid;  // NULL for the primary display, else &guidValue
  DxDriverGuid guidValue;
};

constexpr int32_t kMaxDrivers = 32;
extern DxDriverEntry g_drivers[kMaxDrivers];
extern int32_t g_driverCount;
extern const DxDriverGuid* g_driverGuid;

struct DxDriverList {
  int32_t count;
  DxDriverEntry* entries;
};
// Returns the chosen index, or -1 (which takes the first).
using DxDriverChooser = int32_t (*)(const DxDriverList* list);

// 0: a mode matches size, depth and refresh (any refresh when it is 0); 1: only the refresh is
// missing; 2: the depth is missing at that size; 3: the size is missing.
int32_t FindMode(const DxDisplayMode* modes, int32_t count, int32_t width, int32_t height, int32_t depth,
                 int32_t refresh);

struct DisplayModeChoice {
  int32_t depth;
  int32_t refresh;
  bool full;
  // The boxes to show on the way, captioned "DirectDraw 初期化" (full screen only).
  std::vector<std::u16string_view> notices;
};

// The mode search over a mode list: the refresh rate, then the depth, then full screen itself are
// given up until a mode is found.
DisplayModeChoice SearchDisplayMode(const DxDisplayMode* modes, int32_t count, int32_t width, int32_t height,
                                    int32_t depth, int32_t refresh, bool full);

// The screens into g_drivers: the primary display first (NULL guid), then every screen.
void EnumerateDrivers();

class DxDisplay {
 public:
  // 0 on success, else a failure code (the window is not a frame window).
  int32_t Create(platform::WindowHandle window, int32_t width, int32_t height, int32_t depth, bool full,
                 DxDriverChooser chooser, int32_t refresh);
  int32_t CreateSurfaces(bool full);
  // Does nothing for the mode the display is already in.
  void SetFullScreen(bool full);
  // Clears the picture shown to the colour (0x00RRGGBB).
  int32_t ClearBack(uint32_t colour);

  platform::WindowHandle hwnd = nullptr;
  int32_t windowed = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t depth = 0;
  int32_t refresh = 0;
  int32_t present = 1;  // the screen copies what it renders to the window
  int32_t screenIndex = -1;
};

// The generation of the display interfaces this layer provides: 0x700 with a display, else 0.
int32_t ProbeDirectXVersion();
