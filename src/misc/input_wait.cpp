/*
 * Runs frame steps until a wanted key is pressed or held, or a limit runs out. Each wait loops
 * over Step, which runs one frame, adds its presses to seen and returns the bits that end the
 * wait. The gathered presses then replace g_input.pressed, so the caller gets more than the last
 * frame's.
 */
#include "misc/input_wait.h"

#include "main/frame_step.h"
#include "main/input_state.h"
#include "platform/clock.h"

namespace {

// One frame of a wait: the bits that end it, or 0.
uint32_t Step(uint32_t flags, uint32_t* seen) {
  WaitFrame();
  *seen |= g_input.pressed;
  // Press comes before hold, so the pressed bits win when both apply. The whole word is returned,
  // not just the masked bits.
  if ((flags & kWaitOnPress) && (g_input.pressed & kDecideMask)) return g_input.pressed;
  if ((flags & kWaitOnHold) && (g_input.held & kSkipHoldMask)) return g_input.held;
  return 0;
}

void WaitWhileHeld(uint32_t mask, uint32_t* seen) {
  while (g_input.held & mask) {
    WaitFrame();
    *seen |= g_input.pressed;
  }
}

}  // namespace

uint32_t WaitInput(int32_t frames, uint32_t flags) {
  uint32_t seen = 0;
  uint32_t result = 0;
  if (frames == 0) {
    // Step can never return a bit for flags 0, so a press is put in here to keep the loop from
    // running forever.
    while ((result = Step(flags == 0 ? kWaitOnPress : flags, &seen)) == 0) {
    }
    if (flags & kWaitOnPress) WaitWhileHeld(kDecideMask, &seen);
  } else {
    for (int32_t i = 0; i < frames && result == 0; ++i) result = Step(flags, &seen);
  }
  g_input.pressed = seen;
  return result;
}

uint32_t WaitInputTime(uint32_t ms, uint32_t flags) {
  if (ms == 0) return WaitInput(0, flags);
  const uint32_t start = platform::TimeGetTime();
  uint32_t seen = 0;
  uint32_t result = 0;
  // The step comes first, so at least one frame runs even for a tiny limit.
  while ((result = Step(flags, &seen)) == 0 && platform::TimeGetTime() - start < ms) {
  }
  g_input.pressed = seen;
  return result;
}

uint32_t WaitClick() {
  uint32_t seen = 0;
  uint32_t result = 0;
  while ((result = Step(kWaitOnPress, &seen)) == 0) {
  }
  WaitWhileHeld(kDecideMask, &seen);
  g_input.pressed = seen;
  while (g_input.held) WaitFrame();
  return result;
}
