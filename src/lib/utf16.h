#pragma once
// Code points in UTF-16 text.
#include <cstdint>

// The first unit of a surrogate pair: text cut after it would split a character.
constexpr bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes cp as one unit or a surrogate pair; returns the units written.
int32_t EncodeUtf16(char16_t* out, uint32_t codePoint);

// Returns the position after the code point that starts at text (stored through codePoint when it
// is given), or NULL when no unit is available. A negative count means unlimited. A high surrogate
// joins only a following low surrogate; alone it is its own code point.
const char16_t* DecodeUtf16CodePoint(const char16_t* text, int32_t available, uint32_t* codePoint);

// Below U+0100 and the half-width katakana U+FF61 to U+FF9F.
constexpr bool IsHalfWidthCodePoint(uint32_t cp) { return cp < 0x100 || (cp >= 0xFF61 && cp <= 0xFF9F); }

// Display width in half-width columns: 1 for a half-width code point, else 2.
int32_t GetTextWidth(const char16_t* text);
