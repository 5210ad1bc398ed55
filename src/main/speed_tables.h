#pragma once
// The text-speed and auto-advance tables behind the message menu and the settings file.
#include <cstdint>

// Per-character wait as a percentage of the message window's base wait.
extern int32_t g_textSpeed;
// The auto-advance value.
extern int32_t g_autoWait;

constexpr int32_t kTextSpeedCount = 4;
constexpr int32_t kAutoWaitCount = 5;

void SetTextSpeedIndex(int32_t index);
int32_t GetTextSpeedIndex();
void SetAutoWaitIndex(int32_t index);
int32_t GetAutoWaitIndex();
