/*
 * Chooses a screen and a display mode for a window and switches that window between windowed and
 * full screen. DxDisplay::Create drives the sequence: an optional driver choice, loading the
 * screen's modes, a search that relaxes the request step by step, message boxes for what was given
 * up, and finally CreateSurfaces. The search only returns its decisions and notices, and Create
 * does the showing. The mode list and the driver choice are globals shared by all displays, so a
 * later Create replaces them.
 */
#include "dxdraw/device/display.h"

#include <algorithm>

#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "platform/screens.h"

DxDisplayMode g_displayModes[kMaxDisplayModes];
int32_t g_displayModeCount = 0;
DxDriverEntry g_drivers[kMaxDrivers];
int32_t g_driverCount = 0;
const DxDriverGuid* g_driverGuid = nullptr;

namespace {

constexpr std::u16string_view kFallbackCaption = u"DirectDraw 初期化";

// The depths to try, in order, when the requested one is missing at the wanted size, with the
// notice for when these are missing too.
struct DepthFallback {
  int32_t requested;
  int32_t next[2];
  std::u16string_view notice;
};

constexpr DepthFallback kDepthFallbacks[] = {
    {16, {32, 24}, u"ウィンドウモードに変更します(1)。"},
    {32, {24, 16}, u"ウィンドウモードに変更します(2)。"},
    {24, {32, 16}, u"ウィンドウモードに変更します(3)。"},
};

const DepthFallback& FallbackFor(int32_t depth) {
  for (const DepthFallback& f : kDepthFallbacks)
    if (f.requested == depth) return f;
  // A depth without a row uses the last one, so a request for 8 bits tries 32 and then 16.
  return kDepthFallbacks[2];
}

void CopyText(char16_t (&out)[kDriverTextCapacity], std::u16string_view text) {
  const size_t n = std::min(text.size(), size_t{kDriverTextCapacity - 1});
  std::copy_n(text.data(), n, out);
  out[n] = 0;
}

// guid points at the entry's own guidValue, so the caller's value may go away afterwards. A copied
// DxDriverEntry would still point into the original. Entries past kMaxDrivers are dropped.
void AddDriver(std::u16string_view description, std::u16string_view name, const DxDriverGuid* guid) {
  if (g_driverCount >= kMaxDrivers) return;
  DxDriverEntry& entry = g_drivers[g_driverCount++];
  CopyText(entry.description, description);
  CopyText(entry.name, name);
  entry.guidValue = guid ? *guid : DxDriverGuid{-1};
  entry.guid = guid ? &entry.guidValue : nullptr;
}

int32_t PrimaryScreenIndex(const std::vector<platform::ScreenInfo>& screens) {
  for (size_t i = 0; i < screens.size(); ++i)
    if (screens[i].primary) return static_cast<int32_t>(i);
  return screens.empty() ? -1 : 0;
}

void LoadDisplayModes(int32_t screen) {
  const std::vector<platform::DisplayModeInfo> modes = platform::ListDisplayModes(screen);
  // Only the first g_displayModeCount elements are current; those beyond may be left over from
  // another screen.
  g_displayModeCount = static_cast<int32_t>(std::min(modes.size(), size_t{kMaxDisplayModes}));
  for (int32_t i = 0; i < g_displayModeCount; ++i)
    g_displayModes[i] = {modes[i].width, modes[i].height, modes[i].bitsPerPixel, modes[i].refreshRate};
}

}  // namespace

// The flags remember the closest partial match across the whole list, so its order doesn't matter.
// If the list holds only 640x480, 32 bits, 60 Hz, asking for 75 Hz gives 1, for 16 bits gives 2,
// and for 800x600 gives 3.
int32_t FindMode(const DxDisplayMode* modes, int32_t count, int32_t width, int32_t height, int32_t depth,
                 int32_t refresh) {
  bool sizeFound = false;
  bool depthFound = false;
  for (int32_t i = 0; i < count; ++i) {
    const DxDisplayMode& m = modes[i];
    if (m.width != width || m.height != height) continue;
    sizeFound = true;
    if (m.bitsPerPixel != depth) continue;
    depthFound = true;
    if (refresh == 0 || m.refreshRate == refresh) return 0;
  }
  return depthFound ? 1 : sizeFound ? 2 : 3;
}

