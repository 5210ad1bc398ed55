#pragma once
// The pictures the player has seen, by their three-character base, for the CG album.
#include <string_view>

// True when g_seenCgList exists and holds the name (ASCII case ignored).
bool IsSeenCg(std::u16string_view name);
// Adds the name to g_seenCgList (when there is one) unless it is there.
void RememberSeenCg(std::u16string_view name);
