/*
 * Keeps names without duplicates, in the spelling first added; without a list nothing counts as
 * seen and adding does nothing.
 */
#include "script/scr_gui/story/seen_pictures.h"

#include "lib/ascii_case.h"
#include "script/scr_gui/game_state.h"

bool IsSeenCg(std::u16string_view name) { return g_seenCgList && ContainsIgnoringAsciiCase(*g_seenCgList, name); }

void RememberSeenCg(std::u16string_view name) {
  if (g_seenCgList && !IsSeenCg(name)) g_seenCgList->emplace_back(name);
}