// Example: full screen at 16 bits and 75 Hz, where the size exists only at 24 bits and 60 Hz.
// Depth 16 gives 2, depth 32 gives 2, depth 24 gives 1, and dropping the refresh rate gives 0. The
// result is 24 bits, refresh 0, still full screen, with one notice.
DisplayModeChoice SearchDisplayMode(const DxDisplayMode* modes, int32_t count, int32_t width, int32_t height,
                                    int32_t depth, int32_t refresh, bool full) {
  DisplayModeChoice choice{depth, refresh, full, {}};
  // Picked once from the requested depth. Looking it up again after choice.depth changes would
  // switch rows, and nextDepth would no longer count through a single list.
  const DepthFallback& fallback = FallbackFor(depth);
  size_t nextDepth = 0;
  auto giveUpFullScreen = [&](std::u16string_view notice) {
    if (choice.full) choice.notices.push_back(notice);
    choice.full = false;
  };
  for (;;) {
    switch (FindMode(modes, count, width, height, choice.depth, choice.refresh)) {
      case 0:
        return choice;
      case 1:
        // FindMode can't return 1 for a refresh of 0, so this case runs at most once. With at most
        // two depth changes besides, the loop ends.
        choice.refresh = 0;
        if (choice.full) choice.notices.push_back(u"リフレッシュレートをデフォルトに変更します。");
        break;
      case 2:
        if (nextDepth < std::size(fallback.next)) {
          choice.depth = fallback.next[nextDepth++];
          break;
        }
        giveUpFullScreen(fallback.notice);
        return choice;
      default:
        giveUpFullScreen(u"ウィンドウモードに変更します(4)。");
        return choice;
    }
  }
}

void EnumerateDrivers() {
  g_driverCount = 0;
  const std::vector<platform::ScreenInfo> screens = platform::ListScreens();
  if (screens.empty()) return;
  // The primary screen is listed twice: here with a null guid, and again below under its own
  // index.
  AddDriver(u"Primary Display Driver", u"display", nullptr);
  for (size_t i = 0; i < screens.size(); ++i) {
    const DxDriverGuid guid{static_cast<int32_t>(i)};
    AddDriver(screens[i].description, screens[i].name, &guid);
  }
}

int32_t DxDisplay::Create(platform::WindowHandle window, int32_t requestedWidth, int32_t requestedHeight,
                          int32_t requestedDepth, bool full, DxDriverChooser chooser, int32_t requestedRefresh) {
  if (!platform::IsFrameWindow(window)) return 1;
  hwnd = window;
  // Without a chooser, the choice of an earlier Create would otherwise still decide the screen.
  g_driverGuid = nullptr;
  if (chooser) {
    EnumerateDrivers();
    const DxDriverList list{g_driverCount, g_drivers};
    int32_t chosen = chooser(&list);
    // Cancelled, or an answer outside the list: the first entry.
    if (chosen < 0 || chosen >= g_driverCount) chosen = 0;
    // This points into g_drivers, which the next EnumerateDrivers rewrites; the display keeps its
    // own copy of the index in screenIndex.
    if (g_driverCount > 0) g_driverGuid = g_drivers[chosen].guid;
  }
  screenIndex = g_driverGuid ? g_driverGuid->screenIndex : PrimaryScreenIndex(platform::ListScreens());
  LoadDisplayModes(screenIndex);
  const DisplayModeChoice choice = SearchDisplayMode(g_displayModes, g_displayModeCount, requestedWidth,
                                                     requestedHeight, requestedDepth, requestedRefresh, full);
  for (std::u16string_view notice : choice.notices)
    platform::ShowMessageBox(hwnd, notice, kFallbackCaption, platform::MB_OK);
  // The size stays as requested even when no mode has it; only depth, refresh and full screen come
  // from the search.
  width = requestedWidth;
  height = requestedHeight;
  depth = choice.depth;
  refresh = choice.refresh;
  return CreateSurfaces(choice.full);
}

int32_t DxDisplay::CreateSurfaces(bool full) {
  windowed = full ? 0 : 1;
  platform::SetWindowFullScreen(hwnd, full, screenIndex);
  return 0;
}

void DxDisplay::SetFullScreen(bool full) {
  // Before Create, windowed is 0 and counts as full screen here, so Create has to come first.
  if (full == (windowed == 0)) return;
  CreateSurfaces(full);
}

int32_t DxDisplay::ClearBack(uint32_t colour) {
  platform::FillWindow(hwnd, colour);
  return 0;
}

int32_t ProbeDirectXVersion() { return platform::ListScreens().empty() ? 0 : 0x700; }
