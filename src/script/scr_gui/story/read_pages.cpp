/*
 * Maps a page to a byte and a bit of g_readPageBits.
 */
#include "script/scr_gui/story/read_pages.h"

#include "script/scr_gui/game_state.h"

namespace {

constexpr uint8_t kPrologueFlagBit = 0x01;

// The highest bit comes first: page 10 is 0x20 in byte 1.
uint8_t PageBit(int32_t page) { return static_cast<uint8_t>(0x80u >> (page % 8)); }
// Page 16383 would be bit 0x01 of byte 2047, which is the prologue flag's.
bool HasBit(int32_t page) { return page >= 0 && page < kReadablePages; }

}  // namespace

void SetPageRead(int32_t page) {
  if (HasBit(page)) g_readPageBits[page / 8] |= PageBit(page);
}

int32_t IsPageRead(int32_t page) { return HasBit(page) && (g_readPageBits[page / 8] & PageBit(page)) ? 1 : 0; }

void SetPrologueFlag() { g_readPageBits[kReadPageBytes - 1] |= kPrologueFlagBit; }

bool IsPrologueFlagSet() { return g_readPageBits[kReadPageBytes - 1] & kPrologueFlagBit; }
