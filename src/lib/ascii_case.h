/*
 * Folding touches only a to z, one UTF-16 unit at a time, so an accented letter matches only
 * itself, and the list search compares entry by entry until one matches.
 */
#pragma once
// Names are compared without regard to ASCII case, never by the locale's rules.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

constexpr char16_t ToUpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }

inline bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  // Folding keeps the length, so a size mismatch settles it and the loop can index both views.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ToUpperAscii(a[i]) != ToUpperAscii(b[i])) return false;
  return true;
}

inline bool ContainsIgnoringAsciiCase(const std::vector<std::u16string>& names, std::u16string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::u16string& each) { return EqualsIgnoringAsciiCase(each, name); });
}
