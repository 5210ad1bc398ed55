/*
 * Describes the desktop's screens and offers display modes for them, read afresh from Qt at each
 * call. ListDisplayModes takes an index into the list that ListScreens returns and builds its
 * modes from that entry. Without a running QGuiApplication the lists and the rectangle are empty.
 */
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "platform/qt_text.h"
#include "platform/screens.h"

namespace platform {
namespace {

constexpr int32_t kScaledModeSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}};
constexpr int32_t kScaledModeBits = 32;

}  // namespace

std::vector<ScreenInfo> ListScreens() {
  std::vector<ScreenInfo> screens;
  if (!QGuiApplication::instance()) return screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens()) {
    ScreenInfo info;
    info.name = ToU16(screen->name());
    // When maker and model are both empty, only the joining space is left; trimming it away makes
    // the output's name stand in.
    QString description = (screen->manufacturer() + u' ' + screen->model()).trimmed();
    info.description = ToU16(description.isEmpty() ? screen->name() : description);
    info.width = screen->size().width();
    info.height = screen->size().height();
    info.bitsPerPixel = screen->depth();
    // Rounds to the nearest whole rate: 59.94 becomes 60.
    info.refreshRate = static_cast<int32_t>(std::lround(screen->refreshRate()));
    info.primary = screen == primary;
    screens.push_back(std::move(info));
  }
  return screens;
}

RECT DesktopRect() {
  if (!QGuiApplication::instance() || !QGuiApplication::primaryScreen()) return {};
  const QRect r = QGuiApplication::primaryScreen()->geometry();
  // QRect's own right() is left + width - 1, so the outer sides are computed from the size: a 1920
  // wide screen at 0 gives 1920, not 1919.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::vector<DisplayModeInfo> ListDisplayModes(int32_t screenIndex) {
  std::vector<DisplayModeInfo> modes;
  const std::vector<ScreenInfo> screens = ListScreens();
  if (screenIndex < 0 || screenIndex >= static_cast<int32_t>(screens.size())) return modes;
  const ScreenInfo& screen = screens[screenIndex];
  for (const auto& size : kScaledModeSizes) modes.push_back({size[0], size[1], kScaledModeBits, screen.refreshRate});
  // The screen's own size is added only if it is new: a 1920x1080 screen gives four modes, a
  // 1024x768 one three.
  const bool listed = std::any_of(modes.begin(), modes.end(), [&](const DisplayModeInfo& m) {
    return m.width == screen.width && m.height == screen.height;
  });
  if (!listed) modes.push_back({screen.width, screen.height, kScaledModeBits, screen.refreshRate});
  return modes;
}

}  // namespace platform
