#pragma once
// The program's diagnostic channel: one formatted line of at most 127 characters to the debugger output.
#include <string_view>

#include "platform/debug_output.h"
#include "platform/format.h"

constexpr size_t kDebugLineCapacity = 128;

template <class... Args>
void DebugPrintf(std::u16string_view format, const Args&... args) {
  char16_t line[kDebugLineCapacity];
  const size_t n = platform::FormatBounded(line, kDebugLineCapacity, format, args...);
  platform::WriteDebugOutput(std::u16string_view(line, n));
}
