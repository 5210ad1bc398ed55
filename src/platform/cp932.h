#pragma once
// Code page 932 (Shift-JIS as Windows has it) to and from UTF-16.
// Decoding follows Windows: 0x80 -> U+0080, 0xA0 -> U+F8F0, 0xFD..0xFF -> U+F8F1..U+F8F3 and an
// undefined pair -> U+30FB. Encoding writes '?' for a character that has no code, except five that
// Linux input methods type where Windows ones type the code page's own: U+2014 and U+2016, U+2212,
// U+301C and U+203E are written as 0x815C, 0x8161, 0x817C, 0x8160 and 0x7E (the codes of U+2015,
// U+2225, U+FF0D, U+FF5E and '~'), so a name typed here is kept, not turned into '?'.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The fixed lead-byte test of code page 932; never the locale's.
constexpr bool IsCp932LeadByte(uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::u16string Cp932ToUtf16(std::string_view bytes);
std::string Utf16ToCp932(std::u16string_view text);

// The length of the longest start of the bytes that holds at most maxBytes and ends on a whole
// character (a lead byte is never kept without its trail byte).
size_t Cp932CutLength(std::string_view bytes, size_t maxBytes);

// Encodes text into a fixed narrow field of fieldSize bytes, cut on a character boundary so that
// the terminating NUL always fits. Returns the bytes written before the NUL.
size_t Utf16ToCp932Field(std::u16string_view text, char* field, size_t fieldSize);

}  // namespace platform
