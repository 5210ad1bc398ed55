#pragma once
// The keyboard and the mouse, polled once a frame: for 264 codes the down, went-down, went-up and
// repeat-pulse bits, and a repeat counter per code clocked by a tick of 1/60 s on the performance
// counter. Codes 0-255 are the keyboard codes of platform/key_codes.h, 256-258 the left, right
// and middle buttons; 259-263 are always up.
#include <cstdint>

#include "platform/window_handle.h"

constexpr int32_t kInputCodeCount = 264;
constexpr int32_t kInputBitBytes = kInputCodeCount / 8;
constexpr int32_t kMouseButtonCode = 256;
constexpr uint8_t kRepeatDelay = 16;
constexpr uint8_t kRepeatInterval = 3;

// Code n is the bit 0x80 >> (n & 7) of byte n / 8.
extern uint8_t g_keyCurrent[kInputBitBytes];
extern uint8_t g_keyPressed[kInputBitBytes];
extern uint8_t g_keyReleased[kInputBitBytes];
extern uint8_t g_keyRepeat[kInputBitBytes];

struct KeyRepeatCounter {
  uint8_t delay;
  uint8_t interval;
};
extern KeyRepeatCounter g_keyRepeatCounters[kInputCodeCount];

// The mouse's x, y and wheel movement of the last read (0 when it failed).
extern int32_t g_mouseDelta[3];
// The repeat tick in seconds.
extern float g_inputTick;

struct InputParams {
  platform::WindowHandle window = nullptr;
  float interval = 1.0f / 60.0f;
};

// Binds the devices to the window and clears every state. A window the devices cannot use gets
// the box "パラメータが不正です。" and false.
bool InitInput(const InputParams* params);
void UpdateInput();
bool IsKeyDown(int32_t code);
bool IsKeyPressed(int32_t code);
bool IsKeyReleased(int32_t code);
bool IsKeyRepeat(int32_t code);
void GetMouseDelta(int32_t out[3]);
void ResetInputState();
