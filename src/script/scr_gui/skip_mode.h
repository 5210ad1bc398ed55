#pragma once
// Whether the player is skipping through the text: 0 off, 1 skip, 2 skip while a Shift key is
// held. Page ends, choice menus and the turn screen set and clear it.
#include <cstdint>

extern int32_t g_skipMode;
