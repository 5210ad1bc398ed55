/*
 * Gives polled keyboard and mouse state from the InputCapture that a frame window fills.
 * AttachInput chooses the one window both readers share; before it succeeds, or while that window
 * is not active, they return false and leave the caller's buffer untouched. A successful read uses
 * up motion and latched presses, so a second read right after it sees only what is still held.
 */
#include <algorithm>
#include <utility>

#include "platform/input_devices.h"
#include "platform/qt_frame_window.h"

namespace platform {
namespace {

WindowHandle g_inputWindow = nullptr;

// The attached window while it is the active one.
QtFrameWindow* ReadableWindow() {
  QtFrameWindow* frame = QtFrameWindow::FromHandle(g_inputWindow);
  return frame && frame->isActiveWindow() ? frame : nullptr;
}

}  // namespace

bool AttachInput(WindowHandle window) {
  if (!QtFrameWindow::FromHandle(window)) return false;
  g_inputWindow = window;
  return true;
}

bool ReadKeyboardState(uint8_t state[kKeyboardCodeCount]) {
  QtFrameWindow* frame = ReadableWindow();
  if (!frame) return false;
  InputCapture& input = frame->Input();
  // A latched key reads as down even if its live byte is already 0; clearing the latches
  // afterwards limits that to one read.
  for (int i = 0; i < kKeyboardCodeCount; ++i) state[i] = input.keys[i] | input.keysLatched[i];
  std::fill(std::begin(input.keysLatched), std::end(input.keysLatched), uint8_t{0});
  return true;
}

bool ReadMouseState(MouseState* state) {
  QtFrameWindow* frame = ReadableWindow();
  if (!frame) return false;
  InputCapture& input = frame->Input();
  state->dx = std::exchange(input.dx, 0);
  state->dy = std::exchange(input.dy, 0);
  state->dz = std::exchange(input.dz, 0);
  for (int i = 0; i < kMouseButtonCount; ++i) state->buttons[i] = input.buttons[i] | input.buttonsLatched[i];
  std::fill(std::begin(input.buttonsLatched), std::end(input.buttonsLatched), uint8_t{0});
  return true;
}

}  // namespace platform
