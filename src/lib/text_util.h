#pragma once
// Text services shared by several subsystems.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/format.h"
#include "platform/message_box.h"

constexpr size_t kMessageBoxCapacity = 1024;

// Code page 932 bytes to UTF-16 as MultiByteToWideChar does: a count of -1 takes the bytes up to
// and including their NUL. With capacity 0 returns the units needed; else the units written, or 0
// when they do not fit.
int32_t AnsiToWide(char16_t* output, int32_t capacity, const char* bytes, int32_t count);

// wcstol in base 10 with a 32-bit long: blanks and a sign first, digits up to the first other
// character, clamped on overflow. Nothing when there are no digits; pos moves past what was read.
std::optional<int32_t> ReadDecimal(std::u16string_view text, size_t& pos);
// ReadDecimal from the start; 0 when there are no digits.
int32_t WcsToLong(std::u16string_view text);

// Formats into buffer[capacity], cut to fit and terminated; returns the units written.
template <class... Args>
size_t FormatStringW(char16_t* buffer, size_t capacity, std::u16string_view format, const Args&... args) {
  return platform::FormatBounded(buffer, capacity, format, args...);
}

// Formats a text of at most 1023 characters and shows it in an OK box.
template <class... Args>
int MessageBoxF(platform::WindowHandle owner, std::u16string_view caption, std::u16string_view format,
                const Args&... args) {
  char16_t text[kMessageBoxCapacity];
  const size_t n = platform::FormatBounded(text, kMessageBoxCapacity, format, args...);
  return platform::ShowMessageBox(owner, std::u16string_view(text, n), caption, platform::MB_OK);
}
