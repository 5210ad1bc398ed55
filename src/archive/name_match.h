#pragma once
// Member paths have "/" or "\" between components; names are compared without regard to ASCII
// case, never by the locale's rules.
#include <cstdint>
#include <string_view>

inline char16_t FoldAsciiCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

inline bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
  return true;
}

// A hash of the name that ignores ASCII case (FNV-1a over the folded units).
inline uint32_t FoldedNameHash(std::u16string_view name) {
  uint32_t hash = 2166136261u;
  for (const char16_t c : name) hash = (hash ^ FoldAsciiCase(c)) * 16777619u;
  return hash;
}

inline bool IsPathSeparator(char16_t c) { return c == u'/' || c == u'\\'; }
