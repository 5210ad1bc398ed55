/*
 * Polls the keyboard and the mouse and turns the readings into bit sets for keys that are down,
 * just pressed, just released or repeating. InitInput comes first, then UpdateInput once a frame;
 * the query functions only read what the last update stored. Presses and releases come from
 * comparing the new reading with g_keyCurrent, so a second update in the same frame with unchanged
 * keys would erase them.
 */
#include "dxdraw/device/input.h"

#include <algorithm>
#include <cstring>

#include "lib/text_util.h"
#include "platform/clock.h"
#include "platform/input_devices.h"

uint8_t g_keyCurrent[kInputBitBytes];
uint8_t g_keyPressed[kInputBitBytes];
uint8_t g_keyReleased[kInputBitBytes];
uint8_t g_keyRepeat[kInputBitBytes];
KeyRepeatCounter g_keyRepeatCounters[kInputCodeCount];
int32_t g_mouseDelta[3];
float g_inputTick = 1.0f / 60.0f;

namespace {

int64_t g_counterFrequency = 1;
int64_t g_lastTick = 0;

// Code 10 is bit 0x20 of byte 1.
uint8_t Bit(int32_t code) { return static_cast<uint8_t>(0x80u >> (code & 7)); }

bool Test(const uint8_t* bits, int32_t code) {
  return code >= 0 && code < kInputCodeCount && (bits[code / 8] & Bit(code)) != 0;
}

// Unlike Test, this has no range check, so callers must pass a code from 0 to kInputCodeCount - 1.
void Set(uint8_t* bits, int32_t code, bool on) {
  if (on)
    bits[code / 8] |= Bit(code);
  else
    bits[code / 8] &= static_cast<uint8_t>(~Bit(code));
}

// now must arrive zeroed. A device that can't be read leaves its bits alone, so its keys count as
// up and those held before are reported as released.
void ReadInputDevices(uint8_t* now) {
  uint8_t keys[platform::kKeyboardCodeCount];
  if (platform::ReadKeyboardState(keys))
    for (int32_t code = 0; code < platform::kKeyboardCodeCount; ++code) Set(now, code, keys[code] & platform::kKeyDown);
  platform::MouseState mouse;
  if (platform::ReadMouseState(&mouse)) {
    for (int32_t i = 0; i < platform::kMouseButtonCount; ++i)
      Set(now, kMouseButtonCode + i, mouse.buttons[i] & platform::kKeyDown);
    g_mouseDelta[0] = mouse.dx;
    g_mouseDelta[1] = mouse.dy;
    g_mouseDelta[2] = mouse.dz;
  } else {
    // Movement of a read long past would otherwise count again in every frame.
    std::fill(std::begin(g_mouseDelta), std::end(g_mouseDelta), 0);
  }
}

// A pulse at the first tick of a hold, the next kRepeatDelay ticks later, then one every
// kRepeatInterval + 1 ticks.
void RepeatStep() {
  // A key held from tick 1 pulses at ticks 1, 17, 21, 25 and so on.
  for (int32_t code = 0; code < kInputCodeCount; ++code) {
    KeyRepeatCounter& counter = g_keyRepeatCounters[code];
    bool pulse = false;
    if (!Test(g_keyCurrent, code)) {
      // A full delay marks a hold that hasn't begun, which is how the next branch recognises the
      // first tick.
      counter = {kRepeatDelay, 0};
    } else if (counter.delay > 0) {
      pulse = counter.delay == kRepeatDelay;
      --counter.delay;
    } else if (counter.interval == 0) {
      pulse = true;
      counter.interval = kRepeatInterval;
    } else {
      --counter.interval;
    }
    Set(g_keyRepeat, code, pulse);
  }
}

}  // namespace

bool InitInput(const InputParams* params) {
  g_inputTick = params->interval;
  if (!platform::AttachInput(params->window)) {
    MessageBoxF(nullptr, u"DirectInput Initialize", u"パラメータが不正です。");
    return false;
  }
  ResetInputState();
  return true;
}

void ResetInputState() {
  for (uint8_t* bits : {g_keyCurrent, g_keyPressed, g_keyReleased, g_keyRepeat}) std::memset(bits, 0, kInputBitBytes);
  std::fill(std::begin(g_keyRepeatCounters), std::end(g_keyRepeatCounters), KeyRepeatCounter{kRepeatDelay, 0});
  // At least 1, because UpdateInput divides by it.
  g_counterFrequency = std::max<int64_t>(1, platform::QueryPerformanceFrequency());
  g_lastTick = platform::QueryPerformanceCounter();
}

void UpdateInput() {
  uint8_t now[kInputBitBytes] = {};
  ReadInputDevices(now);
  // g_keyCurrent still holds the previous frame until the last assignment, so it must be
  // overwritten last. A byte going from 0xC0 to 0x60 gives pressed 0x20 and released 0x80.
  for (int32_t i = 0; i < kInputBitBytes; ++i) {
    g_keyPressed[i] = static_cast<uint8_t>(now[i] & ~g_keyCurrent[i]);
    g_keyReleased[i] = static_cast<uint8_t>(g_keyCurrent[i] & ~now[i]);
    g_keyCurrent[i] = now[i];
  }
  const int64_t counter = platform::QueryPerformanceCounter();
  const double elapsed = static_cast<double>(counter - g_lastTick) / static_cast<double>(g_counterFrequency);
  if (elapsed >= g_inputTick) {
    // At most one tick a frame, counted from the frame that took it.
    RepeatStep();
    // Time beyond the interval is dropped. With a 1/60 s tick and frames of about 7 ms, every
    // third frame takes a tick, at about 21 ms.
    g_lastTick = counter;
  } else {
    // A pulse lasts for one frame, so frames between ticks must clear it or IsKeyRepeat would
    // report it again.
    std::memset(g_keyRepeat, 0, kInputBitBytes);
  }
}

bool IsKeyDown(int32_t code) { return Test(g_keyCurrent, code); }
bool IsKeyPressed(int32_t code) { return Test(g_keyPressed, code); }
bool IsKeyReleased(int32_t code) { return Test(g_keyReleased, code); }
bool IsKeyRepeat(int32_t code) { return Test(g_keyRepeat, code); }

void GetMouseDelta(int32_t out[3]) { std::copy(std::begin(g_mouseDelta), std::end(g_mouseDelta), out); }
