#pragma once
// The wall-clock time as Windows hands it out: the eight 16-bit fields of a SYSTEMTIME, in the
// order and with the meanings that files written by the game store.
#include <cstdint>

namespace platform {

struct SYSTEMTIME {
  uint16_t wYear;
  uint16_t wMonth;      // 1 to 12
  uint16_t wDayOfWeek;  // 0 Sunday
  uint16_t wDay;
  uint16_t wHour;
  uint16_t wMinute;
  uint16_t wSecond;
  uint16_t wMilliseconds;
};
static_assert(sizeof(SYSTEMTIME) == 16);

// The local time of this moment.
void GetLocalTime(SYSTEMTIME* time);

}  // namespace platform
