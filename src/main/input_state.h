#pragma once
// The input of the current frame as the game reads it: bit words of the keys and buttons that
// matter, the last character typed, the pointer and the wheel.
#include <cstdint>

struct InputState {
  uint32_t held;
  uint32_t pressed;
  uint32_t released;
  uint32_t repeat;
  uint16_t charCode;   // the last typed character
  uint32_t charParam;  // and its key data
  int32_t mouseX;      // client pixels, kept while the pointer is outside the client area
  int32_t mouseY;
  int32_t wheel;  // the wheel movement of the last poll
};

enum InputBit : uint32_t {
  kInputUp = 0x1,
  kInputDown = 0x2,
  kInputLeft = 0x4,
  kInputRight = 0x8,
  kInputDecide = 0x10,
  kInputCancel = 0x20,
  kInputKeypad1 = 0x40,
  kInputKeypad3 = 0x80,
  kInputLeftButton = 0x1000,
  kInputRightButton = 0x2000,
  kInputMiddleButton = 0x4000,
  kInputLeftShift = 0x10000,
  kInputRightShift = 0x20000,
  kInputLeftControl = 0x40000,
  kInputRightControl = 0x80000,
  kInputQuit = 0x10000000,
  kInputCharTyped = 0x40000000,  // in held only, for the one frame after a character was typed
};

constexpr uint32_t kInputButtons = kInputLeftButton | kInputRightButton | kInputMiddleButton;
constexpr uint32_t kDecideMask = kInputLeftButton | kInputRightButton | kInputDecide | kInputCancel;
constexpr uint32_t kInputShiftKeys = kInputLeftShift | kInputRightShift;
constexpr uint32_t kSkipHoldMask = kInputRightButton | kInputShiftKeys;

extern InputState g_input;
// Set by the window procedure when a character is typed; read and cleared by the next poll.
extern int32_t g_charTyped;

// Polls the devices and fills the block.
void UpdateInputState(InputState* state);
