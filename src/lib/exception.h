#pragma once
// The program-wide error object, thrown and caught by value. Type 1 means "leave quietly": the
// catchers up to the shell drop it without a report.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/format.h"

template <class CharT>
class ExceptionHandleT {
 public:
  static constexpr size_t kTextCapacity = 256;
  static constexpr int32_t kTypeQuiet = 1;

  ExceptionHandleT() = default;
  ExceptionHandleT(std::u16string_view sourceName, int32_t sourceLine) : line(sourceLine) {
    const size_t n = std::min(sourceName.size(), kTextCapacity - 1);
    std::memcpy(source, sourceName.data(), n * sizeof(CharT));
    source[n] = 0;
  }

  // Stores type and pointer, formats the message (cut to fit) and copies the whole object into out.
  template <class... Args>
  ExceptionHandleT& Format(ExceptionHandleT& out, int32_t errorType, uintptr_t pointer, std::u16string_view format,
                           const Args&... args) {
    type = errorType;
    ptr = pointer;
    platform::FormatBounded(message, kTextCapacity, format, args...);
    out = *this;
    return out;
  }

  std::u16string_view Source() const { return source; }
  std::u16string_view Message() const { return message; }

  CharT source[kTextCapacity] = {};
  int32_t line = 0;
  uintptr_t ptr = 0;
  CharT message[kTextCapacity] = {};
  int32_t type = 0;
};

// The error object of this program: UTF-16 text.
using ExceptionHandle = ExceptionHandleT<char16_t>;

// Builds the error object for source and line, formats it and throws it.
template <class... Args>
[[noreturn]] void ThrowException(std::u16string_view source, int32_t line, int32_t type, uintptr_t ptr,
                                 std::u16string_view format, const Args&... args) {
  ExceptionHandle error(source, line);
  ExceptionHandle thrown;
  throw error.Format(thrown, type, ptr, format, args...);
}
