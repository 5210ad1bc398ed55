#pragma once
// Waits for the player, one frame step per iteration. Flag bit 0: end on a press of the decide
// mask (then, for WaitInput without a limit, wait until it is let go); flag bit 1: end while a
// key of the skip-hold mask is held. Each returns the bits that ended it (0 when time or frames
// ran out) and leaves in g_input.pressed every press seen during the wait.
#include <cstdint>

constexpr uint32_t kWaitOnPress = 1;
constexpr uint32_t kWaitOnHold = 2;

// frames 0: no limit (and flags 0 also ends on a press).
uint32_t WaitInput(int32_t frames, uint32_t flags);
// ms 0: WaitInput without a limit.
uint32_t WaitInputTime(uint32_t ms, uint32_t flags);
// Until a press of the decide mask and its release, then until nothing at all is held.
uint32_t WaitClick();
