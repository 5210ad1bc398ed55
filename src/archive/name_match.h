#pragma once
// Member paths have "/" or "\" between components; names are compared without regard to ASCII case.
#include <cstdint>
#include <string_view>

#include "lib/ascii_case.h"

// A hash of the name that ignores ASCII case (FNV-1a over the folded units).
inline uint32_t FoldedNameHash(std::u16string_view name) {
  uint32_t hash = 2166136261u;
  for (const char16_t c : name) hash = (hash ^ ToUpperAscii(c)) * 16777619u;
  return hash;
}

inline bool IsPathSeparator(char16_t c) { return c == u'/' || c == u'\\'; }
