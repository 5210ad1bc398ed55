#pragma once
// The keyboard and the mouse of the frame window, read once a frame. Both read as failed (so
// everything is up) while the window is not the active one.
#include <cstdint>

#include "platform/key_codes.h"
#include "platform/window_handle.h"

namespace platform {

constexpr int kMouseButtonCount = 3;  // left, right, middle

struct MouseState {
  int32_t dx = 0;  // movement since the last read, in client pixels
  int32_t dy = 0;
  int32_t dz = 0;  // wheel, 120 a notch, away from the player positive
  uint8_t buttons[kMouseButtonCount] = {};  // kKeyDown when down
};

// Binds the devices to a frame window; false for a handle that is no frame window.
bool AttachInput(WindowHandle window);

// The 256 key bytes. A key pressed and let go since the last read reads as down once.
bool ReadKeyboardState(uint8_t state[kKeyboardCodeCount]);
// The buttons (held, or clicked since the last read) and the movement since the last read.
bool ReadMouseState(MouseState* state);

}  // namespace platform
