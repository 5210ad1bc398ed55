#pragma once
// Letters, digits and case folding of script names: ASCII only, whatever the locale says.
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/ascii_case.h"

namespace TextScript {

constexpr bool IsAsciiDigit(uint32_t c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(uint32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The characters of a command, label or variable name.
constexpr bool IsNameChar(uint32_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '@'; }

std::u16string UpperAscii(std::u16string_view text);

}  // namespace TextScript
