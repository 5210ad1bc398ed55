#pragma once
// The two errors of compiling and running a script, thrown by value and stamped with a line, and
// the report that turns one into the program's error object.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/format.h"

namespace TextScript {

// An error with its own message, formatted once when it is raised (cut to 1023 characters).
struct ScriptError2 {
  static constexpr size_t kMessageCapacity = 1024;

  ScriptError2() = default;
  template <class... Args>
  ScriptError2(int32_t errorLine, std::u16string_view format, const Args&... args) : line(errorLine) {
    platform::FormatBounded(message, kMessageCapacity, format, args...);
  }

  std::u16string_view Message() const { return message; }

  int32_t line = 0;
  char16_t message[kMessageCapacity] = {};
};

// An error named by its code into the table of error texts.
struct ScriptError {
  int32_t line;
  int32_t code;
};

constexpr int32_t kScriptErrorCodeCount = 16;
constexpr int32_t kScriptErrorBadParameter = 6;

// The text of an error code; the text of code 0 for a code outside the table.
std::u16string_view ScriptErrorText(int32_t code);

// The debugger-output formats of the two reports.
inline constexpr std::u16string_view kCompileErrorFormat = u"%s(%d): Compile Error: %s\n";
inline constexpr std::u16string_view kRuntimeErrorFormat = u"%s(%d): Runtime Error: %s\n";

// Writes reportFormat (file, line, message) to the debugger output, then throws the error object
// {source file, line, type 0, message}. The message is carried as text, never as a format.
[[noreturn]] void ReportScriptError(std::u16string_view reportFormat, std::u16string_view file, int32_t line,
                                    std::u16string_view message);

}  // namespace TextScript
