#pragma once
// Whether a page end waits for a click, decided by skip and auto mode. Skip mode is asked first:
// it stops before an unread page when TextSkip1 is on, and ends on input (mode 1) or when no
// Shift key is held (mode 2). Auto mode waits for the voice, then twice the hold delay (100 ms
// for 0); a left click during either turns it off. Changes g_skipMode and g_autoMode as it goes.
#include <cstdint>

// nextPage: the page break's own number, the page that begins after it.
bool AwaitsClick(int32_t nextPage, uint32_t holdDelay);
