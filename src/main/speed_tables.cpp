/*
 * Maps small indexes to the speed values in force and back. The setters ignore an index outside
 * their table; the getters search the table for the current value and return a fixed index when it
 * is not there.
 */
#include "main/speed_tables.h"

namespace {

constexpr int32_t kTextSpeeds[kTextSpeedCount] = {0, 50, 200, 400};
constexpr int32_t kAutoWaits[kAutoWaitCount] = {0, 1, 100, 600, 1000};

template <int32_t N>
int32_t IndexOf(const int32_t (&table)[N], int32_t value, int32_t fallback) {
  for (int32_t i = 0; i < N; ++i)
    if (table[i] == value) return i;
  return fallback;
}

}  // namespace

int32_t g_textSpeed = 100;
int32_t g_autoWait = 1;

void SetTextSpeedIndex(int32_t index) {
  if (index >= 0 && index < kTextSpeedCount) g_textSpeed = kTextSpeeds[index];
}

// The initial 100 is not in the table, for example, and reads as index 2.
int32_t GetTextSpeedIndex() { return IndexOf(kTextSpeeds, g_textSpeed, 2); }

void SetAutoWaitIndex(int32_t index) {
  if (index >= 0 && index < kAutoWaitCount) g_autoWait = kAutoWaits[index];
}

int32_t GetAutoWaitIndex() { return IndexOf(kAutoWaits, g_autoWait, 3); }
