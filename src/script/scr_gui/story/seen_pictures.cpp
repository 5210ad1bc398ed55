#include "script/scr_gui/story/seen_pictures.h"

#include <algorithm>

#include "lib/ascii_case.h"
#include "script/scr_gui/game_state.h"

bool IsSeenCg(std::u16string_view name) {
  return g_seenCgList && std::any_of(g_seenCgList->begin(), g_seenCgList->end(),
                                     [&](const std::u16string& seen) { return EqualsIgnoringAsciiCase(seen, name); });
}

void RememberSeenCg(std::u16string_view name) {
  if (g_seenCgList && !IsSeenCg(name)) g_seenCgList->emplace_back(name);
}
