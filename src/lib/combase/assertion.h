#pragma once
// The report of a failed assertion: one line on the debugger output, and the program goes on.
#include <cstdint>
#include <string_view>

#include "lib/debug.h"

inline void ReportAssertionFailure(std::u16string_view expression, std::u16string_view source, int32_t line) {
  DebugPrintf(u"Assertion failed: %s, file %s, line %d\n", expression, source, line);
}
