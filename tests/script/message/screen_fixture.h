#pragma once
// The screen window on the virtual clock as the game's waits see it: each frame step moves the
// clock on by a tick and then lets the test change the frame's input and look at the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/screen_window.h"

namespace testing_support {

class ScreenTest : public ScreenWindowTest {
 protected:
  void SetUp() override {
    ScreenWindowTest::SetUp();
    OnEachFrame([this] {
      clock.AdvanceMicroseconds(kTickMicros);
      ++frames;
      if (input) input(frames, g_input);
      if (watch) watch(frames);
    });
  }

  // What the back buffer holds at (x, y), as 0x00RRGGBB (its transparency byte dropped).
  static uint32_t ScreenRgb(int32_t x, int32_t y) {
    uint32_t pixel;
    std::memcpy(&pixel, g_screen->m_backBuffer->PixelPtr(x, y), 4);
    return pixel & 0xFFFFFF;
  }

  // Frame steps since the set-up; the tests may reset it.
  int frames = 0;
  // Changes the input of frame n after the poll; watch(n) looks at the frame's state.
  std::function<void(int, InputState&)> input;
  std::function<void(int)> watch;
};

}  // namespace testing_support
