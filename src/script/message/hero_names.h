#pragma once
// The hero's names that message text fills in for "#1" and "#2". Set by the name dialog and by
// "save00.dat"; kept here, below the game layer, because the message records expand them.
#include <cstddef>

constexpr size_t kHeroNameUnits = 64;  // 63 and the terminator
extern char16_t g_heroFamilyName[kHeroNameUnits];
extern char16_t g_heroGivenName[kHeroNameUnits];
