#pragma once
// The screens of the desktop and the display modes in which the layer can show the picture.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace platform {

struct ScreenInfo {
  std::u16string name;         // the window system's name of the output
  std::u16string description;  // maker and model, as far as known
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t refreshRate = 0;  // whole hertz
  bool primary = false;
};

struct DisplayModeInfo {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t refreshRate = 0;
};

std::vector<ScreenInfo> ListScreens();

// The primary screen's place and size on the desktop (empty without a window system).
RECT DesktopRect();

// Full screen scales the picture to fit, so every common size shows on any screen: those sizes and
// the screen's own, in 32 bits, at the screen's refresh rate. Empty for an unknown screen.
std::vector<DisplayModeInfo> ListDisplayModes(int32_t screenIndex);

}  // namespace platform
