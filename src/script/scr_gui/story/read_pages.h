#pragma once
// The pages the player has read, one bit a page in g_readPageBits, and the prologue flag in its
// last bit. Pages 16383 and above have no bit: they are never set and read as unread.
#include <cstdint>

constexpr int32_t kReadablePages = 16383;

void SetPageRead(int32_t page);
// 1 when the page has been read, else 0.
int32_t IsPageRead(int32_t page);

// Set after a run in which the prologue was read through, so the title offers to skip it.
void SetPrologueFlag();
bool IsPrologueFlagSet();
